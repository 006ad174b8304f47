#include "support/Wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace penvar {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    // The condition may depend on another process, which sends no event.
    QTimer heartbeat;
    heartbeat.start(5);
    const QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void settle()
{
    // A layout request climbs one parent with each turn.
    for (int turn = 0; turn < 12; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace penvar
