#pragma once

#include "caldav/ICalText.h"
#include "platform/Clock.h"

#include <QStringList>
#include <QTimeZone>

#include <functional>

/// The VTIMEZONE component, with which an iCalendar object explains the zones that it names.
namespace penvar::VTimeZone {

/// The lines that describe the zone by the rules it follows in the year of `around`.
QStringList build(const QTimeZone& zone, Timestamp around);

const ICalComponent* find(const ICalText& text, const QString& name);

/// Gives the defined zone's distance from UTC at a moment, both in seconds. Empty when nothing in it can be read.
std::function<int(qint64)> offsets(const ICalComponent& definition);

} // namespace penvar::VTimeZone
