#pragma once

#include "platform/SecretStore.h"

/// The names under which secrets lie in the `SecretStore`. None of them is ever written to the store.
namespace penvar::Keychain {

inline SecretItem davPassword(const QString& accountID)
{
    return {.service = "de.quelor.penvar.dav", .account = accountID};
}

inline SecretItem cloudToken()
{
    return {.service = "de.quelor.penvar.cloud", .account = "token"};
}

inline SecretItem masterKey()
{
    return {.service = "de.quelor.penvar.e2ee", .account = "master-key"};
}

} // namespace penvar::Keychain
