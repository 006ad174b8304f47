#pragma once

#include "caldav/WallTime.h"

#include <QString>

#include <chrono>
#include <optional>

/// The times of day that a rule names with BYHOUR, BYMINUTE and BYSECOND.
namespace penvar::RuleTimes {

/// The rule with those parts moved on by `by` on the wall clock, for a start that moves from `start` by as much, so
/// that every occurrence moves with it. A rule that names no time of day stays as it is. Nothing where these parts
/// cannot name the moved times, such as ten and half past ten moved by three quarters of an hour.
std::optional<QString> moved(const QString& rule, WallTime start, std::chrono::seconds by);

} // namespace penvar::RuleTimes
