/*
 * Adds, removes, renames and synchronises accounts, joining the database, the keychain and the
 * client. `sync` runs passes one after another for an account, and `m_running` keeps a second call
 * from starting its own beside them. Errors of a pass or a renaming end up in the status, while
 * those of `add` reach its caller.
 */
#include "caldav/CalendarSync.h"

#include "caldav/AccountSync.h"
#include "caldav/ServerMerge.h"
#include "store/Keychain.h"

#include <QPointer>

namespace penvar {

using State = DAVSyncStatus::State;

CalendarSync::CalendarSync(Database& db, SecretStore& secrets, Hooks hooks, HttpDeadlines deadlines)
    : m_db(db)
    , m_secrets(secrets)
    , m_hooks(std::move(hooks))
    , m_http(deadlines)
{
}

template <typename T>
QCoro::Task<T> CalendarSync::guarded(QCoro::Task<T> task)
{
    // The pointer lives in the coroutine and turns null when `m_lifetime` is destroyed. It is
    // checked before the caller resumes, because the caller goes on to use members.
    const QPointer<QObject> alive = &m_lifetime;
    T result = co_await std::move(task);
    if (!alive)
        throw Cancelled();
    co_return result;
}

QCoro::Task<DAVAccount> CalendarSync::add(DAVAccount account, QString password)
{
    CalDAVClient client(m_http, account, password);
    account = co_await client.discover();
    const QList<DAVCalendar> calendars = co_await client.listCalendars();

    const SecretItem item = Keychain::davPassword(account.id);
    const bool passwordStored = co_await guarded(m_secrets.write(item, password));
    if (!passwordStored)
        throw DAVError::passwordNotStored();

    const auto storeCalendar = [&](const DAVCalendar& listed) {
        return m_db.upsertDAVCalendar(ServerMerge::rowOf(account, listed, {}));
    };
    // The account and its calendars are stored together or not at all: the first row that fails
    // ends the transaction with false.
    if (!m_db.transaction(
            [&] { return m_db.upsertDAVAccount(account) && std::ranges::all_of(calendars, storeCalendar); })) {
        m_secrets.remove(item);
        throw DAVError::notStored();
    }
    m_hooks.changed();
    co_return account;
}

bool CalendarSync::remove(const QString& accountID)
{
    // The account goes first, so a failing store leaves its password in place.
    if (!m_db.deleteDAVAccount(accountID))
        return false;
    m_secrets.remove(Keychain::davPassword(accountID));
    m_hooks.changed();
    return true;
}

QCoro::Task<> CalendarSync::sync(DAVAccount account)
{
    const bool isRunning = m_running.contains(account.id);
    m_running.insert(account.id, true);
    if (isRunning)
        co_return;
    // The wish is cleared before the pass starts, so one that arrives during the pass survives it.
    // Three calls during one pass set the same flag and lead to a single further pass.
    while (std::exchange(m_running[account.id], false) && exists(account.id))
        co_await runPass(account);
    m_running.remove(account.id);
}

QCoro::Task<> CalendarSync::rename(DAVAccount account, DAVCalendar calendar)
{
    try {
        const QString secret = co_await password(account.id);
        CalDAVClient client(m_http, account, secret);
        co_await client.rename(calendar.href, calendar.displayName);
    } catch (const HttpError& error) {
        report(account.id, State::failed, error.description());
        co_return;
    }
    // A listing that has crossed the request has brought the old name back, or is about to. The next one mends that.
    co_await sync(account);
}

QCoro::Task<> CalendarSync::runPass(DAVAccount account)
{
    // The hook refers to this coroutine's own copy of the account, which outlives the pass awaited
    // below.
    const AccountSync::Hooks hooks{.changed = m_hooks.changed, .abandoned = [&] { return !exists(account.id); }};
    try {
        const QString secret = co_await password(account.id);
        report(account.id, State::syncing);
        CalDAVClient client(m_http, account, secret);
        AccountSync pass(m_db, client, account, hooks);
        co_await pass.run();
        report(account.id, State::ok);
    } catch (const HttpError& error) {
        report(account.id, State::failed, error.description());
    } catch (const AccountSync::Abandoned&) {
    }
}

QCoro::Task<QString> CalendarSync::password(QString accountID)
{
    const SecretItem item = Keychain::davPassword(accountID);
    const Lookup<QString> found = co_await guarded(m_secrets.read(item));
    if (!found)
        throw DAVError::noPassword();
    co_return *found;
}

/// A store that cannot be read is no sign that the account has gone.
bool CalendarSync::exists(const QString& accountID)
{
    const auto accounts = m_db.loadDAVAccounts();
    return !accounts || std::ranges::count(*accounts, accountID, &DAVAccount::id) > 0;
}

void CalendarSync::report(const QString& accountID, State state, const Wording& failure)
{
    // An account removed during a pass gets no more status.
    if (exists(accountID))
        m_hooks.status(accountID, state, failure);
}

} // namespace penvar
