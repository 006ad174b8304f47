#pragma once

#include "caldav/ICalZone.h"

#include <QString>

#include <optional>

/// The days that a rule names, moved along with a series whose new time of day lies on another day of its wall clock.
namespace penvar::RuleShift {

/// The rule with its weekdays, its week start and its days of the month and of the year moved on by `days`. A weekday
/// that the rule counts within the month, such as the first Monday, becomes the weekday after it on the days of the
/// month that it can fall on. Nothing where the moved days cannot be named within each month or year, as the day after
/// the last Friday, which may lie in the next month.
std::optional<QString> movedDays(const QString& rule, int days);

/// Whether `moved`, begun at `to`, gives exactly the occurrences of `rule` begun at `from`, each moved on by as much as
/// the start, and gives `to` first. An all-day start on either side compares days alone. A rule that gives nothing
/// either way leaves nothing to lose.
bool follows(const QString& rule, const ICalTime& from, const QString& moved, const ICalTime& to);

} // namespace penvar::RuleShift
