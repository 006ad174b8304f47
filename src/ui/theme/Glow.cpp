/*
 * Paints a soft glow around a shape and keeps the rendered pixmaps in Qt's pixmap cache. Both
 * paintGlow overloads go through paintCached, which calls render only when the key is not found.
 * render fills the shape into an alpha mask, blurs it and colours the result; the rectangle
 * overload also has the shape itself cut out again.
 */
#include "ui/theme/Glow.h"

#include <QPainter>
#include <QPixmapCache>

namespace penvar {

namespace {

/// Replaces each of `count` values, which lie `step` apart, by the mean of its neighbourhood.
void boxBlur(uchar* values, int count, qsizetype step, int reach, std::vector<int>& sums)
{
    // The first element stays 0 and sums[k] totals the first k values, so each mean takes one
    // subtraction and the values can be overwritten in place.
    sums.resize(count + 1);
    for (int i = 0; i < count; ++i)
        sums[i + 1] = sums[i] + values[i * step];
    // The divisor stays the same at the ends, so whatever lies outside counts as 0. With a reach
    // of 1, 0 0 255 0 0 becomes 0 85 85 85 0.
    for (int i = 0; i < count; ++i)
        values[i * step] = (sums[std::min(i + reach + 1, count)] - sums[std::max(i - reach, 0)]) / (2 * reach + 1);
}

/// Three box blurs come close to a Gaussian one.
void blur(QImage& mask, int reach)
{
    constexpr int passes = 3;
    std::vector<int> sums;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < mask.height(); ++y)
            boxBlur(mask.scanLine(y), mask.width(), 1, reach / passes, sums);
        // Columns step by bytesPerLine, not by the width, because image lines may be padded.
        for (int x = 0; x < mask.width(); ++x)
            boxBlur(mask.bits() + x, mask.height(), mask.bytesPerLine(), reach / passes, sums);
    }
}

enum class Inside { glowing, clear };

QPixmap render(
    const QPainterPath& shape, const QRectF& area, const QColor& color, int reach, qreal scale, Inside inside)
{
    const auto fillShape = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.fillPath(shape.translated(-area.topLeft()), Qt::black);
    };
    QImage mask((area.size() * scale).toSize(), QImage::Format_Alpha8);
    mask.fill(0);
    QPainter painter(&mask);
    fillShape(painter);
    painter.end();
    blur(mask, qRound(reach * scale));

    QImage glow(mask.size(), QImage::Format_ARGB32_Premultiplied);
    glow.fill(color);
    painter.begin(&glow);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    // Drawn before fillShape scales the painter, since the mask is already in device pixels.
    painter.drawImage(0, 0, mask);
    if (inside == Inside::clear) {
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        fillShape(painter);
    }
    painter.end();
    // Set only after painting, or the painter would apply the ratio on top of the explicit
    // scaling.
    glow.setDevicePixelRatio(scale);
    return QPixmap::fromImage(std::move(glow));
}

void paintCached(
    QPainter& painter, const QPainterPath& shape, const QString& name, const QColor& color, int radius, Inside inside)
{
    if (color.alpha() == 0 || shape.isEmpty())
        return;
    const int reach = glowReach(radius);
    const QRectF area = shape.boundingRect().adjusted(-reach, -reach, reach, reach);
    const qreal scale = painter.device()->devicePixelRatio();
    // The position is left out, so a moved shape finds its pixmap again. The name must tell apart
    // shapes with equal bounds. Inside is not in the key either: the "corner" names keep cut-out
    // pixmaps separate, so a path's name must not take that form.
    const QString key =
        QString::asprintf("glow %g %g %x %d %g ", area.width(), area.height(), color.rgba(), radius, scale) + name;
    QPixmap glow;
    if (!QPixmapCache::find(key, &glow)) {
        glow = render(shape, area, color, reach, scale, inside);
        QPixmapCache::insert(key, glow);
    }
    painter.drawPixmap(area.topLeft(), glow);
}

} // namespace

void paintGlow(QPainter& painter, const QPainterPath& shape, const QString& name, const QColor& color, int radius)
{
    paintCached(painter, shape, name, color, radius, Inside::glowing);
}

void paintGlow(QPainter& painter, const QRectF& rect, qreal corner, const QColor& color, int radius)
{
    QPainterPath shape;
    shape.addRoundedRect(rect, corner, corner);
    paintCached(painter, shape, QString("corner %1").arg(corner), color, radius, Inside::clear);
}

} // namespace penvar
