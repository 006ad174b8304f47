/*
 * Holds the vault, its time and its unsent mark in three meta entries, which are written together
 * in one transaction. The lock state and the usable key are worked out anew on each call, by
 * testing the cached key against the stored vault. A vault saved here is marked unsent, one
 * adopted from the account is not, and both go through the same write.
 */
#include "cloud/LocalVault.h"

#include "cloud/CloudKeychain.h"

#include <QJsonDocument>
#include <QLocale>

namespace penvar {

using CloudCrypto::Vault;

LocalVault::LocalVault(Database& db, SecretStore& secrets)
    : m_db(db)
    , m_secrets(secrets)
{
}

E2EEState LocalVault::state() const
{
    // Only a read that worked and found nothing means not set up; after a failed read the key
    // decides.
    if (const Lookup<QString> json = m_db.meta(MetaKey::cloudVault); !json && !json.failed)
        return E2EEState::notSetUp;
    return masterKey() ? E2EEState::unlocked : E2EEState::locked;
}

std::optional<Vault> LocalVault::vault() const
{
    return Vault::fromDict(QJsonDocument::fromJson(m_db.meta(MetaKey::cloudVault).value_or("").toUtf8()).object());
}

std::optional<QByteArray> LocalVault::masterKey() const
{
    // A missing secret decodes to an empty key, which the size test below turns away before the
    // vault is asked.
    const QByteArray key = QByteArray::fromBase64(m_secrets.cached(E2EEKeychain::masterKey).value_or("").toLatin1());
    const auto current = vault();
    if (key.size() != CloudCrypto::keySize || !current || !CloudCrypto::isMasterKey(*current, key))
        return std::nullopt;
    return key;
}

bool LocalVault::save(const Vault& vault, Timestamp now)
{
    return write(vault, {.updated = monotonicUpdated(updated(), now), .dirty = true});
}

bool LocalVault::setUnsent(bool unsent)
{
    return m_db.setMeta(MetaKey::cloudVaultDirty, unsent ? "1" : "0");
}

std::optional<CloudRecord> LocalVault::unsentRecord() const
{
    const auto current = vault();
    if (!current || m_db.meta(MetaKey::cloudVaultDirty).value_or("") != "1")
        return std::nullopt;
    return CloudRecord{.kind = recordKind, .id = recordID, .updated = updated(), .data = current->toDict()};
}

bool LocalVault::mayUploadContent() const
{
    if (state() != E2EEState::notSetUp)
        return true;
    // A sign-in records that the choice is open. A store that was signed in before there was a choice to make has sent
    // all it holds in the clear already, and goes on as it did.
    const Lookup<QString> chosen = m_db.meta(MetaKey::cloudUnencrypted);
    return !chosen.failed && chosen.value_or("1") == "1";
}

bool LocalVault::setUnencrypted(bool chosen)
{
    return m_db.setMeta(MetaKey::cloudUnencrypted, chosen ? "1" : "0");
}

bool LocalVault::adopt(const Vault& vault, Timestamp updated)
{
    const auto kept = this->vault();
    // Keeps the vault here only if it has the same key, is unsent and is strictly newer: 200 here
    // stands against 150 from the account, but not against 200.
    if (kept && kept->verifier == vault.verifier && unsentRecord() && this->updated() > updated)
        return true;
    return write(vault, {.updated = updated, .dirty = false});
}

Timestamp LocalVault::updated() const
{
    return m_db.meta(MetaKey::cloudVaultUpdated).value_or("").toDouble();
}

bool LocalVault::write(const Vault& vault, RecordMeta meta)
{
    // Read before the vault is overwritten, since the old verifier is needed to tell whether the
    // key changes. Without a readable old vault, nothing is marked for sending again.
    const auto kept = this->vault();
    // Whatever this device has sent under another key has to be sent again.
    const bool changesKey = kept && kept->verifier != vault.verifier;
    return m_db.transaction([&] {
        return m_db.setMeta(MetaKey::cloudVault, QJsonDocument(vault.toDict()).toJson(QJsonDocument::Compact))
            && m_db.setMeta(
                MetaKey::cloudVaultUpdated, QString::number(meta.updated, 'g', QLocale::FloatingPointShortest))
            && setUnsent(meta.dirty) && (!changesKey || m_db.markAllContentDirty());
    });
}

} // namespace penvar
