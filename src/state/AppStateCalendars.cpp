/*
 * Manages the calendar accounts and their calendars, and runs their syncs. The exchange with the
 * servers is left to m_calendarSync, which reports back through the hooks built here: they reload
 * the lists and record each account's status. Lookups search the in-memory lists and return
 * copies, which stay valid when a list is reloaded. Syncs go through syncAccount(), which keeps
 * isSyncing true while one is under way.
 */
#include "state/AppState.h"

#include "platform/Text.h"

namespace penvar {

namespace {

QString defaultLabel(const QString& serverURL)
{
    const QString host = QUrl(serverURL).host();
    return host.isEmpty() ? "CalDAV" : host;
}

} // namespace

std::optional<DAVCalendar> AppState::calendar(const QString& id) const
{
    const auto found = std::ranges::find(davCalendars(), id, &DAVCalendar::id);
    return found == davCalendars().end() ? std::nullopt : std::optional(*found);
}

QList<DAVCalendar> AppState::writableCalendars() const
{
    QList<DAVCalendar> writable = davCalendars();
    writable.removeIf([](const DAVCalendar& calendar) { return calendar.readOnly; });
    return writable;
}

bool AppState::isWritable(const QString& calendarID) const
{
    // False for an unknown calendar too, so callers may dereference calendar() once this has
    // returned true.
    const std::optional<DAVCalendar> found = calendar(calendarID);
    return found && !found->readOnly;
}

QCoro::Task<> AppState::addAccount(QString label, QString serverURL, QString username, QString password)
{
    const std::optional<QString> id = newID(Database::Table::davAccounts, "dav-");
    if (!id)
        throw DAVError::notStored();
    const QString typed = Text::trimBlanks(serverURL);
    // Remembered for the error below: only a scheme that was added here needs explaining to the
    // user.
    const bool schemeAssumed = !Http::namesScheme(typed);
    const QString server = Http::withoutCredentials(schemeAssumed ? "https://" + typed : typed);
    // The new account goes to the end: after a last position of 4 it gets 5, and the first account
    // gets 0.
    const DAVAccount wanted{.id = *id,
        .label = label.isEmpty() ? defaultLabel(server) : label,
        .serverURL = server,
        .username = username,
        .position = davAccounts().isEmpty() ? 0 : davAccounts().last().position + 1};
    DAVAccount account;
    try {
        account = co_await m_calendarSync.add(wanted, password);
    } catch (const HttpError& error) {
        // The user may not know that https was tried, for a server that speaks only http.
        if (!schemeAssumed || !error.refusesHttps())
            throw;
        throw HttpError(HttpError::httpsWasTried(error.description()), error.kind());
    }
    co_await syncAccount(account);
}

bool AppState::removeAccount(const QString& id)
{
    // Copied, because it may be part of the list that is about to be reloaded.
    const QString accountID = id;
    if (!m_calendarSync.remove(accountID))
        return finishWrite(false);
    // Only after the removal has succeeded, so an account that stays keeps its status.
    syncStatus.modify([&](auto& statuses) { statuses.remove(accountID); });
    return true;
}

QCoro::Task<> AppState::syncNow()
{
    // All start at once, so that a server that is slow or gone holds up its own account alone.
    std::vector<QCoro::Task<>> passes;
    // The call itself starts a pass, which runs up to its first wait. The second loop only waits
    // for the passes to end.
    for (const DAVAccount& account : davAccounts())
        passes.push_back(syncAccount(account));
    for (QCoro::Task<>& pass : passes)
        co_await std::move(pass);
}

// Takes the account by value, because the list it came from may be reloaded while the pass is
// suspended.
QCoro::Task<> AppState::syncAccount(DAVAccount account)
{
    ++m_accountSyncs;
    isSyncing = true;
    co_await m_calendarSync.sync(std::move(account));
    // With two passes running, the first to end brings the count from 2 to 1 and isSyncing stays
    // true. The second brings it to 0 and clears it.
    isSyncing = --m_accountSyncs > 0;
}

bool AppState::setCalendarEnabled(const QString& id, bool enabled)
{
    if (!db.setDAVCalendarEnabled(id, enabled))
        return finishWrite(false);
    reloadDAV();
    return true;
}

bool AppState::renameCalendar(const QString& id, const QString& name)
{
    std::optional<DAVCalendar> renamed = calendar(id);
    if (!renamed || Text::trimBlanks(name).isEmpty())
        return false;
    renamed->displayName = Text::trimBlanks(name);
    if (!db.setDAVCalendarName(id, renamed->displayName))
        return finishWrite(false);
    refill(davCalendars, db.loadDAVCalendars());
    // The name is already stored, so the result does not depend on this call. The id comes from
    // the copy, as the parameter may refer into the list that was just refilled.
    if (const auto account = accountOf(renamed->id))
        m_calendarSync.rename(*account, *renamed);
    return true;
}

CalendarSync::Hooks AppState::calendarSyncHooks()
{
    const auto publish = [this](const QString& accountID, DAVSyncStatus::State state, const Wording& failure) {
        syncStatus.modify([&](auto& statuses) {
            DAVSyncStatus& status = statuses[accountID];
            // Only a successful pass moves lastSync. While syncing or after a failure, the time of
            // the last success stays.
            status = {state, failure, state == DAVSyncStatus::State::ok ? clock() : status.lastSync};
        });
    };
    return {.changed = [this] { reloadDAV(); }, .status = publish};
}

std::optional<DAVAccount> AppState::accountOf(const QString& calendarID) const
{
    // An unknown calendar needs no check of its own: the accountID of a default DAVCalendar is
    // looked up in its place.
    const auto found =
        std::ranges::find(davAccounts(), calendar(calendarID).value_or(DAVCalendar()).accountID, &DAVAccount::id);
    return found == davAccounts().end() ? std::nullopt : std::optional(*found);
}

} // namespace penvar
