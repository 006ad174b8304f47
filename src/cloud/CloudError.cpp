#include "cloud/CloudError.h"

#include "model/Language.h"
#include "model/SyncStatus.h"

namespace penvar {

CloudError::CloudError(Kind kind, int status, QString serverMessage)
    : m_kind(kind)
    , m_status(status)
    , m_serverMessage(std::move(serverMessage))
{
}

CloudError CloudError::answerTooLarge(const QString& host)
{
    return CloudError(Kind::tooLarge, 0, host);
}

QString CloudError::description() const
{
    if (m_kind == Kind::tooLarge)
        return DAVSyncStatus::answerTooLarge(m_serverMessage);
    if (m_kind == Kind::transport)
        return loc("Server nicht erreichbar", "Server unreachable");
    if (m_kind == Kind::decode)
        return loc("Ungültige Serverantwort", "Invalid server response");
    const QString text = loc("Serverfehler %1", "Server error %1").arg(m_status);
    return m_serverMessage.isEmpty() ? text : text + " (" + m_serverMessage + ')';
}

QString CloudError::summary() const
{
    if (m_kind == Kind::http)
        return QString("http(%1, %2)").arg(m_status).arg(m_serverMessage);
    if (m_kind == Kind::tooLarge)
        return "too large(" + m_serverMessage + ')';
    return m_kind == Kind::transport ? "transport" : "decode";
}

} // namespace penvar
