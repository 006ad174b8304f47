#pragma once

#include "caldav/Recurrence.h"

#include <QStringList>

namespace penvar {

/// Local time, written as "2026-07-10 10:00" or "2026-07-10".
Timestamp localTime(const QString& text);
/// The other way round, always with the time of day.
QString localText(Timestamp time);
TimeWindow between(const QString& start, const QString& end);

/// A VEVENT with the UID "sample". Its other lines are separated by "|".
QString vevent(const QString& lines);
/// A whole object around its components.
QString vcalendar(const QString& components);
/// The row that a sync makes of an object.
CalEvent rowFrom(const QString& text, const QString& calendarID = "calendar");

/// What the events show in the window, by start, each as "2026-07-10 10:00 Title".
QStringList shown(const QList<CalEvent>& events, TimeWindow window);

/// Sets the system's time zone for as long as it lives.
class TimeZoneOverride {
public:
    explicit TimeZoneOverride(const char* name);
    ~TimeZoneOverride();

private:
    QByteArray m_previous;
};

} // namespace penvar
