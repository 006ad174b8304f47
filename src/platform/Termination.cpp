#include "platform/Termination.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/eventfd.h>

namespace penvar {

namespace {

int wakeUp = -1;

/// Almost nothing may be done inside a signal handler, so it only wakes the event loop.
void signalArrived(int)
{
    const int savedError = errno;
    eventfd_write(wakeUp, 1);
    errno = savedError;
}

} // namespace

void onTerminationSignal(QObject* owner, std::function<void()> handler)
{
    wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeUp < 0)
        return;
    auto* notifier = new QSocketNotifier(wakeUp, QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [handler = std::move(handler)] {
        eventfd_t count = 0;
        eventfd_read(wakeUp, &count);
        handler();
    });
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        std::signal(number, signalArrived);
}

} // namespace penvar
