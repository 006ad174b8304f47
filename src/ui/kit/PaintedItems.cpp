/*
 * Paints and operates a run of items that a derived class describes by count, rectangle and
 * action. Painting and hit testing both begin with a binary search down the vertical order, then
 * walk forward until they pass the wanted stretch. Mouse, focus and key events are reduced to
 * three indexes, for the hovered, pressed and focused item. These are not adjusted when the number
 * of items changes, so they are compared with the current count or a fresh lookup before an item
 * is used.
 */
#include "ui/kit/PaintedItems.h"

#include "ui/kit/Paint.h"

#include <QScrollArea>

#include <ranges>

namespace penvar {

PaintedItems::PaintedItems(qreal corner)
    : m_corner(corner)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
}

void PaintedItems::paint(QPainter& painter, const QRect& exposed)
{
    for (qsizetype index = firstReaching(exposed.top()); index < count(); ++index) {
        const QRect place = itemRect(index);
        // Tops never decrease, so nothing further down can be exposed. An item that only lies to
        // the side is skipped instead, since a later one in the same row may still be hit.
        if (place.top() > exposed.bottom())
            break;
        if (!place.intersects(exposed))
            continue;
        paintItem(painter, index, index == m_hovered);
        if (index == m_focused && hasFocus())
            paintFocusRing(painter, place, m_corner);
    }
}

bool PaintedItems::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: setHovered(itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())); break;
    // Scrolling brings another item under a pointer that stands still.
    case QEvent::Move: setHovered(underMouse() ? itemAt(mapFromGlobal(QCursor::pos())) : none); break;
    case QEvent::Leave:
    case QEvent::Hide: setHovered(none); break;
    case QEvent::FocusIn:
        // As with buttons, focus that merely falls here gets no ring.
        if (window()->testAttribute(Qt::WA_KeyboardFocusChange))
            setFocused(m_focused);
        break;
    default: break;
    }
    return Painted::event(event);
}

void PaintedItems::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton ? itemAt(event->position().toPoint()) : none;
}

void PaintedItems::mouseReleaseEvent(QMouseEvent* event)
{
    // The press is used up here. It counts only if the pointer is still over the same item.
    const qsizetype pressed = std::exchange(m_pressed, none);
    if (pressed != none && pressed == itemAt(event->position().toPoint()))
        activate(pressed);
}

void PaintedItems::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: setFocused(m_focused - 1); break;
    case Qt::Key_Right:
    case Qt::Key_Down: setFocused(m_focused + 1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_focused != none && m_focused < count())
            activate(m_focused);
        break;
    default: event->ignore();
    }
}

QVariant PaintedItems::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // A scroll area asks this to learn which part of the focused widget it has to show.
    if (query == Qt::ImCursorRectangle && m_focused != none && m_focused < count())
        return itemRect(m_focused);
    return Painted::inputMethodQuery(query);
}

// The index of the first item whose bottom is at `y` or below, or `count()` if there is none. The
// search needs all items that end above `y` to come before the others. With rows 20 high from 0,
// the bottoms are 19, 39 and 59, so `y` = 25 gives 1.
qsizetype PaintedItems::firstReaching(int y) const
{
    const auto indexes = std::views::iota(qsizetype(0), count());
    return std::ranges::partition_point(indexes, [&](qsizetype index) { return itemRect(index).bottom() < y; })
        - indexes.begin();
}

qsizetype PaintedItems::itemAt(const QPoint& position) const
{
    for (qsizetype index = firstReaching(position.y()); index < count() && itemRect(index).top() <= position.y();
         ++index) {
        if (itemRect(index).contains(position))
            return index;
    }
    return none;
}

void PaintedItems::setHovered(qsizetype index)
{
    if (index == m_hovered)
        return;
    // Repaints just the item that is left and the one that is entered. The old index may lie
    // beyond a list that has since shrunk.
    for (const qsizetype changed : {std::exchange(m_hovered, index), index}) {
        if (changed != none && changed < count())
            update(itemRect(changed));
    }
}

void PaintedItems::setFocused(qsizetype index)
{
    if (count() == 0)
        return;
    // Stops at both ends without wrapping. This has to be set before the scrolling below, which
    // reads it back through `inputMethodQuery`.
    m_focused = std::clamp<qsizetype>(index, 0, count() - 1);
    update();
    for (QWidget* ancestor = this; !ancestor->isWindow(); ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(ancestor))
            area->ensureWidgetVisible(this, 0, 0);
    }
}

} // namespace penvar
