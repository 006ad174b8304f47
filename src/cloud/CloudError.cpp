#include "cloud/CloudError.h"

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

CloudError CloudError::of(const HttpError& error)
{
    using Failure = HttpError::Kind;
    switch (error.kind()) {
    case Failure::tooLarge: return answerTooLarge(error.tooLargeFrom());
    case Failure::tooSlow:
    case Failure::refusedRedirect: {
        CloudError result(error.kind() == Failure::tooSlow ? Kind::tooSlow : Kind::refusedRedirect);
        // The service was reached, and the user may be able to tell what is wrong with it.
        result.m_cause = error.description();
        return result;
    }
    default: {
        CloudError result(Kind::transport);
        // Why the service could not be reached tells a user whose service speaks only http what to type.
        if (error.refusesHttps()) {
            result.m_cause = Wording{"Server nicht erreichbar: %1", "Server unreachable: %1"}.arg(error.description());
            result.m_refusesHttps = true;
        }
        return result;
    }
    }
}

Wording CloudError::description() const
{
    if (m_kind == Kind::tooLarge)
        return DAVSyncStatus::answerTooLarge(m_serverMessage);
    if (!m_cause.isEmpty())
        return m_cause;
    if (m_kind == Kind::transport)
        return {"Server nicht erreichbar", "Server unreachable"};
    if (m_kind == Kind::decode)
        return {"Ungültige Serverantwort", "Invalid server response"};
    const QString status = QString::number(m_status);
    if (m_serverMessage.isEmpty())
        return Wording{"Serverfehler %1", "Server error %1"}.arg(status);
    // The message goes in last, so that no place marker in it is filled.
    return Wording{"Serverfehler %1 (%2)", "Server error %1 (%2)"}.arg(status).arg(m_serverMessage);
}

QString CloudError::summary() const
{
    if (m_kind == Kind::http)
        return QString("http(%1, %2)").arg(m_status).arg(m_serverMessage);
    if (m_kind == Kind::tooLarge)
        return "too large(" + m_serverMessage + ')';
    if (m_kind == Kind::tooSlow)
        return "too slow";
    if (m_kind == Kind::refusedRedirect)
        return "redirect refused";
    return m_kind == Kind::transport ? "transport" : "decode";
}

} // namespace penvar
