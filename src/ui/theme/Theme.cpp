/*
 * Derives every colour of a theme from its five settings and holds the one theme in use. The
 * constructor picks one of four palette columns by skin and appearance, then computes the accent,
 * the gradient and the glow from the result. Colours that depend on an argument, such as a stored
 * colour text or a priority, are worked out on request from the same settings.
 */
#include "ui/theme/Theme.h"

#include "platform/Observed.h"
#include "ui/theme/Color.h"
#include "ui/theme/Palette.h"

#include <QPainter>

namespace penvar {

using namespace Palette;

namespace {

// One colour of the theme, named by a pointer to its member, with its value for each pairing of
// skin and appearance. A new themed colour needs a row here, or it stays an invalid QColor.
struct PaletteRow {
    QColor Theme::*color;
    QRgb neonDark, neonLight, plainDark, plainLight;
};

constexpr PaletteRow palette[] = {
    {&Theme::bg, 0x0f1730, 0xe9eaf5, 0x1e1e1e, 0xececec},
    {&Theme::canvas, 0x141d38, 0xf4f5fc, 0x252526, 0xffffff},
    {&Theme::surface, 0x202c52, 0xffffff, 0x2d2d2f, 0xffffff},
    {&Theme::surface2, 0x1a2547, 0xf2f2fb, 0x3a3a3c, 0xf0f0f2},
    {&Theme::surface3, 0x28376b, 0xe9e8f6, 0x48484a, 0xe4e4e9},
    {&Theme::border, 0x2d3a64, 0xe3e1ef, 0x3a3a3c, 0xd8d8dc},
    {&Theme::borderSoft, 0x222e57, 0xedecf6, 0x323234, 0xe8e8ec},
    {&Theme::text, 0xf2f0f7, 0x141122, 0xf2f2f2, 0x1d1d1f},
    {&Theme::textDim, 0x9aa1c4, 0x5b5975, 0xa0a0a5, 0x6e6e73},
    {&Theme::textMute, 0x6a7098, 0x918fac, 0x7c7c82, 0x8e8e93},
    {&Theme::codeBg, 0x0e1630, 0xf3f2fb, 0x1e1e1e, 0xf5f5f7},
    {&Theme::cyan, Neon::cyan, Neon::cyan, System::accent, System::accent},
    {&Theme::purple, Neon::violet, Neon::violet, System::accent, System::accent},
};

QRgb neonAccent(Accent accent)
{
    return accent == Accent::magenta ? Neon::magenta : accent == Accent::cyan ? Neon::cyan : Neon::violet;
}

Observed<Theme>& currentTheme()
{
    // Created on first use, with the default settings until setTheme is called.
    static Observed<Theme> current{Theme()};
    return current;
}

} // namespace

Theme::Theme(Appearance appearance, Accent accent, bool glow, Density density, Skin skin)
    : appearance(appearance)
    , accent(accent)
    , glow(glow)
    , density(density)
    , skin(skin)
{
    for (const PaletteRow& row : palette) {
        const QRgb dark = isNeon() ? row.neonDark : row.plainDark;
        const QRgb light = isNeon() ? row.neonLight : row.plainLight;
        // The values carry no alpha, and QColor ignores it in a QRgb, so these colours are opaque.
        this->*row.color = isDark() ? dark : light;
    }
    primary = isNeon() ? neonAccent(accent) : System::accent;
    // Needs the palette loop and the accent above to have run. In the plain skin both ends are the
    // system accent, so the gradient is a single colour.
    gradient = Color::diagonalGradient(primary, purple);
    // The glow is magenta whichever accent is chosen, and weaker on light backgrounds.
    glowColor = isNeon() && glow ? Color::faded(Neon::magenta, isDark() ? 0.45 : 0.22) : Qt::transparent;
}

QColor Theme::brandColor(const QString& hex) const
{
    static const QHash<QString, QRgb> systemColors{
        {"ff2d78", System::pink}, {"22e6ff", System::teal}, {"7a1ce0", System::purple}, {"6a7098", System::grey}};
    const QColor own = Color::fromHex(hex);
    // The plain skin swaps the four brand colours for system ones, so "22E6FF" becomes teal there.
    // Other colours come back unchanged in both skins.
    return isNeon() ? own : systemColors.value(hex.toLower(), own.rgb());
}

QColor Theme::bodyText() const
{
    return isDark() ? QColor(0xc7ccd8) : text;
}

QColor Theme::priorityColor(Priority priority) const
{
    if (priority == Priority::hoch)
        return isNeon() ? Neon::magenta : System::red;
    if (priority == Priority::mittel)
        return isNeon() ? Neon::cyan : System::orange;
    return isNeon() ? Neon::grey : System::grey;
}

const Theme& theme()
{
    // The first call gets the shared holder, the second reads the theme in it.
    return currentTheme()();
}

void setTheme(const Theme& theme)
{
    currentTheme() = theme;
}

} // namespace penvar
