/*
 * Holds a password and its repetition, and builds the form rows that ask for them. Captions,
 * visibility and the strength meter are bound to the two observed texts, so typing in either field
 * updates the rows without further calls. The sheet that owns this object asks it for the rows
 * once and then for the verdict on length and match.
 */
#include "screens/settings/NewPassword.h"

#include "platform/Text.h"
#include "screens/settings/PasswordStrength.h"
#include "screens/settings/WaitingSheet.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Sheet.h"

namespace penvar {

namespace {

struct Rating {
    qreal fraction;
    QColor color;
    QString label;
};

// Turns a strength into what the meter draws: how far the bar is filled, its colour and its words.
// The switch has no default, so a new strength needs its own case here; otherwise it would run
// into the unreachable end.
Rating ratingOf(PwStrength strength)
{
    using enum PwStrength;
    switch (strength) {
    case tooShort:
        return {0.2, Theme::danger, loc("Zu kurz – mindestens 8 Zeichen", "Too short – at least 8 characters")};
    case weak: return {0.4, QColor(0xff9f45), loc("Schwaches Passwort", "Weak password")};
    case medium: return {0.7, QColor(0xffd23f), loc("Solides Passwort", "Decent password")};
    case strong: return {1.0, QColor(0x33d17a), loc("Starkes Passwort", "Strong password")};
    }
    Q_UNREACHABLE();
}

} // namespace

bool NewPassword::isLongEnough() const
{
    // Counts what the user sees as characters, so an "e" with a combining accent is one, not two.
    return Text::graphemeCount(m_text()) >= shortestPassword;
}

View NewPassword::rows(const Wording& wording, Bound<bool> choosing)
{
    // The mismatch row waits until something has been typed in the repetition, so it does not
    // complain about a field the user has yet to reach.
    return formRows({
        field(wording.caption,
            textField(m_text, {"mindestens 8 Zeichen", "at least 8 characters"}).secure().name("password").boxed()),
        strengthBar().visible(
            [this, choosing, rated = wording.rated] { return rated && choosing() && !m_text().isEmpty(); }),
        field(wording.repeatCaption, textField(m_repetition).secure().name("repetition").boxed()).visible(choosing),
        row({.spacing = 6}, Sym("xmark.circle", 10, Theme::danger),
            label(wording.mismatch).font(Fonts::mono, 10).color(Theme::danger))
            .visible(
                [this, choosing] { return choosing() && !m_repetition().isEmpty() && m_repetition() != m_text(); }),
    });
}

View NewPassword::passphraseRows(Caption caption)
{
    // Leaves `choosing` at its default of true, so the repetition is always asked for.
    return rows({.caption = std::move(caption),
        .repeatCaption = {"Passphrase wiederholen", "Repeat passphrase"},
        .mismatch = {"Passphrasen stimmen nicht überein.", "Passphrases don't match."},
        .rated = false});
}

View NewPassword::strengthBar()
{
    // Rated anew at each reading. "Abcdef12" scores one for mixed case and one for its digit,
    // which makes it medium and fills the bar to 0.7.
    const auto rating = [this] { return ratingOf(strength(m_text())); };
    const auto color = [rating] { return rating().color; };
    return column({.spacing = 5}, progressBar([rating] { return rating().fraction; }, 5, color),
        label([rating] { return rating().label; }).font(Fonts::mono, 10).color(color))
        .name("strength");
}

} // namespace penvar
