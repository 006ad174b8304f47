#pragma once

#include "cloud/CloudCrypto.h"
#include "platform/SecretStore.h"
#include "store/Database.h"

namespace penvar {

enum class E2EEState { notSetUp, locked, unlocked };

/// This device's side of the end-to-end encryption: the vault in the store, and the master key in the keychain.
/// Both outlast a sign-out, so the key counts only while it is the key of this very vault.
class LocalVault {
public:
    static constexpr QLatin1String recordKind{"vault"};
    static constexpr QLatin1String recordID{"default"};

    LocalVault(Database& db, SecretStore& secrets);

    /// A vault that cannot be read counts as locked, so that nothing is sent unsealed by mistake.
    E2EEState state() const;
    std::optional<CloudCrypto::Vault> vault() const;
    /// Never asks the keyring: `E2EEKeychain::masterKey` must have been read or written before.
    std::optional<QByteArray> masterKey() const;

    /// Stores a vault that was made or changed here. The next sync sends it.
    [[nodiscard]] bool save(const CloudCrypto::Vault& vault, Timestamp now);
    [[nodiscard]] bool setUnsent(bool unsent);
    std::optional<CloudRecord> unsentRecord() const;

    /// On an account without a vault the user chooses between setting one up and syncing in the clear. Until then no
    /// content leaves this device: the service could keep whatever it has seen.
    bool mayUploadContent() const;
    [[nodiscard]] bool setUnencrypted(bool chosen);

    /// Takes over the account's vault, unless a newer change of passphrase waits to be sent.
    [[nodiscard]] bool adopt(const CloudCrypto::Vault& vault, Timestamp updated);

private:
    Timestamp updated() const;
    bool write(const CloudCrypto::Vault& vault, RecordMeta meta);

    Database& m_db;
    SecretStore& m_secrets;
};

} // namespace penvar
