/*
 * Writes calendar events as iCalendar text and changes text that already exists. Except where a
 * new object is built, a function parses the text into an ICalText, replaces single lines in its
 * components and writes it all back, so the other lines keep their source form. setFields puts an
 * event's fields into a new event, a patched master or an override alike. The event's end, a
 * RECURRENCE-ID and an EXDATE follow the manner of a start where they can, and fall back to UTC or
 * a plain date otherwise.
 */
#include "caldav/ICal.h"

#include "caldav/ICalStart.h"

#include <QTimeZone>

namespace penvar::ICal {
namespace {

using namespace std::chrono;

void setText(ICalComponent& component, const QString& name, const QString& text)
{
    // Empty text takes the property out, so clearing a location or notes leaves no blank line
    // behind.
    if (text.isEmpty())
        component.remove(name);
    else
        component.set(ICalLine::makeText(name, text));
}

void setChangeTime(ICalComponent& component, Timestamp time)
{
    component.set(ICalTime::utc(time).line("DTSTAMP"));
    component.set(ICalTime::utc(time).line("LAST-MODIFIED"));
}

void raiseSequence(ICalComponent& component)
{
    // A missing or unreadable number counts as 0 and becomes 1. The sum is made in 64 bits, so
    // 2147483647 does not overflow.
    component.set(ICalLine::make("SEQUENCE", QString::number(component.value(u"SEQUENCE").toInt() + qint64(1))));
}

void setFields(ICalComponent& component, const CalEvent& event, const ICalTime& start)
{
    // With clocks going back from UTC+2 to UTC+1, an event from 00:30 to 01:15 UTC reads 02:30 to
    // 02:15. Read back, that end would be 00:15 UTC, before the start, so it is written in UTC. An
    // all-day end is exclusive and at least one day on: 5 May to 5 May ends on 6 May.
    ICalTime end = start.at(event.end);
    if (event.allDay)
        end = start.at(std::max(end.value.wall, start.value.wall + days(1)));
    // The wall clock cannot name the second pass through the hour that autumn repeats.
    else if (end.instant() <= start.instant() && event.end > event.start)
        end = ICalTime::utc(event.end);

    component.set(start.line("DTSTART"));
    component.set(end.line("DTEND"));
    // An event may have DTEND or DURATION, but not both.
    component.remove(u"DURATION");
    component.set(ICalLine::makeText("SUMMARY", event.summary));
    setText(component, "LOCATION", event.location);
    setText(component, "DESCRIPTION", event.notes);
    setChangeTime(component, event.lastModified);
}

/// Takes the overrides of one occurrence out of the object.
QList<ICalComponent> takeOverrides(ICalText& object, Timestamp occurrence, bool allDaySeries)
{
    // The reader holds its own copy of the object, so the component list can be replaced below.
    const ICalTimeReader times(object);
    QList<ICalComponent> kept;
    QList<ICalComponent> taken;
    for (const ICalComponent& component : std::as_const(object.components)) {
        // A component that is no override, or whose RECURRENCE-ID cannot be read, is kept.
        const auto slot = object.isOverride(component) ? times.find(component, u"RECURRENCE-ID") : std::nullopt;
        const bool isOfOccurrence = slot && isSameOccurrence(slot->instant(), occurrence, allDaySeries);
        (isOfOccurrence ? taken : kept).append(component);
    }
    object.components = kept;
    return taken;
}

void appendEvent(ICalText& object, const ICalComponent& event)
{
    // The event goes right after the last VEVENT, ahead of the nameless component that holds
    // END:VCALENDAR.
    qsizetype position = object.components.size();
    while (position > 0 && object.components.at(position - 1).name != u"VEVENT")
        --position;
    object.components.insert(position, event);
}

} // namespace

QString build(const CalEvent& event)
{
    ICalText object(u"BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//virno vodi//Penvar//EN\nCALSCALE:GREGORIAN\n"
                    "BEGIN:VEVENT\nEND:VEVENT\nEND:VCALENDAR");
    const ICalTime start = prepareStart(object, event);
    // Taken only after prepareStart has had the object, because a reference into the list would
    // not survive an insertion.
    ICalComponent& master = *object.master();
    master.add(ICalLine::makeText("UID", event.uid));
    setFields(master, event, start);
    if (!event.rrule.isEmpty())
        master.add(ICalLine::make("RRULE", event.rrule));
    return object.toString();
}

QString textOf(const CalEvent& event)
{
    return event.rawICS.isEmpty() ? build(event) : event.rawICS;
}

// RRULE and UID stay as the text has them, since setFields does not write them. Text without any
// VEVENT is given up for a newly built object.
QString patch(const QString& text, const CalEvent& event)
{
    ICalText object(text);
    if (!object.master())
        return build(event);
    const ICalTime start = prepareStart(object, event);
    setFields(*object.master(), event, start);
    raiseSequence(*object.master());
    return object.toString();
}

QString carrySeriesTexts(const QString& text, const CalEvent& before, const CalEvent& after)
{
    ICalText object(text);
    const std::tuple<const char*, QString CalEvent::*> texts[] = {
        {"SUMMARY", &CalEvent::summary}, {"LOCATION", &CalEvent::location}, {"DESCRIPTION", &CalEvent::notes}};
    // If the summary changes from "Standup" to "Sync", an override that says "Standup" follows,
    // but one that says "Standup with demo" keeps its own. A missing line counts as empty text.
    for (ICalComponent& component : object.components) {
        if (!object.isOverride(component))
            continue;
        for (const auto& [name, field] : texts) {
            const ICalLine* line = component.find(QString(name));
            const QString written = line ? line->text() : QString();
            if (before.*field != after.*field && written == before.*field)
                setText(component, name, after.*field);
        }
    }
    return object.toString();
}

QString upsertOverride(const QString& text, Timestamp recurrenceID, const CalEvent& edited)
{
    ICalText object(text);
    const auto seriesStart = masterStart(object);
    if (!seriesStart)
        return text;
    const ICalTime start = prepareStart(object, edited);

    // An override stands on its own, so it needs the alarms and attendees of what it replaces.
    ICalComponent master = *object.master();
    // The master itself may carry one, and the copy must name the edited occurrence instead.
    master.remove(u"RECURRENCE-ID");
    // An override that exists already is edited further and keeps its RECURRENCE-ID; otherwise the
    // copy of the master serves. Further overrides of the same occurrence are dropped.
    ICalComponent occurrence = takeOverrides(object, recurrenceID, seriesStart->isDate()).value(0, master);
    for (const char16_t* name : {u"RRULE", u"RDATE", u"EXRULE", u"EXDATE"})
        occurrence.remove(name);
    // Written like the series' start, not the edited one, because it names the original place in
    // the series.
    if (!occurrence.find(u"RECURRENCE-ID"))
        occurrence.add(seriesStart->at(recurrenceID).line("RECURRENCE-ID"));
    setFields(occurrence, edited, start);
    raiseSequence(occurrence);
    appendEvent(object, occurrence);
    return object.toString();
}

QString addExDate(const QString& text, Timestamp occurrence, bool allDay)
{
    ICalText object(text);
    const auto start = masterStart(object);
    // UTC is the fallback for a timed occurrence when the master has no start, or only a date, to
    // imitate.
    ICalTime excluded = ICalTime::utc(occurrence);
    if (allDay)
        excluded = ICalTime::date(occurrence);
    else if (start && !start->isDate())
        excluded = start->at(occurrence);

    defineZone(object, excluded);
    // An override left behind would still describe the excluded occurrence.
    takeOverrides(object, occurrence, allDay);
    if (ICalComponent* master = object.master())
        master->add(excluded.line("EXDATE"));
    return object.toString();
}

QString touch(const QString& text, Timestamp time)
{
    ICalText object(text);
    if (ICalComponent* master = object.master())
        setChangeTime(*master, time);
    return object.toString();
}

QString withUID(const QString& text, const QString& uid)
{
    // Overrides belong to their series by UID, so they have to change together with the master.
    ICalText object(text);
    for (ICalComponent& component : object.components) {
        if (component.name == u"VEVENT")
            component.set(ICalLine::makeText("UID", uid));
    }
    return object.toString();
}

QString formatLocal(Timestamp time, const QTimeZone& zone)
{
    return WallValue{ICalZone::of(zone).wall(time)}.toString();
}

} // namespace penvar::ICal
