#include "ui/theme/Fonts.h"

#include "ui/theme/Theme.h"

#include <QFontDatabase>

namespace penvar::Fonts {

namespace {

/// Qt takes the first of the families that it has, which is also the fallback for a bundled font that did not load.
QFont make(const QStringList& families, qreal size, QFont::Weight weight, QFont::StyleHint hint = QFont::SansSerif)
{
    registerBundledFonts();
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
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    for (const QFileInfo& file : QDir(":/fonts").entryInfoList())
        QFontDatabase::addApplicationFont(file.filePath());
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
    return theme().isNeon() ? source(size, weight) : systemMono(size, weight);
}

QFont system(qreal size, QFont::Weight weight)
{
    return make({"Inter", "sans-serif"}, size, weight);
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
