#pragma once

#include "caldav/ICalZone.h"
#include "model/Calendar.h"

// The master's DTSTART sets the zone and the form for every other time that is written into an object.

namespace penvar::ICal {

std::optional<ICalTime> masterStart(const ICalText& object);

/// The event's start as it is to be written into the object. If that brings a new zone along, the object gets its
/// definition, so components may move.
ICalTime prepareStart(ICalText& object, const CalEvent& event);

} // namespace penvar::ICal
