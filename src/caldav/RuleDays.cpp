/*
 * Finds out by plain day arithmetic whether a monthly or yearly rule has days to offer. Both entry
 * points have hasDays count the days that mayFallOn accepts: mayFallBetween wants one in a given
 * stretch, everOccurs as many as BYSETPOS needs within one period. mayFallOn itself ignores
 * BYSETPOS and week numbers, so a day it accepts is only a possible one.
 */
#include "caldav/RuleDays.h"

#include <libical/ical.h>

#include <algorithm>
#include <span>

namespace penvar::RuleDays {
namespace {

using namespace std::chrono;

// libical marks the end of a list with ICAL_RECURRENCE_ARRAY_MAX; what follows is not part of it.
std::span<const short> listed(std::span<const short> part)
{
    return {part.begin(), std::ranges::find(part, short(ICAL_RECURRENCE_ARRAY_MAX))};
}

/// A part that lists nothing allows everything.
bool allows(std::span<const short> part, const auto& matches)
{
    return listed(part).empty() || std::ranges::any_of(listed(part), matches);
}

/// A month or a year, in which a positive number counts from the start and a negative one from the end.
struct Period {
    local_days first;
    local_days last;

    static Period of(year_month month) { return {local_days(month / 1), local_days(month / std::chrono::last)}; }
    static Period of(year whole) { return {local_days(whole / January / 1), local_days(whole / December / 31)}; }

    bool isAt(int position, local_days day, days unit = days(1)) const
    {
        // With a unit of a week, the 8th gives 7 / 7 + 1 = 2, the second such weekday of the
        // month, and the 25th of 31 days gives 6 / 7 + 1 = 1, which matches -1.
        return position > 0 ? (day - first) / unit + 1 == position : (last - day) / unit + 1 == -position;
    }
};

bool mayFallOn(const icalrecurrencetype& rule, year_month_day start, local_days day)
{
    const year_month_day date(day);
    const bool isYearly = rule.freq == ICAL_YEARLY_RECURRENCE;
    const bool namesMonths = !listed(rule.by_month).empty();
    if (!allows(rule.by_month, [&](short month) { return unsigned(month) == unsigned(date.month()); }))
        return false;
    // Without any day part the start supplies the day. A yearly rule takes its month from there
    // too, unless BYMONTH names some.
    if (listed(rule.by_month_day).empty() && listed(rule.by_year_day).empty() && listed(rule.by_day).empty())
        return date.day() == start.day() && (!isYearly || namesMonths || date.month() == start.month());

    const Period month = Period::of(date.year() / date.month());
    const Period year = Period::of(date.year());
    const auto isWeekday = [&](short entry) {
        const int position = icalrecurrencetype_day_position(entry);
        // A counted weekday such as 1MO counts within the year only for a yearly rule without
        // BYMONTH; position 0 means every such weekday.
        return weekday(day).c_encoding() + ICAL_SUNDAY_WEEKDAY == icalrecurrencetype_day_day_of_week(entry)
            && (position == 0 || (isYearly && !namesMonths ? year : month).isAt(position, day, weeks(1)));
    };
    return allows(rule.by_month_day, [&](short position) { return month.isAt(position, day); })
        && allows(rule.by_year_day, [&](short position) { return year.isAt(position, day); })
        && allows(rule.by_day, isWeekday);
}

bool hasDays(const icalrecurrencetype& rule, year_month_day start, Period period, int wanted)
{
    // Stops as soon as enough days are found. A stretch that ends before it begins has none.
    for (local_days day = period.first; day <= period.last && wanted > 0; ++day)
        wanted -= mayFallOn(rule, start, day);
    return wanted == 0;
}

} // namespace

bool mayFallBetween(const icalrecurrencetype& rule, local_days start, local_days first, local_days last)
{
    return hasDays(rule, year_month_day(start), {first, last}, 1);
}

bool everOccurs(const icalrecurrencetype& rule, local_days start)
{
    constexpr int periodsTried = 400;
    constexpr year lastYear(9999);

    // The position nearest to either end needs the fewest days: BYSETPOS=-2,3 can be met from 2
    // days on.
    int wanted = listed(rule.by_set_pos).empty() ? 1 : std::numeric_limits<int>::max();
    for (const short position : listed(rule.by_set_pos))
        wanted = std::min(wanted, std::abs(position));

    const year_month_day date(start);
    const bool isYearly = rule.freq == ICAL_YEARLY_RECURRENCE;
    year_month month = date.year() / date.month();
    for (int tried = 0; tried < periodsTried && month.year() <= lastYear; ++tried) {
        // The first period is looked at whole, including its days before the start.
        if (hasDays(rule, date, isYearly ? Period::of(month.year()) : Period::of(month), wanted))
            return true;
        month += isYearly ? years(rule.interval) : months(rule.interval);
    }
    return false;
}

} // namespace penvar::RuleDays
