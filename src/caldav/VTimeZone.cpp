/*
 * Writes a time zone as VTIMEZONE lines, and turns such a component back into a function that
 * gives offsets. Reading makes an `Observance` of each readable child, and a `DefinedZone` enters
 * their changes in a map ordered by UTC moment. Single onsets go in at once; those of rules are
 * added when a year is first asked about. That lookup changes the map without a lock, so the
 * function and its copies must not run on several threads at once.
 */
#include "caldav/VTimeZone.h"

#include "caldav/RecurrenceRule.h"
#include "platform/Dates.h"

#include <QRegularExpression>

namespace penvar::VTimeZone {
namespace {

using namespace std::chrono;

constexpr int firstYear = 1970;

QString offsetText(int offset)
{
    // -12600 becomes 210 minutes and then `-0330`; odd seconds are cut off.
    const int totalMinutes = std::abs(offset) / 60;
    return QString::asprintf("%c%02d%02d", offset < 0 ? '-' : '+', totalMinutes / 60, totalMinutes % 60);
}

std::optional<int> parseOffset(const QString& text)
{
    static const QRegularExpression form("^([+-])([01][0-9])([0-5][0-9])([0-5][0-9])?$");
    const auto match = form.match(text);
    if (!match.hasMatch())
        return {};
    const int offset = match.captured(2).toInt() * 3600 + match.captured(3).toInt() * 60 + match.captured(4).toInt();
    return match.captured(1) == "-" ? -offset : offset;
}

/// The rule that repeats a day every year, such as "the last Sunday in March", and the first day that it gives.
std::pair<QString, WallTime> yearlyRule(WallTime onset)
{
    const QDate date = dateOf(onset);
    // Sunday 29 March 2026 is the last, as 29 + 7 > 31; Sunday 8 March is number (8 + 6) / 7 = 2.
    // A day that is not the last has a number of at most 4, so the month has it in every year.
    const bool isLast = date.day() + 7 > date.daysInMonth();
    const int ordinal = (date.day() + 6) / 7;
    const weekday day(unsigned(date.dayOfWeek()));
    const year_month month = year(firstYear) / date.month();
    const local_days first = isLast ? local_days(month / day[last]) : local_days(month / day[unsigned(ordinal)]);

    const QString rule = QString("FREQ=YEARLY;BYMONTH=%1;BYDAY=%2%3")
                             .arg(date.month())
                             .arg(isLast ? -1 : ordinal)
                             .arg(weekdayCodes()[Dates::weekday(date)]);
    return {rule, first + (onset - midnightOf(onset))};
}

QStringList observanceLines(const QTimeZone::OffsetData& to, int from, WallTime onset, const QString& rule = {})
{
    const QString kind = to.daylightTimeOffset > 0 ? "DAYLIGHT" : "STANDARD";
    QStringList lines{"BEGIN:" + kind, "DTSTART:" + WallValue{onset}.toString(), "TZOFFSETFROM:" + offsetText(from),
        "TZOFFSETTO:" + offsetText(to.offsetFromUtc), "TZNAME:" + to.abbreviation};
    if (!rule.isEmpty())
        lines.append("RRULE:" + rule);
    return lines << "END:" + kind;
}

/// One change of the clock, or one that comes back every year.
struct Observance {
    int from = 0;
    int to = 0;
    QList<WallTime> onsets; ///< On the clock before the change.
    std::optional<RecurrenceRule> rule;
};

std::optional<Observance> readObservance(const ICalComponent& component)
{
    const auto start = WallValue::parse(component.value(u"DTSTART"));
    const auto to = parseOffset(component.value(u"TZOFFSETTO"));
    if (!start || !to)
        return {};
    // Without a readable TZOFFSETFROM the clock is taken to stand at `to` already, so the change
    // moves nothing.
    Observance observance{
        .from = parseOffset(component.value(u"TZOFFSETFROM")).value_or(*to), .to = *to, .onsets = {start->wall}};
    for (const ICalLine& line : component.lines) {
        for (const QString& item : line.name == u"RDATE" ? line.value.split(',') : QStringList()) {
            if (const auto date = WallValue::parse(item))
                observance.onsets.append(date->wall);
        }
    }
    // A hundred years are as good as for ever, and counting them out is slow.
    static const QRegularExpression largeCount("COUNT=[^;]{3,}");
    // A rule with another frequency is left out, but the onsets above still count. The function
    // puts a UTC moment on the clock before the change, where the onsets are.
    if (const QString rule = component.value(u"RRULE").toUpper().remove(largeCount); rule.contains("FREQ=YEARLY"))
        observance.rule.emplace(rule, *start, [&](WallTime utc) { return utc + seconds(observance.from); });
    return observance;
}

/// The offsets of a defined zone. Its rules are stepped only for the years that are asked about.
class DefinedZone {
public:
    explicit DefinedZone(QList<Observance> observances)
        : m_observances(std::move(observances))
    {
        for (const Observance& observance : std::as_const(m_observances)) {
            for (const WallTime onset : observance.onsets)
                addChange(observance, onset);
        }
    }

