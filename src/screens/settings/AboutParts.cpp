/*
 * Supplies links that open in the desktop's browser and a chip with a heart that beats. Each link
 * is built on the same button, with the address as its tooltip, and the chip picks its colours by
 * dark or light appearance alone.
 */
#include "screens/settings/AboutParts.h"

#include "ui/kit/Kit.h"

#include <QDesktopServices>
#include <QEasingCurve>

namespace penvar {

namespace {

// The heart's coordinates lie on a square of this size, which the drawing scales to its own edge.
constexpr qreal heartGrid = 24;

QPainterPath heartShape()
{
    // Starts at the lower tip, runs up the left side to the notch at (12, 5.09), and comes down
    // the right.
    QPainterPath path({12, 21.35});
    path.lineTo(10.55, 20.03);
    path.cubicTo(5.4, 15.36, 2, 12.28, 2, 8.5);
    path.cubicTo(2, 5.42, 4.42, 3, 7.5, 3);
    path.cubicTo(9.24, 3, 10.91, 3.81, 12, 5.09);
    path.cubicTo(13.09, 3.81, 14.76, 3, 16.5, 3);
    path.cubicTo(19.58, 3, 22, 5.42, 22, 8.5);
    path.cubicTo(22, 12.28, 18.6, 15.36, 13.45, 20.04);
    path.closeSubpath();
    return path;
}

View beatingHeart()
{
    constexpr int edge = 18;
    return animation(
        {edge, edge}, std::chrono::milliseconds(1200), [](QPainter& painter, const QWidget& self, qreal phase) {
            // Rises from 0 to 1 at half the phase and falls back to 0, so that one beat runs into
            // the next without a jump.
            const qreal swell = QEasingCurve(QEasingCurve::InOutSine).valueForProgress(1 - std::abs(2 * phase - 1));
            // At rest 18 / 24 = 0.75, at the peak 0.855. The heart is 20 units wide, so it reaches
            // 17.1 and stays within the 18 of the drawing.
            const qreal scale = std::lerp(1.0, 1.14, swell) * edge / heartGrid;
            painter.translate(QRectF(self.rect()).center());
            painter.scale(scale, scale);
            // Shifted by half the grid, its centre lies on the origin, so it swells about the
            // middle and not from a corner.
            painter.fillPath(heartShape().translated(-heartGrid / 2, -heartGrid / 2), QColor(0xe23744));
        });
}

/// The chip has colours of its own, which follow nothing but the appearance.
Paint darkOrLight(QColor dark, QColor light)
{
    // Asked through a function, so the colour changes with the appearance while the chip is on
    // screen.
    return when([] { return theme().isDark(); }, dark, light);
}

View chipText(const QString& text)
{
    return label(text).font(Fonts::system, 14, QFont::Medium).color(darkOrLight(0xe8e8ea, 0x1a1a1a));
}

} // namespace

View link(View content, const QString& address)
{
    const View view = button(content, [address] { QDesktopServices::openUrl(address); });
    view.widget()->setToolTip(address);
    view.widget()->setCursor(Qt::PointingHandCursor);
    return view;
}

View textLink(Caption text, qreal size, const QString& address)
{
    // A function as well, so the font is built when it is asked for.
    const auto underlined = [size] {
        QFont font = Fonts::mono(size);
        font.setUnderline(true);
        return font;
    };
    return link(label(std::move(text)).font(underlined).color(&Theme::cyan), address);
}

MadeWithLoveChip::MadeWithLoveChip()
    : View(row({.spacing = 7, .padding = {16, 10}}, chipText("Made with"), beatingHeart(), chipText("in Europe")))
{
    plate({.radius = capsule,
        .fill = darkOrLight(0x1a1c20, Qt::white),
        .stroke = faded(darkOrLight(Qt::white, Qt::black), 0.1)});
    // What shows of this plate under the chip is its shadow.
    padding({0, 0, 0, 1}).plate({.radius = capsule, .fill = faded(Qt::black, 0.06)});
}

} // namespace penvar
