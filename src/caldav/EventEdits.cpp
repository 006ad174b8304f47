#include "caldav/EventEdits.h"

#include "caldav/ICal.h"
#include "caldav/Recurrence.h"
#include "platform/Dates.h"

#include <QUuid>

namespace penvar::EventEdits {
namespace {

qint64 dayCount(const CalEvent& event)
{
    return Dates::localDate(event.start).daysTo(Dates::localDate(event.end));
}

CalEvent waitingToBeSent(CalEvent row, Timestamp now)
{
    row.dirty = true;
    row.deleted = false;
    row.lastModified = now;
    row.recurrenceID.reset();
    if (!row.rawICS.isEmpty())
        row.rawICS = ICal::touch(row.rawICS, now);
    return row;
}

/// Where the edited occurrence starts, brought back to the day on which it was shown, since a move to another day moves
/// nothing. On that day it is the very moment that the user stepped to, which may be the second of two that the clock
/// shows alike.
Timestamp chosenStart(const CalEvent& edited, const CalEvent& shown)
{
    if (Dates::localDate(edited.start) == Dates::localDate(shown.start))
        return edited.start;
    return shown.start + Dates::local(shown.start).time().secsTo(Dates::local(edited.start).time());
}

/// The time of a scheduled start on the series' wall clock. Where the rule gives it the series' own time of day, that
/// is the time, also on a day whose clock skips it.
WallTime scheduledWall(const ICalTime& first, Timestamp scheduled)
{
    const WallTime ruled = midnightOf(first.zone.wall(scheduled)) + (first.value.wall - midnightOf(first.value.wall));
    return first.zone.instant(ruled) == scheduled ? ruled : first.zone.wall(scheduled);
}

/// The stored series that an edited occurrence belongs to, on the days that it is shown on.
CalEvent seriesOf(CalEvent row)
{
    // A series that a sync has removed meanwhile is made anew from the occurrence's copy of its text.
    if (row.isOccurrence()) {
        if (const auto written = ICal::parse(row.rawICS))
            ICal::copyFields(*written, row);
        row.recurrenceID.reset();
    }
    return inLocalDays(row);
}

/// The whole series that an edited occurrence stands for. The override that it was edited through takes the edit as it
/// is, so that it shows what the user chose there.
CalEvent changedThrough(CalEvent row, const CalEvent& occurrence, Timestamp now)
{
    row = seriesOf(row);
    const CalEvent master = appliedToSeries(occurrence, row);
    const QList<ICal::Override> overrides = ICal::overrides(row.rawICS);
    if (std::ranges::any_of(overrides, [&](const ICal::Override& changed) {
            return ICal::isSameOccurrence(changed.recurrenceID, *occurrence.recurrenceID, row.allDay);
        })) {
        row.rawICS = withOverride(row, *occurrence.recurrenceID, occurrence, now).rawICS;
    }
    return changed(row, master, now);
}

} // namespace

CalEvent normalized(CalEvent draft)
{
    if (!draft.allDay) {
        if (draft.end <= draft.start)
            draft.end = draft.start + defaultLength;
        return draft;
    }
    draft.end = endAfterLastDay(lastDayOf(draft));
    draft.start = Dates::startOfDay(draft.start);
    return draft;
}

Timestamp lastDayOf(const CalEvent& event)
{
    return Dates::startOfDay(std::max(Dates::localDate(event.end - 1), Dates::localDate(event.start)));
}

Timestamp endAfterLastDay(Timestamp lastDay)
{
    return Dates::startOfDay(Dates::localDate(lastDay).addDays(1));
}

CalEvent inLocalDays(CalEvent event)
{
    if (!event.allDay || event.start == Dates::startOfDay(event.start))
        return event;
    if (const auto written = ICal::parse(event.rawICS); written && written->allDay) {
        event.start = written->start;
        event.end = written->end;
    }
    return event;
}

CalEvent rebased(const CalEvent& opened, const CalEvent& draft, CalEvent current)
{
    for (const auto text : {&CalEvent::summary, &CalEvent::location, &CalEvent::notes, &CalEvent::calendarID}) {
        if (draft.*text != opened.*text)
            current.*text = draft.*text;
    }
    // The times make sense only together.
    if (draft.start != opened.start || draft.end != opened.end || draft.allDay != opened.allDay) {
        current.start = draft.start;
        current.end = draft.end;
        current.allDay = draft.allDay;
    }
    return current;
}

CalEvent appliedToSeries(const CalEvent& occurrence, CalEvent master)
{
    // The series moves on its own wall clock, which need not be ours: one of another zone stands at different local
    // times in summer and in winter, and the time that the user chose is meant for the season of the occurrence.
    const Series series(master);
    const ICalTime first = series.start();
    const Timestamp scheduled = occurrence.recurrenceID.value_or(master.start);
    const WallTime scheduledDay = midnightOf(first.zone.wall(scheduled));
    // What the user changed is told against the occurrence as the series shows it, whose override may have given it
    // texts and times of its own: those stay the override's.
    const CalEvent shown = series.occurrence(scheduled);

    for (const auto text : {&CalEvent::summary, &CalEvent::location, &CalEvent::notes}) {
        if (occurrence.*text != shown.*text)
            master.*text = occurrence.*text;
    }
    const bool keepsForm = occurrence.allDay == shown.allDay;
    master.allDay = keepsForm ? master.allDay : occurrence.allDay;
    if (master.allDay) {
        const qint64 days =
            keepsForm ? dayCount(master) + dayCount(occurrence) - dayCount(shown) : dayCount(occurrence);
        const QDate firstDay =
            dateOf(first.value.wall).addDays(dateOf(scheduledDay).daysTo(Dates::localDate(scheduled)));
        master.start = Dates::startOfDay(firstDay);
        master.end = Dates::startOfDay(firstDay.addDays(std::max(days, qint64(1))));
        return master;
    }

    // A time of day left as it was keeps the written start, which the first day may read as later than the others do.
    // A new one moves the start by as much as the user moved the occurrence.
    const Timestamp chosen = chosenStart(occurrence, shown);
    WallTime start = first.value.wall;
    if (chosen != shown.start || !keepsForm)
        start += first.zone.wall(scheduled + (chosen - shown.start)) - scheduledWall(first, scheduled);

    const Timestamp newLength = occurrence.end - occurrence.start;
    const Timestamp length = keepsForm ? master.end - master.start + newLength - (shown.end - shown.start) : newLength;
    master.start = first.zone.instant(start);
    master.end = master.start + (length > 0 ? length : newLength);
    if (first.zone.wall(master.start) != start)
        master.skippedStartTime = QTime(0, 0).addSecs(int((start - midnightOf(start)).count()));
    return master;
}

bool seriesCanFollow(const CalEvent& row, const CalEvent& edited)
{
    const CalEvent series = edited.isOccurrence() ? appliedToSeries(edited, seriesOf(row)) : edited;
    return ICal::canShiftSeries(ICal::textOf(row), series);
}

CalEvent changed(CalEvent row, const CalEvent& edited, Timestamp now)
{
    if (edited.isOccurrence())
        return changedThrough(std::move(row), edited, now);
    const CalEvent before = row;
    ICal::copyFields(edited, row);
    row.skippedStartTime = edited.skippedStartTime;
    // The series is never given a start that its rule does not give.
    if (!ICal::canShiftSeries(ICal::textOf(before), row)) {
        row.start = before.start;
        row.end = before.end;
        row.allDay = before.allDay;
        row.skippedStartTime = before.skippedStartTime;
    }
    row = waitingToBeSent(row, now);
    if (!row.rawICS.isEmpty()) {
        row.rawICS = ICal::patch(ICal::shiftSeries(row.rawICS, row), row);
        row.rawICS = ICal::carrySeriesTexts(row.rawICS, before, row);
        row.rrule = ICal::parse(row.rawICS).value_or(ICal::Event()).rrule;
    }
    // The text holds it now.
    row.skippedStartTime.reset();
    return row;
}

CalEvent withOverride(CalEvent master, Timestamp recurrenceID, CalEvent edited, Timestamp now)
{
    edited.lastModified = now;
    master.rawICS = ICal::upsertOverride(ICal::textOf(master), recurrenceID, edited);
    return waitingToBeSent(master, now);
}

CalEvent withoutOccurrence(CalEvent master, Timestamp recurrenceID, Timestamp now)
{
    master.rawICS = ICal::addExDate(ICal::textOf(master), recurrenceID, master.allDay);
    return waitingToBeSent(master, now);
}

CalEvent createdIn(const DAVCalendar& calendar, CalEvent event, Timestamp now)
{
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    event.calendarID = calendar.id;
    event.uid = uuid + "@penvar";
    event.id = calendar.id + "::" + event.uid;
    event.href = calendar.href + (calendar.href.endsWith('/') ? "" : "/") + uuid + ".ics";
    event.etag.clear();
    event.rawICS = ICal::withUID(event.rawICS, event.uid);
    return waitingToBeSent(event, now);
}

} // namespace penvar::EventEdits
