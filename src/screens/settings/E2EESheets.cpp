/*
 * Holds the sheets that set up, unlock and change the end-to-end encryption. Set-up has two steps
 * in one sheet: a confirmed passphrase creates a vault, which stays in m_created while its
 * recovery key is shown, and the next press activates that vault. Unlocking takes the passphrase
 * or the recovery key and waits for the result through closeAfter, while changing the passphrase
 * gives its result at once. Failures are shown through m_error, and the sheet stays open for
 * another try.
 */
#include "screens/settings/E2EESheets.h"

#include "state/AppState.h"
#include "ui/kit/Kit.h"
#include "ui/kit/ModalWindow.h"
#include "ui/kit/Sheet.h"

#include <QClipboard>
#include <QGuiApplication>

namespace penvar {

namespace {

constexpr int sheetWidth = 440;
/// Its first step offers three answers side by side, and in German they need more than the other sheets' width.
constexpr int setUpWidth = 500;

} // namespace

E2EESetupSheet::E2EESetupSheet(AppState& state)
    : m_state(state)
{
    // One button serves both steps, so its title and the condition below depend on which step is
    // showing.
    const auto title = [this] { return showsKey() ? loc("AKTIVIEREN", "ACTIVATE") : loc("WEITER", "CONTINUE"); };
    // The first step needs a confirmed passphrase and the second the ticked box, so activation
    // cannot be started from this button before the user says that the key is stored.
    const auto ready = [this] { return showsKey() ? m_keptKey() : m_passphrase.isConfirmed(); };
    // Both steps are built at the start and shown in turn by opposite conditions. Their lambdas
    // must therefore cope with being read before a vault exists.
    const Views form{passphraseStep().visible([this] { return !showsKey(); }),
        recoveryStep().visible([this] { return showsKey(); }), errorLine(m_error)};
    // Closing the sheet is no answer: a sign-in waits for one before it sends any content.
    const View unencrypted = textButton({"Unverschlüsselt synchronisieren", "Sync unencrypted"}, [this] {
        // The call returns an optional failure. An empty one becomes an empty wording, which
        // removes an earlier message and lets the sheet close; a failure is shown and the sheet
        // stays.
        m_error = m_state.syncUnencrypted().value_or(Wording());
        if (m_error().isEmpty())
            ModalWindow::dismiss(this);
    }).visible([this] {
          // Offered in the first step alone, and just while the application state still waits for
          // a decision. Otherwise there is no choice left to make here.
          return !showsKey() && m_state.awaitsEncryptionChoice();
      }).name("syncUnencrypted");
    sheet({setUpWidth, 400}, sheetHeader("lock.fill", {"E2EE einrichten", "Set up E2EE"}), form,
        {unencrypted, spacer(), cancelButton(),
            ModalWindow::defaultButton(submitButton(title, ready, [this] { proceed(); }))})
        .attachTo(this);
    // Left to itself the focus would move on to "Cancel".
    onChange(
        this, [this] { return showsKey(); }, [this] { m_copyButton->setFocus(); });
}

View E2EESetupSheet::passphraseStep()
{
    return formRows({
        hintText({"Deine Inhalte werden auf diesem Gerät verschlüsselt, bevor sie es verlassen. Auf jedem weiteren "
                  "Gerät brauchst du diese Passphrase. Der Server kennt sie nicht und kann sie nicht zurücksetzen.",
            "Your content is encrypted on this device before it leaves. You will need this passphrase on every other "
            "device. The server does not know it and cannot reset it."}),
        m_passphrase.passphraseRows("Passphrase"),
    });
}

View E2EESetupSheet::recoveryStep()
{
    // The label that shows the key exists from the beginning, but m_created is filled later. The
    // check avoids dereferencing an empty value and gives an empty text until then.
    const auto key = [this] { return showsKey() ? m_created()->recoveryKey : QString(); };
    const auto copy = [this, key] {
        // The key is read at the press, so the clipboard gets the same text that the label shows.
        // Setting m_copied then changes the symbol and the caption of the button.
        QGuiApplication::clipboard()->setText(key());
        m_copied = true;
    };
    const View copyLabel =
        row({.spacing = 5}, Sym([this] { return m_copied() ? "checkmark" : "doc.on.doc"; }, 10, &Theme::cyan),
            label([this] { return m_copied() ? loc("Kopiert", "Copied") : loc("Kopieren", "Copy"); })
                .font(Fonts::mono, 11)
                .color(&Theme::cyan));
    return formRows({
        hintText({"Wenn du die Passphrase vergisst, öffnet nur dieser Schlüssel deine Inhalte. Bewahre ihn außerhalb "
                  "von Penvar auf: Er wird nicht noch einmal angezeigt.",
            "If you forget the passphrase, only this key opens your content. Keep it outside Penvar: it will not be "
            "shown again."}),
        column({.spacing = 6, .align = Align::fill},
            row(fieldCaption({"Wiederherstellungsschlüssel", "Recovery key"}), spacer(),
                button(copyLabel, copy).name("copy").as(m_copyButton)),
            label(key)
                .font(Fonts::mono, 15, QFont::Medium)
                .lineSpacing(6)
                .wrap()
                .name("recoveryKey")
                .padding(14)
                .plate({.radius = 8, .fill = &Theme::surface2, .stroke = &Theme::border})),
        row(checkbox({"Ich habe den Schlüssel sicher verwahrt", "I have stored the key safely"}, m_keptKey)
                .name("keptKey")),
    });
}

// Runs at each press of the main button. The first press creates the vault, and the second
// activates the one kept in m_created. Creating another at that point would break the link to the
// recovery key that the user has just stored.
void E2EESetupSheet::proceed()
{
    if (showsKey())
        closeAfter(m_state.activateE2EE(*m_created()));
    else
        m_created = CloudCrypto::createVault(m_passphrase.text());
}

// The button's condition and its action both read secret(), so the text that is checked is the
// text that is sent. The action holds the application state by reference, so that state must
// outlive the sheet.
E2EEUnlockSheet::E2EEUnlockSheet(AppState& state)
{
    const View unlock = submitButton(
        {"ENTSPERREN", "UNLOCK"}, [this] { return !secret().isEmpty(); },
        [this, &state] { closeAfter(state.unlockE2EE(secret())); });
    sheet({sheetWidth, 340}, sheetHeader("lock.open", {"Entsperren", "Unlock"}), {form()},
        {spacer(), cancelButton(), ModalWindow::defaultButton(unlock)})
        .attachTo(this);
    // The field that had the focus is hidden, and the focus would move on to "Cancel", which a space then presses.
    onChange(
        this, [this] { return m_usesRecoveryKey(); },
        [this](
            bool usesRecoveryKey) { findChild<QWidget*>(usesRecoveryKey ? "recoveryKey" : "password")->setFocus(); });
}

// The names "password" and "recoveryKey" are also what the constructor passes to findChild to move
// the focus. They must be changed in both places together, since findChild returns null for a name
// it does not find.
View E2EEUnlockSheet::form()
{
    return formRows({
        Segmented(m_usesRecoveryKey, {{false, "Passphrase"}, {true, {"Wiederherstellung", "Recovery key"}}},
            {.equalWidth = true, .compact = true}),
        field("Passphrase", textField(m_passphrase).secure().name("password").boxed()).visible([this] {
            // The two fields have opposite conditions, so one is visible at a time. Each writes to
            // its own member, so switching back and forth does not mix a passphrase with a
            // recovery key.
            return !m_usesRecoveryKey();
        }),
        field({"Wiederherstellungsschlüssel", "Recovery key"},
            textField(m_recoveryKey, "XXXX-XXXX-XXXX-…").name("recoveryKey").boxed())
            .visible(m_usesRecoveryKey),
        hintText({"Dieses Konto ist Ende-zu-Ende-verschlüsselt. Bis du es auf diesem Gerät entsperrst, ruht die "
                  "Synchronisierung.",
            "This account is end-to-end encrypted. Syncing is paused until you unlock it on this device."}),
        errorLine(m_error),
    });
}

// The change reports its result directly and there is no task to wait for. That is why this sheet
// uses a plain button and dismisses itself, where the others use submitButton and closeAfter.
E2EEChangeSheet::E2EEChangeSheet(AppState& state)
{
    const auto change = [this, &state] {
        // Each try overwrites the message of the one before, so a success after a failure leaves
        // it empty and closes the sheet. After a failure the fields keep their content.
        m_error = state.changeE2EEPassphrase(m_passphrase.text()).value_or(Wording());
        if (m_error().isEmpty())
            ModalWindow::dismiss(this);
    };
    const View form = formRows({
        hintText({"Die neue Passphrase gilt für alle deine Geräte. Entsperrte Geräte bleiben entsperrt, und der "
                  "Wiederherstellungsschlüssel bleibt gültig.",
            "The new passphrase applies to all your devices. Unlocked devices stay unlocked, and the recovery key "
            "remains valid."}),
        m_passphrase.passphraseRows({"Neue Passphrase", "New passphrase"}),
        errorLine(m_error),
    });
    // The plain button needs its own condition: it stays disabled until the new passphrase is
    // confirmed, so `change` is not started from it with an unconfirmed one.
    sheet({sheetWidth, 400}, sheetHeader("lock.fill", {"Passphrase ändern", "Change passphrase"}), {form},
        {spacer(), cancelButton(),
            ModalWindow::defaultButton(GradientButton({"ÄNDERN", "CHANGE"}, change)
                                           .enabled([this] { return m_passphrase.isConfirmed(); })
                                           .name("submit"))})
        .attachTo(this);
}

} // namespace penvar
