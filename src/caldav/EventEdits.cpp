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
    const ICalTime first = Series(master).start();
    const Timestamp scheduled = occurrence.recurrenceID.value_or(master.start);
    const WallTime scheduledDay = midnightOf(first.zone.wall(scheduled));

    ICal::copyFields(occurrence, master);
    if (occurrence.allDay) {
        const QDate firstDay =
            dateOf(first.value.wall).addDays(dateOf(scheduledDay).daysTo(Dates::localDate(scheduled)));
        master.start = Dates::startOfDay(firstDay);
        master.end = Dates::startOfDay(firstDay.addDays(dayCount(occurrence)));
        return master;
    }
    // A time of day left as it was keeps the written start, which the first day may read as later than the others do.
    const QTime chosen = Dates::local(occurrence.start).time();
    const QTime was = Dates::local(scheduled).time();
    WallTime start = first.value.wall;
    if (chosen.hour() != was.hour() || chosen.minute() != was.minute()) {
        const Timestamp onItsDay = Dates::at(Dates::localDate(scheduled), QTime(chosen.hour(), chosen.minute()));
        start = midnightOf(first.value.wall) + (first.zone.wall(onItsDay) - scheduledDay);
    }
    master.start = first.zone.instant(start);
    master.end = master.start + (occurrence.end - occurrence.start);
    if (first.zone.wall(master.start) != start)
        master.skippedStartTime = QTime(0, 0).addSecs(int((start - midnightOf(start)).count()));
    return master;
}

CalEvent changed(CalEvent row, const CalEvent& edited, Timestamp now)
{
    ICal::copyFields(edited, row);
    row = waitingToBeSent(row, now);
    row.skippedStartTime = edited.skippedStartTime;
    if (!row.rawICS.isEmpty()) {
        row.rawICS = ICal::patch(ICal::shiftSeries(row.rawICS, row), row);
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
