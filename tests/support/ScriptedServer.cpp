/*
 * Serves HTTP on a loopback port and lets a script decide each reply. Bytes gather per connection
 * until a request is complete; it is then recorded in `requests` and given to the script. The
 * reply goes out at once, byte by byte when `trickle` is set, or followed by repeated chunks when
 * `endlessly` is set. Without a reply the connection stays open and silent, as with a server that
 * hangs.
 */
#include "support/ScriptedServer.h"

#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

namespace penvar {
namespace {

/// Nothing until the whole request has arrived.
std::optional<HttpRequest> parseRequest(const QByteArray& bytes)
{
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return {};
    // Splitting at the line feed leaves a carriage return on each line. Trimming takes it off the
    // header values, and on the first line it clings to the version, which is not read.
    QList<QByteArray> lines = bytes.left(headEnd).split('\n');
    const QList<QByteArray> firstLine = lines.takeFirst().split(' ');

    HttpRequest request;
    request.method = firstLine.value(0);
    request.url = QUrl::fromEncoded(firstLine.value(1));
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    request.body = bytes.mid(headEnd + 4);
    // With a length of 5 and 3 bytes here, the caller tries again when more arrive. A missing
    // length counts as 0, so such a request is complete at the blank line.
    if (request.body.size() < request.headers.value("content-length").toInt())
        return {};
    return request;
}

QSslConfiguration selfSigned()
{
    QProcess openssl;
    // Writes the key and the certificate to the same output, from which each is picked out below.
    // The alternative name is the address that `url` gives, as clients check the certificate
    // against it.
    openssl.start("openssl",
        QProcess::splitCommand(u"req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout - -days 2 "
                               "-subj /CN=loopback -addext subjectAltName=IP:127.0.0.1"));
    openssl.waitForFinished();
    const QByteArray pem = openssl.readAllStandardOutput();

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPrivateKey(QSslKey(pem, QSsl::Ec));
    configuration.setLocalCertificate(QSslCertificate(pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

} // namespace

ScriptedServer::ScriptedServer(Script initialScript)
    : script(std::move(initialScript))
{
    listen(std::make_unique<QTcpServer>());
}

void ScriptedServer::useTls()
{
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(selfSigned());
    // Replaces the plain server and with it the port, so a URL taken earlier no longer leads here.
    listen(std::move(server));
}

void ScriptedServer::trustCertificate() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Needs `useTls` first, as a plain server has no certificate. The default configuration holds
    // for the whole process, and reaches connections set up after this call.
    configuration.addCaCertificate(qobject_cast<QSslServer*>(m_server.get())->sslConfiguration().localCertificate());
    QSslConfiguration::setDefaultConfiguration(configuration);
}

QUrl ScriptedServer::url(const QString& path) const
{
    const QString scheme = qobject_cast<QSslServer*>(m_server.get()) ? "https" : "http";
    return QUrl(scheme + "://127.0.0.1:" + QString::number(m_server->serverPort()) + path);
}

QByteArray ScriptedServer::answer(int status, const QByteArray& body, const QByteArray& headers)
{
    // `headers` must be empty or end in CR LF, because the line end after it forms the blank line
    // before the body.
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nConnection: close\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n" + headers + "\r\n" + body;
}

void ScriptedServer::listen(std::unique_ptr<QTcpServer> server)
{
    m_server = std::move(server);
    m_server->listen(QHostAddress::LocalHost);
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
}

void ScriptedServer::keepSending(QTcpSocket* socket)
{
    // The signal gets its own copy of this function, so the count is shared between that copy and
    // the direct call below. Whole chunks are sent: 2500 bytes in chunks of 1000 come to 3000. The
    // limit on waiting bytes keeps memory bounded when the client reads slowly.
    const auto refill = [socket, chunk = endlessly, left = std::make_shared<qint64>(endsAfter)] {
        // A client that has gone takes nothing more, and a write that fails is not tried again.
        while (*left > 0 && socket->state() == QAbstractSocket::ConnectedState
            && socket->bytesToWrite() < 4 * chunk.size()) {
            const qint64 written = socket->write(chunk);
            if (written <= 0)
                return;
            *left -= written;
        }
        // Closes only after the bytes still waiting have been sent.
        if (*left <= 0)
            socket->disconnectFromHost();
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, refill);
    // The first call starts the cycle, since the signal comes only after something was written.
    refill();
}

void ScriptedServer::trickleOut(QTcpSocket* socket, QByteArray bytes)
{
    // Belongs to the socket, so it stops when the connection is destroyed.
    auto* timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [this, socket, timer, bytes, sent = qsizetype(0)]() mutable {
        // Adding a chunk whenever the bytes run out keeps the reply from ending; `endsAfter` plays
        // no part here. Without `endlessly`, a reply of 3 bytes takes three ticks, and the fourth
        // closes the connection.
        if (sent == bytes.size() && !endlessly.isEmpty())
            bytes += endlessly;
        if (sent < bytes.size())
            return void(socket->write(bytes.mid(sent++, 1)));
        timer->stop();
        socket->disconnectFromHost();
    });
    timer->start(trickle);
}

void ScriptedServer::serve(QTcpSocket* socket)
{
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received = QByteArray()]() mutable {
        received += socket->readAll();
        // A server that speaks only http takes the greeting of an encrypted connection for a bad request.
        constexpr char handshakeRecord = 0x16;
        // An encrypted socket is left out because it hands over bytes already decrypted.
        if (received.startsWith(handshakeRecord) && !qobject_cast<QSslSocket*>(socket)) {
            socket->write(answer(400, "Bad Request"));
            return socket->disconnectFromHost();
        }
        const auto request = parseRequest(received);
        if (!request)
            return;
        // Recorded before the script runs, so the script finds the current request last in the
        // list.
        requests.append(*request);
        if (const auto reply = script(*request); reply && trickle.count() > 0) {
            trickleOut(socket, *reply);
        } else if (reply) {
            socket->write(*reply);
            if (endlessly.isEmpty())
                socket->disconnectFromHost();
            else
                keepSending(socket);
        }
    });
}

} // namespace penvar
