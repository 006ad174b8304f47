#include "support/CloudDevice.h"

#include "support/Wait.h"

namespace penvar {
namespace {

void require(const AppState::Failure& failure)
{
    if (failure)
        throw std::runtime_error(failure->english.toStdString());
}

void await(const std::function<bool()>& condition)
{
    if (!waitUntil(condition))
        throw std::runtime_error("the device did not come to rest");
}

} // namespace

CloudDevice::CloudDevice(StandInCloud& cloud, std::optional<Timestamp> now)
    : TestState(Start::notLoaded)
    , m_cloud(cloud)
{
    this->now = now;
    // The clock and this switch have to be set before loadOrSeed(), which is why the base starts
    // without loading.
    state().cloudAutoSyncEnabled = false;
    state().loadOrSeed();
    state().language = AppLanguage::en;
}

void CloudDevice::signIn(const QString& address, bool choosesUnencrypted)
{
    // Cleared first, so that the wait below sees the prompt of this sign-in and not an earlier
    // one.
    state().pendingE2EEPrompt = false;
    require(finish(state().connectCloud(m_cloud.url(), address, password, !m_cloud.accounts.contains(address))));
    await([this] { return state().pendingE2EEPrompt(); });
    if (choosesUnencrypted && state().awaitsEncryptionChoice()) {
        require(state().syncUnencrypted());
        waitForSync();
    }
}

bool CloudDevice::sync()
{
    finish(state().syncCloud());
    return state().cloudStatus().state == DAVSyncStatus::State::ok;
}

void CloudDevice::waitForSync()
{
    await([this] { return !state().isCloudSyncing(); });
}

CloudCrypto::NewVault CloudDevice::encrypt()
{
    CloudCrypto::NewVault created = CloudCrypto::createVault(passphrase);
    created.vault.iterations = 1;
    // The same master key is wrapped again, because the key derived from the passphrase depends on
    // the iteration count. With the count alone changed to 1, unlocking would derive a different
    // key and fail.
    created.vault.wrappedMK = CloudCrypto::sealBox(CloudCrypto::pbkdf2(passphrase, created.vault.salt, 1), created.mk);
    require(finish(state().activateE2EE(created)));
    waitForSync();
    return created;
}

void CloudDevice::unlock(const QString& secret)
{
    require(finish(state().unlockE2EE(secret)));
    waitForSync();
}

QString CloudDevice::title(const QString& noteID)
{
    const Note* note = state().notes.find(noteID);
    return note ? note->title : "<none>";
}

} // namespace penvar
