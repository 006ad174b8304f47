#pragma once

#include <QString>

#include <exception>

namespace penvar {

/// Why something that needs the sync service did not work.
class CloudError : public std::exception {
public:
    enum class Kind { transport, decode, http };

    explicit CloudError(Kind kind, int status = 0, QString serverMessage = {});

    bool isUnauthorized() const { return m_status == 401; }
    bool isOverQuota() const { return m_status == 413; }
    /// On a registration: the address is taken.
    bool isConflict() const { return m_status == 409; }

    /// For the user, in the interface language.
    QString description() const;
    /// For the command line: "transport", "decode" or "http(500, message)".
    QString summary() const;

private:
    Kind m_kind;
    int m_status;
    QString m_serverMessage;
};

} // namespace penvar
