/*
 * Builds WebDAV and CalDAV requests for one account and turns the answers into calendars and
 * iCalendar objects. Lists go through `query`, which parses the multistatus body and makes its
 * addresses absolute; the other operations call `send` themselves. `send` alone adds the
 * credentials, after it has checked the address. Discovery stores the principal and then the
 * calendar home in the client's own copy of the account, and listing the calendars needs that
 * home.
 */
#include "caldav/CalDAVClient.h"

#include "platform/Text.h"

#include <QXmlStreamReader>

namespace penvar {
namespace {

/// A listing carries every event of a calendar with its data. Large calendars hold tens of thousands of events: 50,000
/// of 2 KB come to about 130 MB in their XML, and this is twice that.
constexpr qint64 maxListingSize = qint64(256) << 20;
/// One calendar object: an event with all its exceptions, and attachments written into it.
constexpr qint64 maxObjectSize = qint64(16) << 20;

// Root and content go into the body as they are, so a caller has to escape any text of the user's
// first. The four prefixes are declared on the root element, which lets the fragments use them
// without a declaration of their own.
HttpRequest xmlRequest(const QByteArray& method, const QString& url, const QByteArray& depth, const QByteArray& root,
    const QByteArray& content)
{
    return {.method = method,
        .url = QUrl(url),
        .headers = {{"Depth", depth}, {"Content-Type", "application/xml; charset=utf-8"}},
        .body = R"(<?xml version="1.0" encoding="utf-8"?><)" + root
            + R"( xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav" xmlns:cs="http://calendarserver.org/ns/")"
              R"( xmlns:ic="http://apple.com/ns/ical/">)"
            + content + "</" + root + '>'};
}

// Depth "0" asks about the address itself, "1" also about its direct members.
HttpRequest propfind(const QString& url, const QByteArray& depth, const QByteArray& properties)
{
    return xmlRequest("PROPFIND", url, depth, "d:propfind", "<d:prop>" + properties + "</d:prop>");
}

bool isGone(int status)
{
    return status == HttpStatus::notFound || status == HttpStatus::gone;
}

/// Servers explain a refusal in a line of plain text or in a "message" element. Whole pages are left out.
DAVError failure(const HttpResponse& response)
{
    constexpr qsizetype maxLength = 200;
    QString text;
    if (response.headers.value("content-type").startsWith("text/plain")) {
        text = QString::fromUtf8(response.body);
    } else {
        // A page that begins with a document type ends the loop there, and malformed XML ends it
        // too, since the reader is then at its end. Either way an error without text is still
        // made. Of several messages the last one counts.
        for (QXmlStreamReader reader(response.body); !reader.atEnd() && !reader.isDTD(); reader.readNext()) {
            if (reader.isStartElement() && reader.name() == u"message")
                text = reader.readElementText();
        }
    }
    return DAVError::http(Http::server(response.url), response.status, Text::prefix(text.simplified(), maxLength));
}

// An empty reference stays empty. Resolved, it would become the base address, and `firstOf` would
// take that for a principal or a home that the server never named. Against "/dav/home/", "work/"
// becomes "/dav/home/work/".
QString absolute(const QUrl& base, const QString& href)
{
    return href.isEmpty() ? href : base.resolved(QUrl(href)).toString(QUrl::FullyEncoded);
}

QString firstOf(const QList<DAVResponse>& responses, QString DAVResponse::*field)
{
    for (const DAVResponse& response : responses) {
        if (!(response.*field).isEmpty())
            return response.*field;
    }
    return {};
}

/// A list in which the server owns up to a failure, or to having cut it short, says nothing about what is missing.
void requireComplete(const QList<DAVResponse>& responses, const QString& server)
{
    for (const DAVResponse& response : responses) {
        // Client errors pass here, because a server reports a property that a resource lacks as
        // 404. A pair of 0 and 404 goes through, while 200 and 507 throws.
        if (const int status = std::max(response.status, response.propertyStatus);
            status >= HttpStatus::firstServerError)
            throw DAVError::http(server, status);
    }
}

} // namespace

// The header is built from the member, since the parameter has been moved from by then. This
// relies on `m_account` being declared before `m_authorization`.
CalDAVClient::CalDAVClient(Http& http, DAVAccount account, const QString& password)
    : m_http(http)
    , m_account(std::move(account))
    , m_authorization("Basic " + (m_account.username + ':' + password).toUtf8().toBase64())
{
}

QCoro::Task<DAVAccount> CalDAVClient::discover()
{
    // The next request goes to this address, so it is stored first. If that request fails, the
    // principal stays set in the client.
    m_account.principal = co_await findPrincipal();
    const HttpRequest request = propfind(m_account.principal, "0", "<c:calendar-home-set/>");
    const QList<DAVResponse> responses = co_await query(request);
    m_account.calendarHome = firstOf(responses, &DAVResponse::calendarHome);
    if (m_account.calendarHome.isEmpty())
        throw DAVError::noCalendarHome(server());
    // GCC 12 moves from a member that is returned directly.
    const DAVAccount found = m_account;
    co_return found;
}

