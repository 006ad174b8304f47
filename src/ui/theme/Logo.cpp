/*
 * Draws the logo with plain painter calls and renders the same drawing into an image for the icon.
 * Lengths are shares of the tile's edge, so both uses keep the same proportions.
 */
#include "ui/theme/Logo.h"

#include "ui/theme/Color.h"
#include "ui/theme/Palette.h"

#include <QPainter>

namespace penvar {

namespace {

QPolygonF diamond(qreal reach)
{
    return QList<QPointF>{{0, -reach}, {reach, 0}, {0, reach}, {-reach, 0}};
}

} // namespace

void paintLogo(QPainter& painter, const QRectF& square)
{
    const qreal edge = square.width();
    // The origin, brush and pen change below, so the caller's state is put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Color::diagonalGradient(Palette::Neon::magenta, Palette::Neon::violet));
    painter.drawRoundedRect(square, edge * logoCornerShare, edge * logoCornerShare);

    // From here on the origin is the tile's centre, which is what diamond's points are relative
    // to.
    painter.translate(square.center());
    painter.setBrush(Qt::white);
    painter.drawPolygon(diamond(0.15 * edge));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 0.05 * edge, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolygon(diamond(0.33 * edge));
    painter.restore();
}

QImage appIcon(int edge)
{
    // At an edge of 1024 the margin is 100 and leaves a tile of 824, the edge that logoCornerShare
    // is based on.
    const qreal margin = edge * 100.0 / 1024;
    QImage icon(edge, edge, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    paintLogo(painter, QRectF(icon.rect()).adjusted(margin, margin, -margin, -margin));
    painter.end();
    return icon;
}

} // namespace penvar
