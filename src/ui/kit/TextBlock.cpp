#include "ui/kit/TextBlock.h"

#include <QPainter>
#include <QTextBoundaryFinder>
#include <QtMath>

namespace penvar {

namespace {

/// Laying out more than a line can show would only cost time.
constexpr qsizetype longestLine = 1000;

QString oneLine(QStringView text)
{
    return text.left(longestLine).toString().replace(QChar::LineSeparator, u' ').replace(u'\t', u' ');
}

/// How much of `text` is worth laying out on `lines` lines of `width`: a start whose own width fills them twice, since
/// a line that wraps at a word leaves less than a word unused. Laying out more would only cost time, and a great deal
/// where the text is made of emoji that are drawn as coloured pictures. Measured in pieces of growing length.
qsizetype shownLength(QStringView text, const QFontMetricsF& metrics, qreal width, int lines)
{
    const qsizetype longest = std::min(text.size(), lines * longestLine);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), longest);
    qsizetype end = 0;
    qreal filled = 0;
    for (qsizetype characters = 16;; characters *= 2) {
        const qsizetype start = end;
        for (qsizetype counted = 0; counted < characters && end < longest; ++counted) {
            const qsizetype next = finder.toNextBoundary();
            end = next < 0 ? longest : next;
        }
        // Each piece is measured once, as a whole character never parts.
        filled += metrics.horizontalAdvance(text.sliced(start, end - start).toString());
        if (end >= longest || filled > 2 * lines * width)
            return end;
    }
}

} // namespace

TextBlock::TextBlock(const QString& text, const QFont& font, qreal width, const TextFlow& flow)
    : m_font(font)
    , m_width(width)
    , m_flow(flow)
{
    const QFontMetricsF metrics(font);
    QString shown = flow.maxLines > 0 ? text.left(shownLength(text, metrics, width, flow.maxLines)) : text;
    shown.remove(u'\r').replace(u'\n', QChar::LineSeparator);

    qsizetype start = 0;
    if (flow.maxLines != 1) {
        QTextLayout layout(shown, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        while (start < shown.size() && m_lines.size() + 1 != flow.maxLines) {
            QTextLine line = layout.createLine();
            line.setLineWidth(width);
            m_lines << Line{oneLine(shown.sliced(start, line.textLength())), line.naturalTextWidth()};
            start += line.textLength();
        }
        layout.endLayout();
    }
    if (start < shown.size() || m_lines.isEmpty()) {
        Line last{oneLine(shown.sliced(start))};
        last.width = metrics.horizontalAdvance(last.text);
        if (last.width > width) {
            last.text = metrics.elidedText(last.text, flow.elide, width);
            last.width = metrics.horizontalAdvance(last.text);
        }
        m_lines << last;
    }
}

QSize TextBlock::size() const
{
    const qreal width = std::ranges::max(m_lines, {}, &Line::width).width;
    const qreal height = m_lines.size() * (lineHeight(m_font) + m_flow.lineSpacing) - m_flow.lineSpacing;
    return {qCeil(width), qCeil(height)};
}

void TextBlock::paint(QPainter& painter, const QPointF& topLeft, const QColor& color) const
{
    const QFontMetricsF metrics(m_font);
    const int height = lineHeight(m_font);
    const qreal share = m_flow.align & Qt::AlignHCenter ? 0.5 : m_flow.align & Qt::AlignRight ? 1 : 0;
    qreal baseline = topLeft.y() + metrics.ascent() + (height - metrics.height()) / 2;
    painter.setFont(m_font);
    painter.setPen(color);
    for (const Line& line : m_lines) {
        painter.drawText(QPointF(topLeft.x() + share * (m_width - line.width), qRound(baseline)), line.text);
        baseline += height + m_flow.lineSpacing;
    }
}

int lineHeight(const QFont& font)
{
    return qRound(QFontMetricsF(font).height());
}

int textWidth(const QString& text, const QFont& font)
{
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}

void paintText(QPainter& painter, const QRectF& area, const QString& text, const QFont& font, const QColor& color,
    Qt::Alignment align)
{
    const qreal top = area.center().y() - lineHeight(font) / 2.0;
    TextBlock(text, font, area.width(), {.align = align}).paint(painter, {area.left(), top}, color);
}

} // namespace penvar
