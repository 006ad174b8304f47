#pragma once

#include "caldav/ICalText.h"
#include "caldav/WallTime.h"
#include "platform/Clock.h"

#include <QHash>

#include <functional>

class QTimeZone;

namespace penvar {

/// Translates between a zone's wall clock and points in time.
class ICalZone {
public:
    static ICalZone local();
    static ICalZone utc();
    static ICalZone of(const QTimeZone& zone);
    /// An IANA name, a Windows name, or else a VTIMEZONE of `text`. A name that is none of these stands for local time.
    static ICalZone named(const QString& name, const ICalText& text);

    WallTime wall(Timestamp time) const;
    /// As iCalendar has it: a time that occurs twice is the first, and a skipped one is read with the earlier offset.
    Timestamp instant(WallTime wall) const;

private:
    /// The distance from UTC at a moment, both in seconds.
    using OffsetAt = std::function<int(qint64)>;

    explicit ICalZone(OffsetAt offsetAt);

    OffsetAt m_offsetAt;
};

/// The value of a DTSTART or a similar line, with all that is needed to write another time in the same manner.
struct ICalTime {
    WallValue value;
    QString zoneName; ///< Empty for dates, for UTC and for floating times.
    ICalZone zone = ICalZone::local();

    Timestamp instant() const { return zone.instant(value.wall); }
    /// The end of a duration such as "PT1H30M" from this time: its days are calendar days, and the rest is exact.
    std::optional<Timestamp> after(const QString& duration) const;
    bool isDate() const { return value.form == WallValue::Form::date; }
    /// The day that is meant where an all-day series was given a time of day as well.
    WallTime day() const;

    /// Another time, written in the same manner.
    ICalTime at(WallTime wall) const;
    ICalTime at(Timestamp time) const { return at(zone.wall(time)); }
    ICalLine line(const QString& name) const;

    static ICalTime date(Timestamp time);
    static ICalTime utc(Timestamp time);
};

/// One value of a line that lists times: a time, or a period that begins with it.
struct ICalPeriod {
    ICalTime start;
    /// Where the period ends. Nothing for a plain time, and for a period whose end cannot be read.
    std::optional<Timestamp> end;
    /// What follows the "/" of a period, as it was written. Empty for a plain time.
    QString rest;
};

/// Reads the times of one iCalendar object, in the zones that it names.
class ICalTimeReader {
public:
    explicit ICalTimeReader(ICalText text);

    /// All readable values of a line: EXDATE and RDATE may list several. Of a period, its start.
    QList<ICalTime> all(const ICalLine& line) const;
    QList<ICalPeriod> periods(const ICalLine& line) const;
    std::optional<ICalTime> find(const ICalComponent& component, QStringView lineName) const;

private:
    std::optional<ICalTime> read(QStringView item, const QString& zoneName) const;

    ICalText m_text;
    mutable QHash<QString, ICalZone> m_zones;
};

} // namespace penvar
