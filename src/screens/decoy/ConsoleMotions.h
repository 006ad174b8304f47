#pragma once

#include "screens/decoy/ConsoleCanvas.h"

// The moving elements of the console. Each is a function of time alone, so that one timer can drive them all.

namespace penvar {

/// Twinkling stars inside the circle that fits the square. They stand in the same places for a whole run.
Motion starfield(const QRectF& square);

/// A faint wedge that sweeps the circle clockwise.
Motion scanRing(const QRectF& square);

Motion blinkDot(const QRectF& square, const QColor& color);

/// The bars of a pad, which light up from the top. A pad with a higher index starts later.
Motion matBars(const QRectF& area, int index);

/// Dashes that slide to the left, and start again after `period` seconds.
Motion flowBar(const QRectF& track, const QColor& color, double period);

/// The segmented fill of a meter. One with a higher index pulses more slowly.
Motion meterFill(const QRectF& track, double share, const QColor& color, int index);

} // namespace penvar
