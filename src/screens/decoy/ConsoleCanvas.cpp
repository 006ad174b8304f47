/*
 * Sets text, fills shapes and divides up the room for the decoy console. What the canvas writes
 * goes through Lettering::paint, which centres the capitals. A cut shrinks the Room it is called
 * on and returns the strip, so the order of the cuts is the layout.
 */
#include "screens/decoy/ConsoleCanvas.h"

#include "ui/kit/Paint.h"
#include "ui/kit/TextBlock.h"
#include "ui/theme/Fonts.h"

#include <QPainterPath>

namespace penvar {

QFont Lettering::font() const
{
    return Fonts::tracked(Fonts::antonio(size, weight), tracking);
}

qreal Lettering::width(const QString& text) const
{
    return textWidth(text, font());
}

qreal Lettering::height() const
{
    return lineHeight(font());
}

void Lettering::paint(QPainter& painter, const QRectF& area, const QString& text, Qt::Alignment align) const
{
    // Everything is in capitals, which stand low in this face's line.
    const QFontMetricsF metrics(font());
    // The distance from the middle of the line to the middle of the capitals. With ascent 40,
    // descent 10 and capitals 24 high, these lie at 25 and 28 from the top, so the text moves up
    // by 3.
    const qreal lift = (metrics.ascent() - metrics.descent() - metrics.capHeight()) / 2;
    paintText(painter, area.translated(0, -lift), text, font(), color, align);
}

void ConsoleCanvas::fill(const QRectF& area, qreal radius, const QBrush& brush)
{
    paintPlate(painter, area, radius, brush);
}

void ConsoleCanvas::fill(const QRectF& area, qreal leftRadius, qreal rightRadius, const QColor& color)
{
    // Two overlapping pieces, one for each radius. Winding fill keeps the overlap solid, where the
    // default odd-even rule would leave a hole. The bar should be at least twice as wide as both
    // radii together, so that each piece covers the other's inner corners.
    QPainterPath halves;
    halves.setFillRule(Qt::WindingFill);
    halves.addRoundedRect(area.adjusted(0, 0, -rightRadius, 0), leftRadius, leftRadius);
    halves.addRoundedRect(area.adjusted(leftRadius, 0, 0, 0), rightRadius, rightRadius);
    painter.fillPath(halves.simplified(), color);
}

void ConsoleCanvas::write(const QRectF& area, const QString& text, const Lettering& lettering, Qt::Alignment align)
{
    lettering.paint(painter, area, text, align);
}

void ConsoleCanvas::writeFigure(const QRectF& area, const QString& digits, Lettering lettering)
{
    // The lettering is a copy, so shrinking stays within this figure. The loop stops at size 1
    // even if the digits are still too wide.
    while (lettering.size > 1 && lettering.width(digits) > area.width())
        --lettering.size;
    write(area, digits, lettering, Qt::AlignRight);
}

void ConsoleCanvas::badge(
    const QRectF& area, qreal radius, const QColor& color, const QString& text, const Lettering& lettering)
{
    fill(area, radius, color);
    write(area, text, lettering, Qt::AlignHCenter);
}

Room Room::cutTop(qreal length, qreal gap)
{
    // No cut is clamped: cutTop(40, 20) on a room 50 high returns a strip of 40 and leaves a
    // height of -10.
    const QRectF strip(left(), top(), width(), length);
    setTop(strip.bottom() + gap);
    return strip;
}

Room Room::cutBottom(qreal length, qreal gap)
{
    const QRectF strip(left(), bottom() - length, width(), length);
    setBottom(strip.top() - gap);
    return strip;
}

Room Room::cutLeft(qreal length, qreal gap)
{
    const QRectF strip(left(), top(), length, height());
    setLeft(strip.right() + gap);
    return strip;
}

Room Room::cutRight(qreal length, qreal gap)
{
    const QRectF strip(right() - length, top(), length, height());
    setRight(strip.left() - gap);
    return strip;
}

Room Room::middle(qreal width, qreal height) const
{
    // A size larger than the room reaches past it equally on opposite sides.
    return QRectF(center() - QPointF(width, height) / 2, QSizeF(width, height));
}

} // namespace penvar
