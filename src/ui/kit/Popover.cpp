#include "ui/kit/Popover.h"

#include "ui/kit/Button.h"

#include <QApplication>
#include <QScreen>

namespace penvar {

namespace {

constexpr qreal corner = 10;
constexpr int distance = 6;

/// Where a length starts on one axis: beyond the target's far edge if `after`, else before its near edge, and on the
/// other side when only that one has room.
int beside(bool after, int length, std::pair<int, int> target, std::pair<int, int> room)
{
    const int before = target.first - distance - length;
    const int behind = target.second + 1 + distance;
    const bool fitsBefore = before >= room.first;
    const bool fitsBehind = behind + length <= room.second + 1;
    return (after ? fitsBehind || !fitsBefore : !fitsBefore && fitsBehind) ? behind : before;
}

} // namespace

Popover::Popover(QWidget* anchor, const QRect& part, View content, Qt::Edge edge)
    : Panel(anchor, Qt::Popup, content, corner)
    , m_target(anchor->mapToGlobal(part.topLeft()), part.size())
    , m_edge(edge)
{
}

Popover* Popover::show(QWidget* anchor, View content, Qt::Edge edge)
{
    return show(anchor, anchor->rect(), content, edge);
}

Popover* Popover::show(QWidget* anchor, const QRect& part, View content, Qt::Edge edge)
{
    auto* popover = new Popover(anchor, part, content, edge);
    popover->open();
    return popover;
}

void Popover::dismiss()
{
    if (QWidget* popover = QApplication::activePopupWidget())
        popover->close();
}

QPoint Popover::position(const QSize& size) const
{
    const QRect room = parentWidget()->screen()->availableGeometry();
    if (m_edge == Qt::LeftEdge || m_edge == Qt::RightEdge) {
        return {beside(m_edge == Qt::RightEdge, size.width(), {m_target.left(), m_target.right()},
                    {room.left(), room.right()}),
            m_target.center().y() - size.height() / 2};
    }
    int x = m_target.isEmpty() ? m_target.x() : m_target.center().x() - size.width() / 2;
    // Stays over the window where it can, so that it reads as a part of it.
    const QRect window = parentWidget()->window()->geometry();
    x = std::max(window.left() + distance, std::min(x, window.right() - distance - size.width()));
    return {x,
        beside(
            m_edge == Qt::BottomEdge, size.height(), {m_target.top(), m_target.bottom()}, {room.top(), room.bottom()})};
}

void Popover::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        focusNextPrevChild(event->key() == Qt::Key_Down);
    } else {
        Panel::keyPressEvent(event);
    }
}

void Popover::mousePressEvent(QMouseEvent* event)
{
    // A click on the button that opened the popover closes it, and must not open it again.
    setAttribute(Qt::WA_NoMouseReplay, m_target.contains(event->globalPosition().toPoint()));
    Panel::mousePressEvent(event);
}

void Popover::hideEvent(QHideEvent*)
{
    // While a popup has the pointer, Qt tells no other widget that it has left, so that one would stay hovered.
    for (QWidget* widget : parentWidget()->window()->findChildren<QWidget*>()) {
        if (widget->underMouse() && !widget->rect().contains(widget->mapFromGlobal(QCursor::pos()))) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(widget, &leave);
        }
    }
}

View popoverButton(View face, std::function<View()> content)
{
    const auto self = std::make_shared<QWidget*>();
    return button(face, [self, content = std::move(content)] { Popover::show(*self, content()); }).as(*self);
}

} // namespace penvar
