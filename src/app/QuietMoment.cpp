#include "app/QuietMoment.h"

#include "ui/kit/ModalWindow.h"

#include <QApplication>

namespace penvar {

QuietMoment::QuietMoment(AppState& state)
    : m_state(state)
{
    m_pauseOver.setSingleShot(true);
    connect(&m_pauseOver, &QTimer::timeout, this, &QuietMoment::tryNow);
    // Keys are counted in every window, a sheet's included, since a change held back for a sheet comes once it closes.
    qApp->installEventFilter(this);
    watch(
        this, [&state] { return state.cmdOpen() || state.findVisible(); },
        [this](bool isBusy) {
            if (!isBusy)
                tryNow();
        });
}

void QuietMoment::whenReached(Action change)
{
    m_waiting.append(std::move(change));
    tryNow();
}

bool QuietMoment::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod)
        m_sinceKey.start();
    return false;
}

std::chrono::milliseconds QuietMoment::pauseLeft() const
{
    if (!m_sinceKey.isValid())
        return {};
    return std::max(pause - std::chrono::milliseconds(m_sinceKey.elapsed()), std::chrono::milliseconds(0));
}

bool QuietMoment::isBusy() const
{
    return m_state.cmdOpen.peek() || m_state.findVisible.peek() || pauseLeft().count() > 0;
}

void QuietMoment::tryNow()
{
    if (m_waiting.isEmpty() || m_waitsForSheets)
        return;
    // The palette and the find bar are watched, and the end of the pause is waited for. What is left of it is read
    // once: read twice, it may have run out in between, and a timer never starts on a negative time.
    if (const std::chrono::milliseconds left = pauseLeft(); left.count() > 0) {
        m_pauseOver.start(left);
        return;
    }
    if (isBusy())
        return;
    m_waitsForSheets = true;
    ModalWindow::whenNoneOpen(this, [this] {
        m_waitsForSheets = false;
        // The user may go on typing in the window once a sheet has closed.
        if (isBusy())
            return tryNow();
        for (const Action& change : std::exchange(m_waiting, {}))
            change();
    });
}

} // namespace penvar
