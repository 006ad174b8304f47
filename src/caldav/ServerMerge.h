#pragma once

#include "caldav/CalDAVClient.h"
#include "store/Database.h"

/// Brings what a server has answered into the store, without ever touching a change that has not been sent yet.
/// Each call is one transaction, tells whether anything that is shown has changed, and throws `DAVError` when the
/// store fails.
namespace penvar::ServerMerge {

/// A calendar that the server no longer lists is removed, unless it holds events that exist nowhere else.
bool storeCalendars(Database& db, const DAVAccount& account, const QList<DAVCalendar>& listed);

/// `objects` is everything that the calendar holds at the tag `ctag`. One that cannot be read changes nothing.
bool storeEvents(Database& db, const QString& calendarID, const QList<DAVObject>& objects, const QString& ctag);

/// Keeps what only this device knows of a calendar: whether it is shown, and the tag of its last download.
DAVCalendar rowOf(const DAVAccount& account, DAVCalendar listed, const DAVCalendar& stored);
/// The clean row for an object; nothing when it cannot be read.
std::optional<CalEvent> rowOf(const QString& calendarID, const DAVObject& object);

/// Turns the store's way of failing into the sync's.
void require(bool stored);

template <typename T>
T require(std::optional<T> loaded)
{
    require(loaded.has_value());
    return std::move(*loaded);
}

} // namespace penvar::ServerMerge
