#pragma once

#include "platform/Clock.h"

#include <QHash>
#include <QString>

namespace penvar {

/// When to try again what failed, by id: after a wait that doubles with each failure, from 20 seconds to 10 minutes,
/// so that a service that keeps refusing is not asked at every sync.
class RetryWaits {
public:
    bool isWaiting(const QString& id, Timestamp now) const { return m_waits.value(id).until > now; }

    void failed(const QString& id, Timestamp now)
    {
        Wait& wait = m_waits[id];
        wait.length = wait.length == 0 ? firstWait : std::min(2 * wait.length, longestWait);
        wait.until = now + wait.length;
    }

    void succeeded(const QString& id) { m_waits.remove(id); }

private:
    static constexpr Timestamp firstWait = 20;
    static constexpr Timestamp longestWait = 600;

    struct Wait {
        Timestamp until = 0;
        Timestamp length = 0;
    };
    QHash<QString, Wait> m_waits;
};

} // namespace penvar
