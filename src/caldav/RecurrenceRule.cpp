/*
 * Turns the text of an RRULE into a libical rule and walks its occurrences on the wall clock
 * within fixed limits. The constructor takes COUNT and UNTIL out of the text and expresses them
 * through m_last; a text it refuses leaves m_rule empty, and forEach then visits nothing. forEach
 * clips the stretch to m_start and m_last, then replays a learned cycle of offsets or steps
 * libical from a restart near the stretch. The constructor already walks the rule itself, so
 * m_reach has to be set before learnCycle and endAfter run.
 */
#include "caldav/RecurrenceRule.h"

#include "caldav/RuleDays.h"

#include <QMap>
#include <QRegularExpression>
#include <libical/ical.h>

namespace penvar {
namespace {

using namespace std::chrono;
using Parts = QMap<QString, QString>;

/// The candidates that libical may try in one call. It offers no way to stop a search that finds nothing.
constexpr qint64 stepBudget = 50'000;
constexpr int maxCycleWeeks = 52;
/// libical counts no further.
constexpr WallTime endOfTime = local_days(2582y / January / 1);

Parts partsOf(const QString& text)
{
    Parts parts;
    for (const QString& part : text.toUpper().remove(' ').split(';', Qt::SkipEmptyParts)) {
        // An RSCALE or SKIP with any other value stays in, and isWellFormed then refuses the rule
        // because it has no range for the name. Of two parts with the same name the later one
        // wins.
        if (!part.startsWith("X-") && part != "RSCALE=GREGORIAN" && part != "SKIP=OMIT")
            parts.insert(part.section('=', 0, 0), part.section('=', 1));
    }
    return parts;
}

/// libical trusts the numbers of a rule to be in range, and indexes its tables with them.
bool isWellFormed(const QString& name, const QString& value)
{
    struct Range {
        int lowest;
        int highest;
    };
    static const QHash<QString, Range> ranges{{"INTERVAL", {1, 9999}}, {"BYSECOND", {0, 59}}, {"BYMINUTE", {0, 59}},
        {"BYHOUR", {0, 23}}, {"BYMONTH", {1, 12}}, {"BYMONTHDAY", {-31, 31}}, {"BYYEARDAY", {-366, 366}},
        {"BYWEEKNO", {-53, 53}}, {"BYSETPOS", {-366, 366}}};
    static const QRegularExpression weekday("^([+-]?([1-9]|[1-4][0-9]|5[0-3]))?(MO|TU|WE|TH|FR|SA|SU)$");

    if (name == "FREQ")
        return true;
    return std::ranges::all_of(value.split(','), [&](const QString& item) {
        if (name == "BYDAY" || name == "WKST")
            return weekday.match(item).hasMatch();
        const auto range = ranges.constFind(name);
        bool isNumber = false;
        const int number = item.toInt(&isNumber);
        // Zero lies between -31 and 31, yet no day has that number, so it passes only where the
        // range itself begins at 0: BYHOUR=0 is kept and BYMONTHDAY=0 refused. An empty item, as
        // in "1,,2", is no number and fails too.
        return range != ranges.cend() && isNumber && number >= range->lowest && number <= range->highest
            && (number != 0 || range->lowest == 0);
    });
}

bool hasOnly(const Parts& parts, const QStringList& filters)
{
    return std::ranges::all_of(
        parts.keys(), [&](const QString& name) { return !name.startsWith("BY") || filters.contains(name); });
}

std::shared_ptr<const icalrecurrencetype> compiled(const Parts& parts)
{
    // libical gets week numbers right only where they come with weekdays and nothing else, and crashes elsewhere.
    if (parts.contains("BYWEEKNO") && (!parts.contains("BYDAY") || !hasOnly(parts, {"BYWEEKNO", "BYDAY"})))
        return {};
    QStringList text;
    for (const auto& [name, value] : parts.asKeyValueRange()) {
        if (!isWellFormed(name, value))
            return {};
        // libical takes the times of day in the order in which they are listed.
        QStringList items = value.split(',');
        // BYHOUR=17,9 becomes 9,17. Weekdays are not numbers, so toInt gives 0 for each of them
        // and the stable sort leaves their order alone.
        std::ranges::stable_sort(items, {}, [](const QString& item) { return item.toInt(); });
        text.append(name + '=' + items.join(','));
    }
    const icalrecurrencetype rule = icalrecurrencetype_from_string(text.join(';').toLatin1().constData());
    return rule.freq == ICAL_NO_RECURRENCE ? nullptr : std::make_shared<const icalrecurrencetype>(rule);
}

/// Nothing for months and years, whose length varies.
std::optional<seconds> fixedPeriod(icalrecurrencetype_frequency frequency)
{
    switch (frequency) {
    case ICAL_SECONDLY_RECURRENCE: return 1s;
    case ICAL_MINUTELY_RECURRENCE: return 1min;
    case ICAL_HOURLY_RECURRENCE: return 1h;
    case ICAL_DAILY_RECURRENCE: return days(1);
    case ICAL_WEEKLY_RECURRENCE: return weeks(1);
    default: return {};
    }
}

/// The time in which the rule cannot try more candidates than the budget allows.
seconds reachOf(const Parts& parts, icalrecurrencetype_frequency frequency)
{
    // Weeks, months and years count as single days here. A daily rule with BYHOUR=9,17 has two
    // candidates a day, so its reach is 50,000 / 2 = 25,000 days; a part that is absent counts as
    // one.
    const seconds step = std::min<seconds>(fixedPeriod(frequency).value_or(days(1)), days(1));
    qint64 candidatesPerStep = 1;
    for (const char* name : {"BYHOUR", "BYMINUTE", "BYSECOND"})
        candidatesPerStep *= parts.value(name).count(',') + 1;
    return step * stepBudget / candidatesPerStep;
}

icaltimetype toLibical(WallTime time)
{
    const year_month_day date(floor<days>(time));
    const hh_mm_ss clock(time - midnightOf(time));
    icaltimetype result = icaltime_null_time();
    result.year = int(date.year());
    result.month = int(unsigned(date.month()));
    result.day = int(unsigned(date.day()));
    result.hour = int(clock.hours().count());
    result.minute = int(clock.minutes().count());
    result.second = int(clock.seconds().count());
    return result;
}

WallTime fromLibical(const icaltimetype& time)
{
    return local_days(year(time.year) / time.month / time.day) + hours(time.hour) + minutes(time.minute)
        + seconds(time.second);
}

} // namespace

RecurrenceRule::RecurrenceRule(const QString& text, WallValue start, const FromUtc& fromUtc)
    : m_start(start.wall)
    , m_last(endOfTime)
{
    // Both ends are kept from libical, which would have to count from the very first occurrence every time.
    Parts parts = partsOf(text);
    const qint64 count = parts.take("COUNT").toLongLong();
    if (const QString untilText = parts.take("UNTIL"); !untilText.isEmpty()) {
        const auto until = WallValue::parse(untilText);
        // An UNTIL that cannot be read leaves a rule without occurrences, not one without an end.
        if (!until)
            return;
        switch (until->form) {
        // A date includes its whole day, up to 23:59:59.
        case WallValue::Form::date: m_last = until->wall + days(1) - 1s; break;
        case WallValue::Form::local: m_last = until->wall; break;
        case WallValue::Form::utc: m_last = fromUtc(until->wall); break;
        }
        m_last = std::min(m_last, endOfTime);
    }
    if (start.form == WallValue::Form::date) {
        for (const char* name : {"BYHOUR", "BYMINUTE", "BYSECOND"})
            parts.remove(name);
    }

    m_rule = compiled(parts);
    // Drops rules such as BYMONTH=2;BYMONTHDAY=30 before any search for them begins.
    if (m_rule && !fixedPeriod(m_rule->freq) && !RuleDays::everOccurs(*m_rule, floor<days>(m_start)))
        m_rule.reset();
    if (!m_rule)
        return;
    m_reach = reachOf(parts, m_rule->freq);
    const bool countsDays = m_rule->freq == ICAL_DAILY_RECURRENCE || m_rule->freq == ICAL_WEEKLY_RECURRENCE;
    // As many weeks as the interval suit both frequencies: every 3 days comes round to the same
    // weekday after 21 days, which is 3 weeks. Any filter other than BYDAY, such as BYMONTH, could
    // make one cycle differ from the next.
    if (countsDays && hasOnly(parts, {"BYDAY"}) && m_rule->interval <= maxCycleWeeks)
        learnCycle(weeks(m_rule->interval));
    if (count > 0)
        endAfter(count);
}

void RecurrenceRule::forEach(WallTime from, WallTime to, const Visit& visit) const
{
    from = std::max(from, m_start);
    to = std::min(to, m_last);
    if (!m_rule || to < from)
        return;
    if (m_cycleLength > 0s)
        repeatCycle(from, to, visit);
    else if (fixedPeriod(m_rule->freq)
        || RuleDays::mayFallBetween(*m_rule, floor<days>(m_start), floor<days>(from), floor<days>(to)))
        step(from, to, visit);
}

void RecurrenceRule::step(WallTime from, WallTime to, const Visit& visit) const
{
    const WallTime restart = latestRestart(from);
    to = std::min(to, restart + m_reach);

    icalrecurrencetype rule = *m_rule;
    // The end is given to libical as well, so that its own search stops there and not only this
    // loop.
    rule.until = toLibical(to);
    const std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> steps(
        icalrecur_iterator_new(rule, toLibical(restart)), icalrecur_iterator_free);

    // Moves a second past each visited occurrence, so that a time which libical repeats or gives
    // out of order is skipped and `visit` sees strictly ascending times.
    WallTime earliest = from;
    for (qint64 taken = 0; steps && taken < stepBudget; ++taken) {
        const icaltimetype next = icalrecur_iterator_next(steps.get());
        if (icaltime_is_null_time(next))
            return;
        const WallTime occurrence = fromLibical(next);
        if (occurrence < earliest)
            continue;
        if (occurrence > to || !visit(occurrence))
            return;
        earliest = occurrence + 1s;
    }
}

void RecurrenceRule::repeatCycle(WallTime from, WallTime to, const Visit& visit) const
{
    // Goes back to the start of the cycle that holds `from`: 16 days after m_start with a weekly
    // cycle, 16 % 7 = 2, so it begins at day 14. This needs `from` not to lie before m_start,
    // which forEach sees to.
    for (WallTime cycle = from - (from - m_start) % m_cycleLength; cycle <= to; cycle += m_cycleLength) {
        for (const seconds offset : m_cycle) {
            // The offsets ascend, so the first one past `to` ends the whole walk.
            if (cycle + offset > to || (cycle + offset >= from && !visit(cycle + offset)))
                return;
        }
    }
}

void RecurrenceRule::learnCycle(seconds length)
{
    // The last second is left out because the next cycle begins there. Every second week on MO,WE
    // from a Wednesday, with weeks that begin on Monday, gives the offsets 0 and 12 days.
    step(m_start, m_start + length - 1s, [this](WallTime occurrence) {
        m_cycle.append(occurrence - m_start);
        return true;
    });
    // Set even when no offset was found, since it is the length that tells forEach to use the
    // cycle.
    m_cycleLength = length;
}

/// A start that lies a whole number of intervals after the real one yields the same occurrences from there on.
WallTime RecurrenceRule::latestRestart(WallTime before) const
{
    if (before <= m_start)
        return m_start;
    if (const auto period = fixedPeriod(m_rule->freq)) {
        const seconds interval = *period * m_rule->interval;
        // Integer division rounds down: every 3 days, asked for day 10, restarts at day 9.
        return m_start + (before - m_start) / interval * interval;
    }

    const year_month_day first(floor<days>(m_start));
    const year_month_day wanted(floor<days>(before));
    const months interval(m_rule->interval * (m_rule->freq == ICAL_YEARLY_RECURRENCE ? 12 : 1));
    const months distance = wanted.year() / wanted.month() - first.year() / first.month();
    // Goes back one interval at a time until the date exists and is not too late. Monthly from 31
    // January, asked for 1 May: 31 May is too late, 31 April does not exist, so 31 March is taken.
    for (auto intervals = distance / interval; intervals > 0; --intervals) {
        // The rule may take its day from the start, so a month without that day will not do.
        const year_month_day date = first + intervals * interval;
        const WallTime restart = local_days(date) + (m_start - midnightOf(m_start));
        if (date.ok() && restart <= before)
            return restart;
    }
    return m_start;
}

/// A count that cannot be reached within the budget is as good as none.
void RecurrenceRule::endAfter(qint64 count)
{
    if (count > stepBudget)
        return;
    // forEach has its own copy of the end, so m_last can be set during the walk. If the walk ends
    // before the count does, m_last stays as it was.
    forEach(m_start, m_last, [&](WallTime occurrence) {
        if (--count == 0)
            m_last = occurrence;
        return count > 0;
    });
}

} // namespace penvar