QCoro::Task<QList<DAVCalendar>> CalDAVClient::listCalendars()
{
    const HttpRequest request = propfind(m_account.calendarHome, "1",
        "<d:resourcetype/><d:displayname/><d:current-user-privilege-set/><c:supported-calendar-component-set/>"
        "<cs:getctag/><ic:calendar-color/>");
    const QList<DAVResponse> responses = co_await query(request);
    requireComplete(responses, server());
    // Even a home without calendars lists itself.
    if (std::ranges::none_of(responses, &DAVResponse::isCollection))
        throw DAVError::unreadableAnswer(server());

    QList<DAVCalendar> calendars;
    for (const DAVResponse& response : responses) {
        // A calendar that does not say which components it takes is assumed to take events. One
        // that lists only VTODO is left out.
        if (!response.isCalendar || (response.listsComponents && !response.supportsVEVENT))
            continue;
        // The account is part of the id, so the same address in two accounts gives two rows. The
        // position counts the calendars kept, not the responses, and so has no gaps.
        calendars.append({.id = m_account.id + '|' + response.href,
            .accountID = m_account.id,
            .href = response.href,
            .displayName = response.displayName,
            .colorHex = normalizeColor(response.color),
            .ctag = response.ctag,
            .readOnly = response.readOnly,
            .position = calendars.size()});
    }
    co_return calendars;
}

QCoro::Task<QString> CalDAVClient::collectionTag(QString calendarHref)
{
    const HttpRequest request = propfind(calendarHref, "0", "<cs:getctag/>");
    const QList<DAVResponse> responses = co_await query(request);
    // Empty when the server gives the calendar no tag.
    co_return firstOf(responses, &DAVResponse::ctag);
}

QCoro::Task<> CalDAVClient::rename(QString calendarHref, QString name)
{
    const HttpRequest request = xmlRequest("PROPPATCH", calendarHref, "0", "d:propertyupdate",
        "<d:set><d:prop><d:displayname>" + name.toHtmlEscaped().toUtf8() + "</d:displayname></d:prop></d:set>");
    const HttpResponse response = co_await send(request);
    if (!response.ok())
        throw failure(response);
    // A multistatus answer is a success as a whole even when the property in it was refused, so
    // each result is checked, here from 400 on. A body that is not a multistatus list adds no
    // objection to the successful status.
    for (const DAVResponse& result : MultiStatusParser::parse(response.body).value_or(QList<DAVResponse>())) {
        if (const int status = std::max(result.status, result.propertyStatus); status >= HttpStatus::firstClientError)
            throw DAVError::http(Http::server(response.url), status);
    }
}

QCoro::Task<QList<DAVObject>> CalDAVClient::fetchEvents(QString calendarHref)
{
    const HttpRequest request = xmlRequest("REPORT", calendarHref, "1", "c:calendar-query",
        R"(<d:prop><d:getetag/><c:calendar-data/></d:prop><c:filter><c:comp-filter name="VCALENDAR">)"
        R"(<c:comp-filter name="VEVENT"/></c:comp-filter></c:filter>)");
    const QList<DAVResponse> responses = co_await query(request);

    QList<DAVObject> objects;
    for (const DAVResponse& response : responses) {
        // An answer that was cut short says so in a response about the calendar itself.
        if (response.status >= HttpStatus::firstClientError
            && (response.href.endsWith('/') || response.href == calendarHref))
            throw DAVError::http(server(), response.status);
        // An object listed with another error stays in the list with whatever text came along, so
        // that it does not look deleted.
        if (!isGone(response.status))
            objects.append({response.href, response.etag, response.calendarData});
    }
    co_return objects;
}

QCoro::Task<std::optional<DAVObject>> CalDAVClient::fetch(QString href)
{
    // Some servers change the entity tag of what they compress.
    const HttpRequest request{
        .url = QUrl(href), .headers = {{"Accept-Encoding", "identity"}}, .maxAnswerSize = maxObjectSize};
    const HttpResponse response = co_await send(request);
    std::optional<DAVObject> object;
    if (response.ok())
        object = DAVObject{href, QString::fromUtf8(response.headers.value("etag")), QString::fromUtf8(response.body)};
    else if (!isGone(response.status))
        throw failure(response);
    co_return object;
}

QCoro::Task<std::optional<DAVObject>> CalDAVClient::put(DAVObject object)
{
    HttpRequest request{.method = "PUT",
        .url = QUrl(object.href),
        .headers = {{"Content-Type", "text/calendar; charset=utf-8"}},
        .body = object.text.toUtf8()};
    const bool isNew = object.etag.isEmpty();
    // A new object must not overwrite one that is already at its address, and a changed one must
    // replace just the version it was based on. The server answers 412 if either condition fails.
    request.headers.insert(isNew ? "If-None-Match" : "If-Match", isNew ? "*" : object.etag.toUtf8());
    const HttpResponse response = co_await send(request);
    // For a new object, 404 or 410 cannot mean that the object has vanished, so it is thrown as a
    // failure instead of being reported as another version.
    if (response.status == HttpStatus::preconditionFailed || (!isNew && isGone(response.status)))
        co_return std::nullopt;
    if (!response.ok())
        throw failure(response);

    object.etag = QString::fromUtf8(response.headers.value("etag"));
    // With a tag, the text that was sent is taken as the stored one. Without, a second request
    // reads it back, which gives nothing if the object has been deleted in between.
    if (!object.etag.isEmpty())
        co_return object;
    // A server that has altered the text names no tag for it.
    co_return co_await fetch(object.href);
}

