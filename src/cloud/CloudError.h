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
    /// The answer of `host` grew past what its kind of request takes.
    static CloudError answerTooLarge(const QString& host);
    /// A request that got no complete answer.
    static CloudError of(const HttpError& error);

    bool isUnauthorized() const { return m_status == 401; }
    bool isOverQuota() const { return m_status == 413; }
    bool isNotFound() const { return m_status == 404; }
    /// On a registration: the address is taken.
    bool isConflict() const { return m_status == 409; }
    /// The service may speak only http: see `HttpError::refusesHttps`.
    bool refusesHttps() const { return m_refusesHttps; }

    /// For the user. The server's message stays as it came.
    Wording description() const;
    /// For the command line: "transport", "decode", "too large(host)", "too slow", "redirect refused" or
    /// "http(500, message)".
    QString summary() const;

private:
    Kind m_kind;
    int m_status;
    /// For `tooLarge` the host.
    QString m_serverMessage;
    /// How the HTTP layer has worded a failure that it has seen through.
    Wording m_cause;
    bool m_refusesHttps = false;
};

} // namespace penvar
