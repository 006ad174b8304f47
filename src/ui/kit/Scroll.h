#pragma once

#include "ui/kit/View.h"

class QAbstractScrollArea;

namespace penvar {

/// Shows the content at the height that it needs, and at least as large as itself. It scrolls sideways only when
/// `directions` allows it and the content cannot get narrower. Its widget is a `QScrollArea`.
View scroll(View content, Qt::Orientations directions = Qt::Vertical);

/// Removes the frame and the background of a list or another scroll area.
void makeBare(QAbstractScrollArea* area);

} // namespace penvar
