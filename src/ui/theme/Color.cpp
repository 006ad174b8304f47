/*
 * Converts colours to and from hexadecimal text, blends and fades them, and makes two-colour
 * gradient brushes. The two gradient functions differ only in the end point that they pass to
 * gradientTowards.
 */
#include "ui/theme/Color.h"

#include <cmath>
#include <cstdlib>

namespace penvar::Color {

namespace {

QBrush gradientTowards(const QPointF& corner, const QColor& from, const QColor& to)
{
    if (from == to)
        return from;
    QLinearGradient gradient({0, 0}, corner);
    // Coordinates run from 0 to 1 over the bounds of the filled shape, so one brush fits every
    // size.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setStops({{0, from}, {1, to}});
    return gradient;
}

} // namespace

QColor fromHex(QStringView text)
{
    const QByteArray digits = (text.startsWith(u'#') ? text.sliced(1) : text).trimmed().toLatin1();
    // strtoull accepts a sign, and "-1" would wrap around to white.
    if (digits.startsWith('-') || digits.startsWith('+'))
        return Qt::black;
    return QRgb(std::strtoull(digits.constData(), nullptr, 16) & 0xffffff);
}

QString hexRGB(const QColor& color)
{
    return color.name().sliced(1);
}

QColor faded(QColor color, qreal opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

QColor mixed(const QColor& from, const QColor& to, qreal share)
{
    // Alpha is blended like the other channels. The share belongs within 0 to 1, since std::lerp
    // extrapolates beyond.
    const auto mix = [&](float (QColor::*channel)() const noexcept) {
        return std::lerp((from.*channel)(), (to.*channel)(), float(share));
    };
    return QColor::fromRgbF(mix(&QColor::redF), mix(&QColor::greenF), mix(&QColor::blueF), mix(&QColor::alphaF));
}

QBrush diagonalGradient(const QColor& from, const QColor& to)
{
    return gradientTowards({1, 1}, from, to);
}

QBrush horizontalGradient(const QColor& from, const QColor& to)
{
    return gradientTowards({1, 0}, from, to);
}

} // namespace penvar::Color
