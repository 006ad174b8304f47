#pragma once

#include "support/CloudService.h"

#include <QAbstractHttpServer>

#include <functional>

namespace penvar {

/// The sync service over HTTP on the loopback interface, with the faults of a real network on demand.
class StandInCloud : public CloudService, QAbstractHttpServer {
public:
    enum class Fault {
        none,
        /// The service never sees the request.
        droppedRequest,
        /// The service acts on the request, but the connection breaks.
        lostAnswer,
        serverError,
        /// The service acts on the request at once, and answers at `releaseAnswers`.
        heldAnswer,
    };

    /// Port 0 takes a free one.
    explicit StandInCloud(quint16 port = 0);

    bool isListening() const { return m_port != 0; }
    QString url() const;

    bool holdsAnswers() const { return !m_held.isEmpty(); }
    void releaseAnswers();

    /// Asked about every request.
    std::function<Fault(const Request&)> fault;
    /// May change an answer before it leaves.
    std::function<void(const Request&, Answer&)> tamper;

private:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

    quint16 m_port = 0;
    QList<std::function<void()>> m_held;
};

} // namespace penvar
