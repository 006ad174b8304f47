/*
 * Compares a server's answer with the stored rows and writes only the difference. Both store
 * functions load the rows, sort them into changed and vanished, and write the two lists in one
 * transaction. The two `rowOf` overloads build the rows to be written, and a failed load or write
 * leaves through `require` as an exception. Unsent event rows go into neither list.
 */
#include "caldav/ServerMerge.h"

#include "caldav/ICal.h"

#include <QSet>

namespace penvar::ServerMerge {
namespace {

/// Keeps the calendars of one account together in the list of all.
constexpr qint64 positionsPerAccount = 1000;

/// Servers differ in which characters of an address they escape.
QString resourceKey(const QString& href)
{
    return QUrl(href).path(QUrl::FullyDecoded);
}

bool isUnsent(const CalEvent& row)
{
    return row.dirty || row.deleted;
}

bool holdsOnlyCopies(Database& db, const DAVCalendar& calendar)
{
    // A calendar without unsent events passes as well. A pending deletion holds nothing worth
    // keeping, but a single unsent edit keeps the calendar.
    return std::ranges::all_of(require(db.loadUnsentDAVEvents(calendar.id)), &CalEvent::deleted);
}

} // namespace

bool storeCalendars(Database& db, const DAVAccount& account, const QList<DAVCalendar>& listed)
{
    QHash<QString, DAVCalendar> known;
    for (const DAVCalendar& calendar : require(db.loadDAVCalendars())) {
        if (calendar.accountID == account.id)
            known.insert(calendar.id, calendar);
    }

    QList<DAVCalendar> changed;
    for (const DAVCalendar& calendar : listed) {
        // Taking the row out leaves in `known` what the server did not list. For a new calendar
        // this is a default row, from which `rowOf` then takes its values.
        const DAVCalendar stored = known.take(calendar.id);
        if (const DAVCalendar row = rowOf(account, calendar, stored); row != stored)
            changed.append(row);
    }
    QStringList vanished;
    for (const DAVCalendar& calendar : std::as_const(known)) {
        if (holdsOnlyCopies(db, calendar))
            vanished.append(calendar.id);
    }
    if (changed.isEmpty() && vanished.isEmpty())
        return false;

    require(db.transaction([&] {
        return std::ranges::all_of(changed, std::bind_front(&Database::upsertDAVCalendar, &db))
            && std::ranges::all_of(vanished, std::bind_front(&Database::deleteDAVCalendar, &db));
    }));
    return true;
}

bool storeEvents(Database& db, const QString& calendarID, const QList<DAVObject>& objects, const QString& ctag)
{
    QSet<QString> onServer;
    for (const DAVObject& object : objects)
        onServer.insert(resourceKey(object.href));

    QHash<QString, CalEvent> kept;
    QSet<QString> takenIDs;
    QStringList vanished;
    for (const CalEvent& row : require(db.loadDAVEvents(calendarID))) {
        if (const QString key = resourceKey(row.href); isUnsent(row) || onServer.contains(key)) {
            kept.insert(key, row);
            takenIDs.insert(row.id);
        } else {
            vanished.append(row.id);
        }
    }

    QList<CalEvent> changed;
    bool complete = true;
    for (const DAVObject& object : objects) {
        const auto stored = kept.constFind(resourceKey(object.href));
        const bool isKnown = stored != kept.cend();
        // An empty tag proves nothing, so it never counts as a match.
        if (isKnown && (isUnsent(*stored) || (!object.etag.isEmpty() && stored->etag == object.etag)))
            continue;
        // Only empty text makes the answer incomplete. Text that is there but cannot be read is
        // skipped, and the tag is still stored.
        complete &= !object.text.isEmpty();
        auto row = rowOf(calendarID, object);
        if (!row)
            continue;
        // Two new objects with the UID `x` in calendar `c` become `c::x` and `c::` with the second
        // one's address; otherwise both would have the same ID.
        if (isKnown)
            row->id = stored->id;
        else if (row->uid.isEmpty() || takenIDs.contains(row->id))
            row->id = calendarID + "::" + object.href; // Not every server insists on a UID of each object's own.
        takenIDs.insert(row->id);
        changed.append(*row);
    }

    // Without a tag the next sync asks again for what the server has held back this time.
    require(db.transaction([&] {
        // Deletions go first: an object that moved to another address may get the same ID as its
        // vanished row, and would be deleted right after being written.
        return std::ranges::all_of(vanished, std::bind_front(&Database::deleteDAVEvent, &db))
            && std::ranges::all_of(changed, std::bind_front(&Database::upsertDAVEvent, &db))
            && db.setDAVCalendarTag(calendarID, complete ? ctag : QString());
    }));
    return !changed.isEmpty() || !vanished.isEmpty();
}

DAVCalendar rowOf(const DAVAccount& account, DAVCalendar listed, const DAVCalendar& stored)
{
    listed.enabled = stored.enabled;
    listed.ctag = stored.ctag;
    // Position 3 in the account at position 2 becomes 2003.
    listed.position += account.position * positionsPerAccount;
    return listed;
}

std::optional<CalEvent> rowOf(const QString& calendarID, const DAVObject& object)
{
    const auto event = ICal::parse(object.text);
    if (!event)
        return {};
    CalEvent row{.id = calendarID + "::" + event->uid,
        .calendarID = calendarID,
        .uid = event->uid,
        .href = object.href,
        .etag = object.etag,
        .rrule = event->rrule,
        .rawICS = object.text,
        .lastModified = event->lastModified};
    ICal::copyFields(*event, row);
    return row;
}

void require(bool stored)
{
    if (!stored)
        throw DAVError::notStored();
}

} // namespace penvar::ServerMerge
