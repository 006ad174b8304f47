#pragma once

#include "platform/Clock.h"
#include "screens/decoy/ConsoleCanvas.h"
#include "screens/decoy/ConsoleReadouts.h"

/// The five regions of the console, each composed into the room that it is given.
namespace penvar::ConsoleRegions {

// ConsoleFrame.cpp. These two cut what they need off `room`.
void header(ConsoleCanvas& canvas, Room& room, const Clock& clock);
void footer(ConsoleCanvas& canvas, Room& room);

// ConsoleLeftRegion.cpp.
void leftRegion(ConsoleCanvas& canvas, Room room, const QList<CounterRow>& counters);

// ConsoleLists.cpp.
void midSpine(ConsoleCanvas& canvas, Room room, const QList<ReadoutRow>& subsysteme, const QList<ReadoutRow>& status);
void rightRegion(ConsoleCanvas& canvas, Room room, const QList<MeterRow>& notebookBars);

} // namespace penvar::ConsoleRegions
