/*
 * Sets up, unlocks and locks end-to-end encryption for the cloud account, or lets the account sync
 * without it. The vault is kept in m_vault and the master key in the keychain. A successful change
 * to either ends with bumpE2EERevision, so that whatever reads the state can notice it. Activating
 * and unlocking are coroutines that wait for the keychain before they go on.
 */
#include "cloud/CloudKeychain.h"
#include "state/AppState.h"

#include <QPointer>

namespace penvar {

E2EEState AppState::e2eeState() const
{
    // Read for the dependency alone; the state itself comes from m_vault.
    e2eeRevision();
    return m_vault.state();
}

bool AppState::e2eeUnlocked() const
{
    return e2eeState() == E2EEState::unlocked;
}

bool AppState::canSetUpE2EE() const
{
    return cloudStatus().lastSync && e2eeState() == E2EEState::notSetUp;
}

QCoro::Task<AppState::Failure> AppState::activateE2EE(CloudCrypto::NewVault created)
{
    // Asked twice: the account's vault may arrive while the keyring is busy.
    if (canSetUpE2EE() && !co_await keepMasterKey(created.mk))
        co_return keychainFailure();
    if (!canSetUpE2EE()) {
        co_return Wording{"Das Konto ist inzwischen verschlüsselt oder abgemeldet.",
            "The account has been encrypted or signed out in the meantime."};
    }

    // Pending edits must be in the store before its content is marked dirty. The vault and the
    // marks share one transaction, so that neither is kept without the other.
    flushNotePersist();
    if (!db.transaction([&] { return m_vault.save(created.vault, clock()) && db.markAllContentDirty(); }))
        co_return storeFailure();
    bumpE2EERevision();
    syncCloud();
    co_return std::nullopt;
}

AppState::Failure AppState::syncUnencrypted()
{
    if (!m_vault.setUnencrypted(true))
        return storeFailure();
    bumpE2EERevision();
    syncCloud();
    return std::nullopt;
}

bool AppState::awaitsEncryptionChoice() const
{
    e2eeRevision();
    return cloudEmail() && m_cloud && !m_vault.mayUploadContent();
}

QCoro::Task<AppState::Failure> AppState::unlockE2EE(QString secret)
{
    const auto vault = m_vault.vault();
    // The secret may be of either kind: the recovery key is tried first, then the passphrase.
    // Without a vault both are skipped, which ends in the same message as a wrong secret.
    auto masterKey = vault ? CloudCrypto::unlockWithRecoveryKey(*vault, secret) : std::nullopt;
    if (vault && !masterKey)
        masterKey = CloudCrypto::unlockWithPassphrase(*vault, secret);
    if (!masterKey)
        co_return Wording{
            "Passphrase oder Wiederherstellungsschlüssel ist falsch.", "Wrong passphrase or recovery key."};
    if (!co_await keepMasterKey(*masterKey))
        co_return keychainFailure();

    bumpE2EERevision();
    syncCloud();
    refreshAvatar();
    co_return std::nullopt;
}

AppState::Failure AppState::changeE2EEPassphrase(const QString& passphrase)
{
    const auto vault = m_vault.vault();
    const auto masterKey = m_vault.masterKey();
    if (!vault || !masterKey)
        return Wording{"Gesperrt – Passphrase erforderlich", "Locked – passphrase required"};
    // The master key stays the same, so no content has to be marked dirty again.
    if (!m_vault.save(CloudCrypto::changePassphrase(*vault, *masterKey, passphrase), clock()))
        return storeFailure();
    bumpE2EERevision();
    syncCloud();
    return std::nullopt;
}

void AppState::lockE2EE()
{
    if (!e2eeUnlocked())
        return;
    secrets.remove(E2EEKeychain::masterKey);
    bumpE2EERevision();
}

QCoro::Task<bool> AppState::keepMasterKey(QByteArray masterKey)
{
    // This object may be gone once the write returns. Throwing then also ends the waiting caller
    // before it touches a member.
    const QPointer alive(this);
    const bool kept = co_await secrets.write(E2EEKeychain::masterKey, masterKey.toBase64());
    if (!alive)
        throw Cancelled();
    co_return kept;
}

void AppState::bumpE2EERevision()
{
    e2eeRevision = e2eeRevision.peek() + 1;
}

} // namespace penvar
