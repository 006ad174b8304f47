#pragma once

#include "platform/Http.h"

namespace penvar {

/// An answer of a CalDAV server that is not the one we need. Its description is for the user. A `server` is named as
/// `Http::server` gives it.
class DAVError : public HttpError {
public:
    static DAVError noPrincipal(const QString& server);
    static DAVError noCalendarHome(const QString& server);
    static DAVError unreadableAnswer(const QString& server);
    /// `server` has sent the request on to `url`, where its password must not go.
    static DAVError foreignAddress(const QString& server, const QUrl& url);
    static DAVError answerTooLarge(const QString& server);
    static DAVError noPassword();
    static DAVError passwordNotStored();
    static DAVError notStored();
    /// The calendar of that name is no longer listed. What has not been sent of it stays on the device.
    static DAVError calendarGone(const QString& name);
    static DAVError http(const QString& server, int status, const QString& text = {});

    /// The HTTP status, or 0 for the other errors.
    int status() const { return m_status; }

private:
    explicit DAVError(Wording description, int status = 0);

    int m_status;
};

/// The statuses that CalDAV gives a meaning of its own.
namespace HttpStatus {

inline constexpr int firstClientError = 400;
inline constexpr int unauthorized = 401;
inline constexpr int notFound = 404;
inline constexpr int gone = 410;
inline constexpr int preconditionFailed = 412;
inline constexpr int firstServerError = 500;

} // namespace HttpStatus

} // namespace penvar
