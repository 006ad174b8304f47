#pragma once

#include <QFont>

/// The font makers. Sizes are logical pixels. They read the theme's skin, so a bound font follows a change of skin.
namespace penvar::Fonts {

using Maker = QFont (*)(qreal size, QFont::Weight weight);

/// Needs the application object. The makers call it themselves; only the first call does anything.
void registerBundledFonts();

QFont text(qreal size, QFont::Weight weight = QFont::Normal);
QFont textItalic(qreal size, bool bold = false);
QFont display(qreal size, QFont::Weight weight = QFont::Normal);

// These are the same in both skins.
QFont mono(qreal size, QFont::Weight weight = QFont::Normal);
QFont system(qreal size, QFont::Weight weight = QFont::Normal);
QFont systemMono(qreal size, QFont::Weight weight = QFont::Normal);
QFont source(qreal size, QFont::Weight weight = QFont::Normal);
QFont antonio(qreal size, QFont::Weight weight = QFont::Normal);
QFont icons(qreal size);

/// The font with extra space after each letter.
QFont tracked(QFont font, qreal spacing);

} // namespace penvar::Fonts
