#pragma once

#include "ui/kit/View.h"
#include "ui/theme/Glyphs.h"

// Views that only show something.

namespace penvar {

/// A view that draws itself, again whenever an observed value that `paint` has read changes.
/// It asks for `size`, and can be given any other.
View drawing(QSize size, std::function<void(QPainter& painter, const QWidget& self)> paint);

/// A drawing that moves while it is shown: `phase` runs from 0 to 1 in every period.
View animation(QSize size, std::chrono::milliseconds period,
    std::function<void(QPainter& painter, const QWidget& self, qreal phase)> paint);

View shape(int width, int height, Plate plate);
View dot(int diameter, Paint fill);

/// A hairline that takes the width, or the height, of its stack.
View divider(Qt::Orientation direction = Qt::Horizontal, Paint color = &Theme::border);

/// A capsule that is filled to a share from 0 to 1.
View progressBar(Bound<qreal> share, int height = 8, Paint fill = &Theme::gradient);

/// Turns while it is shown.
View spinner(int size = 14, Paint color = &Theme::textDim);

/// A glyph of the icon font.
struct MIcon : View {
    MIcon(Bound<QChar> glyph, qreal size, Paint color = &Theme::text);
};

/// The icon font's glyph for a symbol name.
struct Sym : MIcon {
    Sym(Caption name, qreal size, Paint color = &Theme::text);
};

/// A neon glyph where the skin has one for the symbol, else the icon font's. Without a tint it takes the accent.
struct SkinNavIcon : View {
    SkinNavIcon(const QString& symbol, qreal symSize, qreal neonSize, std::optional<Paint> tint = {});
};

struct LogoMark : View {
    explicit LogoMark(int size);
};

} // namespace penvar
