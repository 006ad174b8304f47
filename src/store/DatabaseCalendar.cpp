/*
 * Loads, saves and deletes calendar accounts, calendars and their events, which hang together by
 * account_id and calendar_id. The statements here take flags and times as given: none of them
 * marks a row dirty or moves last_modified, so callers set these themselves. The event loaders
 * share one column list and one reader, which must agree in order. Full saves replace a row by its
 * id, while the small setters change one column of an existing row. Deletes of a calendar or an
 * account run in a transaction and work from the events upwards.
 */
#include "store/Database.h"

namespace penvar {

namespace {

// The order is a contract: readEvent picks columns by index, and upsertDAVEvent binds its values
// in the same order to 16 placeholders. A new column goes last and needs a change in all three
// places.
const std::string eventColumns =
    "id,calendar_id,uid,href,etag,summary,start,end,all_day,location,notes,rrule,raw,dirty,deleted,last_modified";

// The table has no column for recurrenceID, so an event that is saved and loaded again comes back
// without one.
CalEvent readEvent(const Row& row)
{
    return {.id = row.text(0),
        .calendarID = row.text(1),
        .uid = row.text(2),
        .href = row.text(3),
        .etag = row.text(4),
        .summary = row.text(5),
        .start = row.real(6),
        .end = row.real(7),
        .allDay = row.flag(8),
        .location = row.text(9),
        .notes = row.text(10),
        .rrule = row.text(11),
        .rawICS = row.text(12),
        .dirty = row.flag(13),
        .deleted = row.flag(14),
        .lastModified = row.real(15),
        .recurrenceID = std::nullopt};
}

} // namespace

// Accounts that share a position come in no fixed order.
std::optional<QList<DAVAccount>> Database::loadDAVAccounts()
{
    return query("SELECT id,label,server_url,username,principal,home,position FROM dav_accounts ORDER BY position", {},
        [](const Row& row) {
            return DAVAccount{.id = row.text(0),
                .label = row.text(1),
                .serverURL = row.text(2),
                .username = row.text(3),
                .principal = row.text(4),
                .calendarHome = row.text(5),
                .position = row.integer(6)};
        });
}

// The name settles the order of calendars with the same position.
std::optional<QList<DAVCalendar>> Database::loadDAVCalendars()
{
    return query("SELECT id,account_id,href,name,color,ctag,read_only,enabled,position FROM dav_calendars ORDER BY "
                 "position, name",
        {}, [](const Row& row) {
            return DAVCalendar{.id = row.text(0),
                .accountID = row.text(1),
                .href = row.text(2),
                .displayName = row.text(3),
                .colorHex = row.text(4),
                .ctag = row.text(5),
                .readOnly = row.flag(6),
                .enabled = row.flag(7),
                .position = row.integer(8)};
        });
}

std::optional<QList<CalEvent>> Database::loadDAVEvents()
{
    return query("SELECT " + eventColumns + " FROM dav_events ORDER BY start", {}, readEvent);
}

// Without ORDER BY the rows come in no promised order, unlike in the overload that loads every
// calendar's events.
std::optional<QList<CalEvent>> Database::loadDAVEvents(const QString& calendarID)
{
    return query("SELECT " + eventColumns + " FROM dav_events WHERE calendar_id=?", {calendarID}, readEvent);
}

std::optional<QList<CalEvent>> Database::loadUnsentDAVEvents(const QString& calendarID)
{
    // Either flag is enough: a row with dirty 0 and deleted 1 is still listed. The change with the
    // oldest last_modified comes first.
    return query(
        "SELECT " + eventColumns + " FROM dav_events WHERE calendar_id=? AND (dirty OR deleted) ORDER BY last_modified",
        {calendarID}, readEvent);
}

Lookup<CalEvent> Database::loadDAVEvent(const QString& id)
{
    return queryOne("SELECT " + eventColumns + " FROM dav_events WHERE id=?", {id}, readEvent);
}

// REPLACE drops the stored row and inserts a new one, so a column left out of this list would fall
// back to its default on every save.
bool Database::upsertDAVAccount(const DAVAccount& account)
{
    return run("INSERT OR REPLACE INTO dav_accounts(id,label,server_url,username,principal,home,position)"
               " VALUES(?,?,?,?,?,?,?)",
        {account.id, account.label, account.serverURL, account.username, account.principal, account.calendarHome,
            account.position});
}

// Overwrites the name, the enabled flag and the ctag too. Pass a calendar that carries the stored
// values, or what the three setters below wrote is lost.
bool Database::upsertDAVCalendar(const DAVCalendar& calendar)
{
    return run("INSERT OR REPLACE INTO dav_calendars(id,account_id,href,name,color,ctag,read_only,enabled,position)"
               " VALUES(?,?,?,?,?,?,?,?,?)",
        {calendar.id, calendar.accountID, calendar.href, calendar.displayName, calendar.colorHex, calendar.ctag,
            calendar.readOnly, calendar.enabled, calendar.position});
}

// Changes nothing when no calendar has the id, so a late call cannot bring back a deleted one.
bool Database::setDAVCalendarName(const QString& id, const QString& name)
{
    return run("UPDATE dav_calendars SET name=? WHERE id=?", {name, id});
}

bool Database::setDAVCalendarEnabled(const QString& id, bool enabled)
{
    // The bool is bound as the integer 0 or 1, which Row::flag reads back.
    return run("UPDATE dav_calendars SET enabled=? WHERE id=?", {enabled, id});
}

bool Database::setDAVCalendarTag(const QString& id, const QString& ctag)
{
    return run("UPDATE dav_calendars SET ctag=? WHERE id=?", {ctag, id});
}

// Stores dirty and deleted as the event holds them, so saving with both false takes the event off
// the list of loadUnsentDAVEvents.
bool Database::upsertDAVEvent(const CalEvent& event)
{
    return run("INSERT OR REPLACE INTO dav_events(" + eventColumns + ") VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        {event.id, event.calendarID, event.uid, event.href, event.etag, event.summary, event.start, event.end,
            event.allDay, event.location, event.notes, event.rrule, event.rawICS, event.dirty, event.deleted,
            event.lastModified});
}

// Removes the row itself and leaves no tombstone. A deletion that has yet to be sent is kept by
// saving the event with its deleted flag set.
bool Database::deleteDAVEvent(const QString& id)
{
    return run("DELETE FROM dav_events WHERE id=?", {id});
}

bool Database::deleteDAVCalendar(const QString& id)
{
    // If the first statement fails, the second is not run, and the false result makes the
    // transaction undo everything.
    return transaction([&] {
        return run("DELETE FROM dav_events WHERE calendar_id=?", {id})
            && run("DELETE FROM dav_calendars WHERE id=?", {id});
    });
}

bool Database::deleteDAVAccount(const QString& id)
{
    return transaction([&] {
        // The events must go first: they are found through the calendars of the account, and once
        // those rows are gone the inner SELECT is empty and the events would stay behind.
        return run("DELETE FROM dav_events WHERE calendar_id IN (SELECT id FROM dav_calendars WHERE account_id=?)",
                   {id})
            && run("DELETE FROM dav_calendars WHERE account_id=?", {id})
            && run("DELETE FROM dav_accounts WHERE id=?", {id});
    });
}

} // namespace penvar
