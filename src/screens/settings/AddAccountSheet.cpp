/*
 * Asks for the data of a CalDAV account and hands it to the application state. The text fields
 * write to observed members, canConnect reads them to enable the button, and a press passes the
 * work through failureOf to closeAfter.
 */
#include "screens/settings/AddAccountSheet.h"

#include "state/AppState.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Sheet.h"

namespace penvar {

namespace {

// Turns an HttpError into a value, so the caller gets a result to show instead of an exception. An
// empty optional means that the work ended normally. Exceptions of other types are not caught here
// and reach whoever awaits this task.
QCoro::Task<std::optional<Wording>> failureOf(QCoro::Task<> work)
{
    std::optional<Wording> failure;
    try {
        co_await std::move(work);
    } catch (const HttpError& error) {
        failure = error.description();
    }
    co_return failure;
}

} // namespace

AddAccountSheet::AddAccountSheet(AppState& state)
{
    const auto connect = [this, &state] {
        closeAfter(failureOf(state.addAccount(m_label(), m_server(), m_username(), m_password())));
    };
    sheet({440, 470}, sheetHeader("cloud", {"Nextcloud verbinden", "Connect Nextcloud"}), {form()},
        {spacer(), cancelButton(),
            submitButton(
                {"VERBINDEN", "CONNECT"}, [this] { return canConnect(); }, connect, {"Verbinde …", "Connecting …"})})
        .attachTo(this);
}

View AddAccountSheet::form()
{
    return formRows({
        field({"Serveradresse", "Server URL"}, textField(m_server, "https://cloud.example.org").name("server").boxed()),
        field({"Benutzername", "Username"},
            textField(m_username, {"dein Nextcloud-Login", "your Nextcloud login"}).name("username").boxed()),
        field({"Passwort / App-Passwort", "Password / app password"},
            textField(m_password).secure().name("password").boxed()),
        field({"Bezeichnung (optional)", "Label (optional)"},
            textField(m_label, {"z. B. Zuhause", "e.g. Home"}).name("label").boxed()),
        hintText(
            {"Tipp: Erstelle in Nextcloud unter Einstellungen → Sicherheit ein App-Passwort statt des Hauptpassworts.",
                "Tip: Create an app password in Nextcloud under Settings → Security instead of your main password."}),
        errorLine(m_error),
    });
}

// Blanks are trimmed for the check alone: a server of three spaces counts as missing, whereas a
// password of three spaces counts as given. The label is optional and does not take part.
bool AddAccountSheet::canConnect() const
{
    return !Text::trimBlanks(m_server()).isEmpty() && !Text::trimBlanks(m_username()).isEmpty()
        && !m_password().isEmpty();
}

} // namespace penvar
