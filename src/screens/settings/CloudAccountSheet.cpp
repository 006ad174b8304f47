/*
 * Signs in or registers with one form, where m_isRegister decides the button's title, the height,
 * the extra fields and what must be filled in. A press hands the input to the application state
 * and leaves the waiting to closeAfter, with a callback that stores the names of a new user. The
 * destructor cancels the sign-in, so the application state must outlive the sheet.
 */
#include "screens/settings/CloudAccountSheet.h"

#include "platform/Product.h"
#include "screens/settings/AccountRows.h"
#include "state/AppState.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Sheet.h"

namespace penvar {

namespace {

// The height here is for signing in. Registration adds a row of names and a repeated password,
// which is why it has a larger one.
constexpr QSize signInSize{440, 430};
constexpr int registrationHeight = 620;

} // namespace

CloudAccountSheet::CloudAccountSheet(AppState& state)
    : m_state(state)
{
    const auto title = [this] { return m_isRegister() ? loc("REGISTRIEREN", "REGISTER") : loc("ANMELDEN", "SIGN IN"); };
    const View frame = sheet(signInSize, sheetHeader("cloud.fill", "Penvar Cloud"), {form()},
        {spacer(), cancelButton(),
            submitButton(
                title, [this] { return canSubmit(); }, [this] { submit(); })});
    // Only the minimum height follows the mode, 430 for signing in and 620 for registering. The
    // captured frame is const inside the lambda, so the call goes through a copy of the View.
    observe(this, [this, frame] { View(frame).minHeight(m_isRegister() ? registrationHeight : signInSize.height()); });
    frame.attachTo(this);
}

// Runs however the sheet goes away, after a successful sign-in too, not just when the user
// cancels.
CloudAccountSheet::~CloudAccountSheet()
{
    m_state.cancelCloudSignIn();
}

View CloudAccountSheet::form()
{
    return formRows({
        Segmented(m_isRegister, {{false, {"Anmelden", "Sign in"}}, {true, {"Registrieren", "Register"}}},
            {.equalWidth = true, .compact = true}),
        row({.spacing = 12, .align = Align::start, .uniform = true},
            field({"Vorname", "First name"}, textField(m_firstName, {"Pflicht", "required"}).name("firstName").boxed()),
            field({"Nachname", "Last name"}, textField(m_lastName, "optional").name("lastName").boxed()))
            .visible(m_isRegister),
        field({"E-Mail", "Email"}, textField(m_email, "name@example.com").name("email").boxed()),
        m_password.rows({.caption = {"Passwort", "Password"},
                            .repeatCaption = {"Passwort wiederholen", "Repeat password"},
                            .mismatch = {"Passwörter stimmen nicht überein.", "Passwords don't match."}},
            m_isRegister),
        hintText({"Penvar Cloud synchronisiert deine Notizen, Aufgaben und Planer Ende-zu-Ende-verschlüsselt über "
                  "deine Geräte.",
            "Penvar Cloud syncs your notes, tasks and planner across your devices, end-to-end encrypted."}),
        errorLine(m_error),
        linkButton({"Stattdessen anmelden", "Sign in instead"},
            [this] {
                // Both modes share the email and password fields, so the input carries over.
                // Leaving registration also hides this link, and the message about the taken
                // address is cleared because it does not apply to signing in.
                m_isRegister = false;
                m_error = Wording();
            })
            .visible([this] { return m_isRegister() && m_error() == AppState::addressTaken(); })
            .name("signInInstead"),
    });
}

// An email of blanks is refused in both modes. Registering also needs a confirmed password and a
// first name, whereas signing in needs just a password of sufficient length. The last name is not
// checked, being optional.
bool CloudAccountSheet::canSubmit() const
{
    if (Text::trimBlanks(m_email()).isEmpty())
        return false;
    return m_isRegister() ? m_password.isConfirmed() && !Text::trimBlanks(m_firstName()).isEmpty()
                          : m_password.isLongEnough();
}

void CloudAccountSheet::submit()
{
    // The mode is copied at the press, so the callback goes by what was requested even if
    // m_isRegister has changed by then.
    const bool registering = m_isRegister();
    closeAfter(
        m_state.connectCloud(Product::cloudURL(), m_email(), m_password.text(), registering), [this, registering] {
            if (registering)
                storeNames();
        });
}

void CloudAccountSheet::storeNames()
{
    // An empty first name does not replace the stored one. The last name is optional, so an empty
    // one is stored and clears what was there.
    if (const QString first = Text::trimBlanks(m_firstName()); !first.isEmpty())
        m_state.profileFirstName = first;
    m_state.profileLastName = Text::trimBlanks(m_lastName());
}

} // namespace penvar
