#pragma once

#include "ui/kit/View.h"

namespace penvar {

/// Shows a colour, and opens a picker under it: a plane of shades named "shade", a strip named "hue", and the
/// suggestions, each named by its hexadecimal digits. Every pick writes the binding at once.
struct ColorWell : View {
    ColorWell(Binding<QColor> color, const QList<QColor>& suggestions);
};

} // namespace penvar
