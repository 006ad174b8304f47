#pragma once

#include "caldav/CalDAVClient.h"
#include "store/Database.h"

namespace penvar {

/// One pass over one account: lists its calendars, and for each sends the local changes and then fetches the server's.
/// The user goes on editing meanwhile, so every row is read again after each answer.
class AccountSync {
public:
    struct Hooks {
        /// Stored calendars or events have changed.
        std::function<void()> changed;
        /// Once this is true, the pass throws `Abandoned` at the next answer instead of storing it.
        std::function<bool()> abandoned;
    };
    struct Abandoned {};

    AccountSync(Database& db, CalDAVClient& client, DAVAccount account, Hooks hooks);

    /// Throws `HttpError`. An event that the server turns down stays unsent and does not hold up the others; its error
    /// is thrown at the end.
    QCoro::Task<> run();

private:
    /// True when there was something to send.
    QCoro::Task<bool> push(DAVCalendar calendar);
    QCoro::Task<> pull(DAVCalendar listed, bool pushed);
    QCoro::Task<> upload(CalEvent row);
    QCoro::Task<> remove(CalEvent row);

    void takeServerCopy(const CalEvent& row, const DAVObject& object);
    void acknowledge(const CalEvent& sent, const DAVObject& stored);
    std::optional<CalEvent> current(const CalEvent& row);
    void checkWanted() const;

    Database& m_db;
    CalDAVClient& m_client;
    DAVAccount m_account;
    Hooks m_hooks;
    std::optional<DAVError> m_refusal;
};

} // namespace penvar
