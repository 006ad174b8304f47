/*
 * Reads events out of iCalendar text. Each function parses the text anew into an ICalText and
 * takes times through an ICalTimeReader made from that object. The master and the overrides share
 * readEvent, so both follow the same fallbacks for a missing start or end.
 */
#include "caldav/ICal.h"

#include "caldav/ICalZone.h"

namespace penvar::ICal {
namespace {

using namespace std::chrono;

QString textValue(const ICalComponent& component, QStringView name)
{
    const ICalLine* line = component.find(name);
    return line ? line->text() : QString();
}

// A DTEND that can be read wins over DURATION. The result is never before the start, and for a
// date at least the next day: an all-day event on 10 July without an end lasts until 11 July, and
// a timed one from 10:00 to 09:00 ends at 10:00.
Timestamp endOf(const ICalComponent& component, const ICalTime& start, const ICalTimeReader& times)
{
    const auto written = times.find(component, u"DTEND");
    const auto end = written ? written->instant() : start.after(component.value(u"DURATION"));
    const Timestamp earliest = start.at(start.value.wall + days(start.isDate() ? 1 : 0)).instant();
    return std::max(end.value_or(earliest), earliest);
}

Timestamp changeTime(const ICalComponent& component, const ICalTimeReader& times)
{
    auto time = times.find(component, u"LAST-MODIFIED");
    if (!time)
        time = times.find(component, u"DTSTAMP");
    return time ? time->instant() : 0;
}

std::optional<Event> readEvent(const ICalComponent& component, const ICalTimeReader& times)
{
    const auto recurrenceID = times.find(component, u"RECURRENCE-ID");
    // An override without a DTSTART starts at the slot it stands for. A DTSTART that is there but
    // unreadable gets no such fallback, and the event is dropped.
    const auto start = component.find(u"DTSTART") ? times.find(component, u"DTSTART") : recurrenceID;
    if (!start)
        return {};
    return Event{.uid = textValue(component, u"UID").trimmed(),
        .summary = textValue(component, u"SUMMARY"),
        .start = start->instant(),
        .end = endOf(component, *start, times),
        .allDay = start->isDate(),
        .location = textValue(component, u"LOCATION"),
        .notes = textValue(component, u"DESCRIPTION"),
        .rrule = component.value(u"RRULE"),
        .lastModified = changeTime(component, times),
        .recurrenceID = recurrenceID ? std::optional(recurrenceID->instant()) : std::nullopt};
}

} // namespace

std::optional<Event> parse(const QString& text)
{
    const ICalText object(text);
    const ICalComponent* master = object.master();
    if (!master)
        return std::nullopt;
    auto event = readEvent(*master, ICalTimeReader(object));
    // An occurrence that was sent without its series stands alone. A rule in it without a start of its own is no series
    // to unfold or to edit.
    if (event && object.isOverride(*master))
        event->rrule.clear();
    return event;
}

QList<Override> overrides(const QString& text)
{
    const ICalText object(text);
    const ICalTimeReader times(object);
    QList<Override> found;
    for (const ICalComponent& component : object.components) {
        const auto event = object.isOverride(component) ? readEvent(component, times) : std::nullopt;
        // A RECURRENCE-ID that cannot be read leaves no slot to replace, so that override is left
        // out.
        if (event && event->recurrenceID)
            found.append({*event->recurrenceID, *event});
    }
    return found;
}

Timestamp lastModified(const QString& text)
{
    const ICalText object(text);
    const ICalTimeReader times(object);
    Timestamp latest = 0;
    for (const ICalComponent& component : object.components) {
        // Other components, such as a VTIMEZONE, can carry a LAST-MODIFIED too, which says nothing
        // about the event.
        if (component.name == u"VEVENT")
            latest = std::max(latest, changeTime(component, times));
    }
    return latest;
}

bool isSameOccurrence(Timestamp first, Timestamp second, bool allDaySeries)
{
    // The bound itself is outside: timed ids 59 seconds apart match, 60 seconds apart do not. Days
    // get 12 hours, as midnights of different zones lie hours apart.
    const seconds tolerance = allDaySeries ? 12h : 1min;
    return std::abs(first - second) < Timestamp(tolerance.count());
}

} // namespace penvar::ICal
