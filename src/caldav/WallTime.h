#pragma once

#include <QDate>
#include <QStringList>

#include <chrono>
#include <optional>

namespace penvar {

/// What a wall clock and a calendar show, without saying where they hang. Every day of it has 24 hours.
using WallTime = std::chrono::local_seconds;

WallTime midnightOf(QDate date);
WallTime midnightOf(WallTime time);
QDate dateOf(WallTime time);

/// "MO" to "SU".
const QStringList& weekdayCodes();

/// A DATE ("20260710") or a DATE-TIME ("20260710T100000", in UTC with a "Z" at its end) as iCalendar writes them.
struct WallValue {
    enum class Form { date, local, utc };

    WallTime wall;
    Form form = Form::local;

    static std::optional<WallValue> parse(QStringView text);
    QString toString() const;
};

} // namespace penvar
