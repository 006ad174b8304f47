#pragma once

#include "caldav/Recurrence.h"

#include <QHash>

namespace penvar {

/// Turns stored events into what a calendar shows. It keeps the series that it has read for as long as they stay the
/// same, so that looking at another month costs only the stepping.
class EventExpansion {
public:
    /// The events and occurrences that overlap the window, in the order of `events`.
    QList<CalEvent> expandedEvents(const QList<CalEvent>& events, TimeWindow window);

private:
    QHash<QString, std::shared_ptr<const Series>> m_series;
};

/// For each of `dayCount` days from `firstDay` on, the positions in `events` of those that touch it: all-day events
/// first, and each kind by its start.
QList<QList<qsizetype>> eventsByDay(const QList<CalEvent>& events, QDate firstDay, int dayCount);

} // namespace penvar
