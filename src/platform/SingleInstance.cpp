#include "platform/SingleInstance.h"

#include "platform/Log.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace penvar {

namespace {

constexpr int retryMilliseconds = 50;

/// The running instance has the paths, and will open them once the later start says that it has not given up.
constexpr char offer = '?';
/// The later start has not given up.
constexpr char take = '!';
/// The running instance has opened them. An earlier version said only this.
constexpr char opened = '\n';

/// Not in the folder itself, whose path may be too long for a socket.
QString socketPath(const QString& folder)
{
    const QByteArray hash =
        QCryptographicHash::hash(QFileInfo(folder).canonicalFilePath().toUtf8(), QCryptographicHash::Sha256);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/penvar-" + hash.toHex().first(16);
}

/// True once the running instance is bound to open the paths. When it offers to take them only after `deadline`, it is
/// told nothing more, and drops them.
bool handOver(const QString& socketPath, const QStringList& paths, QDeadlineTimer deadline)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
        return false;
    QDataStream stream(&socket);
    stream << paths;
    char answer = 0;
    if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())) || !socket.getChar(&answer))
        return false;
    if (answer == opened)
        return true;
    if (answer != offer || !socket.putChar(take) || !socket.flush())
        return false;
    // They are handed over now, whatever comes. Waiting for them to be opened keeps a script that opens a file and
    // then looks for its note in order.
    socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString& folder, std::chrono::milliseconds patience)
    : m_folderDescriptor(::open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    , m_socketPath(socketPath(folder))
    , m_patience(patience)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&m_server, &QLocalServer::newConnection, [this] {
        while (QLocalSocket* client = m_server.nextPendingConnection())
            serve(client);
    });
}

SingleInstance::~SingleInstance()
{
    m_server.close();
    if (m_folderDescriptor >= 0)
        ::close(m_folderDescriptor);
}

SingleInstance::Role SingleInstance::claim(const QStringList& paths)
{
    // The owner may be just starting or just ending, so try both ways until one works.
    for (const QDeadlineTimer deadline(m_patience); !tryLock(); QThread::msleep(retryMilliseconds)) {
        if (handOver(m_socketPath, paths, deadline))
            return Role::handedOver;
        if (deadline.hasExpired())
            return Role::unanswered;
    }
    QLocalServer::removeServer(m_socketPath);
    if (!m_server.listen(m_socketPath))
        printLine("[app] later starts cannot hand over their files: " + m_server.errorString());
    return Role::first;
}

bool SingleInstance::tryLock() const
{
    // The system drops the lock however the process ends. Where the folder cannot be locked at all, go on without.
    return ::flock(m_folderDescriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

void SingleInstance::serve(QLocalSocket* client)
{
    QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    // The paths are opened only when the later start takes up the offer, so that one which gave up waiting, and said
    // so, does not have them opened after all.
    auto offered = std::make_shared<std::optional<QStringList>>();
    QObject::connect(client, &QLocalSocket::readyRead, client, [this, client, offered] {
        if (!*offered) {
            QDataStream stream(client);
            QStringList paths;
            stream.startTransaction();
            stream >> paths;
            if (!stream.commitTransaction())
                return;
            *offered = paths;
            client->putChar(offer);
            client->flush();
        }
        char answer = 0;
        if (client->bytesAvailable() > 0 && client->getChar(&answer) && answer == take) {
            onHandOver(**offered);
            client->putChar(opened);
            client->flush();
            client->disconnectFromServer();
        }
    });
}

} // namespace penvar
