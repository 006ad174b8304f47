/*
 * Fills a cloud account with the content a new user would start with. run takes the records from a
 * temporary store, then waits for seed, which signs in, pushes them in one sync and checks the
 * server's answer record by record. Failures of the cloud calls arrive as CloudError and end in
 * seed as a printed line and a false result.
 */
#include "platform/Log.h"
#include "state/ScratchState.h"
#include "tools/CloudModes.h"

#include <QMap>

namespace penvar::SeedCloud {

namespace {

constexpr auto deviceName = "seed";

// A store that was just seeded has synced nothing yet, so its dirty records are the starting
// content. The list is returned by value and outlives the scratch state.
QList<CloudRecord> firstRunRecords()
{
    ScratchState scratch("penvar-seedcloud");
    scratch.state.loadOrSeed();
    return scratch.state.db.dirtyCloudRecords().value_or(QList<CloudRecord>());
}

QString summaryOf(const QList<CloudRecord>& records)
{
    // The map sorts by kind, so the summary has a fixed order: two records of kind note and one of
    // kind event give "1 event, 2 note".
    QMap<QString, int> counts;
    for (const CloudRecord& record : records)
        ++counts[record.kind];
    QStringList entries;
    for (const auto& [kind, count] : counts.asKeyValueRange())
        entries += QString::number(count) + ' ' + kind;
    return entries.join(", ");
}

// A record the answer does not mention counts as unconfirmed, just like one with another status;
// "stale" is accepted. Of three records, with one ok, one stale and one missing, the result is 1.
qsizetype countUnconfirmed(const QList<CloudRecord>& records, const CloudSyncResult& answer)
{
    return std::ranges::count_if(records, [&](const CloudRecord& record) {
        return std::ranges::none_of(answer.results, [&](const CloudSyncResult::Result& result) {
            return result.record.kind == record.kind && result.record.id == record.id
                && (result.status == "ok" || result.status == "stale");
        });
    });
}

QCoro::Task<CloudSession> signIn(CloudClient& client, QString email, QString password)
{
    try {
        const CloudSession session = co_await client.registerAccount(email, password, deviceName);
        printLine("registered new account: " + email);
        co_return session;
    } catch (const CloudError&) {
        // Whatever the reason, the login's answer says more.
    }
    // C++ forbids co_await inside a catch handler, so the login follows the try block. Its own
    // CloudError is left to the caller.
    const CloudSession session = co_await client.login(email, password, deviceName);
    printLine("account already existed → logged in: " + email);
    co_return session;
}

QCoro::Task<bool> seed(CloudClient& client, QString email, QString password, QList<CloudRecord> records)
{
    // Holds the message for the step in progress. It is changed once the sign-in is through, so
    // the one handler below names the step that failed.
    QString failure = "FAILED to register or login " + email + ": ";
    try {
        const CloudSession session = co_await signIn(client, email, password);
        failure = "FAILED /api/sync push: ";
        const CloudSyncResult answer = co_await client.sync(session.token, 0, records);
        if (const qsizetype unconfirmed = countUnconfirmed(records, answer)) {
            printLine(failure + QString("%1 of %2 records were not accepted").arg(unconfirmed).arg(records.size()));
            co_return false;
        }
        printLine(QString("pushed %1 records (%2) → server cursor %3")
                      .arg(records.size())
                      .arg(summaryOf(records))
                      .arg(answer.cursor));
        printLine("✅ seeded " + email + " — sign in with email + password, no E2EE required");
        co_return true;
    } catch (const CloudError& error) {
        printLine(failure + error.summary());
        co_return false;
    }
}

} // namespace

bool run(const QString& baseURL, const QString& email, const QString& password)
{
    const QList<CloudRecord> records = firstRunRecords();
    if (records.isEmpty()) {
        printLine("FAILED to make the first-run content");
        return false;
    }
    CloudClient client(CloudClient::normalizedBaseURL(baseURL));
    // Blocks until the task is done, which keeps client alive for the coroutines that hold it by
    // reference.
    return QCoro::waitFor(seed(client, CloudClient::normalizedEmail(email), password, records));
}

} // namespace penvar::SeedCloud
