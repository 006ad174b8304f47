#include "cloud/CloudKeychain.h"
#include "cloud/DeletedNotebooks.h"
#include "state/AppState.h"

#include <QPointer>
#include <QSysInfo>

#include <cmath>

namespace penvar {

namespace {

/// Holds the keychain item of the token while a registration runs. It is never sent: no account is signed in by then.
const QString unusedToken = "-";

AppState::Failure failureOf(CloudSync::Outcome outcome)
{
    using enum CloudSync::Outcome;
    switch (outcome) {
    case synced: return std::nullopt;
    case locked: return AppState::lockedDevice();
    case unreadable:
        return Wording{"Nicht alle Einträge ließen sich entschlüsseln", "Some records could not be decrypted"};
    case storeFailed: return Wording{"Nicht alle Einträge ließen sich speichern", "Some records could not be saved"};
    }
    Q_UNREACHABLE();
}

/// The status shows no seconds, so a poll within the same minute has nothing new to tell its readers.
Timestamp wholeMinute(Timestamp time)
{
    return std::floor(time / 60) * 60;
}

} // namespace

QCoro::Task<> AppState::loadCloudAccount()
{
    cloudBaseURL = db.meta(MetaKey::cloudBaseURL).value_or("");
    const QString email = db.meta(MetaKey::cloudEmail).value_or("");
    if (email.isEmpty() || cloudBaseURL().isEmpty())
        co_return;

    const QPointer alive(this);
    SecretStore& keychain = secrets;
    const Lookup<QString> token = co_await keychain.read(CloudKeychain::token);
    if (!token)
        co_return;
    co_await keychain.read(E2EEKeychain::masterKey);
    // The keyring may have kept the user waiting for long enough to sign in anew.
    if (!alive || m_cloud)
        co_return;

    openCloudConnection(email, *token);
    loadAvatarFromCache();
    // The window was closed before the user chose how to sync, so the choice is offered again.
    if (!m_vault.mayUploadContent()) {
        followUpSignIn();
        co_return;
    }
    scheduleCloudSync();
    refreshAvatar();
}

QCoro::Task<AppState::Failure> AppState::connectCloud(
    QString baseURL, QString email, QString password, bool registering)
{
    const bool schemeAssumed = !Http::namesScheme(Text::trimBlanks(baseURL));
    baseURL = CloudClient::normalizedBaseURL(baseURL);
    email = CloudClient::normalizedEmail(email);
    const QString host = QSysInfo::machineHostName();
    const QString device = host.isEmpty() ? "Linux" : host;
    m_signInClient = std::make_shared<CloudClient>(baseURL, httpDeadlines);
    const std::weak_ptr<CloudClient> attempt = m_signInClient;

    SecretStore& keychain = secrets;
    // An account that this device could not stay signed in to would be left behind on the service.
    if (registering && !co_await keychain.write(CloudKeychain::token, unusedToken)) {
        if (attempt.expired())
            throw Cancelled();
        co_return keychainFailure();
    }

    CloudSession session;
    try {
        const auto signIn = registering ? &CloudClient::registerAccount : &CloudClient::login;
        session = co_await std::invoke(signIn, *m_signInClient, email, password, device);
    } catch (const CloudError& error) {
        if (registering)
            keychain.remove(CloudKeychain::token);
        if (registering && error.isConflict())
            co_return addressTaken();
        const Wording failure = error.description(Http::server(QUrl(baseURL)));
        co_return (schemeAssumed && error.refusesHttps()) ? HttpError::httpsWasTried(failure) : failure;
    }

    const bool tokenKept = co_await keychain.write(CloudKeychain::token, session.token);
    if (tokenKept)
        co_await keychain.read(E2EEKeychain::masterKey);
    if (attempt.expired())
        throw Cancelled();
    if (!tokenKept)
        co_return keychainFailure();

    flushNotePersist();
    // The account may lack the bytes of any file here, so each is uploaded before its row goes out, unless its row
    // turns out to be there already.
    const QString account = OwedBlobs::accountOf(baseURL, email);
    const bool stored = db.transaction([&] {
        const auto files = db.liveAttachmentIDs();
        return files && db.setMeta(MetaKey::cloudBaseURL, baseURL) && db.setMeta(MetaKey::cloudEmail, email)
            && db.setMeta(MetaKey::cloudCursor, "0") && m_vault.setUnencrypted(false) && db.markAllContentDirty()
            && DeletedNotebooks::clear(db) && OwedBlobs::adoptUnaddressed(db, account)
            && OwedBlobs::add(db, account, OwedBlobs::Debt::upload, *files);
    });
    if (!stored) {
        keychain.remove(CloudKeychain::token);
        co_return storeFailure();
    }
    cloudBaseURL = baseURL;
    openCloudConnection(email, session.token);
    followUpSignIn();
    co_return std::nullopt;
}

void AppState::cancelCloudSignIn()
{
    m_signInClient.reset();
}

void AppState::logoutCloud()
{
    m_cloudDelay.cancel();
    m_cloudPoll.cancel();
    if (m_cloud) {
        m_logoutClient = std::make_unique<CloudClient>(cloudBaseURL(), httpDeadlines);
        m_logoutClient->logout(m_cloud->token);
        m_cloud.reset();
    }
    // Either of the two is enough to stay signed out at the next start.
    secrets.remove(CloudKeychain::token);
    std::ignore =
        db.setMeta(MetaKey::cloudEmail, "") && db.setMeta(MetaKey::cloudCursor, "0") && m_vault.setUnencrypted(false);

    cloudEmail = std::nullopt;
    cloudStatus = DAVSyncStatus();
    cloudFileWaitsForRoom = false;
    cloudChangesWaiting = false;
    showQuota({});
    clearAvatar();
}

void AppState::scheduleCloudSync()
{
    if (!m_cloud)
        return;
    cloudChangesWaiting = true;
    if (cloudAutoSyncEnabled.peek())
        m_cloudDelay.restart();
}

QCoro::Task<> AppState::syncCloud()
{
    // The running sync may have read the rows before the change that asks for this one. A poll is not asked for
    // again: the sync that ends has just looked.
    if (m_cloud && m_cloud->isSyncing)
        m_cloud->syncAsked = true;
    else if (m_cloud)
        cloudStatus = {.state = DAVSyncStatus::State::syncing, .lastSync = cloudStatus.peek().lastSync};
    return performCloudSync();
}

bool AppState::isCloudSyncing() const
{
    return m_cloud && m_cloud->isSyncing;
}

QCoro::Task<> AppState::refreshCloudAccount()
{
    try {
        if (m_cloud)
            showQuota(co_await m_cloud->client.account(m_cloud->token));
    } catch (const CloudError&) {
        // The last figures stay on show.
    }
}

void AppState::openCloudConnection(const QString& email, const QString& token)
{
    const CloudSync::Hooks hooks{.flush = [this] { flushNotePersist(); },
        .merged = [this](const MergeReport& report) { showMerged(report); },
        .holdsCopy = [this](const QString& id) { return m_blobs.contains(id); }};
    m_cloud = std::make_unique<CloudConnection>(cloudBaseURL(), email, token, db, m_vault, hooks, httpDeadlines);
    cloudEmail = email;
    cloudStatus = DAVSyncStatus();
    cloudFileWaitsForRoom = false;
    cloudChangesWaiting = false;
    bumpE2EERevision();
    m_cloudPoll.restart();
}

QCoro::Task<> AppState::followUpSignIn()
{
    co_await syncCloud();
    co_await refreshAvatar();
    whenUndisturbed([this] {
        // Signed out meanwhile, there is nothing left to choose.
        if (!cloudEmail())
            return;
        view = AppView::settings;
        pendingE2EEPrompt = true;
    });
}

void AppState::pollCloud()
{
    m_cloudPoll.restart();
    if (!cloudAutoSyncEnabled())
        return;
    // A poll that sends a change says that it is under way, as a sync asked for by the change would. Otherwise it goes
    // without the "syncing" status, so that a poll that brings nothing leaves the window alone.
    if (cloudChangesWaiting())
        syncCloud();
    else
        performCloudSync();
}

QCoro::Task<> AppState::performCloudSync()
{
    if (!m_cloud || std::exchange(m_cloud->isSyncing, true))
        co_return;
    // What is changed from here on may come too late for this sync, and then waits for the next.
    cloudChangesWaiting = false;

    Failure failure;
    bool expired = false;
    try {
        failure = failureOf(co_await m_cloud->sync.run());
    } catch (const CloudError& error) {
        expired = error.isUnauthorized();
        const QString server = Http::server(QUrl(cloudBaseURL()));
        failure = expired ? Wording{"Die Sitzung beim Server %1 ist abgelaufen. Bitte melde dich erneut an.",
                      "The session with the server %1 has expired. Please sign in again."}
                                .arg(server)
                          : error.description(server);
    }
    m_cloud->isSyncing = false;
    const bool asked = std::exchange(m_cloud->syncAsked, false);
    if (std::exchange(m_cloud->mergeLeftChanges, false))
        scheduleCloudSync();
    if (expired)
        logoutCloud();
    else if (!failure && !m_cloud->refused.isEmpty())
        failure = refusedFailure();

    if (failure)
        cloudStatus = {.state = DAVSyncStatus::State::failed, .failure = *failure, .lastSync = cloudStatus().lastSync};
    else
        cloudStatus = {.state = DAVSyncStatus::State::ok, .lastSync = wholeMinute(clock())};
    // What this sync has left owed. Nobody waits for it: a server that is slow to answer holds up neither this sync's
    // callers nor the next sync.
    if (!expired)
        payOwedBlobs();
    if (asked && !expired)
        syncCloud();
}

void AppState::showMerged(const MergeReport& report)
{
    for (const auto& record : report.refused) {
        if (m_cloud && !m_cloud->refused.contains(record))
            m_cloud->refused += record;
    }
    if (report.leftChanges && m_cloud)
        m_cloud->mergeLeftChanges = true;
    if (report.sawVault)
        bumpE2EERevision();
    if (report.contentChanged)
        reloadContentFromDB();
    settleAttachments(report);
}

Wording AppState::refusedFailure() const
{
    QStringList german;
    QStringList english;
    for (const auto& [kind, id] : m_cloud->refused) {
        const Wording name = recordName(kind, id);
        german += name.german;
        english += name.english;
    }
    return Wording{"Abgewiesen, weil nicht mit dem Schlüssel des Kontos versiegelt: %1",
        "Refused, not sealed with the account's key: %1"}
        .arg(Wording{german.join(", "), english.join(", ")});
}

Wording AppState::recordName(const QString& kind, const QString& id) const
{
    QString title;
    if (const Note* note = kind == u"note" ? notes.find(id) : nullptr)
        title = note->title;
    for (const Todo& todo : kind == u"todo" ? todos.peek() : QList<Todo>()) {
        if (todo.id == id)
            title = todo.text;
    }
    return title.isEmpty() ? Wording::verbatim(kind + ' ' + id) : Wording{"„%1“", "“%1”"}.arg(title);
}

void AppState::showQuota(const CloudQuota& quota)
{
    cloudUsed = quota.used;
    cloudLimit = quota.limit;
}

Wording AppState::keychainFailure()
{
    return {"Der Schlüsselbund ist nicht verfügbar. Ohne ihn lassen sich Zugangsdaten nicht sicher ablegen.",
        "The keychain is not available. Without it, credentials cannot be stored safely."};
}

Wording AppState::lockedDevice()
{
    return {"Gesperrt – Passphrase erforderlich", "Locked – passphrase required"};
}

Wording AppState::addressTaken()
{
    return {"Diese E-Mail-Adresse ist schon registriert.", "This email address is already registered."};
}

} // namespace penvar
