/*
 * Edits copies of the first and last name and writes them to the state only when the user saves,
 * so cancelling needs no undoing.
 */
#include "screens/settings/ProfileSheet.h"

#include "screens/settings/WaitingSheet.h"
#include "state/AppState.h"
#include "ui/kit/Kit.h"
#include "ui/kit/ModalWindow.h"
#include "ui/kit/Sheet.h"

namespace penvar {

ProfileSheet::ProfileSheet(AppState& state)
    : m_state(state)
    , m_first(state.profileFirstName())
    , m_last(state.profileLastName())
{
    // Tested after trimming, so a first name of nothing but blanks does not enable the button. The
    // last name has no such condition.
    const auto canSave = [this] { return !Text::trimBlanks(m_first()).isEmpty(); };
    sheet({420, 340}, sheetHeader("person.text.rectangle", {"Profil", "Profile"}), {form()},
        {spacer(), cancelButton(),
            GradientButton({"SPEICHERN", "SAVE"}, [this] { save(); }).enabled(canSave).name("save")})
        .attachTo(this);
}

View ProfileSheet::form()
{
    // The address is shown for information only and its row goes when there is none. `value_or`
    // keeps the label's text defined in that case too.
    return formRows({
        hintText({"Dein Name erscheint unten links im Konto. Nur der Vorname ist Pflicht.",
            "Your name shows in the account chip at the bottom left. Only the first name is required."}),
        field({"Vorname", "First name"}, textField(m_first, {"Pflichtfeld", "required"}).name("firstName").boxed()),
        field({"Nachname", "Last name"}, textField(m_last, "optional").name("lastName").boxed()),
        row({.spacing = 6}, Sym("envelope", 11, &Theme::textMute),
            label([this] { return m_state.cloudEmail().value_or(""); }).font(Fonts::mono, 11).color(&Theme::textMute))
            .visible([this] { return m_state.cloudEmail().has_value(); }),
    });
}

void ProfileSheet::save()
{
    // Trimmed again here because the fields keep what was typed, blanks included. A last name of
    // blanks is stored as empty.
    m_state.profileFirstName = Text::trimBlanks(m_first());
    m_state.profileLastName = Text::trimBlanks(m_last());
    ModalWindow::dismiss(this);
}

} // namespace penvar
