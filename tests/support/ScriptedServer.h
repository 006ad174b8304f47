#pragma once

#include "platform/Http.h"

#include <QTcpServer>

#include <chrono>
#include <functional>

namespace penvar {

/// An HTTP server on loopback whose answers a test writes byte by byte, so that they can be wrong in any way.
class ScriptedServer {
public:
    /// Gives the bytes to send before the connection is closed, or nothing to keep the client waiting.
    using Script = std::function<std::optional<QByteArray>(const HttpRequest&)>;

    explicit ScriptedServer(Script script);

    /// From now on speaks https, with a certificate for 127.0.0.1 that nobody has signed.
    void useTls();
    /// Makes clients trust that certificate for the rest of the process.
    void trustCertificate() const;

    QUrl url(const QString& path = "/") const;

    /// A well-formed answer. Each of the extra headers ends in CR LF.
    static QByteArray answer(int status, const QByteArray& body = {}, const QByteArray& headers = {});

    Script script;
    /// When set, is sent again and again after the script's bytes for as long as the client reads, in place of closing.
    QByteArray endlessly;
    /// When set, everything goes out one byte at a time with this pause in between, "endlessly" too.
    std::chrono::milliseconds trickle{0};
    /// Where "endlessly" ends after all, with the connection closed, so that a client that takes everything ends too.
    qint64 endsAfter = qint64(64) << 20;
    /// What has arrived so far, with header names in lower case.
    QList<HttpRequest> requests;

private:
    void listen(std::unique_ptr<QTcpServer> server);
    void serve(QTcpSocket* socket);
    void keepSending(QTcpSocket* socket);
    void trickleOut(QTcpSocket* socket, QByteArray bytes);

    std::unique_ptr<QTcpServer> m_server;
};

} // namespace penvar
