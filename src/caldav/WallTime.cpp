/*
 * Converts between Qt dates, seconds on a wall clock and the text of iCalendar. Dates are counted
 * as days from 1 January 1970, so times before it are negative. `parse` tells the forms apart by
 * length and a final "Z", and `toString` writes the same three forms back.
 */
#include "caldav/WallTime.h"

#include <algorithm>

namespace penvar {
namespace {

using namespace std::chrono;

const QDate epoch(1970, 1, 1);

/// -1 unless all are digits.
int number(QStringView digits)
{
    int value = 0;
    for (const QChar digit : digits) {
        // `digitValue` would also take the digits of other scripts.
        if (digit < u'0' || digit > u'9')
            return -1;
        value = value * 10 + digit.digitValue();
    }
    return value;
}

} // namespace

WallTime midnightOf(QDate date)
{
    return local_days(days(epoch.daysTo(date)));
}

WallTime midnightOf(WallTime time)
{
    // Rounds down, so one second before 1970 belongs to 31 December 1969; a plain cast would give
    // 1 January.
    return floor<days>(time);
}

QDate dateOf(WallTime time)
{
    return epoch.addDays(floor<days>(time).time_since_epoch().count());
}

const QStringList& weekdayCodes()
{
    static const QStringList codes{"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    return codes;
}

std::optional<WallValue> WallValue::parse(QStringView text)
{
    text = text.trimmed();
    const bool utc = text.endsWith(u'Z', Qt::CaseInsensitive);
    text.chop(utc);
    const bool hasTime = text.size() == 15 && text[8].toUpper() == u'T';
    if (text.size() != 8 && !hasTime)
        return {};

    // A year that is not a number becomes 0, which `QDate` rejects, while it would accept -1.
    const QDate date(std::max(number(text.first(4)), 0), number(text.sliced(4, 2)), number(text.sliced(6, 2)));
    if (!date.isValid())
        return {};
    if (!hasTime)
        return WallValue{midnightOf(date), Form::date};

    constexpr int lastSecond = 59; // A leap second counts as the one before it.
    // `std::min` keeps the -1 of unreadable seconds, so they still fail.
    const QTime time(
        number(text.sliced(9, 2)), number(text.sliced(11, 2)), std::min(number(text.sliced(13, 2)), lastSecond));
    if (!time.isValid())
        return {};
    return WallValue{midnightOf(date) + seconds(QTime(0, 0).secsTo(time)), utc ? Form::utc : Form::local};
}

QString WallValue::toString() const
{
    // Years stay within 1 and 9999, so that the date takes exactly eight digits.
    const WallTime writable = std::clamp(wall, midnightOf(QDate(1, 1, 1)), midnightOf(QDate(10'000, 1, 1)) - 1s);
    const QDate date = dateOf(writable);
    QString text = QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day());
    if (form == Form::date)
        return text;
    const QTime time = QTime(0, 0).addSecs(int((writable - midnightOf(writable)).count()));
    text += QString::asprintf("T%02d%02d%02d", time.hour(), time.minute(), time.second());
    return form == Form::utc ? text + 'Z' : text;
}

} // namespace penvar
