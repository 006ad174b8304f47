#pragma once

#include "ui/kit/Bound.h"
#include "ui/theme/Color.h"
#include "ui/theme/Theme.h"

class QWidget;

namespace penvar {

/// What something is drawn with, worked out at each paint: a theme member (`&Theme::textDim`, `&Theme::gradient`),
/// a fixed colour or brush, or a function that gives one. The default paints nothing.
class Paint {
public:
    using Resolver = std::function<QBrush(const QWidget&)>;

    Paint() = default;

    template <std::convertible_to<QBrush> Value>
    Paint(Value value)
        : m_resolve([brush = QBrush(value)](const QWidget&) { return brush; })
    {
    }

    template <std::convertible_to<QBrush> Value>
    Paint(Value Theme::*member)
        : m_resolve([member](const QWidget&) { return QBrush(theme().*member); })
    {
    }

    template <std::invocable Read>
    Paint(Read read)
        : m_resolve([read = std::move(read)](const QWidget&) { return QBrush(read()); })
    {
    }

    explicit Paint(Resolver resolve)
        : m_resolve(std::move(resolve))
    {
    }

    QBrush brush(const QWidget& widget) const { return m_resolve ? m_resolve(widget) : QBrush(); }
    QColor color(const QWidget& widget) const;

private:
    Resolver m_resolve;
};

Paint when(Bound<bool> condition, Paint yes, Paint no = {});
/// `hovered` while the pointer is over the button that the painted view is, or is inside of.
Paint onHover(Paint hovered, Paint resting = {});
Paint faded(Paint color, qreal opacity);

/// A corner radius that makes a circle or a capsule of any size.
inline constexpr qreal capsule = 10'000;

/// A rounded rectangle behind a view.
struct Plate {
    qreal radius = 0;
    Paint fill;
    Paint stroke;
    qreal strokeWidth = 1;
};

/// The usual card: `surface` with a `border` outline.
Plate card(qreal radius);

/// The outline lies inside `rect`, so that it is sharp and is not cut off at a widget's edge.
void paintPlate(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& fill, const QBrush& stroke = {},
    qreal strokeWidth = 1);

/// Marks where the keyboard focus is.
void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius);

} // namespace penvar
