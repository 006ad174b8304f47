/*
 * Shows a description with a sign-in link while there is no cloud account, and otherwise the
 * account with its status and its encryption. Sign-in, unlocking and the encryption set-up run in
 * modal sheets that work on the same application state. A pending encryption prompt in that state
 * is taken up by handleE2EEPrompt, which starts a short delay, and offerEncryption then chooses
 * the sheet by the state it finds at that moment.
 */
#include "screens/settings/CloudAccountSection.h"

#include "screens/settings/AccountRows.h"
#include "screens/settings/CloudAccountSheet.h"
#include "screens/settings/E2EESheets.h"
#include "screens/settings/SettingRows.h"
#include "state/AppState.h"
#include "ui/kit/Kit.h"
#include "ui/kit/ModalWindow.h"

namespace penvar {

namespace {

QString serverLine(const QString& baseURL)
{
    const QUrl url(baseURL);
    if (url.host().isEmpty())
        return baseURL;
    // QUrl::port gives -1 when the address names no port, and then none is shown.
    return url.port() < 0 ? url.host() : url.host() + ':' + QString::number(url.port());
}

} // namespace

// Works for a sheet whose constructor takes the application state. As the body stands in this
// source file and not in the header, other source files cannot instantiate it.
template <typename Sheet>
void CloudAccountSection::present()
{
    ModalWindow::present(this, new Sheet(m_state));
}

CloudAccountSection::CloudAccountSection(AppState& state)
    : m_state(state)
{
    // A stored email address is what counts as being signed in. The link in the header and the
    // choice between the two boxes share this test, so they agree.
    const auto signedIn = [this] { return m_state.cloudEmail().has_value(); };
    section(row(sectionLabel("Penvar Cloud · Professional"), spacer(),
                linkButton(
                    {"Anmelden", "Sign in"}, [this] { present<CloudAccountSheet>(); }, "plus")
                    .visible([signedIn] { return !signedIn(); })
                    .name("cloudSignIn")),
        {rebuild(signedIn, [this](bool hasAccount) { return hasAccount ? accountBox() : descriptionBox(); })})
        .attachTo(this);
    // The prompt can be raised while this section is on screen or while it is hidden. This handler
    // covers the first case and showEvent the second. Without the visibility check a sheet could
    // open for a section that the user is not looking at.
    onChange(
        this, [this] { return m_state.pendingE2EEPrompt(); },
        [this] {
            if (isVisible())
                handleE2EEPrompt();
        });
}

View CloudAccountSection::descriptionBox()
{
    const Caption description{
        "Penvar Cloud (Professional) synchronisiert Notizen, Aufgaben und Planer Ende-zu-Ende-verschlüsselt zwischen "
        "deinen Geräten. Kostenlos bleibt die Speicherung als Datei.",
        "Penvar Cloud (Professional) syncs notes, tasks and planner end-to-end encrypted across your devices. Free "
        "stays file-based."};
    // The only failure that outlasts a sign-out is the expired session that caused it.
    const auto expired = [this] { return m_state.cloudStatus().state == DAVSyncStatus::State::failed; };
    return settingBox(column({.spacing = 12, .align = Align::fill}, label(description).color(&Theme::textMute).wrap(),
                          accountStatusLine(m_state.cloudStatus).visible(expired)),
        18);
}

View CloudAccountSection::accountBox()
{
    const View buttons = row({.spacing = 12}, syncButton([this] { m_state.syncCloud(); }).name("cloudSync"),
        destructiveButton("rectangle.portrait.and.arrow.right", {"Abmelden", "Sign out"}, [this] {
            m_state.logoutCloud();
        }).name("cloudSignOut"));
    // The address and the server are lambdas, so they are read from the state and not fixed when
    // the box is built. value_or gives an empty caption if the address is already gone when the
    // lambda runs.
    const View content = column({.spacing = 12, .align = Align::fill},
        accountRow(
            "cloud.fill", [this] { return m_state.cloudEmail().value_or(""); },
            [this] { return serverLine(m_state.cloudBaseURL()); }, buttons),
        accountStatusLine(m_state.cloudStatus),
        label({"Eine Datei wartet, bis das Konto Platz für sie hat.",
                  "A file is waiting until the account has room for it."})
            .font(Fonts::mono, 10)
            .color(Theme::danger)
            .wrap()
            .visible([this] { return m_state.cloudFileWaitsForRoom(); })
            .name("cloudFileWaitsForRoom"),
        divider(),
        rebuild([this] { return m_state.e2eeState(); }, [this](E2EEState encryption) { return e2eeRow(encryption); }));
    return column({.align = Align::fill}, settingBox(content, {18, 16})).padding({0, 0, 0, 10});
}

// Each state leads to its own next step: a menu when unlocked, the unlock sheet when locked, the
// set-up sheet when there is no encryption yet. The caller rebuilds the row from the state, so the
// choice is made once per call.
View CloudAccountSection::e2eeRow(E2EEState encryption)
{
    const auto emphasised = [](Caption text) { return label(std::move(text)).font(Fonts::text, 12, QFont::DemiBold); };
    switch (encryption) {
    case E2EEState::unlocked:
        return row(Sym("lock.fill", 12, &Theme::cyan),
            emphasised({"Ende-zu-Ende-verschlüsselt", "End-to-end encrypted"}), spacer(), e2eeMenuButton());
    case E2EEState::locked:
        return row(Sym("lock.trianglebadge.exclamationmark", 12, Theme::danger), emphasised(AppState::lockedDevice()),
            spacer(), linkButton({"Entsperren", "Unlock"}, [this] { present<E2EEUnlockSheet>(); }).name("e2eeUnlock"));
    case E2EEState::notSetUp:
        return row(Sym("lock.open", 12, &Theme::textMute),
            label([this] {
                // The same state has two meanings for the user: either sending waits for their
                // decision, or content is not encrypted yet. The text is therefore a lambda of its
                // own, as the state alone does not tell them apart.
                return m_state.awaitsEncryptionChoice()
                    ? loc("Nichts wird gesendet, bis du über die Verschlüsselung entscheidest",
                        "Nothing is sent until you decide about encryption")
                    : loc("Inhalte noch nicht verschlüsselt", "Content not encrypted yet");
            })
                .font(Fonts::text, 12)
                .color(&Theme::textMute)
                .wrap()
                .name("e2eeState"),
            spacer(), linkButton({"E2EE einrichten", "Set up E2EE"}, [this] {
                present<E2EESetupSheet>();
            }).enabled([this] {
                  // offerEncryption asks the same question before it opens this sheet, so the link
                  // and the automatic offer follow one rule.
                  return m_state.canSetUpE2EE();
              }).name("e2eeSetUp"));
    }
    Q_UNREACHABLE();
}

View CloudAccountSection::e2eeMenuButton()
{
    // The lambda reads m_menuButton when it runs, because the button does not exist yet when the
    // lambda is made. The menu's titles are also worked out at each opening.
    const auto open = [this] {
        UltrabeamMenu::show(m_menuButton,
            {{.title = loc("Passphrase ändern …", "Change passphrase …"),
                 .action = [this] { present<E2EEChangeSheet>(); }},
                {.title = loc("Sperren", "Lock"), .action = [this] { m_state.lockE2EE(); }}});
    };
    return button(Sym("ellipsis.circle", 13, &Theme::textDim), open)
        .accessibleName({"Verschlüsselung", "Encryption"})
        .name("e2eeMenu")
        .as(m_menuButton);
}

// Uses up a pending prompt. Without an account it returns early and leaves the flag set, so a
// later call can still take it up.
void CloudAccountSection::handleE2EEPrompt()
{
    if (!m_state.pendingE2EEPrompt.peek() || !m_state.cloudEmail.peek())
        return;
    // Cleared before the delay starts, so showing the section again does not begin another one for
    // the same prompt. If this change runs the handler once more, the check above ends that call.
    m_state.pendingE2EEPrompt = false;
    m_promptDelay.restart();
}

void CloudAccountSection::offerEncryption()
{
    // The user may have been quicker, and a sheet that is open would be replaced with what has been typed into it.
    if (!m_state.cloudEmail() || ModalWindow::current())
        return;
    // Evaluated after the delay and not when the prompt was raised, since the encryption state may
    // have changed in between. If neither condition holds, nothing opens.
    if (m_state.canSetUpE2EE())
        present<E2EESetupSheet>();
    else if (m_state.e2eeState() == E2EEState::locked)
        present<E2EEUnlockSheet>();
}

} // namespace penvar
