/*
 * Unfolds stored events into what a window shows, then spreads a list of events over days.
 * Recurring events go through a Series kept by event id, single ones pass straight through. The
 * day lists hold positions, so they fit only the list that was passed in.
 */
#include "caldav/EventExpansion.h"

#include "caldav/EventEdits.h"
#include "platform/Dates.h"

namespace penvar {
namespace {

constexpr qsizetype maxOccurrencesPerSeries = 1500;

} // namespace

QList<CalEvent> EventExpansion::expandedEvents(const QList<CalEvent>& events, TimeWindow window)
{
    // Moving an all-day event from another zone onto local midnights can shift it, so a day more
    // on either side passes here and the exact test follows on the moved event.
    const TimeWindow nearby{window.start - Dates::secondsPerDay, window.end + Dates::secondsPerDay};
    // Only series met in this call are put back, so those of vanished events are dropped.
    const auto previous = std::exchange(m_series, {});
    QList<CalEvent> shown;
    shown.reserve(events.size());
    for (const CalEvent& event : events) {
        if (Recurrence::recurs(event)) {
            const CalEvent master = EventEdits::inLocalDays(event);
            auto series = previous.value(event.id);
            if (!series || series->master() != master)
                series = std::make_shared<const Series>(master);
            m_series.insert(event.id, series);
            shown += series->occurrences(window, maxOccurrencesPerSeries);
        } else if (nearby.overlaps(event.start, event.end)) {
            if (const CalEvent single = EventEdits::inLocalDays(event); window.overlaps(single.start, single.end))
                shown.append(single);
        }
    }
    return shown;
}

QList<QList<qsizetype>> eventsByDay(const QList<CalEvent>& events, QDate firstDay, int dayCount)
{
    QList<Timestamp> midnights;
    for (int day = 0; day <= dayCount; ++day)
        midnights.append(Dates::startOfDay(firstDay.addDays(day)));

    QList<qsizetype> order(events.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](qsizetype at) { return std::pair(!events[at].allDay, events[at].start); });

    QList<QList<qsizetype>> days(dayCount);
    for (const qsizetype at : order) {
        const CalEvent& event = events[at];
        // The last midnight not after the start. An event from before the first day gets -1,
        // raised to 0.
        qsizetype day =
            std::max<qsizetype>(std::ranges::upper_bound(midnights, event.start) - midnights.begin() - 1, 0);
        for (; day < dayCount && TimeWindow{midnights[day], midnights[day + 1]}.overlaps(event.start, event.end); ++day)
            days[day].append(at);
    }
    return days;
}

} // namespace penvar
