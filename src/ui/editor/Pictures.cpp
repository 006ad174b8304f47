#include "ui/editor/Pictures.h"

#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>

namespace penvar {

namespace {

/// A font of coloured bitmaps carries the table that locates them. Qt reads such a bitmap again whenever it measures
/// the glyph, while the outlines of other fonts, coloured ones among them, are measured once.
bool holdsBitmaps(const QRawFont& font)
{
    static QHash<QString, bool> known;
    const QString name = font.familyName() + u'\n' + font.styleName();
    if (const auto found = known.constFind(name); found != known.cend())
        return *found;
    const bool holds = !font.fontTable("CBLC").isEmpty() || !font.fontTable("sbix").isEmpty();
    known.insert(name, holds);
    return holds;
}

bool isPicture(const QFont& font, char32_t scalar)
{
    static QHash<std::pair<QString, char32_t>, bool> known;
    const auto key = std::pair(font.family(), scalar);
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    QTextLayout layout(QString::fromUcs4(&scalar, 1), font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const bool is =
        std::ranges::any_of(layout.glyphRuns(), [](const QGlyphRun& run) { return holdsBitmaps(run.rawFont()); });
    known.insert(key, is);
    return is;
}

} // namespace

LongLines::IsPicture picturesOf(const QFont& font)
{
    return [font](char32_t scalar) { return isPicture(font, scalar); };
}

} // namespace penvar
