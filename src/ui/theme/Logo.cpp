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

QPolygonF diamond(qreal reach)
{
    return QList<QPointF>{{0, -reach}, {reach, 0}, {0, reach}, {-reach, 0}};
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

QImage appIcon(int edge)
{
    constexpr qreal grid = 1024;
    constexpr qreal tile = 824;
    constexpr qreal corner = 185;
    QImage icon(edge, edge, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(edge / grid, edge / grid);
    painter.translate(grid / 2, grid / 2);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Color::diagonalGradient(0xff2d78, 0x7a1ce0));
    painter.drawRoundedRect(QRectF(-tile / 2, -tile / 2, tile, tile), corner, corner);
    painter.setBrush(Qt::white);
    painter.drawPolygon(diamond(0.15 * tile));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 0.05 * tile, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolygon(diamond(0.33 * tile));
    painter.end();
    return icon;
}

} // namespace penvar
