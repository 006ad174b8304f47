/*
 * Shows the stored calendar events to the views and writes the user's edits back. Readers work on
 * the in-memory list and pass over rows marked as deleted. A writer checks that the calendar is
 * writable, changes the database, reloads the list and then starts a sync of the calendar's
 * account without waiting for it. So true means that the edit is stored here, not that the server
 * has it.
 */
#include "state/AppState.h"

#include "caldav/EventEdits.h"
#include "caldav/ICal.h"

namespace penvar {

QList<CalEvent> AppState::visibleCalEvents() const
{
    // A selected calendar is shown alone, even when it is disabled. Without a selection, the
    // enabled ones are shown.
    QSet<QString> shown;
    for (const DAVCalendar& calendar : davCalendars()) {
        if (selectedCalendarID() ? calendar.id == selectedCalendarID() : calendar.enabled)
            shown.insert(calendar.id);
    }
    QList<CalEvent> visible = calEvents();
    visible.removeIf([&](const CalEvent& event) { return event.deleted || !shown.contains(event.calendarID); });
    return visible;
}

QList<CalEvent> AppState::expandedEvents(TimeWindow window) const
{
    return m_expansion.expandedEvents(visibleCalEvents(), window);
}

CalEvent AppState::masterOf(const CalEvent& event) const
{
    if (const auto stored = storedEvent(event.id))
        return EventEdits::inLocalDays(*stored);
    // The row is gone, so the series is rebuilt from the event at hand. The check asks the event
    // and not the copy, which has already lost its recurrenceID.
    CalEvent master = event;
    master.recurrenceID.reset();
    if (const auto written = ICal::parse(event.rawICS); written && event.isOccurrence())
        ICal::copyFields(*written, master);
    return master;
}

bool AppState::createEvent(const CalEvent& draft)
{
    if (!isWritable(draft.calendarID))
        return false;
    CalEvent event;
    // Whatever else the draft carries beyond these fields is dropped.
    ICal::copyFields(draft, event);
    return submitEvent(EventEdits::createdIn(*calendar(draft.calendarID), event, clock()));
}

bool AppState::saveEvent(const CalEvent& edited)
{
    if (!isWritable(edited.calendarID))
        return false;
    const std::optional<CalEvent> stored = storedEvent(edited.id);
    const CalEvent row = EventEdits::changed(stored.value_or(edited), edited, clock());
    if (stored && stored->calendarID == edited.calendarID)
        return submitEvent(row);

    // It moves, or a sync has removed it while it was being edited. Either way it begins anew.
    const CalEvent created = EventEdits::createdIn(*calendar(edited.calendarID), row, clock());
    if (!stored)
        return submitEvent(created);
    // Both calendars must be writable, since the move adds a row to one and discards the row of
    // the other. The transaction keeps a failure from leaving the event in both or in neither.
    if (!isWritable(stored->calendarID)
        || !db.transaction([&] { return db.upsertDAVEvent(created) && discardEvent(*stored); }))
        return false;
    reloadDAV();
    syncAfterEdit(created.calendarID);
    syncAfterEdit(stored->calendarID);
    return true;
}

bool AppState::saveOccurrence(const CalEvent& master, Timestamp recurrenceID, const CalEvent& edited)
{
    const CalEvent row = masterOf(master);
    return isWritable(row.calendarID) && submitEvent(EventEdits::withOverride(row, recurrenceID, edited, clock()));
}

bool AppState::deleteEvent(const CalEvent& event)
{
    const std::optional<CalEvent> row = storedEvent(event.id);
    // An event that is already gone counts as deleted.
    if (!row)
        return true;
    if (!isWritable(row->calendarID) || !discardEvent(*row))
        return false;
    reloadDAV();
    // Without an address the row was simply removed, and a sync would have nothing to tell the
    // server.
    if (!row->href.isEmpty())
        syncAfterEdit(row->calendarID);
    return true;
}

bool AppState::deleteOccurrence(const CalEvent& master, Timestamp recurrenceID)
{
    const std::optional<CalEvent> row = storedEvent(master.id);
    if (!row)
        return true;
    return isWritable(row->calendarID) && submitEvent(EventEdits::withoutOccurrence(*row, recurrenceID, clock()));
}

std::optional<CalEvent> AppState::storedEvent(const QString& id) const
{
    const auto found = std::ranges::find(calEvents(), id, &CalEvent::id);
    return found == calEvents().end() || found->deleted ? std::nullopt : std::optional(*found);
}

// Leaves the reload and the sync to the caller, so that it can run inside a transaction.
bool AppState::discardEvent(CalEvent row)
{
    // An event with an address may have reached the server even though no answer has said so.
    if (row.href.isEmpty())
        return db.deleteDAVEvent(row.id);
    row.deleted = row.dirty = true;
    return db.upsertDAVEvent(row);
}

bool AppState::submitEvent(const CalEvent& row)
{
    if (!db.upsertDAVEvent(row))
        return false;
    // The reload comes before the sync, so the edit shows without waiting for the network.
    reloadDAV();
    syncAfterEdit(row.calendarID);
    return true;
}

void AppState::syncAfterEdit(const QString& calendarID)
{
    // A pass of the account that is under way may be past this calendar: then one more follows it.
    if (const auto account = accountOf(calendarID))
        syncAccount(*account);
}

} // namespace penvar
