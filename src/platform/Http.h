#pragma once

#include "platform/Wording.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QMap>
#include <QUrl>

#include <chrono>
#include <coroutine>
#include <memory>
#include <stdexcept>

class QNetworkAccessManager;
class QNetworkReply;

namespace penvar {

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    /// They follow each redirect, since a redirect is followed only where `Http::sharesCredentials` allows it.
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
    /// The longest silence that is put up with. A large transfer may take longer as a whole, up to its deadline.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    /// Whether this is one of the large transfers that `HttpDeadlines::bulk` allows for.
    bool isBulk = false;
    /// The largest body that is taken, compared with the announced length before reading and again while reading.
    /// Each kind of answer names its own where it is requested. Without one, an answer is expected to be short: a few
    /// lines of JSON, or the error page of a proxy.
    qint64 maxAnswerSize = 1 << 20;
};

struct HttpResponse {
    int status = 0;
    /// The address that answered, after any redirects.
    QUrl url;
    /// The names are in lower case.
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;

    bool ok() const { return status >= 200 && status <= 299; }
};

/// How long a whole exchange may take, from sending the request to the last byte of its answer, redirects included.
/// Without it, a server that keeps an answer trickling would hold whoever waits for it for ever, since it is never
/// silent for long.
struct HttpDeadlines {
    /// Requests and answers of up to a few megabytes: at two megabits a second, 30 MB arrive in time.
    std::chrono::milliseconds ordinary = std::chrono::minutes(2);
    /// A blob of 50 MiB, or a sync of a whole account, still gets through at a quarter of a megabit a second.
    std::chrono::milliseconds bulk = std::chrono::minutes(30);
};

/// A request that got no complete answer. An answer with an error status is a response, not an error.
class HttpError : public std::runtime_error {
public:
    enum class Kind {
        /// The server could not be reached, the connection broke or fell silent, or the request could not be made.
        failed,
        /// The answer grew past `HttpRequest::maxAnswerSize`. Nothing of it has been kept.
        tooLarge,
        /// The answer did not come whole within its deadline.
        tooSlow,
        /// A redirect pointed at an address that the request must not go to.
        refusedRedirect,
        /// No encrypted connection came about, or its certificate did not hold.
        insecure,
        /// Nothing at the server's address and port takes a connection.
        refused,
        /// The server ended the connection before it answered, as one that speaks only http does with the greeting of
        /// an encrypted one.
        closed,
    };

    /// `what()` gives the English wording, for logs.
    explicit HttpError(Wording description, Kind kind = Kind::failed);
    static HttpError answerTooLarge(const QUrl& url);
    static HttpError answerTooSlow(const QUrl& url);
    static HttpError foreignRedirect(const QUrl& url);

    // What the clients that build on this one say of an answer, in a sentence that names the server as `Http::server`
    // gives it.
    static Wording tooLarge(const QString& server);
    static Wording unreadable(const QString& server);
    /// `text` is what the server says of it, and may be empty.
    static Wording errorStatus(const QString& server, int status, const QString& text = {});

    Kind kind() const { return m_kind; }
    /// True when https was not to be had from the server, which may speak only http.
    bool refusesHttps() const { return m_kind == Kind::insecure || m_kind == Kind::refused || m_kind == Kind::closed; }
    /// For an address typed without a scheme, to which "https://" was added: says so before `reason`, since a server
    /// that speaks only http would otherwise seem to be down.
    static Wording httpsWasTried(const Wording& reason);
    /// For the user.
    const Wording& description() const { return m_description; }
    /// The server whose answer was too large, as `Http::server` names it, or nothing.
    const QString& tooLargeFrom() const { return m_tooLargeFrom; }

private:
    Wording m_description;
    Kind m_kind;
    QString m_tooLargeFrom;
};

/// Unwinds the coroutines that wait for an `Http` whose owner is going away. It is no `std::exception`, so that the
/// handlers for failures let it pass.
struct Cancelled {};

/// Sends HTTP requests: certificates are checked, nothing is cached, no cookies are kept, and redirects keep method and
/// body but never lead from https to http, nor to a server that the request's credentials are not meant for. It costs
/// nothing until the first request.
///
/// Lifetime: the destructor resumes every waiting coroutine by throwing `Cancelled` at it, so each of them has ended
/// and freed its frame when the destructor returns. The owner has two rules to keep:
/// - Declare the `Http` after the members that its coroutines use. They are then still alive during the unwinding.
/// - Never `catch (...)` around a `co_await`. Catch `HttpError` or `std::exception`.
/// A task that nobody awaits may be dropped: it runs to its end, or is unwound in this way.
class Http {
public:
    explicit Http(HttpDeadlines deadlines = {});
    ~Http();

    /// Throws `HttpError`.
    QCoro::Task<HttpResponse> send(HttpRequest request);

    /// Whether credentials meant for `origin` may be sent to `target`: it is the same server, or an https server of the
    /// same site, as with providers that spread their accounts over several hosts.
    static bool sharesCredentials(const QUrl& origin, const QUrl& target);
    /// The host and the port that the address leads to, such as "example.com:443", for the user.
    static QString server(const QUrl& url);
    /// Whether a typed address begins with "http://" or "https://", in any case.
    static bool namesScheme(const QString& address);
    /// A typed address without the "user:password@" that it may have. That is never sent, and must not be stored.
    static QString withoutCredentials(QString address);

private:
    QNetworkReply* start(const HttpRequest& request);

    HttpDeadlines m_deadlines;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QHash<QNetworkReply*, std::coroutine_handle<>> m_waiting;
    bool m_closing = false;
};

} // namespace penvar
