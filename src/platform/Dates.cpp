#include "platform/Dates.h"

#include <algorithm>
#include <cmath>

namespace penvar::Dates {

namespace {

int localOffsetAt(qint64 moment)
{
    return QDateTime::fromSecsSinceEpoch(moment).offsetFromUtc();
}

/// What becomes of a time that the clock skips.
enum class Skipped { jump, movedOn };

/// `offsetAt` gives a zone's distance from UTC, in seconds, at a moment.
Timestamp resolve(QDate date, QTime time, const auto& offsetAt, Skipped skipped = Skipped::jump)
{
    constexpr auto day = static_cast<qint64>(secondsPerDay);
    const qint64 wall = QDate(1970, 1, 1).daysTo(date) * day + time.msecsSinceStartOfDay() / 1000;
    const Timestamp fraction = time.msec() / 1000.0;

    const int before = offsetAt(wall - day);
    const int after = offsetAt(wall + day);
    for (const int offset : {before, after}) {
        if (before == after || offsetAt(wall - offset) == offset)
            return static_cast<Timestamp>(wall - offset) + fraction;
    }

    // The clock skips this time. Read with the offset before the skip, it lies as far past the skip as it lay in it.
    if (skipped == Skipped::movedOn)
        return static_cast<Timestamp>(wall - before) + fraction;
    // Else look for the first second of the new offset.
    qint64 early = wall - after;
    qint64 late = wall - before;
    while (late - early > 1) {
        const qint64 middle = early + (late - early) / 2;
        (offsetAt(middle) == before ? early : late) = middle;
    }
    return static_cast<Timestamp>(late);
}

} // namespace

QDateTime local(Timestamp time)
{
    // Times from other devices can be anything, and must not overflow the milliseconds.
    constexpr Timestamp limit = 1e14;
    return QDateTime::fromMSecsSinceEpoch(std::llround(std::clamp(time, -limit, limit) * 1000));
}

QDate localDate(Timestamp time)
{
    return local(time).date();
}

Timestamp timestamp(const QDateTime& dateTime)
{
    return static_cast<Timestamp>(dateTime.toMSecsSinceEpoch()) / 1000;
}

Timestamp at(QDate date, QTime time)
{
    return resolve(date, time, localOffsetAt);
}

Timestamp movedOnAt(QDate date, QTime time)
{
    return resolve(date, time, localOffsetAt, Skipped::movedOn);
}

Timestamp at(QDate date, QTime time, const QTimeZone& zone)
{
    return resolve(
        date, time, [&](qint64 moment) { return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(moment, Qt::UTC)); });
}

Timestamp startOfDay(QDate date)
{
    return at(date, QTime(0, 0));
}

Timestamp startOfDay(Timestamp time)
{
    return startOfDay(localDate(time));
}

Timestamp addDays(Timestamp time, qint64 days)
{
    const QDateTime start = local(time);
    return days == 0 ? time : at(start.date().addDays(days), start.time());
}

int weekday(QDate date)
{
    return date.dayOfWeek() - Qt::Monday;
}

QDate startOfWeek(QDate date)
{
    return date.addDays(-weekday(date));
}

} // namespace penvar::Dates
