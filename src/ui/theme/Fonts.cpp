#include "ui/theme/Fonts.h"

#include "ui/theme/Theme.h"

#include <QFontDatabase>

namespace penvar::Fonts {

namespace {

/// The plain skin's text font. It draws arrows, key symbols and check marks at the size of the letters around them, so
/// the bundled fonts take those that they lack from it, rather than from whatever font the desktop picks: for the
/// monospaced one, that is a font which squeezes them into one narrow cell.
constexpr auto plainFamily = "Inter";

/// The families of the bundled fonts that loaded.
const QSet<QString>& bundledFamilies()
{
    static const QSet<QString> families = [] {
        QSet<QString> loaded;
        for (const QFileInfo& file : QDir(":/fonts").entryInfoList()) {
            for (const QString& family :
                QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file.filePath())))
                loaded << family;
        }
        return loaded;
    }();
    return families;
}

/// Qt takes the first of the families that it has, and for a character that this one lacks, the next one that has it.
/// A bundled font that did not load leaves the whole text to the style hint, which then picks a font of its kind.
QFont make(QStringList families, qreal size, QFont::Weight weight, QFont::StyleHint hint = QFont::SansSerif)
{
    if (bundledFamilies().contains(families.first()))
        families << plainFamily;
    QFont font(families, -1, weight);
    font.setPixelSize(std::max(1, qRound(size)));
    font.setStyleHint(hint, QFont::NoSubpixelAntialias);
    // Full hinting would round the advances, and text would be of another width at each scale.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace

void registerBundledFonts()
{
    bundledFamilies();
}

QFont text(qreal size, QFont::Weight weight)
{
    return theme().isNeon() ? make({"Chakra Petch"}, size, weight) : system(size, weight);
}

QFont textItalic(qreal size, bool bold)
{
    QFont font = text(size, bold ? QFont::Bold : QFont::Normal);
    font.setItalic(true);
    return font;
}

QFont display(qreal size, QFont::Weight weight)
{
    return theme().isNeon() ? make({"Orbitron"}, size, weight) : system(size, weight);
}

QFont mono(qreal size, QFont::Weight weight)
{
    // The desktop's monospaced font, DejaVu Sans Mono unless the user chose another, draws arrows and key symbols
    // less tall than its small letters. So the plain skin takes the bundled one too.
    return source(size, weight);
}

QFont system(qreal size, QFont::Weight weight)
{
    return make({plainFamily, "sans-serif"}, size, weight);
}

QFont systemMono(qreal size, QFont::Weight weight)
{
    return make({"monospace"}, size, weight, QFont::Monospace);
}

QFont source(qreal size, QFont::Weight weight)
{
    return make({"JetBrains Mono"}, size, weight, QFont::Monospace);
}

QFont antonio(qreal size, QFont::Weight weight)
{
    return make({"Antonio"}, size, weight);
}

QFont icons(qreal size)
{
    QFont font = make({"Material Icons"}, size, QFont::Normal);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont tracked(QFont font, qreal spacing)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

} // namespace penvar::Fonts
