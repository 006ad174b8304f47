#pragma once

#include "platform/Http.h"

#include <QString>

#include <exception>

namespace penvar {

/// Why something that needs the sync service did not work.
class CloudError : public std::exception {
public:
    enum class Kind { transport, decode, http, tooLarge, tooSlow, refusedRedirect };

    explicit CloudError(Kind kind, int status = 0, QString serverMessage = {});
    /// A request that got no complete answer.
    static CloudError of(const HttpError& error);

    bool isUnauthorized() const { return m_status == 401; }
    bool isOverQuota() const { return m_status == 413; }
    bool isNotFound() const { return m_status == 404; }
    /// On a registration: the address is taken.
    bool isConflict() const { return m_status == 409; }
    /// The service may speak only http: see `HttpError::refusesHttps`.
    bool refusesHttps() const { return m_refusesHttps; }

    /// For the user, in a sentence that names the server: `service`, as `Http::server` gives it, unless the failure
    /// names the one that it came from. The server's message stays as it came.
    Wording description(const QString& service) const;
    /// For the command line: "transport", "decode", "too large(host:port)", "too slow", "redirect refused" or
    /// "http(500, message)".
    QString summary() const;

private:
    Kind m_kind;
    int m_status;
    /// For `tooLarge` the server.
    QString m_serverMessage;
    /// How the HTTP layer has worded a failure that it has seen through, with the server that it came from.
    Wording m_cause;
    bool m_refusesHttps = false;
};

} // namespace penvar
