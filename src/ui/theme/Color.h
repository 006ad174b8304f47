#pragma once

#include <QBrush>
#include <QColor>

namespace penvar::Color {

/// The low 24 bits of the hexadecimal number that the text begins with, after one optional "#". Black without digits.
QColor fromHex(QStringView text);

/// Six lower-case digits without "#", as colours are stored.
QString hexRGB(const QColor& color);

QColor faded(QColor color, qreal opacity);

/// `from` at 0, `to` at 1.
QColor mixed(const QColor& from, const QColor& to, qreal share);

/// Runs from the top left to the bottom right of whatever shape it fills.
QBrush diagonalGradient(const QColor& from, const QColor& to);
/// Runs from its left edge to its right.
QBrush horizontalGradient(const QColor& from, const QColor& to);

} // namespace penvar::Color
