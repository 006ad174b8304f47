#pragma once

#include "ui/kit/Bound.h"

class QWidget;

namespace penvar {

/// Surrounds a widget with the theme's glow, at a strength from 0 to 1. A widget cannot paint outside itself, so the
/// glow is a widget of its own, in the nearest ancestor that has room for it, and it follows its target around.
void addHalo(QWidget* target, qreal corner, Bound<qreal> strength);

} // namespace penvar
