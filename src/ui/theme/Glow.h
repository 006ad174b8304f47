#pragma once

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace penvar {

/// The radius of the theme's glow.
inline constexpr int glowRadius = 11;

/// How far a glow reaches beyond its shape.
constexpr int glowReach(int radius = glowRadius)
{
    return 2 * radius;
}

/// Paints a blurred copy of the shape. The blur is cached: `name` tells the shape from others of the same size.
void paintGlow(QPainter& painter, const QPainterPath& shape, const QString& name, const QColor& color, int radius);

/// The glow around a rounded rectangle. The rectangle itself is left as it is.
void paintGlow(QPainter& painter, const QRectF& rect, qreal corner, const QColor& color, int radius = glowRadius);

} // namespace penvar
