/*
 * Looks up symbol names in a fixed table and paints the resulting icon font characters centred in
 * an area. The symbol route goes from name to character, enlarges the nominal size and hands both
 * to the glyph route, which draws at exactly the size it is given. A caller that already holds a
 * character starts at the second step and has to bring its own scaling.
 */
#include "ui/theme/Glyphs.h"

#include "ui/theme/Fonts.h"

#include <QPainter>

namespace penvar::MI {

QChar glyph(const QString& name)
{
    // Filled on the first call and kept from then on. Names are matched exactly, including case.
    // Several names share one character, for example "lock" and "lock.fill", so a character does
    // not lead back to a single name.
    static const QHash<QString, char16_t> table{
        {"arrow.triangle.2.circlepath", 0xE627},
        {"arrow.up.right.square", 0xE89E},
        {"blank", u' '}, // Keeps a menu row in line with those that have a symbol.
        {"bold", 0xE238},
        {"calendar", 0xEBCC},
        {"calendar.day.timeline.left", 0xE616},
        {"chart.bar", 0xE26B},
        {"checklist", 0xE6B1},
        {"checkmark", 0xE5CA},
        {"checkmark.circle.fill", 0xE86C},
        {"checkmark.square", 0xE834},
        {"checkmark.square.fill", 0xE834},
        {"chevron.down", 0xE5CF},
        {"chevron.left", 0xE5CB},
        {"chevron.right", 0xE5CC},
        {"chevron.up", 0xE5CE},
        {"chevron.up.chevron.down", 0xE5D7},
        {"clock", 0xE8B5},
        {"cloud", 0xE2BD},
        {"cloud.fill", 0xE2BD},
        {"doc.on.doc", 0xE14D},
        {"doc.text", 0xE873},
        {"ellipsis", 0xE5D3},
        {"ellipsis.circle", 0xE5D3},
        {"envelope", 0xE158},
        {"exclamationmark.triangle", 0xE002},
        {"eye", 0xE8F4},
        {"eye.slash", 0xE8F5},
        {"folder", 0xE2C7},
        {"function", 0xE24A},
        {"heart.fill", 0xE87D},
        {"internaldrive", 0xE1DB},
        {"italic", 0xE23F},
        {"lock", 0xE897},
        {"lock.fill", 0xE897},
        {"lock.open", 0xE898},
        {"lock.trianglebadge.exclamationmark", 0xE897},
        {"magnifyingglass", 0xE8B6},
        {"paperclip", 0xE226},
        {"pencil", 0xE3C9},
        {"percent", 0xEB58},
        {"person.text.rectangle", 0xE853},
        {"photo", 0xE3F4},
        {"photo.circle", 0xE3F4},
        {"plus", 0xE145},
        {"plus.circle.fill", 0xE147},
        {"rectangle.portrait.and.arrow.right", 0xE9BA},
        {"repeat", 0xE040},
        {"slider.horizontal.3", 0xE429},
        {"square.and.arrow.up", 0xE6B8},
        {"text.aligncenter", 0xE234},
        {"text.alignleft", 0xE236},
        {"text.alignright", 0xE237},
        {"trash", 0xE872},
        {"underline", 0xE249},
        {"xmark", 0xE5CD},
        {"xmark.circle", 0xE888},
        {"xmark.circle.fill", 0xE5C9},
    };
    // An unknown name yields the fallback, so a missing entry shows up on screen as a question
    // mark.
    return table.value(name, fallbackGlyph);
}

void paintGlyph(QPainter& painter, const QRectF& area, QChar glyph, qreal size, const QColor& color)
{
    // Every glyph fills one em square that stands on the baseline.
    const QFont font = Fonts::icons(size);
    // Needs a font sized in pixels, because pixelSize() is -1 for one sized in points. At 20
    // pixels, half is 10, and the text starts 10 left of and 10 below the centre, where the em
    // square's bottom left corner belongs.
    const qreal half = font.pixelSize() / 2.0;
    // The font and the pen stay set on the painter after the call.
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(area.center() + QPointF(-half, half), glyph);
}

void paintSymbol(QPainter& painter, const QRectF& area, const QString& name, qreal size, const QColor& color)
{
    // A nominal size of 15 is drawn at 15 * 1.34 = 20.1.
    paintGlyph(painter, area, glyph(name), size * symbolScale, color);
}

} // namespace penvar::MI
