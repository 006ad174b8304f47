#include "platform/Http.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

namespace penvar {
namespace {

constexpr int maxRedirects = 10;

bool isSecure(const QUrl& url)
{
    return url.scheme() == "https";
}

bool isRedirect(const HttpResponse& response)
{
    static const QList<int> statuses{301, 302, 303, 307, 308};
    return statuses.contains(response.status) && response.headers.contains("location");
}

/// The cookie jar is the one place where Qt lets us ask its list of public suffixes, such as "co.uk".
bool isPublicSuffix(const QString& domain)
{
    struct Jar : QNetworkCookieJar {
        using QNetworkCookieJar::validateCookie;
    };
    QNetworkCookie cookie;
    cookie.setDomain('.' + domain);
    return !domain.contains('.') || !Jar().validateCookie(cookie, QUrl("https://host." + domain));
}

bool isSameSite(const QString& first, const QString& second)
{
    if (first == second)
        return true;
    if (!QHostAddress(first).isNull() || !QHostAddress(second).isNull())
        return false;
    QStringList left = first.split('.');
    QStringList right = second.split('.');
    QStringList common;
    while (!left.isEmpty() && !right.isEmpty() && left.takeLast() == right.last())
        common.prepend(right.takeLast());
    return !isPublicSuffix(common.join('.'));
}

QNetworkRequest networkRequest(const HttpRequest& request)
{
    if (!request.url.isValid() || request.url.host().isEmpty()
        || (!isSecure(request.url) && request.url.scheme() != "http"))
        throw HttpError({"Die Adresse ist keine gültige Webadresse.", "The address is not a valid web address."});

    QNetworkRequest result(request.url.adjusted(QUrl::RemoveUserInfo));
    for (const auto& [name, value] : request.headers.asKeyValueRange()) {
        if (value.contains('\r') || value.contains('\n'))
            throw HttpError(
                {"Eine Kopfzeile der Anfrage enthält einen Zeilenumbruch.", "A request header holds a line break."});
        result.setRawHeader(name, value);
    }
    result.setTransferTimeout(int(request.timeout.count()));
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    result.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    result.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    result.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    return result;
}

/// Takes the body of a reply as it arrives, and stops the transfer as soon as it is known to be too large, so that a
/// server that keeps sending cannot fill the memory.
class BoundedBody {
public:
    BoundedBody(QNetworkReply* reply, qint64 maxSize)
        : m_maxSize(maxSize)
    {
        // Qt stops reading from the socket while this much waits for us, which keeps its own buffer small too. Its
        // network thread hears of the size only once it has begun the request, which for a request with a body is
        // later than now: so the size is given again when the body starts to go out, before any answer can arrive,
        // and once more when the answer begins.
        const qint64 readAhead = std::min(qint64(1) << 20, maxSize + 1);
        reply->setReadBufferSize(readAhead);
        m_sending = QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [this, reply, readAhead] {
            QObject::disconnect(m_sending);
            reply->setReadBufferSize(readAhead);
        });
        m_began = QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, reply, readAhead] {
            QObject::disconnect(m_began);
            reply->setReadBufferSize(readAhead);
        });
        m_announced = QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, reply] {
            const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
            if (announced.isValid() && announced.toLongLong() > m_maxSize)
                stop(*reply);
        });
        m_arrived = QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, reply] { take(*reply); });
    }

    /// The reply may outlive the waiter when the `Http` goes away.
    ~BoundedBody()
    {
        for (const QMetaObject::Connection& connection : {m_sending, m_began, m_announced, m_arrived})
            QObject::disconnect(connection);
    }

    BoundedBody(const BoundedBody&) = delete;
    BoundedBody& operator=(const BoundedBody&) = delete;

    bool isTooLarge() const { return m_tooLarge; }

    QByteArray taken(QNetworkReply& reply)
    {
        take(reply);
        return std::exchange(m_pieces, {}).join();
    }

private:
    /// In pieces, joined once at the end: a growing array would need twice its size whenever it moves.
    void take(QNetworkReply& reply)
    {
        if (m_tooLarge)
            return;
        m_pieces += reply.readAll();
        m_size += m_pieces.last().size();
        if (m_size > m_maxSize)
            stop(reply);
    }

    void stop(QNetworkReply& reply)
    {
        m_tooLarge = true;
        m_pieces.clear();
        reply.abort();
    }

    qint64 m_maxSize;
    QByteArrayList m_pieces;
    qint64 m_size = 0;
    bool m_tooLarge = false;
    QMetaObject::Connection m_sending;
    QMetaObject::Connection m_began;
    QMetaObject::Connection m_announced;
    QMetaObject::Connection m_arrived;
};

/// Whether the server's certificate was found wanting. Qt says so only on the way, and then fails the handshake.
class CertificateCheck {
public:
    explicit CertificateCheck(QNetworkReply* reply)
        : m_connection(QObject::connect(reply, &QNetworkReply::sslErrors, reply, [this] { m_failed = true; }))
    {
    }

    /// The reply may outlive the waiter when the `Http` goes away.
    ~CertificateCheck() { QObject::disconnect(m_connection); }

