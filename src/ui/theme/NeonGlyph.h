#pragma once

#include <QColor>
#include <QRectF>

#include <optional>

class QPainter;

namespace penvar {

/// The line glyphs that stand in for six navigation symbols in the neon skin.
enum class NeonGlyph { notes, tasks, planner, calendar, settings, search };

std::optional<NeonGlyph> neonGlyphFor(const QString& symbol);

/// Fills `square`. Without a tint the lines run from the accent to cyan.
void paintNeonGlyph(QPainter& painter, const QRectF& square, NeonGlyph glyph, std::optional<QColor> tint = {},
    std::optional<QColor> glow = {});

/// How a navigation icon is drawn: as a neon glyph where the skin has one, else as the icon font's symbol.
struct NavIconStyle {
    qreal symSize = 15;
    qreal neonSize = 19;
    std::optional<QColor> tint;
    std::optional<QColor> glow;
};

/// Centres the icon in `area`.
void paintNavIcon(QPainter& painter, const QRectF& area, const QString& symbol, const NavIconStyle& style);

} // namespace penvar
