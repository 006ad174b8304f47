#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

/// The glyphs of the Material Icons font, by symbol name.
namespace penvar::MI {

/// The question mark that stands for a name which is not in the table.
inline constexpr char16_t fallbackGlyph = 0xE887;

/// The light and the dark appearance, wherever a control chooses between them.
inline constexpr char16_t sunGlyph = 0xE518;
inline constexpr char16_t moonGlyph = 0xE51C;

/// A symbol is drawn this much larger than its nominal size, to make up for the font's generous margins.
inline constexpr qreal symbolScale = 1.34;

QChar glyph(const QString& name);

/// Both centre the glyph in `area`.
void paintGlyph(QPainter& painter, const QRectF& area, QChar glyph, qreal size, const QColor& color);
void paintSymbol(QPainter& painter, const QRectF& area, const QString& name, qreal size, const QColor& color);

} // namespace penvar::MI