    CertificateCheck(const CertificateCheck&) = delete;
    CertificateCheck& operator=(const CertificateCheck&) = delete;

    bool hasFailed() const { return m_failed; }

private:
    bool m_failed = false;
    QMetaObject::Connection m_connection;
};

/// Stops a reply that has not finished by the deadline, however steadily its answer trickles in.
class Deadline {
public:
    Deadline(QNetworkReply* reply, const QDeadlineTimer& deadline)
    {
        m_timer.setSingleShot(true);
        m_timer.callOnTimeout(reply, [this, reply] {
            // An answer that is whole waits only for its waiter to resume.
            if (reply->isFinished())
                return;
            m_passed = true;
            reply->abort();
        });
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration());
        m_timer.start(std::max(left, std::chrono::milliseconds(0)));
    }

    bool hasPassed() const { return m_passed; }

private:
    /// It goes with the waiter, which the reply may outlive when the `Http` goes away.
    QTimer m_timer;
    bool m_passed = false;
};

/// Why no answer came, in a sentence of each language that names the server. Qt's own text is worded in the language
/// that was in effect at the time, and for a failed handshake it carries the code of the TLS library.
HttpError transportFailure(const QNetworkReply& reply, const CertificateCheck& certificate)
{
    const QString server = Http::server(reply.url());
    const auto failure = [&server](const Wording& description, HttpError::Kind kind = HttpError::Kind::failed) {
        return HttpError(description.arg(server), kind);
    };
    using enum HttpError::Kind;
    switch (reply.error()) {
    case QNetworkReply::SslHandshakeFailedError:
        if (certificate.hasFailed()) {
            return failure({"Das Zertifikat von %1 ist nicht vertrauenswürdig, daher kam keine verschlüsselte "
                            "Verbindung zustande.",
                               "The certificate of %1 is not trusted, so no encrypted connection was made."},
                insecure);
        }
        return failure(
            {"Keine verschlüsselte Verbindung zu %1 möglich.", "No encrypted connection to %1 could be made."},
            insecure);
    case QNetworkReply::ConnectionRefusedError:
        return failure({"Die Verbindung zu %1 wurde abgelehnt.", "The connection to %1 was refused."}, refused);
    case QNetworkReply::HostNotFoundError:
        return failure({"Der Server %1 wurde nicht gefunden.", "The server %1 was not found."});
    case QNetworkReply::TimeoutError:
        return failure({"Der Server %1 antwortet nicht.", "The server %1 does not answer."});
    default: break;
    }
    if (reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return failure({"Die Antwort von %1 brach ab.", "The answer of %1 broke off."});
    if (reply.error() == QNetworkReply::RemoteHostClosedError) {
        return failure({"Der Server %1 hat die Verbindung beendet, ohne zu antworten.",
                           "The server %1 closed the connection without answering."},
            closed);
    }
    return failure({"Die Verbindung zu %1 ist fehlgeschlagen.", "The connection to %1 failed."});
}

HttpResponse responseOf(
    QNetworkReply& reply, BoundedBody& body, const Deadline& deadline, const CertificateCheck& certificate)
{
    if (body.isTooLarge())
        throw HttpError::answerTooLarge(reply.url());
    if (deadline.hasPassed())
        throw HttpError::answerTooSlow(reply.url());
    // Nothing else but the time-out for silence aborts a reply that somebody still waits for.
    if (reply.error() == QNetworkReply::OperationCanceledError) {
        throw HttpError(
            Wording{"Der Server %1 antwortet nicht.", "The server %1 does not answer."}.arg(Http::server(reply.url())));
    }

    // Qt counts an error status as an error. With any other status, an error means that the body broke off.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0 || (status < 400 && reply.error() != QNetworkReply::NoError))
        throw transportFailure(reply, certificate);

    HttpResponse response{.status = status, .url = reply.url(), .headers = {}, .body = body.taken(reply)};
    if (body.isTooLarge())
        throw HttpError::answerTooLarge(reply.url());
    for (const auto& [name, value] : reply.rawHeaderPairs())
        response.headers.insert(name.toLower(), value);
    return response;
}

/// Suspends a coroutine until the reply has finished, and lists it among the waiting ones meanwhile.
struct Finished {
    QNetworkReply* reply;
    QHash<QNetworkReply*, std::coroutine_handle<>>* waiting;

    bool await_ready() const { return false; }
    void await_resume() const {}

    void await_suspend(std::coroutine_handle<> waiter) const
    {
        waiting->insert(reply, waiter);
        const auto resume = [*this] {
            if (const auto handle = waiting->take(reply))
                handle.resume();
        };
        // Queued, because the waiter may destroy the manager, which must not happen inside one of its signals.
        QObject::connect(reply, &QNetworkReply::finished, reply, resume, Qt::QueuedConnection);
    }
};

} // namespace

HttpError::HttpError(Wording description, Kind kind)
    : std::runtime_error(description.english.toStdString())
    , m_description(std::move(description))
    , m_kind(kind)
{
}

