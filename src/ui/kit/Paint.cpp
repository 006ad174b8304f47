/*
 * Resolves paints against the widget being drawn, and draws plates and focus rings. The
 * combinators `when`, `onHover` and `faded` wrap other paints in a function that runs at each
 * resolving, so they can be nested and follow the state of that moment.
 */
#include "ui/kit/Paint.h"

#include "ui/kit/Button.h"

#include <QPainter>

namespace penvar {

namespace {

bool isInsideHoveredButton(const QWidget& widget)
{
    // The nearest button decides, even if it lies inside another. The window itself is not looked
    // at.
    for (const QWidget* step = &widget; !step->isWindow(); step = step->parentWidget()) {
        if (const auto* button = dynamic_cast<const Button*>(step))
            return button->isHovered();
    }
    return false;
}

} // namespace

QColor Paint::color(const QWidget& widget) const
{
    const QBrush resolved = brush(widget);
    // An empty brush still carries a colour, black, which would show where nothing is meant to.
    return resolved.style() == Qt::NoBrush ? Qt::transparent : resolved.color();
}

Paint when(Bound<bool> condition, Paint yes, Paint no)
{
    return Paint(Paint::Resolver([=](const QWidget& widget) { return (condition() ? yes : no).brush(widget); }));
}

Paint onHover(Paint hovered, Paint resting)
{
    return Paint(Paint::Resolver(
        [=](const QWidget& widget) { return (isInsideHoveredButton(widget) ? hovered : resting).brush(widget); }));
}

Paint faded(Paint color, qreal opacity)
{
    // Goes through a single colour, so a gradient does not survive it.
    return Paint(Paint::Resolver([=](const QWidget& widget) { return Color::faded(color.color(widget), opacity); }));
}

Plate card(qreal radius)
{
    return {.radius = radius, .fill = &Theme::surface, .stroke = &Theme::border};
}

void paintPlate(
    QPainter& painter, const QRectF& rect, qreal radius, const QBrush& fill, const QBrush& stroke, qreal strokeWidth)
{
    const bool outlined = stroke.style() != Qt::NoBrush && strokeWidth > 0;
    // A plain rectangle needs no smoothing or pen.
    if (!outlined && radius <= 0) {
        painter.fillRect(rect, fill);
        return;
    }
    // A pen is centred on its path, so half its width would fall outside `rect`.
    const qreal inset = outlined ? strokeWidth / 2 : 0;
    const QRectF shape = rect.adjusted(inset, inset, -inset, -inset);
    // Limits the radius to half of the shorter side: a `capsule` of 100 by 40 with an outline of 1
    // gets min(9999.5, 49.5, 19.5) = 19.5.
    const qreal corner = std::min({radius - inset, shape.width() / 2, shape.height() / 2});
    // The hint, pen and brush stay set on the painter afterwards.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(outlined ? QPen(stroke, strokeWidth) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(shape, corner, corner);
}

void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius)
{
    // Unlike the accent, this colour also shows on a control that is filled with the accent.
    paintPlate(painter, rect, radius, {}, Color::faded(theme().text, 0.8), 1.5);
}

} // namespace penvar
