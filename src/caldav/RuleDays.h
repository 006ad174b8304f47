#pragma once

#include <chrono>

struct icalrecurrencetype;

/// A quick look at which days a monthly or yearly rule can fall on. libical searches thousands of years for a day that
/// never comes, and takes long to set out even for one that does, so it is asked only where there is hope.
namespace penvar::RuleDays {

/// False only where the rule, begun on `start`, certainly has no day from `first` to `last`.
bool mayFallBetween(const icalrecurrencetype& rule, std::chrono::local_days start, std::chrono::local_days first,
    std::chrono::local_days last);

/// Whether one of the rule's first few hundred periods has as many days as the rule wants to pick from.
bool everOccurs(const icalrecurrencetype& rule, std::chrono::local_days start);

} // namespace penvar::RuleDays
