/*
 * Answers requests of the sync service from memory. Apart from registering and logging in, a
 * request must bring a token, which leads through `sessions` to an e-mail address and from there
 * to the account it acts on. An account keeps its records in a log ordered by a growing cursor, so
 * a device that names the last cursor it saw receives what was stored after it. Blobs lie beside
 * the log, and they alone count against the quota.
 */
#include "support/CloudService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace penvar {
namespace {

constexpr QLatin1String blobPrefix("/api/blob/");

CloudService::Answer json(const QJsonObject& body, int status = 200)
{
    return {.status = status, .body = QJsonDocument(body).toJson(QJsonDocument::Compact)};
}

QJsonObject parsed(const QByteArray& body)
{
    // Malformed JSON gives an empty object, which then fails the same field checks as a body that
    // lacks them.
    return QJsonDocument::fromJson(body).object();
}

bool isRecord(const QJsonObject& record)
{
    return record["kind"].isString() && record["id"].isString() && record["updated"].isDouble()
        && record["deleted"].isBool() && record["data"].isObject();
}

} // namespace

bool CloudService::Account::store(const QJsonObject& record)
{
    const std::pair key(record["kind"].toString(), record["id"].toString());
    // Places start at 1, so the 0 given for an unknown key means that nothing is held. A record
    // with an equal time replaces the held one. The old entry leaves the log, so a kind and id
    // stand there once: stored at 1, with another record at 2, and then stored again, it moves to
    // 3, and a device at cursor 2 receives it alone.
    if (const qint64 place = m_places.value(key)) {
        if (record["updated"].toDouble() < m_log.value(place).value("updated").toDouble())
            return false;
        m_log.remove(place);
    }
    m_places[key] = ++m_cursor;
    m_log[m_cursor] = record;
    return true;
}

QJsonObject CloudService::Account::record(const QString& kind, const QString& id) const
{
    return m_log.value(m_places.value({kind, id}));
}

QList<QJsonObject> CloudService::Account::recordsSince(qint64 cursor) const
{
    // The entry at the cursor itself is left out, and 0 gives the whole log.
    return {m_log.upperBound(cursor), m_log.end()};
}

qint64 CloudService::Account::used() const
{
    qint64 sum = 0;
    for (const QByteArray& blob : blobs)
        sum += blob.size();
    return sum;
}

CloudService::Answer CloudService::failure(int status, const QString& text)
{
    return json({{"error", text}}, status);
}

CloudService::Answer CloudService::answer(const Request& request)
{
    const QString route = request.method + ' ' + request.path;
    if (route == "POST /api/auth/register" || route == "POST /api/auth/login")
        return signIn(parsed(request.body), route.endsWith("register"));

    // An unknown token gives an empty address, which signIn refuses to register, so the request
    // ends in 401.
    const QString email = sessions.value(request.token);
    if (!accounts.contains(email))
        return failure(401, "token expired");
    Account& account = accounts[email];

    if (route == "POST /api/sync")
        return sync(account, parsed(request.body));
    if (request.path.startsWith(blobPrefix))
        return blob(account, request.path.sliced(blobPrefix.size()), request);
    if (route == "GET /api/account")
        return json({{"email", email}, {"used", account.used()}, {"limit", quota}});
    if (route == "POST /api/auth/logout") {
        sessions.remove(request.token);
        return json({});
    }
    if (route == "POST /api/account/delete") {
        // This destroys the object behind `account`, which must not be used from here on. `email`
        // is a copy, and still serves to end the sessions of the user's other devices.
        accounts.remove(email);
        sessions.removeIf([&](const auto& session) { return session.value() == email; });
        return json({});
    }
    return failure(404, "no such route");
}

CloudService::Answer CloudService::signIn(const QJsonObject& body, bool registering)
{
    const QString email = body["email"].toString();
    const QString password = body["password"].toString();
    if (email.isEmpty() || password.isEmpty() || !body["device"].isString())
        return failure(400, "email, password and device are required");
    if (registering) {
        if (accounts.contains(email))
            return failure(409, "address is taken");
        accounts[email].id = ++m_lastUserID;
        accounts[email].password = password;
    } else if (accounts.value(email).password != password) {
        // An unknown address ends here too: it compares like an account with an empty password,
        // and an empty password was refused above.
        return failure(401, "wrong address or password");
    }
    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    sessions[token] = email;
    return json({{"token", token}, {"userId", accounts[email].id}});
}

CloudService::Answer CloudService::sync(Account& account, const QJsonObject& body)
{
    const QJsonArray sent = body["records"].toArray();
    // Checked before the loop, so that one bad record refuses the request with nothing stored.
    if (!body["since"].isDouble()
        || !std::all_of(sent.begin(), sent.end(), [](const QJsonValue& value) { return isRecord(value.toObject()); }))
        return failure(400, "malformed request");

    QJsonArray results;
    for (const QJsonValue value : sent) {
        const QJsonObject record = value.toObject();
        const bool stored = account.store(record);
        // For a stale record this carries the newer version that is held.
        results += QJsonObject{{"status", stored ? "ok" : "stale"},
            {"record", account.record(record["kind"].toString(), record["id"].toString())}};
    }
    QJsonArray records;
    // Read after the loop, so that it agrees with the cursor sent beside it and can include
    // records from this very request.
    for (const QJsonObject& record : account.recordsSince(body["since"].toInteger()))
        records += record;
    return json({{"cursor", account.cursor()}, {"records", records}, {"results", results}});
}

CloudService::Answer CloudService::blob(Account& account, const QString& id, const Request& request)
{
    if (request.method == "GET")
        return account.blobs.contains(id) ? Answer{.body = account.blobs[id]} : failure(404, "no such blob");
    if (request.method == "PUT") {
        // The blob being replaced does not count: with 45 MiB used and a limit of 50, putting 12
        // MiB over a blob of 10 gives 47 and fits.
        if (account.used() - account.blobs.value(id).size() + request.body.size() > quota)
            return failure(413, "quota exceeded");
        account.blobs[id] = request.body;
    } else if (request.method == "DELETE") {
        account.blobs.remove(id);
    } else {
        return failure(405, "no such method");
    }
    return json({{"used", account.used()}, {"limit", quota}});
}

} // namespace penvar
