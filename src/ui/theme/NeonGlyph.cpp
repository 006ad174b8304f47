/*
 * Builds line icons as vector paths on a small design grid and paints them scaled, with an
 * optional glow beneath. A navigation icon first asks whether the skin is neon and its symbol has
 * such a glyph, and otherwise goes to the icon font. The path is made in two stages, bare lines
 * first and then their stroked shape, so that the glow and the fill work on one and the same
 * closed outline.
 */
#include "ui/theme/NeonGlyph.h"

#include "ui/theme/Color.h"
#include "ui/theme/Glow.h"
#include "ui/theme/Glyphs.h"
#include "ui/theme/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace penvar {

namespace {

// Coordinates in outline, the line width and the dots are all in units of this grid.
constexpr qreal gridSize = 24;
constexpr qreal lineWidth = 1.8;

QPainterPath outline(NeonGlyph glyph)
{
    QPainterPath path;
    const auto line = [&](const QList<QPointF>& points) { path.addPolygon(points); };
    // Closing the subpath gives the first corner a proper join where line would leave two round
    // caps.
    const auto polygon = [&](const QList<QPointF>& points) {
        path.addPolygon(points);
        path.closeSubpath();
    };
    switch (glyph) {
    case NeonGlyph::notes:
        polygon({{6, 3.2}, {13.3, 3.2}, {18.8, 8.7}, {18.8, 20.8}, {6, 20.8}});
        line({{13.2, 3.4}, {13.2, 9}, {18.6, 9}});
        line({{8.8, 12.6}, {15.4, 12.6}});
        line({{8.8, 16}, {15.4, 16}});
        break;
    case NeonGlyph::tasks:
        path.addRoundedRect(3.4, 4, 16, 16, 3.4, 3.4);
        line({{7.6, 12.2}, {10.3, 14.9}, {15.5, 9.3}});
        break;
    case NeonGlyph::calendar:
        line({{7.4, 2.8}, {7.4, 6}});
        line({{15.4, 2.8}, {15.4, 6}});
        // The calendar is the planner's frame with two strokes added at the top. The planner's
        // dots are added in shape, for the planner alone.
        [[fallthrough]];
    case NeonGlyph::planner:
        path.addRoundedRect(3.4, 4.6, 16, 15, 2.8, 2.8);
        line({{3.4, 9}, {19.4, 9}});
        break;
    case NeonGlyph::settings:
        polygon({{11.4, 2.8}, {12.9, 5.1}, {15.6, 4.4}, {16.1, 7.1}, {18.8, 8}, {17.8, 10.6}, {18.8, 13.2},
            {16.1, 14.1}, {15.6, 16.8}, {12.9, 16.1}, {11.4, 18.4}, {9.9, 16.1}, {7.2, 16.8}, {6.7, 14.1}, {4, 13.2},
            {5, 10.6}, {4, 8}, {6.7, 7.1}, {7.2, 4.4}, {9.9, 5.1}});
        path.addEllipse(QRectF(8.5, 9.1, 5.8, 5.8));
        break;
    case NeonGlyph::search:
        path.addEllipse(QRectF(4.4, 4.4, 12.4, 12.4));
        line({{15.4, 15.4}, {20.4, 20.4}});
        break;
    }
    return path;
}

/// The stroked outline and the dots, as one shape on the design grid.
QPainterPath shape(NeonGlyph glyph)
{
    QPainterPathStroker stroker(QPen(Qt::black, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The stroke is made at grid size and enlarged afterwards, which would enlarge coarse curve
    // segments too.
    stroker.setCurveThreshold(0.01);
    QPainterPath path = stroker.createStroke(outline(glyph));
    if (glyph == NeonGlyph::planner) {
        for (const QPointF dot : {QPointF(7.5, 12.42), {11.4, 12.42}, {15.3, 12.42}, {7.5, 15.82}, {11.4, 15.82}})
            path.addEllipse(dot, 0.95, 0.95);
    }
    return path;
}

} // namespace

std::optional<NeonGlyph> neonGlyphFor(const QString& symbol)
{
    static const QHash<QString, std::optional<NeonGlyph>> glyphs{
        {"doc.text", NeonGlyph::notes},
        {"checkmark.square", NeonGlyph::tasks},
        {"calendar.day.timeline.left", NeonGlyph::planner},
        {"calendar", NeonGlyph::calendar},
        {"slider.horizontal.3", NeonGlyph::settings},
        {"magnifyingglass", NeonGlyph::search},
    };
    // A symbol without a neon glyph gives an empty optional.
    return glyphs.value(symbol);
}

void paintNeonGlyph(
    QPainter& painter, const QRectF& square, NeonGlyph glyph, std::optional<QColor> tint, std::optional<QColor> glow)
{
    // A square of 19 makes a unit of about 0.79 and lines about 1.4 wide. In an area that is not
    // square the glyph keeps its proportions and sits at the top left.
    const qreal unit = std::min(square.width(), square.height()) / gridSize;
    const QPainterPath path = QTransform(unit, 0, 0, unit, square.left(), square.top()).map(shape(glyph));
    if (glow) {
        const QString name = QString("glyph %1").arg(int(glyph));
        // The wide, faint glow goes below the tight, stronger one, and both go below the lines.
        // The name carries the glyph's number, since all glyphs may be painted at the same size.
        paintGlow(painter, path, name, Color::faded(*glow, 0.4), 6);
        paintGlow(painter, path, name, Color::faded(*glow, 0.75), 3);
    }
    painter.fillPath(path, tint ? QBrush(*tint) : Color::diagonalGradient(theme().primary, theme().cyan));
}

void paintNavIcon(QPainter& painter, const QRectF& area, const QString& symbol, const NavIconStyle& style)
{
    const auto glyph = theme().isNeon() ? neonGlyphFor(symbol) : std::nullopt;
    if (!glyph) {
        // The icon font's symbol gets no glow, and without a tint it takes the plain accent
        // instead of the gradient.
        MI::paintSymbol(painter, area, symbol, style.symSize, style.tint.value_or(theme().primary));
        return;
    }
    QRectF square(0, 0, style.neonSize, style.neonSize);
    square.moveCenter(area.center());
    paintNeonGlyph(painter, square, *glyph, style.tint, style.glow);
}

} // namespace penvar
