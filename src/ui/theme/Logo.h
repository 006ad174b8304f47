#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace penvar {

/// The corner radius of the logo tile, as a share of its edge.
inline constexpr qreal logoCornerShare = 185.0 / 824;

/// The logo tile: a diamond on the brand gradient. It is drawn, so it is sharp at every size, and ignores the theme.
void paintLogo(QPainter& painter, const QRectF& square);

/// The icon for launchers and task bars: the logo tile with a transparent margin.
QImage appIcon(int edge);

} // namespace penvar
