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
    /// "Authorization" follows a redirect only where `Http::sharesCredentials` allows it, as does a POST or PUT.
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
    /// The longest silence that is put up with. A large transfer may take as long as it keeps moving.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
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

/// A request that got no complete answer. An answer with an error status is a response, not an error.
class HttpError : public std::runtime_error {
public:
    /// `what()` gives the English wording, for logs.
    explicit HttpError(Wording description);
    /// The answer grew past `HttpRequest::maxAnswerSize`. Nothing of it has been kept.
    static HttpError answerTooLarge(const QUrl& url);

    /// For the user.
    const Wording& description() const { return m_description; }
    /// The host whose answer was too large, or nothing.
    const QString& tooLargeFrom() const { return m_tooLargeFrom; }

private:
    Wording m_description;
    QString m_tooLargeFrom;
};

/// Unwinds the coroutines that wait for an `Http` whose owner is going away. It is no `std::exception`, so that the
/// handlers for failures let it pass.
struct Cancelled {};

/// Sends HTTP requests: certificates are checked, nothing is cached, no cookies are kept, and redirects keep method and
/// body but never lead from https to http. It costs nothing until the first request.
///
/// Lifetime: the destructor resumes every waiting coroutine by throwing `Cancelled` at it, so each of them has ended
/// and freed its frame when the destructor returns. The owner has two rules to keep:
/// - Declare the `Http` after the members that its coroutines use. They are then still alive during the unwinding.
/// - Never `catch (...)` around a `co_await`. Catch `HttpError` or `std::exception`.
/// A task that nobody awaits may be dropped: it runs to its end, or is unwound in this way.
class Http {
public:
    Http();
    ~Http();

    /// Throws `HttpError`.
    QCoro::Task<HttpResponse> send(HttpRequest request);

    /// Whether credentials meant for `origin` may be sent to `target`: it is the same server, or an https server of the
    /// same site, as with providers that spread their accounts over several hosts.
    static bool sharesCredentials(const QUrl& origin, const QUrl& target);
    /// A typed address without the "user:password@" that it may have. That is never sent, and must not be stored.
    static QString withoutCredentials(QString address);

private:
    QNetworkReply* start(const HttpRequest& request);

    std::unique_ptr<QNetworkAccessManager> m_network;
    QHash<QNetworkReply*, std::coroutine_handle<>> m_waiting;
    bool m_closing = false;
};

} // namespace penvar
