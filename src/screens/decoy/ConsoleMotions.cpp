/*
 * Builds the animated elements of the console. Each factory captures its geometry by value in a
 * paint function and returns that with the rectangle it covers, so nothing is drawn until the
 * function is called with a painter and a time. The helpers pulse and sweep turn the time into a
 * phase. Nothing is carried from frame to frame, and the one lasting piece of data is the table of
 * stars.
 */
#include "screens/decoy/ConsoleMotions.h"

#include "ui/kit/Paint.h"

#include <QRandomGenerator>

#include <numbers>

namespace penvar {

namespace {

using std::numbers::pi;

/// Eases from 0 to 1 in `duration` seconds, then back, and so on. Before its start it is 0.
double pulse(double seconds, double duration)
{
    // Cosine is even, so without the clamp a delayed element would already move before its start.
    // With a duration of 1.5, the result is 0.5 at 0.75 s, 1 at 1.5 s and 0 again at 3 s.
    return (1 - std::cos(std::max(0.0, seconds) / duration * pi)) / 2;
}

/// Runs from 0 to 1 in every period.
double sweep(double seconds, double period)
{
    return std::fmod(seconds / period, 1);
}

QColor brightened(const QColor& color, float amount)
{
    // Clamping keeps a channel between 0 and 1 when the amount is negative or the colour is
    // already bright. Alpha is not passed on, so the result is opaque.
    const auto channel = [amount](float value) { return std::clamp(value + amount, 0.0f, 1.0f); };
    return QColor::fromRgbF(channel(color.redF()), channel(color.greenF()), channel(color.blueF()));
}

/// Upright stripes of `width`, one in every `pitch`, the first at `left`. As a brush they take any outline, which
/// spares each frame a clipping path.
QBrush stripes(qreal left, qreal pitch, qreal width, const QColor& color)
{
    // Gradient stops are shares of one pitch, and each edge gets a ramp one unit wide. With a
    // pitch of 10 and a width of 4, the stripe is full from 0.1 to 0.4 and clear again at 0.5. A
    // width below 1 would put the stops out of order.
    const qreal share = width / pitch;
    const qreal softEdge = 1 / pitch;
    const QColor clear = Color::faded(color, 0);
    QLinearGradient gradient(left, 0, left + pitch, 0);
    gradient.setSpread(QGradient::RepeatSpread);
    gradient.setStops({{0, clear}, {softEdge, color}, {share, color}, {share + softEdge, clear}});
    return gradient;
}

// The phase is in radians and the speed in radians per second. Unlike the place, the radius does
// not grow with the field.
struct Star {
    QPointF place; ///< In shares of the field.
    qreal radius;
    double phase;
    double speed;
};

const auto& stars()
{
    // Filled on the first call and kept, so every field shows the same pattern at its own scale.
    static const auto all = [] {
        const auto between = [](double low, double high) {
            return low + QRandomGenerator::global()->bounded(high - low);
        };
        std::array<Star, 70> made;
        for (Star& star : made)
            star = {{between(0, 1), between(0, 1)}, between(0.5, 1.7), between(0, 2 * pi), between(0.7, 2.6)};
        return made;
    }();
    return all;
}

} // namespace

Motion starfield(const QRectF& square)
{
    const auto paint = [square](QPainter& painter, double seconds) {
        painter.setPen(Qt::NoPen);
        for (const Star& star : stars()) {
            const QPointF centre = square.topLeft() + star.place * square.width();
            // Stars that would cross the circle are left out whole, so no clipping is needed and
            // fewer than 70 are drawn.
            if (QLineF(centre, square.center()).length() + star.radius > square.width() / 2)
                continue;
            const double twinkle = 0.5 + 0.5 * std::sin(star.phase + seconds * star.speed);
            painter.setBrush(Color::faded(Qt::white, 0.9 * std::lerp(0.3, 1.0, twinkle)));
            painter.drawEllipse(centre, star.radius, star.radius);
        }
    };
    return {square, paint};
}

Motion scanRing(const QRectF& square)
{
    const auto paint = [square](QPainter& painter, double seconds) {
        constexpr qreal wedge = 0.11;
        // Qt's angles run counter-clockwise, so the wedge follows on its leading edge.
        const qreal leadingEdge = -360 * sweep(seconds, 5);
        const QColor clear = Color::faded(LC::blue, 0);
        // The colour rises to its strongest within the first hundredth of a turn, then fades until
        // the wedge ends at 0.11 of a turn.
        QConicalGradient gradient(square.center(), leadingEdge);
        gradient.setStops({{0, clear}, {0.01, Color::faded(LC::blue, 0.35)}, {wedge, clear}});
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        // drawPie counts in sixteenths of a degree: 0.11 of a turn is 39.6 degrees, which becomes
        // 634.
        painter.drawPie(square, qRound(leadingEdge * 16), qRound(wedge * 360 * 16));
    };
    return {square, paint};
}

Motion blinkDot(const QRectF& square, const QColor& color)
{
    const auto paint = [=](QPainter& painter, double seconds) {
        paintPlate(painter, square, capsule, Color::faded(color, std::lerp(1.0, 0.35, pulse(seconds, 1.5))));
    };
    return {square, paint};
}

Motion matBars(const QRectF& area, int index)
{
    const auto paint = [=](QPainter& painter, double seconds) {
        constexpr int percentages[]{30, 48, 66, 82, 78, 72, 66, 58, 50, 38};
        constexpr qreal height = 5;
        constexpr qreal spacing = 3;
        // In a few steps, because Qt works out a table for every gradient that it has not met lately.
        constexpr int brightnessSteps = 12;
        Room room = Room(area).band(std::size(percentages) * (height + spacing) - spacing);
        for (int i = 0; i < std::ssize(percentages); ++i) {
            // Each bar starts 0.13 s after the one above it, and each pad 0.05 s after the one
            // before. Bar 9 of pad 2 waits 1.17 + 0.10 = 1.27 s.
            const double lit = pulse(seconds - 0.13 * i - 0.05 * index, 1.3);
            const auto brightness = float(std::lerp(-0.1, 0.12, std::round(lit * brightnessSteps) / brightnessSteps));
            painter.setOpacity(std::lerp(0.22, 1.0, lit));
            paintPlate(painter, room.cutTop(height, spacing).middle(area.width() * percentages[i] / 100, height),
                capsule, Color::horizontalGradient(brightened(LC::figA, brightness), brightened(LC::figB, brightness)));
        }
        // The bars change the painter's opacity, which would otherwise carry over to whatever is
        // painted next.
        painter.setOpacity(1);
    };
    return {area, paint};
}

Motion flowBar(const QRectF& track, const QColor& color, double period)
{
    const auto paint = [=](QPainter& painter, double seconds) {
        constexpr qreal travel = 130;
        const qreal strip = 2.2 * track.width();
        const qreal left = track.left() - travel * sweep(seconds, period);
        paintPlate(painter, track, capsule, stripes(left, strip / 40, strip / 100, Color::faded(color, 0.5)));
    };
    return {track, paint};
}

Motion meterFill(const QRectF& track, double share, const QColor& color, int index)
{
    // Even a share of 0 leaves a stub 6 wide.
    const Room full = Room(track).cutLeft(std::max(6.0, track.width() * share));
    const auto paint = [=](QPainter& painter, double seconds) {
        const qreal scale = std::lerp(0.93, 1.0, pulse(seconds, 2.8 + 0.14 * index));
        paintPlate(painter, Room(full).cutLeft(full.width() * scale), capsule, color);
        const qreal segment = full.width() / 30;
        // The dark marks are laid over the full width, so they stand still while the end of the
        // colour moves. At a width of 300, they come every 10 and are 1.5 wide; the floor of 1.01
        // keeps the stops in stripes in order.
        const qreal gap = full.width() * 0.005;
        // Segments that are finer than this would only darken the fill.
        if (segment >= 2)
            paintPlate(painter, full, capsule,
                stripes(full.left() - gap, segment, std::max(gap, 1.01), Color::faded(Qt::black, 0.6)));
    };
    return {full, paint};
}

} // namespace penvar
