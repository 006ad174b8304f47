#pragma once

#include <QTimer>

#include <chrono>
#include <functional>

namespace penvar {

/// Work that runs once after a pause. Starting it again puts it off; destroying it cancels it.
class Delay {
public:
    Delay(std::chrono::milliseconds pause, std::function<void()> work)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(pause);
        m_timer.callOnTimeout(std::move(work));
    }

    void restart() { m_timer.start(); }
    void cancel() { m_timer.stop(); }
    bool isPending() const { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace penvar
