#pragma once

#include "model/Calendar.h"

/// How an edited draft becomes a row. Values in, values out: nothing here stores anything.
namespace penvar::EventEdits {

inline constexpr Timestamp defaultLength = 3600;

/// Gives a timed event without length an hour, and an all-day event whole days, at least one.
CalEvent normalized(CalEvent draft);

/// The start of the last day of an all-day event, which is stored with the start of the day after it.
Timestamp lastDayOf(const CalEvent& event);
/// The end to store for an all-day event that lasts until the day of `lastDay`, inclusive.
Timestamp endAfterLastDay(Timestamp lastDay);

/// An all-day event that was stored in another time zone, on this zone's midnights. Any other event as it is.
CalEvent inLocalDays(CalEvent event);

/// `current` with those fields of `draft` that differ from `opened`, which is what the draft began as. What a sync has
/// changed meanwhile survives in this way, unless the user has changed it as well.
CalEvent rebased(const CalEvent& opened, const CalEvent& draft, CalEvent current);

/// The master with what the user changed on one of its occurrences, against that occurrence as the series shows it: the
/// texts that differ, and a start and an end moved by as much as the user moved them on the occurrence's day. It stays
/// on its first day.
CalEvent appliedToSeries(const CalEvent& occurrence, CalEvent master);

/// Whether the rule of the row's series can give every occurrence the times that `changed` would give it for `edited`.
/// Always for an edit that leaves the times as they were, and for a single event.
bool seriesCanFollow(const CalEvent& row, const CalEvent& edited);

/// The row with the fields of `edited`, in its iCalendar text too, and waiting to be sent. An edited occurrence (one
/// with a recurrence id) changes its whole series as `appliedToSeries` says, and an override that it stands for takes
/// its fields as they are. A new title, place or notes of the series reach every override that had the old one. Times
/// that the series' rule cannot follow are not taken.
CalEvent changed(CalEvent row, const CalEvent& edited, Timestamp now);
CalEvent withOverride(CalEvent master, Timestamp recurrenceID, CalEvent edited, Timestamp now);
CalEvent withoutOccurrence(CalEvent master, Timestamp recurrenceID, Timestamp now);

/// The event as a new one of `calendar`, with an identity and an address of its own, waiting to be sent.
CalEvent createdIn(const DAVCalendar& calendar, CalEvent event, Timestamp now);

} // namespace penvar::EventEdits
