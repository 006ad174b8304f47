#include "cloud/CloudClient.h"

#include "cloud/CryptoPrimitives.h"
#include "platform/Text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace penvar {
namespace {

constexpr auto userAgent = "Penvar/1.0 (macOS)";

// The largest answers taken, beyond the short default of `HttpRequest`.
/// A blob is never larger than the quota of 50 MiB, plus the nonce and tag of its seal.
constexpr qint64 maxBlobSize = (qint64(50) << 20) + CloudCrypto::boxOverhead;
/// A sync answer lists all that changed after the cursor. Sealed, a note of 2 KB travels as a record of 3.2 KB, so
/// 100,000 of them come to 320 MB, and to 640 MB in the answer to a device's first upload, which lists them twice: in
/// `records` and in `results`. 1 GiB is 1.7 times that, 3.4 times a plain download, and 5 times their text.
constexpr qint64 maxSyncAnswerSize = qint64(1) << 30;

QByteArray encoded(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject decoded(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        throw CloudError(CloudError::Kind::decode);
    return document.object();
}

QJsonObject toWire(const CloudRecord& record)
{
    return {{"kind", record.kind}, {"id", record.id}, {"updated", record.updated}, {"deleted", record.deleted},
        {"data", record.deleted ? QJsonObject() : record.data}};
}

CloudRecord fromWire(const QJsonValue& wire)
{
    return {.kind = wire[u"kind"].toString(),
        .id = wire[u"id"].toString(),
        .updated = wire[u"updated"].toDouble(),
        .deleted = wire[u"deleted"].toBool(),
        .data = wire[u"data"].toObject()};
}

QByteArray syncBody(qint64 since, const QList<CloudRecord>& records)
{
    QJsonArray wire;
    for (const CloudRecord& record : records)
        wire += toWire(record);
    return encoded({{"since", since}, {"records", wire}});
}

/// The counter that the service names. Every answer names one: without it, the records could not be placed.
qint64 cursorOf(const QJsonObject& answer)
{
    // Anything but a whole number of at least 0 gives the default, and so does a missing cursor.
    const qint64 counter = answer["cursor"].toInteger(-1);
    if (counter < 0)
        throw CloudError(CloudError::Kind::decode);
    return counter;
}

/// A list of objects, which an answer of another shape would stand in for.
QJsonArray objectsOf(const QJsonObject& answer, QStringView name)
{
    const QJsonArray list = answer[name].toArray();
    const bool isList = answer[name].isArray()
        && std::all_of(list.begin(), list.end(), [](const QJsonValue& entry) { return entry.isObject(); });
    if (!isList)
        throw CloudError(CloudError::Kind::decode);
    return list;
}

CloudSyncResult syncResult(const QJsonObject& answer)
{
    CloudSyncResult result{.cursor = cursorOf(answer)};
    for (const QJsonValue record : objectsOf(answer, u"records"))
        result.records += fromWire(record);
    for (const QJsonValue entry : objectsOf(answer, u"results"))
        result.results.append({.status = entry[u"status"].toString(), .record = fromWire(entry[u"record"])});
    return result;
}

CloudQuota quota(const QByteArray& body)
{
    const QJsonObject answer = decoded(body);
    return {.used = answer["used"].toInteger(), .limit = answer["limit"].toInteger()};
}

QString blobPath(const QString& id)
{
    return "/api/blob/" + QUrl::toPercentEncoding(id);
}

} // namespace

CloudClient::CloudClient(const QString& baseURL, HttpDeadlines deadlines)
    : m_baseURL(Text::trimBlanks(baseURL))
    , m_http(deadlines)
{
    while (m_baseURL.endsWith('/'))
        m_baseURL.chop(1);
}

QString CloudClient::normalizedBaseURL(const QString& typed)
{
    const QString address = Text::trimBlanks(typed);
    return Http::withoutCredentials(Http::namesScheme(address) ? address : "https://" + address);
}

QString CloudClient::normalizedEmail(const QString& typed)
{
    return Text::trimBlanks(typed).toLower();
}

QCoro::Task<CloudSession> CloudClient::registerAccount(QString email, QString password, QString device)
{
    return signIn("/api/auth/register", email, password, device);
}

QCoro::Task<CloudSession> CloudClient::login(QString email, QString password, QString device)
{
    return signIn("/api/auth/login", email, password, device);
}

QCoro::Task<> CloudClient::logout(QString token)
{
    co_await send("POST", "/api/auth/logout", token);
}

QCoro::Task<CloudQuota> CloudClient::account(QString token)
{
    co_return quota(co_await send("GET", "/api/account", token));
}

QCoro::Task<> CloudClient::deleteAccount(QString token)
{
    co_await send("POST", "/api/account/delete", token);
}

QCoro::Task<CloudSyncResult> CloudClient::sync(QString token, qint64 since, QList<CloudRecord> records)
{
    // Both ways it may carry the whole account.
    const QByteArray answer = co_await send(
        "POST", "/api/sync", token, syncBody(since, records), "application/json", maxSyncAnswerSize, true);
    co_return syncResult(decoded(answer));
}

QCoro::Task<CloudQuota> CloudClient::putBlob(QString token, QString id, QByteArray bytes)
{
    co_return quota(co_await send("PUT", blobPath(id), token, bytes, "application/octet-stream", 0, true));
}

QCoro::Task<QByteArray> CloudClient::getBlob(QString token, QString id)
{
    return send("GET", blobPath(id), token, {}, "application/octet-stream", maxBlobSize, true);
}

QCoro::Task<CloudQuota> CloudClient::deleteBlob(QString token, QString id)
{
    co_return quota(co_await send("DELETE", blobPath(id), token));
}

QCoro::Task<CloudSession> CloudClient::signIn(QString path, QString email, QString password, QString device)
{
    const QByteArray body = encoded({{"email", email}, {"password", password}, {"device", device}});
    const QJsonObject answer = decoded(co_await send("POST", path, QString(), body));
    const CloudSession session{.token = answer["token"].toString(), .userID = answer["userId"].toInteger()};
    if (session.token.isEmpty())
        throw CloudError(CloudError::Kind::decode);
    co_return session;
}

QCoro::Task<QByteArray> CloudClient::send(QByteArray method, QString path, QString token, QByteArray body,
    QByteArray contentType, qint64 maxAnswerSize, bool isBulk)
{
    HttpRequest request{.method = method, .url = QUrl(m_baseURL + path), .body = body, .isBulk = isBulk};
    if (maxAnswerSize)
        request.maxAnswerSize = maxAnswerSize;
    request.headers["User-Agent"] = userAgent;
    request.headers["Content-Type"] = contentType;
    if (!token.isEmpty())
        request.headers["Authorization"] = "Bearer " + token.toUtf8();

    try {
        const HttpResponse response = co_await m_http.send(request);
        if (response.ok())
            co_return response.body;
        const QString message = QJsonDocument::fromJson(response.body)[u"error"].toString();
        throw CloudError(CloudError::Kind::http, response.status, message);
    } catch (const HttpError& error) {
        throw CloudError::of(error);
    }
}

} // namespace penvar
