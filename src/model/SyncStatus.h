#pragma once

#include "platform/Clock.h"
#include "platform/Wording.h"

#include <QString>

#include <optional>

namespace penvar {

/// How the synchronisation of a CalDAV account, or of the cloud account, stands.
struct DAVSyncStatus {
    enum class State { failed, idle, syncing, ok };

    State state = State::idle;
    Wording failure; ///< What went wrong, while `state` is `failed`.
    std::optional<Timestamp> lastSync;

    /// The status line under the account, in the interface language.
    QString message() const;

    bool operator==(const DAVSyncStatus&) const = default;
};

} // namespace penvar
