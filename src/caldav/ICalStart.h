#pragma once

#include "caldav/ICalZone.h"
#include "model/Calendar.h"

// The master's DTSTART sets the zone and the form for every other time that is written into an object.

namespace penvar::ICal {

std::optional<ICalTime> masterStart(const ICalText& object);

/// Adds the VTIMEZONE of the time's zone if it is missing, which moves components. Some servers need it to read a time.
void defineZone(ICalText& object, const ICalTime& time);

/// The event's start as it is to be written into the object, whose zone it defines.
ICalTime prepareStart(ICalText& object, const CalEvent& event);

} // namespace penvar::ICal
