/*
 * Turns a left press on the window and enough movement after it into one call of `startMove`, with
 * the place of the press as the only state between events.
 */
#include "ui/kit/BackgroundDrag.h"

#include "ui/kit/EventHook.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace penvar {

void moveByBackground(QWidget* window, std::function<void()> startMove)
{
    if (!startMove)
        startMove = [window] { window->windowHandle()->startSystemMove(); };
    // The window sees only the presses and moves that no control under the pointer has taken.
    onEvent(window, window, {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease},
        [startMove, pressedAt = std::optional<QPointF>()](QEvent& event) mutable {
            const auto& mouse = static_cast<const QMouseEvent&>(event);
            if (event.type() == QEvent::MouseButtonPress && mouse.button() == Qt::LeftButton)
                pressedAt = mouse.globalPosition();
            else if (event.type() == QEvent::MouseButtonRelease)
                pressedAt.reset();
            else if (pressedAt
                && (mouse.globalPosition() - *pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
                // Forgotten before the move starts, so later movements of the same drag don't
                // start it again. With a drag distance of 10, going 6 across and 4 down is enough.
                pressedAt.reset();
                startMove();
            }
        });
}

} // namespace penvar
