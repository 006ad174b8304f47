#pragma once

#include "support/Desktop.h"
#include "support/SessionBus.h"
#include "support/StandInCloud.h"

namespace penvar {

/// Leaves the store of `desktop` as a sign-in to `email` at `cloud` would, with the session `token` in a keyring of
/// its own on `bus`. `unencrypted` is the stored choice to sync without a vault, "0" while it is open. `fill` may put
/// rows into the store first.
void signIn(Desktop& desktop, SessionBus& bus, StandInCloud& cloud, const QString& email, const QString& token,
    const QString& unencrypted, const std::function<void(Database&)>& fill = {});

} // namespace penvar
