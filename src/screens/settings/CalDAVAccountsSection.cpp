/*
 * Lists the CalDAV accounts, each in a box with its status, its calendars and buttons to sync or
 * remove it, and opens a sheet to add another. Accounts, statuses and calendars are read from the
 * application state through lambdas, and the buttons call back into that state. The section itself
 * holds just a reference to it, so the state must outlive the section.
 */
#include "screens/settings/CalDAVAccountsSection.h"

#include "screens/settings/AccountRows.h"
#include "screens/settings/AddAccountSheet.h"
#include "screens/settings/SettingRows.h"
#include "state/AppState.h"
#include "ui/kit/Kit.h"
#include "ui/kit/ModalWindow.h"

namespace penvar {

namespace {

QString userLine(const DAVAccount& account)
{
    const QString host = QUrl(account.serverURL).host();
    return account.username + " · " + (host.isEmpty() ? account.serverURL : host);
}

// The lambdas hold their own copy of the calendar and stay valid after the reference passed in is
// gone. The colour is looked up in the theme when it is read, not once when the chip is built.
View calendarChip(const DAVCalendar& calendar)
{
    return row({.spacing = 5, .padding = {8, 4}}, dot(8, [calendar] { return theme().brandColor(calendar.colorHex); }),
        label([calendar] { return calendar.title(); }).font(Fonts::mono, 10).color(&Theme::textDim),
        Sym("lock", 8, &Theme::textMute).visible(calendar.readOnly))
        .plate({.radius = 6, .fill = &Theme::surface2});
}

} // namespace

CalDAVAccountsSection::CalDAVAccountsSection(AppState& state)
    : m_state(state)
{
    const auto add = [this] { ModalWindow::present(this, new AddAccountSheet(m_state)); };
    const View header = row(sectionLabel({"Konten · CalDAV (Nextcloud)", "Accounts · CalDAV (Nextcloud)"}), spacer(),
        linkButton({"Konto hinzufügen", "Add account"}, add, "plus").name("addAccount"));

    const Caption invitation{"Noch kein Konto. Füge deine Nextcloud hinzu, um Kalender zu synchronisieren.",
        "No account yet. Add your Nextcloud to sync calendars."};
    // The invitation takes the negation of this condition and the list takes the condition itself,
    // so one of the two is visible at a time.
    const auto hasAccounts = [this] { return !m_state.davAccounts().isEmpty(); };
    const View accounts = each(
        column({.spacing = rowGap, .padding = {0, 0, 0, rowGap}, .align = Align::fill}),
        [this] { return m_state.davAccounts(); }, [this](const DAVAccount& account) { return accountBox(account); });

    section(header,
        {settingBox(label(invitation).color(&Theme::textMute).wrap().fillWidth(), 18).visible(std::not_fn(hasAccounts)),
            View(accounts).visible(hasAccounts)})
        .attachTo(this);
}

// Each callback copies the account, because it may run long after this function has returned and
// the reference has ended. The status is looked up by the account's id whenever it is read, so it
// is not frozen in that copy.
View CalDAVAccountsSection::accountBox(const DAVAccount& account)
{
    const auto remove = [this, account] { m_state.removeAccount(account.id); };
    const View buttons =
        row({.spacing = 12}, syncButton([this, account] { m_state.syncAccount(account); }).name("syncAccount"),
            destructiveButton("trash", {"Konto entfernen", "Remove account"}, remove).name("removeAccount"));
    const auto calendars = [this, account] { return calendarsOf(account); };

    return settingBox(
        column({.spacing = 12, .align = Align::fill}, accountRow("cloud", account.label, userLine(account), buttons),
            accountStatusLine([this, account] { return m_state.syncStatus().value(account.id); }),
            each(flow(8, {}), calendars, calendarChip).visible([calendars] { return !calendars().isEmpty(); })),
        {18, 16});
}

// Filters a local copy, so the list in the application state stays as it is. With calendars of the
// accounts A, B and A, asking for A leaves two, in their old order.
QList<DAVCalendar> CalDAVAccountsSection::calendarsOf(const DAVAccount& account) const
{
    QList<DAVCalendar> calendars = m_state.davCalendars();
    calendars.removeIf([&](const DAVCalendar& calendar) { return calendar.accountID != account.id; });
    return calendars;
}

} // namespace penvar