QCoro::Task<bool> CalDAVClient::remove(QString href, QString etag)
{
    HttpRequest request{.method = "DELETE", .url = QUrl(href)};
    // Without a tag the object is deleted whatever its version.
    if (!etag.isEmpty())
        request.headers.insert("If-Match", etag.toUtf8());
    const HttpResponse response = co_await send(request);
    if (response.status == HttpStatus::preconditionFailed)
        co_return false;
    if (!response.ok() && !isGone(response.status))
        throw failure(response);
    co_return true;
}

QString CalDAVClient::server() const
{
    return Http::server(QUrl(m_account.serverURL));
}

QString CalDAVClient::normalizeColor(const QString& color)
{
    constexpr qsizetype digitCount = 6;
    const QString trimmed = Text::trimBlanks(color);
    // `mid` skips one character for a leading "#" and none otherwise. "#ff8800cc" becomes
    // "#FF8800", its last two digits dropped, while "#f80" has three digits and gives the default.
    const QString digits = trimmed.mid(trimmed.startsWith('#'));
    return digits.size() < digitCount ? QString(defaultCalendarColor) : '#' + digits.left(digitCount).toUpper();
}

QCoro::Task<HttpResponse> CalDAVClient::send(HttpRequest request)
{
    // Addresses come out of server answers as well as from the account, so each request is checked
    // before the password is added to it.
    if (!Http::sharesCredentials(QUrl(m_account.serverURL), request.url))
        throw DAVError::foreignAddress(server(), request.url);
    request.headers.insert("Authorization", m_authorization);
    request.headers.insert("User-Agent", "Penvar/0.9 CalDAV");
    try {
        co_return co_await m_http.send(request);
    } catch (const HttpError& error) {
        if (error.tooLargeFrom().isEmpty())
            throw;
        // As a `DAVError` with status 0, this counts in `findPrincipal` as an answer that could
        // not be read, not as a server out of reach.
        throw DAVError::answerTooLarge(error.tooLargeFrom());
    }
}

QCoro::Task<QList<DAVResponse>> CalDAVClient::query(HttpRequest request)
{
    request.maxAnswerSize = maxListingSize;
    const HttpResponse answer = co_await send(request);
    if (!answer.ok())
        throw failure(answer);
    auto responses = MultiStatusParser::parse(answer.body);
    if (!responses)
        throw DAVError::unreadableAnswer(Http::server(answer.url));
    for (DAVResponse& response : *responses) {
        if (response.href.isEmpty())
            throw DAVError::unreadableAnswer(Http::server(answer.url));
        // The base is the address that answered, which a redirect may have made another than the
        // one asked. An empty principal or home stays empty.
        for (QString* href : {&response.href, &response.principal, &response.calendarHome})
            *href = absolute(answer.url, *href);
    }
    co_return *responses;
}

QCoro::Task<QString> CalDAVClient::findPrincipal()
{
    static const QStringList paths{"/.well-known/caldav", "", "/remote.php/dav"};
    QString base = m_account.serverURL;
    // The slashes go so that "/dav//" and "/remote.php/dav" join with a single one. The empty path
    // below uses the address just as it was entered.
    while (base.endsWith('/'))
        base.chop(1);

    std::optional<HttpError> unreachable;
    // An answer that could not be read says more than a missing account, which is all that the others may say.
    std::optional<DAVError> unreadable;
    bool answered = false;
    for (const QString& path : paths) {
        const QString url = path.isEmpty() ? m_account.serverURL : base + path;
        const HttpRequest request = propfind(url, "0", "<d:current-user-principal/>");
        try {
            const QList<DAVResponse> responses = co_await query(request);
            answered = true;
            if (const QString principal = firstOf(responses, &DAVResponse::principal); !principal.isEmpty())
                co_return principal;
        } catch (const DAVError& error) {
            // This handler has to come before the one for the base class. An HTTP status such as
            // 401 only shows that a server is there, and the next address is tried. The first
            // error without a status is kept.
            answered = true;
            if (error.status() == 0 && !unreadable)
                unreadable = error;
        } catch (const HttpError& error) {
            // A server that trickles would take its time over every address.
            if (error.kind() == HttpError::Kind::tooSlow)
                throw;
            unreachable = error;
        }
    }
    // Each round either sets `answered`, sets `unreachable` or leaves the function, so
    // `unreachable` holds an error here.
    if (!answered)
        throw *unreachable;
    if (unreadable)
        throw *unreadable;
    throw DAVError::noPrincipal(server());
}

} // namespace penvar
