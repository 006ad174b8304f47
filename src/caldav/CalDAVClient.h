#pragma once

#include "caldav/DAVError.h"
#include "caldav/MultiStatusParser.h"
#include "model/Calendar.h"

namespace penvar {

/// One iCalendar object on a server.
struct DAVObject {
    QString href; ///< Absolute.
    QString etag;
    QString text; ///< Empty when the server lists the object but does not hand it out.
};

/// Speaks CalDAV for one account. Every operation throws `HttpError`, or its subclass `DAVError`, and none sends the
/// password anywhere but to the account's own site. Keep the client alive while you wait for it.
class CalDAVClient {
public:
    CalDAVClient(Http& http, DAVAccount account, const QString& password);

    /// The account with its principal and its calendar home.
    QCoro::Task<DAVAccount> discover();
    /// The calendars that take events, each with the collection tag that it has now.
    QCoro::Task<QList<DAVCalendar>> listCalendars();
    QCoro::Task<QString> collectionTag(QString calendarHref);
    QCoro::Task<> rename(QString calendarHref, QString name);

    QCoro::Task<QList<DAVObject>> fetchEvents(QString calendarHref);
    /// Nothing when the object is gone.
    QCoro::Task<std::optional<DAVObject>> fetch(QString href);
    /// Replaces the version with the object's entity tag, or creates the object when that tag is empty. Gives the
    /// object as the server has it afterwards, or nothing when the server has another version than that.
    QCoro::Task<std::optional<DAVObject>> put(DAVObject object);
    /// False when the server has another version. An object that is gone already counts as removed.
    QCoro::Task<bool> remove(QString href, QString etag);

    /// The account's server, for the user.
    QString server() const;

    /// "#" and six upper-case digits, with our own violet for a colour that is too short.
    static QString normalizeColor(const QString& color);

private:
    QCoro::Task<HttpResponse> send(HttpRequest request);
    /// The responses of a multistatus answer, with absolute addresses.
    QCoro::Task<QList<DAVResponse>> query(HttpRequest request);
    QCoro::Task<QString> findPrincipal();

    Http& m_http;
    DAVAccount m_account;
    QByteArray m_authorization;
};

/// The colour of a calendar that has none.
inline constexpr auto defaultCalendarColor = "#7A1CE0";

} // namespace penvar
