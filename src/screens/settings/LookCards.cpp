/*
 * Builds the two rows of picture cards for picking a skin and a light or dark appearance. Each
 * card is a check button bound to the observed value that the caller hands in: a click writes the
 * card's value there, and frame and glow are worked out from that same value. The cards keep no
 * selection of their own, so two in a row cannot disagree about which is chosen.
 */
#include "screens/settings/LookCards.h"

#include "ui/kit/Kit.h"
#include "ui/theme/Palette.h"

namespace penvar {

namespace {

const Stack cardPair{.spacing = 14, .align = Align::fill, .uniform = true};

struct Miniature {
    QColor ground;
    QBrush accent;
    QColor line;
};

// The callbacks hold `selection` by reference and `value` by copy, so the observed value has to
// outlive the card. Clicking the card that is already chosen writes the same value again and does
// not clear it.
template <typename T>
View choiceCard(Observed<T>& selection, T value, const Views& content)
{
    constexpr qreal corner = 14;
    const auto selected = [&selection, value] { return selection() == value; };
    return checkButton(
        column({.spacing = 12}, content).fillWidth(), selected, [&selection, value] { selection = value; })
        .padding(16)
        .plate({.radius = corner,
            .fill = &Theme::surface,
            .stroke = when(selected, &Theme::primary, &Theme::border),
            .strokeWidth = 1.5})
        .glow(corner, selected);
}

View cardTitle(Caption title)
{
    return label(std::move(title)).font(Fonts::text, 14, QFont::Bold);
}

// The miniature is a plate in the ground colour with an accent bar and a line on it. Its colours
// are plain values, so they stay as given when the theme changes.
View styleCard(Observed<Skin>& selection, Skin skin, Caption title, Caption subtitle, const Miniature& miniature)
{
    return choiceCard(selection, skin,
        {row({.spacing = 6, .padding = {12, 0}}, shape(34, 14, {.radius = 5, .fill = miniature.accent}),
             shape(46, 10, {.radius = 4, .fill = miniature.line}))
                .plate({.radius = 8, .fill = miniature.ground})
                .height(46)
                .fillWidth(),
            cardTitle(std::move(title)),
            label(std::move(subtitle)).font(Fonts::mono, 11).color(&Theme::textMute).wrap()});
}

View themeCard(Observed<Appearance>& selection, Appearance appearance, Caption title, QColor swatch, QColor border)
{
    // The swatch has a fixed colour, while the second shape names a member of the theme and so
    // shows the accent in use.
    return choiceCard(selection, appearance,
        {row({.spacing = 6}, shape(44, 30, {.radius = 7, .fill = swatch, .stroke = border}),
             shape(22, 30, {.radius = 7, .fill = &Theme::gradient})),
            cardTitle(std::move(title))});
}

} // namespace

// A miniature pictures the choice, not the current theme, so the neon colours are fixed.

View styleCards(Observed<Skin>& skin)
{
    // Built only to read two colours from it. The miniature holds copies, so this theme may end
    // with the function.
    const Theme neonDark(Appearance::dark);
    return row(cardPair,
        styleCard(skin, Skin::neon, "Neon", {"Ultrabeam · Verläufe · Glow", "Ultrabeam · gradients · glow"},
            {.ground = neonDark.canvas,
                .accent = Color::horizontalGradient(Palette::Neon::magenta, Palette::Neon::violet),
                .line = neonDark.border}),
        styleCard(skin, Skin::macOS, "macOS", {"Clean · Systemschrift · flach", "Clean · system font · flat"},
            {.ground = 0xe9e9ee, .accent = QColor(0x0a84ff), .line = 0xc8c8cf}));
}

View themeCards(Observed<Appearance>& appearance)
{
    // Both themes are built whichever one is in force, so the light card stays light in a dark
    // window.
    const Theme neonLight(Appearance::light), neonDark(Appearance::dark);
    return row(cardPair,
        themeCard(appearance, Appearance::light, {"Hell", "Light"}, neonLight.canvas, neonLight.border),
        themeCard(appearance, Appearance::dark, {"Dunkel", "Dark"}, neonDark.canvas, neonDark.border));
}

} // namespace penvar
