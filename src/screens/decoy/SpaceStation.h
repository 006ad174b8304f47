#pragma once

#include <QImage>

namespace penvar {

/// The picture on the console's viewscreen: a wheel of glazed gardens around a spindle with solar wings and a dish,
/// on a transparent square of `edge` pixels.
QImage spaceStation(int edge);

} // namespace penvar
