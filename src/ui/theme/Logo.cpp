#include "ui/theme/Logo.h"

#include "ui/theme/Color.h"

#include <QPainter>
#include <QPainterPath>

namespace penvar {

namespace {

constexpr qreal gridSize = 100;

/// Points down, around the origin.
QPainterPath nib()
{
    constexpr qreal slit = 1.4;
    QPainterPath path(QPointF(slit, 38));
    path.cubicTo(6, 25, 13, 13, 22, 4);
    path.cubicTo(16, -3, 13, -11, 12, -19);
    path.lineTo(-12, -19);
    path.cubicTo(-13, -11, -16, -3, -22, 4);
    path.cubicTo(-13, 13, -6, 25, -slit, 38);
    // Up the slit, around the breather hole, and down again.
    path.arcTo(QRectF(-5.5, -2.5, 11, 11), 255, -330);
    path.closeSubpath();
    return path;
}

} // namespace

void paintLogo(QPainter& painter, const QRectF& square)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(square.center());
    painter.scale(square.width() / gridSize, square.height() / gridSize);

    const QRectF tile(-gridSize / 2, -gridSize / 2, gridSize, gridSize);
    const qreal corner = gridSize * logoCornerShare;
    painter.setBrush(Color::diagonalGradient(0xff2d78, 0x5a14c8));
    painter.drawRoundedRect(tile, corner, corner);

    painter.rotate(45);
    painter.setBrush(Qt::white);
    painter.drawPath(nib());
    painter.setBrush(QColor(0x22e6ff));
    painter.drawRoundedRect(QRectF(-15, -34, 30, 11), 3.5, 3.5);
    painter.restore();
}

} // namespace penvar
