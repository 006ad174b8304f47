#pragma once

#include "screens/decoy/ConsolePalette.h"

#include <QFont>
#include <QPainter>

namespace penvar {

/// How a line of the console is set.
struct Lettering {
    qreal size;
    QColor color = LC::text;
    qreal tracking = 0;
    QFont::Weight weight = QFont::Normal;

    QFont font() const;
    qreal width(const QString& text) const;
    qreal height() const;
    /// In the middle of the area's height.
    void paint(QPainter& painter, const QRectF& area, const QString& text, Qt::Alignment align = Qt::AlignLeft) const;
};

/// Something that moves. It stays inside its area, and is told the seconds since the console appeared.
struct Motion {
    QRectF area;
    std::function<void(QPainter& painter, double seconds)> paint;
};

/// What the console is composed on, in canvas points. Whatever stands still is painted once, and whatever moves is
/// collected, to be painted over that picture in every frame.
struct ConsoleCanvas {
    static constexpr QSizeF size{1920, 1080};

    QPainter& painter;
    QList<Motion> motions;

    void fill(const QRectF& area, qreal radius, const QBrush& brush);
    /// A bar whose left and right corners differ.
    void fill(const QRectF& area, qreal leftRadius, qreal rightRadius, const QColor& color);
    void write(
        const QRectF& area, const QString& text, const Lettering& lettering, Qt::Alignment align = Qt::AlignLeft);
    /// At the right edge, and smaller where that is the only way to show every digit.
    void writeFigure(const QRectF& area, const QString& digits, Lettering lettering);
    /// The text in the middle of a plate.
    void badge(const QRectF& area, qreal radius, const QColor& color, const QString& text, const Lettering& lettering);
};

/// The room that is left of a region. Each cut takes a strip off one side, and then a gap.
struct Room : QRectF {
    Room(const QRectF& rect)
        : QRectF(rect)
    {
    }

    Room cutTop(qreal length, qreal gap = 0);
    Room cutBottom(qreal length, qreal gap = 0);
    Room cutLeft(qreal length, qreal gap = 0);
    Room cutRight(qreal length, qreal gap = 0);
    /// Both keep the centre.
    Room middle(qreal width, qreal height) const;
    Room band(qreal height) const { return middle(width(), height); }
};

} // namespace penvar
