#include "caldav/RuleTimes.h"

#include <QSet>
#include <QStringList>

#include <array>

namespace penvar::RuleTimes {
namespace {

using namespace std::chrono;

constexpr qint64 secondsPerDay = 86'400;

struct Unit {
    const char* name;
    int count;
    int seconds;
};
constexpr std::array<Unit, 3> units{{{"BYHOUR", 24, 3600}, {"BYMINUTE", 60, 60}, {"BYSECOND", 60, 1}}};

int valueOf(qint64 timeOfDay, const Unit& unit)
{
    return int(timeOfDay / unit.seconds % unit.count);
}

/// Whether the rule steps through the unit, as an hourly one does through the hours. A unit that such a rule does not
/// name takes every value, and one that any other rule does not name takes the start's.
bool isStepped(const QString& frequency, qsizetype unit)
{
    static const QStringList finer{"HOURLY", "MINUTELY", "SECONDLY"};
    return finer.indexOf(frequency) >= unit;
}

qint64 dayOf(qint64 time)
{
    return time >= 0 ? time / secondsPerDay : -((-time + secondsPerDay - 1) / secondsPerDay);
}

} // namespace

std::optional<QString> moved(const QString& rule, WallTime start, seconds by)
{
    QStringList parts = rule.split(';');
    QString frequency;
    std::array<qsizetype, units.size()> namedAt{-1, -1, -1};
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const QString name = parts[index].section('=', 0, 0).trimmed().toUpper();
        if (name == "FREQ")
            frequency = parts[index].section('=', 1).trimmed().toUpper();
        for (qsizetype unit = 0; unit < qsizetype(units.size()); ++unit) {
            if (name == units[unit].name)
                namedAt[unit] = index;
        }
    }
    if (std::ranges::all_of(namedAt, [](qsizetype index) { return index < 0; }) || by.count() % secondsPerDay == 0)
        return rule;

    const qint64 startTime = (start - midnightOf(start)).count();
    std::array<QList<int>, units.size()> allowed;
    for (qsizetype unit = 0; unit < qsizetype(units.size()); ++unit) {
        if (namedAt[unit] >= 0) {
            for (const QString& item : parts[namedAt[unit]].section('=', 1).split(',')) {
                bool isNumber = false;
                const int value = item.trimmed().toInt(&isNumber);
                if (!isNumber || value < 0 || value >= units[unit].count)
                    return std::nullopt;
                allowed[unit].append(value);
            }
        } else if (isStepped(frequency, unit)) {
            for (int value = 0; value < units[unit].count; ++value)
                allowed[unit].append(value);
        } else {
            allowed[unit].append(valueOf(startTime, units[unit]));
        }
    }

    // Every time moves to the same day as every other, unless the rule steps through the hours of each day anyway.
    QSet<qint64> days;
    QSet<qint64> movedTimes;
    for (const int hour : allowed[0]) {
        for (const int minute : allowed[1]) {
            for (const int second : allowed[2]) {
                const qint64 time = hour * 3600 + minute * 60 + second + by.count();
                days.insert(dayOf(time));
                movedTimes.insert(time - dayOf(time) * secondsPerDay);
            }
        }
    }
    if (days.size() > 1 && !isStepped(frequency, 0))
        return std::nullopt;

    // The moved times can be named only where they are all combinations of their hours, minutes and seconds.
    std::array<QSet<int>, units.size()> movedValues;
    for (const qint64 time : std::as_const(movedTimes)) {
        for (qsizetype unit = 0; unit < qsizetype(units.size()); ++unit)
            movedValues[unit].insert(valueOf(time, units[unit]));
    }
    if (movedValues[0].size() * movedValues[1].size() * movedValues[2].size() != movedTimes.size())
        return std::nullopt;

    const qint64 movedStart = startTime + by.count() - dayOf(startTime + by.count()) * secondsPerDay;
    for (qsizetype unit = 0; unit < qsizetype(units.size()); ++unit) {
        QList<int> values = movedValues[unit].values();
        std::ranges::sort(values);
        if (namedAt[unit] < 0) {
            const bool keepsAll = isStepped(frequency, unit) && values.size() == units[unit].count;
            if (!keepsAll && values != QList<int>{valueOf(movedStart, units[unit])})
                return std::nullopt;
            continue;
        }
        QStringList items;
        for (const int value : values)
            items.append(QString::number(value));
        parts[namedAt[unit]] = parts[namedAt[unit]].section('=', 0, 0) + '=' + items.join(',');
    }
    return parts.join(';');
}

} // namespace penvar::RuleTimes
