#pragma once

#include "platform/Clock.h"

#include <QDateTime>
#include <QTimeZone>

/// Between points in time and the wall clock: Gregorian, weeks from Monday, in the system's zone unless one is given.
namespace penvar::Dates {

inline constexpr Timestamp secondsPerDay = 86'400;

QDateTime local(Timestamp time);
QDate localDate(Timestamp time);
Timestamp timestamp(const QDateTime& dateTime);

/// The moment at which the wall clock shows `time` on `date`. A time that the clock shows twice gives the first of
/// the two, and one that it skips gives the moment it jumps. `QDateTime` does neither, so never build one from fields.
Timestamp at(QDate date, QTime time);
Timestamp at(QDate date, QTime time, const QTimeZone& zone);
/// Like `at`, but a time that the clock skips is moved on by the length of the skip, as a step of an hour and iCalendar
/// go: 02:30 on the day that summer time begins is 03:30. For a time of day that is kept while the day changes.
Timestamp movedOnAt(QDate date, QTime time);

Timestamp startOfDay(QDate date);
Timestamp startOfDay(Timestamp time);
/// The same wall-clock time `days` later, however long those days are.
Timestamp addDays(Timestamp time, qint64 days);

/// 0 for Monday to 6 for Sunday.
int weekday(QDate date);
/// The Monday on or before `date`.
QDate startOfWeek(QDate date);

} // namespace penvar::Dates
