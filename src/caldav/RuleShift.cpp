#include "caldav/RuleShift.h"

#include "caldav/RecurrenceRule.h"

#include <QRegularExpression>

#include <array>

namespace penvar::RuleShift {
namespace {

using namespace std::chrono;

/// Enough to meet every length of month, leap days and every weekday on every day of the month, and few enough to be
/// quick when the user saves.
constexpr qsizetype comparedOccurrences = 1000;
constexpr days comparedTime(28 * 366);

constexpr int daysInEveryYear = 365;

/// As many days as each of the months that the rule names has, in any year: 28 where it names none.
int daysInEveryMonth(const std::optional<QString>& months)
{
    static constexpr std::array<int, 12> shortest{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int length = months ? shortest.back() : shortest[1];
    for (const QString& month : months.value_or(QString()).split(',', Qt::SkipEmptyParts))
        length = std::min(length, shortest.at(std::clamp(month.toInt(), 1, 12) - 1));
    return length;
}

QString movedWeekday(const QString& code, int days)
{
    return weekdayCodes()[((weekdayCodes().indexOf(code) + days) % 7 + 7) % 7];
}

struct Part {
    QString name;
    QString value;
    QString text;
};

/// A day counted from the start of a month or a year, or from its end when it is negative, moved on by `days`, so
/// long as it stays a day that every month or year has. Across the start of a month it may become one counted from
/// the end of the month before, and the other way round, where no BYMONTH ties the day to a month.
std::optional<int> movedDayNumber(int number, int days, int length, bool mayWrap)
{
    const int moved = number + days;
    if (number > 0 && number <= length && moved >= 1 && moved <= length)
        return moved;
    if (number < 0 && number >= -length && moved <= -1 && moved >= -length)
        return moved;
    if (!mayWrap)
        return std::nullopt;
    const int wrapped = number > 0 && moved < 1 ? moved - 1 : number < 0 && moved > -1 ? moved + 1 : 0;
    return wrapped != 0 && std::abs(wrapped) <= length && std::abs(number) <= length ? std::optional(wrapped)
                                                                                     : std::nullopt;
}

std::optional<QString> movedDayNumbers(const QString& list, int days, int length, bool mayWrap)
{
    QStringList numbers;
    for (const QString& item : list.split(',')) {
        bool isNumber = false;
        const auto moved = movedDayNumber(item.toInt(&isNumber), days, length, mayWrap);
        if (!isNumber || !moved)
            return std::nullopt;
        numbers.append(QString::number(*moved));
    }
    return numbers.join(',');
}

/// The first Monday of a month is a Monday among its first seven days, so the day after it is a Tuesday among the
/// second to the eighth.
std::optional<QStringList> daysOfCountedWeekdays(const QList<int>& counts, int days, int length)
{
    QStringList numbers;
    for (const int count : counts) {
        const int first = count > 0 ? (count - 1) * 7 + 1 : count * 7;
        for (int day = first; day < first + 7; ++day) {
            const auto moved = movedDayNumber(day, days, length, false);
            if (!moved)
                return std::nullopt;
            numbers.append(QString::number(*moved));
        }
    }
    return numbers;
}

} // namespace

std::optional<QString> movedDays(const QString& rule, int days)
{
    if (days == 0)
        return rule;
    QList<Part> parts;
    for (const QString& part : rule.split(';'))
        parts.append({part.section('=', 0, 0).trimmed().toUpper(), part.section('=', 1).trimmed(), part});
    const auto valueOf = [&](const char* name) {
        const auto found = std::ranges::find(parts, QString(name), &Part::name);
        return found == parts.end() ? std::optional<QString>() : std::optional(found->value.toUpper());
    };
    const QString frequency = valueOf("FREQ").value_or(QString());
    const bool namesMonths = valueOf("BYMONTH").has_value();
    const int monthLength = daysInEveryMonth(valueOf("BYMONTH"));
    // Week numbers begin where the year's first long week does, which a new week start moves unevenly.
    if (valueOf("BYWEEKNO"))
        return std::nullopt;

    static const QRegularExpression weekday("^([+-]?\\d+)?(MO|TU|WE|TH|FR|SA|SU)$");
    QList<int> counts;
    QString countedDay;
    bool hasPlainDays = false;
    QList<Part> added;
    for (Part& part : parts) {
        QString value = part.value.toUpper();
        if (part.name == "BYDAY") {
            QStringList codes;
            for (const QString& item : value.split(',')) {
                const QRegularExpressionMatch match = weekday.match(item.trimmed());
                if (!match.hasMatch())
                    return std::nullopt;
                const QString code = match.captured(2);
                if (match.captured(1).isEmpty()) {
                    hasPlainDays = true;
                } else {
                    if (!countedDay.isEmpty() && countedDay != code)
                        return std::nullopt;
                    countedDay = code;
                    counts.append(match.captured(1).toInt());
                }
                if (!codes.contains(movedWeekday(code, days)))
                    codes.append(movedWeekday(code, days));
            }
            value = codes.join(',');
        } else if (part.name == "BYMONTHDAY" || part.name == "BYYEARDAY") {
            const bool ofMonth = part.name == "BYMONTHDAY";
            const auto moved =
                movedDayNumbers(value, days, ofMonth ? monthLength : daysInEveryYear, ofMonth && !namesMonths);
            if (!moved)
                return std::nullopt;
            value = *moved;
        } else if (part.name == "WKST") {
            value = movedWeekday(value, days);
        } else {
            continue;
        }
        part.text = part.name + '=' + value;
    }

    if (!counts.isEmpty()) {
        // A counted weekday is told by the days of the month, or of the year, that it can fall on.
        const bool withinMonths = frequency == "MONTHLY" || (frequency == "YEARLY" && namesMonths);
        const bool withinYears = frequency == "YEARLY" && !namesMonths;
        if (hasPlainDays || (!withinMonths && !withinYears) || valueOf("BYMONTHDAY") || valueOf("BYYEARDAY")
            || valueOf("BYSETPOS"))
            return std::nullopt;
        const auto numbers = daysOfCountedWeekdays(counts, days, withinMonths ? monthLength : daysInEveryYear);
        if (!numbers)
            return std::nullopt;
        added.append({{}, {}, QString(withinMonths ? "BYMONTHDAY=" : "BYYEARDAY=") + numbers->join(',')});
    }
    // Weeks that are counted apart from one another have to begin on a day that moves with them.
    const bool countsWeeks =
        frequency == "WEEKLY" && (valueOf("INTERVAL").value_or("1").toInt() > 1 || valueOf("BYSETPOS"));
    if (countsWeeks && !valueOf("WKST"))
        added.append({{}, {}, "WKST=" + movedWeekday("MO", days)});

    QStringList written;
    for (const Part& part : parts + added)
        written.append(part.text);
    return written.join(';');
}

bool follows(const QString& rule, const ICalTime& from, const QString& moved, const ICalTime& to)
{
    const bool byDays = from.isDate() || to.isDate();
    const auto occurrences = [&](const QString& text, const ICalTime& start) {
        const RecurrenceRule steps(text, start.value, [&](WallTime utc) {
            const ICalTime until = ICalTime::utc(0).at(utc);
            return start.isDate() ? until.day() : start.zone.wall(until.instant());
        });
        QList<WallTime> found;
        steps.forEach(start.value.wall, start.value.wall + comparedTime, [&](WallTime occurrence) {
            const WallTime compared = byDays ? midnightOf(occurrence) : occurrence;
            if (found.isEmpty() || found.last() != compared)
                found.append(compared);
            return found.size() < comparedOccurrences;
        });
        return found;
    };

    QList<WallTime> expected = occurrences(rule, from);
    if (expected.isEmpty())
        return true;
    const WallTime first = byDays ? midnightOf(to.value.wall) : to.value.wall;
    const seconds by = first - (byDays ? midnightOf(from.value.wall) : from.value.wall);
    for (WallTime& occurrence : expected)
        occurrence += by;
    const QList<WallTime> given = occurrences(moved, to);
    return given == expected && given.first() == first;
}

} // namespace penvar::RuleShift
