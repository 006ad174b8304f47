#pragma once

#include "caldav/CalDAVClient.h"
#include "model/SyncStatus.h"
#include "platform/SecretStore.h"
#include "store/Database.h"

namespace penvar {

/// The CalDAV accounts as far as they involve a server or the keychain. Destroying it unwinds whatever is under way
/// (see `Http`).
class CalendarSync {
public:
    struct Hooks {
        /// Stored accounts, calendars or events have changed.
        std::function<void()> changed;
        std::function<void(const QString& accountID, DAVSyncStatus::State state, const Wording& failure)> status;
    };

    CalendarSync(Database& db, SecretStore& secrets, Hooks hooks, HttpDeadlines deadlines = {});

    /// Finds the account's calendars on its server, and stores the account only if that and the keychain have worked.
    /// Throws `HttpError`.
    QCoro::Task<DAVAccount> add(DAVAccount account, QString password);
    /// Whatever the server still answers for the account is dropped. False when the store fails.
    [[nodiscard]] bool remove(const QString& accountID);

    /// Reports through the status. While the account is being synchronised, this only asks for one more pass
    /// afterwards.
    QCoro::Task<> sync(DAVAccount account);
    /// Sends a name that is stored already. A failure shows in the status.
    QCoro::Task<> rename(DAVAccount account, DAVCalendar calendar);

private:
    QCoro::Task<> runPass(DAVAccount account);
    QCoro::Task<QString> password(QString accountID);
    /// Awaits the keychain, which may answer after this object has gone.
    template <typename T>
    QCoro::Task<T> guarded(QCoro::Task<T> task);
    bool exists(const QString& accountID);
    void report(const QString& accountID, DAVSyncStatus::State state, const Wording& failure = {});

    Database& m_db;
    SecretStore& m_secrets;
    Hooks m_hooks;
    /// The accounts that are being synchronised, and whether another pass has been asked for.
    QHash<QString, bool> m_running;
    QObject m_lifetime;
    Http m_http;
};

} // namespace penvar
