#pragma once

#include "ui/kit/View.h"

class QAbstractScrollArea;

namespace penvar {

/// Shows the content at the height that it needs, and at least as large as itself. It scrolls sideways only when
/// `directions` allows it and the content cannot get narrower. Its widget is a `QScrollArea`.
View scrolling(View content, Qt::Orientations directions = Qt::Vertical);

/// Scrolls the nearest scroll area around the widget just enough to show this part of it.
void reveal(QWidget* widget, const QRect& part);

/// Removes the frame and the background of a list or another scroll area.
void makeBare(QAbstractScrollArea* area);

} // namespace penvar
