#pragma once

#include <QObject>

#include <functional>

namespace penvar {

/// From now on SIGTERM, SIGINT and SIGHUP do not end the process, but run `handler` from the event loop.
void onTerminationSignal(QObject* owner, std::function<void()> handler);

} // namespace penvar
