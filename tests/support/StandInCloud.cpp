/*
 * Turns each HTTP request into one for CloudService and sends the answer as hand-written HTTP, or
 * spoils the exchange as the fault hook says. handleRequest asks that hook first, because it
 * decides whether the service is called at all, then lets tamper change the answer, and then
 * writes it, breaks off or holds it. Held answers wait as closures until releaseAnswers.
 */
#include "support/StandInCloud.h"

#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>

namespace penvar {
namespace {

CloudService::Request read(const QHttpServerRequest& request)
{
    // The enum's key is spelled like "Get", hence the upper case below.
    const QByteArray method = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()));
    const QByteArray authorization = request.value("Authorization");
    const QByteArray scheme = "Bearer ";
    return {.method = method.toUpper(),
        .path = request.url().path(),
        .token = authorization.startsWith(scheme) ? authorization.sliced(scheme.size()) : "",
        .body = request.body()};
}

void writeHead(QTcpSocket& socket, int status, qsizetype length, const QByteArray& headers = {})
{
    // Extra headers must each end in CR LF, since only the blank line that closes the head is
    // added here.
    socket.write(
        QString("HTTP/1.1 %1 -\r\nContent-Length: %2\r\n").arg(status).arg(length).toLatin1() + headers + "\r\n");
}

void write(QTcpSocket& socket, const CloudService::Answer& answer)
{
    writeHead(socket, answer.status, answer.body.size(), answer.headers);
    socket.write(answer.body);
}

/// Hangs up in the middle of an answer, because a client silently repeats a request that got no byte back.
void breakOff(QTcpSocket& socket)
{
    // The head promises two bytes and only one follows, so the client can tell that the answer is
    // incomplete.
    writeHead(socket, 200, 2);
    socket.write("{");
    socket.disconnectFromHost();
}

} // namespace

StandInCloud::StandInCloud(quint16 port)
    : m_port(listen(QHostAddress::LocalHost, port))
{
}

QString StandInCloud::url() const
{
    return QString("http://127.0.0.1:%1").arg(m_port);
}

void StandInCloud::releaseAnswers()
{
    // The list is emptied before sending, so no answer goes out twice.
    for (const auto& send : std::exchange(m_held, {}))
        send();
}

bool StandInCloud::handleRequest(const QHttpServerRequest& httpRequest, QTcpSocket* socket)
{
    const Request request = read(httpRequest);
    const Fault chosen = fault ? fault(request) : Fault::none;
    const bool arrives = chosen != Fault::droppedRequest && chosen != Fault::serverError;
    Answer result = arrives ? answer(request) : failure(500, "injected fault");
    if (tamper)
        tamper(request, result);

    if (chosen == Fault::droppedRequest || chosen == Fault::lostAnswer) {
        breakOff(*socket);
    } else if (chosen == Fault::heldAnswer) {
        // The client may hang up while its answer is held; the QPointer is then null and nothing
        // is written.
        m_held += [socket = QPointer(socket), result] {
            if (socket)
                write(*socket, result);
        };
    } else {
        write(*socket, result);
    }
    return true;
}

} // namespace penvar