    int offsetAt(qint64 moment)
    {
        cover(dateOf(WallTime(seconds(moment))).year());
        const auto next = m_changes.upper_bound(moment);
        // The map holds at least one change, since `offsets` refuses an empty list and each
        // observance has its DTSTART. A moment exactly at a change already has the new offset.
        return next == m_changes.begin() ? next->second.from : std::prev(next)->second.to;
    }

private:
    struct Change {
        int from;
        int to;
    };

    void addChange(const Observance& observance, WallTime onset)
    {
        // An onset at 02:00 with `from` at 3600 is entered at 01:00 UTC.
        m_changes[onset.time_since_epoch().count() - observance.from] = {observance.from, observance.to};
    }

    void cover(int year)
    {
        // No real zone and no real event come near these.
        constexpr int maxOnsets = 8;
        constexpr int maxSearches = 2000;

        if (m_coveredYears.contains(year))
            return;
        m_coveredYears.insert(year);
        for (const Observance& observance : std::as_const(m_observances)) {
            // The limit holds for the zone's whole life. Past it, a year is answered from the
            // changes already in the map.
            if (!observance.rule || ++m_searches > maxSearches)
                continue;
            // A rule that has ended still decides the offset, by its last change.
            const WallTime end = std::min(midnightOf(QDate(year, 12, 31)) + days(2), observance.rule->last());
            int found = 0;
            // For 2026, a rule that goes on is searched from 31 December 2024 to 2 January 2027.
            // The year before is needed because a moment in January depends on the last change
            // before it.
            observance.rule->forEach(end - days(2 * 366), end, [&](WallTime onset) {
                addChange(observance, onset);
                return ++found < maxOnsets;
            });
        }
    }

    QList<Observance> m_observances;
    std::map<qint64, Change> m_changes;
    QSet<int> m_coveredYears;
    int m_searches = 0;
};

} // namespace

QStringList build(const QTimeZone& zone, Timestamp around)
{
    const QDateTime newYear(QDate(Dates::localDate(around).year(), 1, 1), QTime(0, 0), Qt::UTC);
    const QTimeZone::OffsetData initial = zone.offsetData(newYear);
    const QTimeZone::OffsetDataList changes = zone.transitions(newYear, newYear.addYears(1));
    // Two changes that lead back to the first offset are written as yearly rules. Otherwise each
    // change stands alone, after a first observance from 1970 that gives the offset before them.
    const bool isYearly = changes.size() == 2 && changes.last().offsetFromUtc == initial.offsetFromUtc;

    QStringList lines{"BEGIN:VTIMEZONE", "TZID:" + QString::fromUtf8(zone.id())};
    int offset = initial.offsetFromUtc;
    if (!isYearly)
        lines += observanceLines(initial, offset, midnightOf(QDate(firstYear, 1, 1)));
    for (const QTimeZone::OffsetData& change : changes) {
        // An onset is written on the clock before the change, so `offset` may move on only at the
        // end of each round. 01:00 UTC at an offset of 3600 is written as 02:00.
        const WallTime onset(seconds(change.atUtc.toSecsSinceEpoch() + offset));
        const auto [rule, firstOnset] = isYearly ? yearlyRule(onset) : std::pair(QString(), onset);
        lines += observanceLines(change, offset, firstOnset, rule);
        offset = change.offsetFromUtc;
    }
    return lines << "END:VTIMEZONE";
}

// The pointer leads into `text` and lasts no longer than it does.
const ICalComponent* find(const ICalText& text, const QString& name)
{
    for (const ICalComponent& component : text.components) {
        const ICalLine* id = component.name == u"VTIMEZONE" ? component.find(u"TZID") : nullptr;
        if (id && id->text() == name)
            return &component;
    }
    return nullptr;
}

std::function<int(qint64)> offsets(const ICalComponent& definition)
{
    // A rule takes time to read, and the whole history of a real zone has far fewer.
    constexpr int maxRules = 100;
    QList<Observance> observances;
    int rules = 0;
    for (const ICalComponent& child : definition.children()) {
        // Children without a rule are not counted, and are still read past the limit.
        if (child.find(u"RRULE") && ++rules > maxRules)
            continue;
        if (auto observance = readObservance(child))
            observances.append(std::move(*observance));
    }
    if (observances.isEmpty())
        return {};
    // Through the shared pointer, copies of the function use the same years already worked out.
    return std::bind_front(&DefinedZone::offsetAt, std::make_shared<DefinedZone>(observances));
}

} // namespace penvar::VTimeZone
