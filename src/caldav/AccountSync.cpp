/*
 * Runs one sync pass for one account: it lists the server's calendars, then for each stored
 * calendar of the account sends unsent events before fetching. The user may edit while a request
 * is under way, so rows are read again after a wait and compared with what was sent. Conflicts are
 * settled by the time of the last change. A refused event does not stop the others; the refusal is
 * thrown at the end, while other errors end the pass at once.
 */
#include "caldav/AccountSync.h"

#include "caldav/ICal.h"
#include "caldav/ServerMerge.h"

namespace penvar {

using ServerMerge::require;

namespace {

/// The server objects to this one event, and not to us or to everything.
bool isRefusal(const DAVError& error)
{
    // So 403 or 412 concerns the one event, while 401 and 503 would meet the next event too and
    // end the pass.
    return error.status() != HttpStatus::unauthorized && error.status() < HttpStatus::firstServerError;
}

} // namespace

AccountSync::AccountSync(Database& db, CalDAVClient& client, DAVAccount account, Hooks hooks)
    : m_db(db)
    , m_client(client)
    , m_account(std::move(account))
    , m_hooks(std::move(hooks))
{
}

QCoro::Task<> AccountSync::run()
{
    const QList<DAVCalendar> listed = co_await m_client.listCalendars();
    checkWanted();
    if (ServerMerge::storeCalendars(m_db, m_account, listed))
        m_hooks.changed();

    // Loaded after storeCalendars, so the pass works with the calendars as just stored.
    for (const DAVCalendar& calendar : require(m_db.loadDAVCalendars())) {
        if (calendar.accountID != m_account.id)
            continue;
        const auto onServer = std::ranges::find(listed, calendar.id, &DAVCalendar::id);
        if (onServer == listed.end()) {
            // It is kept only for its unsent events, which the user has to move elsewhere.
            m_refusal = DAVError::calendarGone(calendar.displayName);
            continue;
        }
        const bool pushed = co_await push(calendar);
        // Sending events may itself change the server's tag, so a push always leads to a fetch. An
        // empty tag says nothing about changes and counts as changed: equal tags of "" still
        // fetch.
        if (pushed || onServer->ctag.isEmpty() || onServer->ctag != calendar.ctag)
            co_await pull(*onServer, pushed);
    }
    // Only the last refusal is kept and reported.
    if (m_refusal)
        throw *m_refusal;
}

QCoro::Task<bool> AccountSync::push(DAVCalendar calendar)
{
    const QList<CalEvent> unsent = require(m_db.loadUnsentDAVEvents(calendar.id));
    for (const CalEvent& listed : unsent) {
        // The list was read before the earlier uploads, so each row is read again when its turn
        // comes. One that has vanished meanwhile is skipped.
        const std::optional<CalEvent> row = current(listed);
        try {
            if (row && row->deleted)
                co_await remove(*row);
            else if (row)
                co_await upload(*row);
        } catch (const DAVError& error) {
            if (!isRefusal(error))
                throw;
            m_refusal = error;
        }
    }
    // Tells whether there was anything to send, not whether the server accepted it.
    co_return !unsent.isEmpty();
}

QCoro::Task<> AccountSync::pull(DAVCalendar listed, bool pushed)
{
    // The tag is taken before the events, so that a change in between is fetched again rather than missed.
    if (pushed)
        listed.ctag = co_await m_client.collectionTag(listed.href);
    const QList<DAVObject> objects = co_await m_client.fetchEvents(listed.href);
    checkWanted();
    if (ServerMerge::storeEvents(m_db, listed.id, objects, listed.ctag))
        m_hooks.changed();
}

QCoro::Task<> AccountSync::upload(CalEvent row)
{
    DAVObject ours{row.href, row.etag, ICal::textOf(row)};
    std::optional<DAVObject> stored = co_await m_client.put(ours);
    // No result means that the server's version is not the one our tag names.
    if (!stored) {
        const std::optional<DAVObject> theirs = co_await m_client.fetch(row.href);
        if (current(row) != row)
            co_return; // The pass that this newer edit has asked for settles the conflict.
        // A tie goes to the server. Changed there at 10:00 and here at 10:00 or earlier, its copy
        // is taken; changed here at 10:01, ours is sent again.
        if (theirs && ICal::lastModified(theirs->text) >= row.lastModified) {
            takeServerCopy(row, *theirs);
            co_return;
        }
        // The second try names the version just fetched, or none if the event is gone from the
        // server.
        ours.etag = theirs ? theirs->etag : QString();
        stored = co_await m_client.put(ours);
    }
    // Changed yet again in between. Status 412 makes this a refusal, so push() goes on with the
    // next event.
    if (!stored)
        throw DAVError::http(m_client.server(), HttpStatus::preconditionFailed, row.summary);
    acknowledge(row, *stored);
}

QCoro::Task<> AccountSync::remove(CalEvent row)
{
    const bool removed = co_await m_client.remove(row.href, row.etag);
    std::optional<DAVObject> theirs;
    if (!removed)
        theirs = co_await m_client.fetch(row.href);

    // Also true when the row no longer exists. Either way, what was asked for has changed during
    // the wait, and the row is left alone.
    if (current(row) != row)
        co_return;
    // A version on the server that blocked the removal wins over the deletion and brings the event
    // back. If there is none, the event is gone on both sides and the row can go too.
    if (theirs) {
        takeServerCopy(row, *theirs);
    } else {
        require(m_db.deleteDAVEvent(row.id));
        m_hooks.changed();
    }
}

void AccountSync::takeServerCopy(const CalEvent& row, const DAVObject& object)
{
    std::optional<CalEvent> copy = ServerMerge::rowOf(row.calendarID, object);
    if (!copy)
        throw DAVError::unreadableAnswer(m_client.server());
    // Keeps the local id, so that the copy replaces the row instead of standing beside it.
    copy->id = row.id;
    require(m_db.upsertDAVEvent(*copy));
    m_hooks.changed();
}

void AccountSync::acknowledge(const CalEvent& sent, const DAVObject& stored)
{
    std::optional<CalEvent> row = current(sent);
    if (row == sent)
        return takeServerCopy(sent, stored);
    // What was changed during the upload is still to be sent, on top of the version that has just arrived.
    if (row) {
        // Only the tag is taken over. With the old one, the next upload would collide with our own
        // previous one.
        row->etag = stored.etag;
        require(m_db.upsertDAVEvent(*row));
        m_hooks.changed();
    }
}

std::optional<CalEvent> AccountSync::current(const CalEvent& row)
{
    checkWanted();
    const Lookup<CalEvent> found = m_db.loadDAVEvent(row.id);
    // A failed read must not pass for a missing row, which callers take to mean that the event was
    // deleted.
    require(!found.failed);
    return found;
}

// Called after waits and before the database is touched, so a pass that is no longer wanted stops
// without writing its late answers.
void AccountSync::checkWanted() const
{
    if (m_hooks.abandoned())
        throw Abandoned();
}

} // namespace penvar
