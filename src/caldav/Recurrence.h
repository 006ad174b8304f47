#pragma once

#include "caldav/ICal.h"
#include "caldav/ICalZone.h"
#include "caldav/RecurrenceRule.h"

#include <QSet>

namespace penvar {

/// From `start` up to, but without, `end`.
struct TimeWindow {
    Timestamp start = 0;
    Timestamp end = 0;

    /// A timed event without length counts as lasting a second.
    bool overlaps(Timestamp eventStart, Timestamp eventEnd) const
    {
        return eventStart < end && std::max(eventEnd, eventStart + 1) > start;
    }
};

/// A recurring event, read once so that it can be unfolded again and again. It repeats on the wall clock of the zone
/// that its own start names.
class Series {
public:
    explicit Series(const CalEvent& master);

    const CalEvent& master() const { return m_master; }
    /// The first start on the wall clock that the series repeats on, as its text writes it.
    const ICalTime& start() const { return m_start; }

    /// The scheduled starts of the first `limit` occurrences that overlap the window, those of the rule and the added
    /// dates together, without the excluded dates.
    QList<Timestamp> starts(TimeWindow window, qsizetype limit) const;
    /// What is shown in the window: the occurrences with their overrides applied, then the overrides moved into it.
    QList<CalEvent> occurrences(TimeWindow window, qsizetype limit) const;
    /// The occurrence that is scheduled for `recurrenceID`, as it is shown.
    CalEvent occurrence(Timestamp recurrenceID) const;

private:
    Series(const CalEvent& master, const ICalText& object);

    void readDates(const ICalText& object);
    void add(const ICalPeriod& added);
    /// `day` is the one on which the occurrence starts, in the series' zone.
    bool isExcluded(Timestamp start, QDate day) const;
    Timestamp endOf(Timestamp start) const;
    const ICal::Override* overrideOf(Timestamp recurrenceID) const;

    CalEvent m_master;
    ICalTime m_start;
    /// On the wall clock for an all-day series, and exact for a timed one.
    std::chrono::seconds m_length;
    RecurrenceRule m_rule;
    QList<ICal::Override> m_overrides;
    QSet<QDate> m_excludedDays;
    QSet<qint64> m_excludedMinutes;
    /// The starts that RDATE adds, ascending.
    QList<Timestamp> m_added;
    /// The lengths of those added as periods, by the minute of their start.
    QHash<qint64, Timestamp> m_addedLengths;
};

namespace Recurrence {

/// Whether the row is a series: it has a rule, or its master adds dates to its start. Everything that treats a series
/// apart from a single event asks this.
bool recurs(const CalEvent& event);

/// `Series::starts` for one question. The start of an event without a rule is its first occurrence; an event whose rule
/// cannot be read has only the dates that it adds.
QList<Timestamp> occurrences(const CalEvent& event, TimeWindow window, qsizetype limit);

} // namespace Recurrence

} // namespace penvar
