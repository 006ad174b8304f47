/*
 * Turns failures of the HTTP layer and of the service's answers into one error type, with one
 * wording for the user and a terse one for the command line. `of` keeps the HTTP layer's own
 * wording, which `description` prefers to any other.
 */
#include "cloud/CloudError.h"

namespace penvar {

CloudError::CloudError(Kind kind, int status, QString serverMessage)
    : m_kind(kind)
    , m_status(status)
    , m_serverMessage(std::move(serverMessage))
{
}

CloudError CloudError::of(const HttpError& error)
{
    using Failure = HttpError::Kind;
    const auto kind = [&] {
        switch (error.kind()) {
        case Failure::tooLarge: return Kind::tooLarge;
        case Failure::tooSlow: return Kind::tooSlow;
        case Failure::refusedRedirect: return Kind::refusedRedirect;
        default: return Kind::transport;
        }
    };
    // Status 0 keeps isUnauthorized and the other status checks false, because no complete answer
    // came.
    CloudError result(kind(), 0, error.tooLargeFrom());
    result.m_cause = error.description();
    // Why the service could not be reached tells a user whose service speaks only http what to type.
    result.m_refusesHttps = error.refusesHttps();
    return result;
}

Wording CloudError::description(const QString& service) const
{
    if (!m_cause.isEmpty())
        return m_cause;
    if (m_kind == Kind::http)
        return HttpError::errorStatus(service, m_status, m_serverMessage);
    return HttpError::unreadable(service);
}

QString CloudError::summary() const
{
    // The message goes in last, so that a "%1" inside it stays as it came.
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
