#pragma once

#include "platform/SecretStore.h"

namespace penvar {

namespace CloudKeychain {
inline const SecretItem token{.service = "de.quelor.penvar.cloud", .account = "token"};
}

namespace E2EEKeychain {
/// Holds the key in Base64.
inline const SecretItem masterKey{.service = "de.quelor.penvar.e2ee", .account = "master-key"};
} // namespace E2EEKeychain

} // namespace penvar
