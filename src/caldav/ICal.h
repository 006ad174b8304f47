#pragma once

#include "model/Calendar.h"

#include <QList>

class QTimeZone;

/// Reads, writes and changes iCalendar objects. A change rewrites only the lines that it is about, in the zone of the
/// object's own start, so whatever other clients have written stays as it is.
namespace penvar::ICal {

struct Event {
    QString uid;
    QString summary;
    Timestamp start = 0;
    Timestamp end = 0;
    bool allDay = false;
    QString location;
    QString notes;
    QString rrule;
    Timestamp lastModified = 0;
    std::optional<Timestamp> recurrenceID;
};

struct Override {
    Timestamp recurrenceID = 0;
    Event event;
};

/// Copies what the user can edit, from an `Event` or from another `CalEvent`.
void copyFields(const auto& from, CalEvent& to)
{
    to.summary = from.summary;
    to.start = from.start;
    to.end = from.end;
    to.allDay = from.allDay;
    to.location = from.location;
    to.notes = from.notes;
}

/// The master VEVENT. Nothing when there is none, or when its start cannot be read.
std::optional<Event> parse(const QString& text);
/// The VEVENTs that stand in for single occurrences, in the order of the text.
QList<Override> overrides(const QString& text);
/// The latest change to the master or to any override; 0 when none tells.
Timestamp lastModified(const QString& text);
/// Whether two recurrence ids mean the same occurrence of a series.
bool isSameOccurrence(Timestamp first, Timestamp second, bool allDaySeries);

/// A whole object for the event, in the system's zone.
QString build(const CalEvent& event);
/// The event's own text, or a new one for an event that has none yet.
QString textOf(const CalEvent& event);

/// Writes the event's texts and times into the master. A text without a master is built anew.
QString patch(const QString& text, const CalEvent& event);
/// Moves the excluded dates, the overrides and the rule along with a series that is about to be patched to the event's
/// start. An override that was given a time of its own keeps it. A text whose rule cannot follow stays as it is.
QString shiftSeries(const QString& text, const CalEvent& event);
/// Whether the rule can follow the series to the event's start: it gives every occurrence moved by as much, and no
/// other, which a rule can say where the days and the times of day that it names move along within their month or
/// their day. Always where the text has no series, or the start stays.
bool canShiftSeries(const QString& text, const CalEvent& event);
/// Gives every override whose title, place or notes are the master's in `before` those of `after`. One with a text of
/// its own keeps it.
QString carrySeriesTexts(const QString& text, const CalEvent& before, const CalEvent& after);
/// Puts `edited` in place of one occurrence.
QString upsertOverride(const QString& text, Timestamp recurrenceID, const CalEvent& edited);
/// Takes one occurrence out of the series.
QString addExDate(const QString& text, Timestamp occurrence, bool allDay);
/// Marks the master as changed at `time`.
QString touch(const QString& text, Timestamp time);
QString withUID(const QString& text, const QString& uid);

/// Such as "20260710T100000".
QString formatLocal(Timestamp time, const QTimeZone& zone);

} // namespace penvar::ICal
