#include "cloud/CloudSync.h"

#include "cloud/OwedBlobs.h"
#include "store/FirstRunRows.h"

namespace penvar {
namespace {

bool carriesVault(const CloudSyncResult& answer)
{
    const auto isVault = [](const CloudRecord& record) {
        return record.kind == LocalVault::recordKind && record.id == LocalVault::recordID && !record.deleted;
    };
    return std::ranges::any_of(answer.records, isVault)
        || std::ranges::any_of(answer.results, [&](const auto& result) { return isVault(result.record); });
}

/// Whether there is one result for each record that was sent, and none for another. An answer that fails this was meant
/// for another request, or made up, and nothing of it may be taken.
bool answersEach(const CloudSyncResult& answer, const QList<CloudRecord>& sent)
{
    const auto key = [](const CloudRecord& record) { return std::pair(record.kind, record.id); };
    QList<std::pair<QString, QString>> expected;
    for (const CloudRecord& record : sent)
        expected += key(record);
    QList<std::pair<QString, QString>> answered;
    for (const CloudSyncResult::Result& result : answer.results)
        answered += key(result.record);
    std::ranges::sort(expected);
    std::ranges::sort(answered);
    return expected == answered;
}

} // namespace

CloudSync::CloudSync(Database& db, LocalVault& vault, CloudClient& client, QString token, QString account, Hooks hooks)
    : m_db(db)
    , m_vault(vault)
    , m_client(client)
    , m_token(std::move(token))
    , m_hooks(std::move(hooks))
    , m_context{.account = std::move(account), .holdsCopy = m_hooks.holdsCopy}
{
}

QCoro::Task<CloudSync::Outcome> CloudSync::run()
{
    // A locked device still listens, because another one may change the passphrase.
    if (m_cursorWhileLocked && m_vault.state() == E2EEState::locked) {
        Progress listening{.cursor = *m_cursorWhileLocked};
        co_await exchange(listening);
        if (m_vault.state() == E2EEState::locked)
            co_return conclude(listening);
    }

    // Sending without looking first is safe only with the account's own vault at hand. Otherwise the account may have
    // gained a vault that this device would bypass or overwrite. And a row that is sent may write over an edit or a
    // deletion that the service holds and this device has not read: read first, the edit fills what this device left
    // alone, and a note's deletion decides what becomes of its files.
    Progress progress{.cursor = storedCursor()};
    const auto sendsContent = sendsAnyContent();
    if (!sendsContent)
        co_return Outcome::storeFailed;
    const bool pullsFirst =
        progress.cursor == 0 || m_vault.state() != E2EEState::unlocked || m_vault.unsentRecord() || *sendsContent;
    if (pullsFirst) {
        co_await exchange(progress);
        if (progress.problems.vaultFailed || m_vault.state() == E2EEState::locked)
            co_return conclude(progress);
    }

    const auto records = outgoing(progress);
    if (!records)
        co_return Outcome::storeFailed;
    if (!pullsFirst || !records->isEmpty())
        co_await exchange(progress, *records);
    co_return conclude(progress);
}

QCoro::Task<> CloudSync::exchange(Progress& progress, QList<CloudRecord> records)
{
    const CloudSyncResult answer = co_await m_client.sync(m_token, progress.cursor, records);
    if (!answersEach(answer, records))
        throw CloudError(CloudError::Kind::decode);
    m_hooks.flush();
    // A vault that was kept from another account becomes this one's, if it has none. Until it has been sent, the
    // account's records were sent in the clear by choice, and are taken as such.
    const bool keptVaultMarked =
        progress.cursor != 0 || !m_vault.vault() || carriesVault(answer) || m_vault.setUnsent(true);
    MergeReport report = mergeAnswer(m_db, m_vault, answer, records, m_context);
    if (!keptVaultMarked)
        report.vaultFailed = report.unwritten = true;

    progress.cursor = answer.cursor;
    progress.problems.vaultFailed |= report.vaultFailed;
    progress.problems.unreadable |= report.unreadable;
    progress.problems.unwritten |= report.unwritten;
    progress.problems.refused += report.refused;
    m_hooks.merged(report);
}

std::optional<QList<CloudRecord>> CloudSync::outgoing(const Progress& progress)
{
    m_hooks.flush();
    auto records = m_db.dirtyCloudRecords();
    const auto masterKey = m_vault.masterKey();
    const auto owedUploads = OwedBlobs::load(m_db, m_context.account, OwedBlobs::Debt::upload);
    if (!records || !owedUploads || (!masterKey && m_vault.state() != E2EEState::notSetUp))
        return std::nullopt;
    if (!m_vault.mayUploadContent())
        return QList<CloudRecord>();
    // A file that was brought back goes out once the service holds its blob again, so that no device is told of a
    // file that it cannot fetch.
    records->removeIf([&](const CloudRecord& record) {
        return record.kind == u"attachment" && !record.deleted && owedUploads->contains(record.id);
    });

    // What was left behind may be the user's own version of a first-run row.
    if (!progress.problems.isComplete()) {
        const auto firstRun = FirstRunRows::load(m_db);
        if (!firstRun)
            return std::nullopt;
        records->removeIf(
            [&](const CloudRecord& record) { return firstRun->isUntouched(record.kind, record.id, record.updated); });
    }

    for (CloudRecord& record : *records) {
        if (record.deleted)
            record.data = {};
        else if (masterKey)
            record.data = CloudCrypto::encrypt(record.data, *masterKey, record.kind, record.id);
    }
    if (const auto vault = m_vault.unsentRecord())
        records->prepend(*vault);
    return records;
}

CloudSync::Outcome CloudSync::conclude(const Progress& progress)
{
    m_cursorWhileLocked.reset();
    if (progress.problems.unwritten)
        return Outcome::storeFailed;
    if (progress.problems.vaultFailed)
        return Outcome::unreadable;
    if (m_vault.state() == E2EEState::locked) {
        m_cursorWhileLocked = progress.cursor;
        return Outcome::locked;
    }
    if (progress.problems.unreadable)
        return Outcome::unreadable;
    if (progress.cursor != storedCursor() && !m_db.setMeta(MetaKey::cloudCursor, QString::number(progress.cursor)))
        return Outcome::storeFailed;
    return Outcome::synced;
}

std::optional<bool> CloudSync::sendsAnyContent() const
{
    using enum Database::Table;
    bool sends = false;
    for (const Database::Table table : {notebooks, notes, todos, events, attachments}) {
        const Lookup<bool> unsent = m_db.hasUnsentChanges(table);
        if (unsent.failed)
            return std::nullopt;
        sends = sends || unsent.value_or(false);
    }
    return sends;
}

qint64 CloudSync::storedCursor() const
{
    return m_db.meta(MetaKey::cloudCursor).value_or("").toLongLong();
}

} // namespace penvar