HttpError HttpError::answerTooLarge(const QUrl& url)
{
    const QString server = Http::server(url);
    HttpError error(tooLarge(server), Kind::tooLarge);
    error.m_tooLargeFrom = server;
    return error;
}

Wording HttpError::tooLarge(const QString& server)
{
    return Wording{"Die Antwort von %1 ist zu groß.", "The answer of %1 is too large."}.arg(server);
}

Wording HttpError::unreadable(const QString& server)
{
    return Wording{"Die Antwort von %1 ist nicht lesbar.", "The answer of %1 could not be read."}.arg(server);
}

Wording HttpError::errorStatus(const QString& server, int status, const QString& text)
{
    const Wording reported = text.isEmpty()
        ? Wording{"Der Server %1 meldet den Fehler %2.", "The server %1 reports error %2."}
        : Wording{"Der Server %1 meldet den Fehler %2 (%3).", "The server %1 reports error %2 (%3)."};
    // The server's text goes in last, so that no place marker in it is filled.
    return reported.arg(server).arg(QString::number(status)).arg(text);
}

Wording HttpError::httpsWasTried(const Wording& reason)
{
    return Wording{"Die Adresse nennt weder http:// noch https://, daher wurde https:// versucht. %1",
        "The address names neither http:// nor https://, so https:// was tried. %1"}
        .arg(reason);
}

HttpError HttpError::answerTooSlow(const QUrl& url)
{
    return HttpError(
        Wording{"Der Server %1 antwortet zu langsam.", "The server %1 answers too slowly."}.arg(Http::server(url)),
        Kind::tooSlow);
}

HttpError HttpError::foreignRedirect(const QUrl& url)
{
    return HttpError(Wording{"Der Server %1 hat auf eine fremde Adresse umgeleitet.",
                         "The server %1 redirected to a foreign address."}
                         .arg(Http::server(url)),
        Kind::refusedRedirect);
}

Http::Http(HttpDeadlines deadlines)
    : m_deadlines(deadlines)
{
}

Http::~Http()
{
    m_closing = true;
    while (!m_waiting.isEmpty())
        m_waiting.take(*m_waiting.keyBegin()).resume();
}

QCoro::Task<HttpResponse> Http::send(HttpRequest request)
{
    const QUrl origin = request.url;
    const QDeadlineTimer deadline(request.isBulk ? m_deadlines.bulk : m_deadlines.ordinary);
    for (int redirects = 0; redirects <= maxRedirects; ++redirects) {
        Finished finished{start(request), &m_waiting};
        BoundedBody body(finished.reply, request.maxAnswerSize);
        const Deadline late(finished.reply, deadline);
        const CertificateCheck certificate(finished.reply);
        co_await finished;
        finished.reply->deleteLater();
        if (m_closing)
            throw Cancelled();

        HttpResponse response = responseOf(*finished.reply, body, late, certificate);
        if (!isRedirect(response))
            co_return response;

        const QUrl target = request.url.resolved(QUrl::fromEncoded(response.headers.value("location")));
        if (isSecure(request.url) && !isSecure(target))
            throw HttpError(Wording{"Der Server %1 hat auf eine unverschlüsselte Adresse umgeleitet.",
                                "The server %1 redirected to an unencrypted address."}
                                .arg(server(request.url)),
                HttpError::Kind::refusedRedirect);
        // What another server answers would stand in for the account's own data: a listing of calendars, or the
        // records of a sync. Whatever the method, it is not asked.
        if (!sharesCredentials(origin, target))
            throw HttpError::foreignRedirect(request.url);
        request.url = target;
    }
    throw HttpError(Wording{"Der Server %1 hat zu oft umgeleitet.", "The server %1 redirected too often."}.arg(
        server(request.url)));
}

QString Http::server(const QUrl& url)
{
    constexpr int httpsPort = 443;
    constexpr int httpPort = 80;
    const QString host =
        QHostAddress(url.host()).protocol() == QAbstractSocket::IPv6Protocol ? '[' + url.host() + ']' : url.host();
    return host + ':' + QString::number(url.port(isSecure(url) ? httpsPort : httpPort));
}

bool Http::sharesCredentials(const QUrl& origin, const QUrl& target)
{
    if (isSecure(target))
        return isSameSite(origin.host(), target.host());
    constexpr int httpPort = 80;
    return !isSecure(origin) && origin.host() == target.host() && origin.port(httpPort) == target.port(httpPort);
}

bool Http::namesScheme(const QString& address)
{
    return address.startsWith("http://", Qt::CaseInsensitive) || address.startsWith("https://", Qt::CaseInsensitive);
}

QString Http::withoutCredentials(QString address)
{
    static const QRegularExpression userInfo(R"(^(\w+://)[^/]*@)");
    return address.replace(userInfo, R"(\1)");
}

QNetworkReply* Http::start(const HttpRequest& request)
{
    if (m_closing)
        throw Cancelled();
    const QNetworkRequest prepared = networkRequest(request);
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    return m_network->sendCustomRequest(prepared, request.method, request.body);
}

} // namespace penvar
