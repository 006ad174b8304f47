/*
 * Turns short readable text into calendar data and times, and expanded events back into text, so
 * that tests can compare plain strings. All times are local and depend on the zone that
 * TimeZoneOverride sets.
 */
#include "support/CalendarSamples.h"

#include "caldav/EventExpansion.h"
#include "caldav/ServerMerge.h"
#include "platform/Dates.h"

namespace penvar {

Timestamp localTime(const QString& text)
{
    const QDate date = QDate::fromString(text.section(' ', 0, 0), Qt::ISODate);
    // A date alone means midnight.
    return Dates::at(date, text.contains(' ') ? QTime::fromString(text.section(' ', 1), Qt::ISODate) : QTime(0, 0));
}

QString localText(Timestamp time)
{
    return Dates::local(time).toString("yyyy-MM-dd HH:mm");
}

TimeWindow between(const QString& start, const QString& end)
{
    return {localTime(start), localTime(end)};
}

QString vevent(const QString& lines)
{
    // The replacement also covers the caller's lines, so these cannot contain a literal "|". The
    // closing line break lets several results be joined for vcalendar().
    return QString("BEGIN:VEVENT|UID:sample|" + lines + "|END:VEVENT|").replace('|', "\r\n");
}

QString vcalendar(const QString& components)
{
    return QString("BEGIN:VCALENDAR|VERSION:2.0|PRODID:other|" + components + "END:VCALENDAR|").replace('|', "\r\n");
}

CalEvent rowFrom(const QString& text, const QString& calendarID)
{
    return ServerMerge::rowOf(calendarID, {"sample.ics", "\"1\"", text}).value();
}

QStringList shown(const QList<CalEvent>& events, TimeWindow window)
{
    QStringList lines;
    for (const CalEvent& event : EventExpansion().expandedEvents(events, window))
        lines.append((localText(event.start) + ' ' + event.summary).trimmed());
    // Year-first dates of fixed width make the text order the order of time.
    lines.sort();
    return lines;
}

TimeZoneOverride::TimeZoneOverride(const char* name)
    : m_previous(qgetenv("TZ"))
{
    // The member initializer has already saved the old value. The C library takes in the new one
    // with tzset().
    qputenv("TZ", name);
    tzset();
}

TimeZoneOverride::~TimeZoneOverride()
{
    qputenv("TZ", m_previous);
    tzset();
}

} // namespace penvar
