#include "support/StandInCloud.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <iostream>
#include <unistd.h>

namespace penvar {
namespace {

/// Faults set from the standard input, one command a line:
///   offline WHO | online WHO         drops every request of an account or of one token, or no longer
///   fail METHOD PATH [COUNT]         answers the next such request, or COUNT of them, whose path begins so, with 500
///   delay SECONDS METHOD PATH        acts on the next such request at once and answers it that much later, and says
///                                    "held" on the standard error when it has come
///   blobs EMAIL                      prints the ids of the account's blobs
class Faults {
public:
    explicit Faults(StandInCloud& cloud)
        : m_cloud(cloud)
    {
        m_cloud.fault = [this](const CloudService::Request& request) { return faultOf(request); };
    }

    void command(const QString& line)
    {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        const QString name = words.value(0);
        if ((name == "offline" || name == "online") && words.size() == 2) {
            if (name == "offline")
                m_offline.insert(words[1]);
            else
                m_offline.remove(words[1]);
        } else if (name == "fail" && (words.size() == 3 || words.size() == 4)) {
            m_next = {words[1].toUtf8(), words[2], StandInCloud::Fault::serverError, words.value(3, "1").toInt()};
        } else if (name == "delay" && words.size() == 4) {
            m_next = {words[2].toUtf8(), words[3], StandInCloud::Fault::heldAnswer};
            m_delay = std::chrono::milliseconds(qint64(words[1].toDouble() * 1000));
        } else if (name == "blobs" && words.size() == 2) {
            std::cout << QStringList(m_cloud.accounts.value(words[1]).blobs.keys()).join(' ').toStdString()
                      << std::endl;
        } else {
            std::cerr << "Unknown command: " << line.toStdString() << std::endl;
        }
    }

private:
    struct Next {
        QByteArray method;
        QString path;
        StandInCloud::Fault fault = StandInCloud::Fault::none;
        int count = 1;
    };

    StandInCloud::Fault faultOf(const CloudService::Request& request)
    {
        if (m_offline.contains(request.token) || m_offline.contains(m_cloud.sessions.value(request.token)))
            return StandInCloud::Fault::droppedRequest;
        if (m_next.fault == StandInCloud::Fault::none || request.method != m_next.method
            || !request.path.startsWith(m_next.path))
            return StandInCloud::Fault::none;
        const StandInCloud::Fault fault = m_next.fault;
        if (--m_next.count <= 0)
            m_next = {};
        if (fault == StandInCloud::Fault::heldAnswer) {
            std::cerr << "held" << std::endl;
            QTimer::singleShot(m_delay, [this] { m_cloud.releaseAnswers(); });
        }
        return fault;
    }

    StandInCloud& m_cloud;
    QSet<QString> m_offline;
    Next m_next;
    std::chrono::milliseconds m_delay{0};
};

} // namespace
} // namespace penvar

// stand_in_cloud [port]: serves an empty sync service from memory until it is ended, and prints its address. It takes
// the commands of `Faults` on its standard input.
int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    penvar::StandInCloud cloud(application.arguments().value(1).toUShort());
    if (!cloud.isListening()) {
        std::cerr << "The port is not free.\n";
        return 1;
    }
    penvar::Faults faults(cloud);
    // Read straight from the descriptor, since a buffered stream would keep a second line from the notifier.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t length = read(STDIN_FILENO, buffer, sizeof buffer);
        if (length <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(buffer, length);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            faults.command(QString::fromUtf8(pending.first(end)));
            pending.remove(0, end + 1);
        }
    });
    std::cout << cloud.url().toStdString() << std::endl;
    return application.exec();
}
