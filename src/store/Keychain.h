#pragma once

#include "platform/SecretStore.h"

namespace penvar::Keychain {

/// Where the password of a CalDAV account lies in the `SecretStore`. It is never written to the store.
inline SecretItem davPassword(const QString& accountID)
{
    return {.service = "de.quelor.penvar.dav", .account = accountID};
}

} // namespace penvar::Keychain
