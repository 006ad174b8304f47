/*
 * Breaks one row into positioned lines, works out its height and paints it. The constructor lays
 * out the cells beside any list marker, and `draw` later paints the background or marker first and
 * the kept text layouts over it. Both use the same marker geometry and `textTop`, so measured and
 * painted positions agree. Coordinates count from the top of the row, gap included, so the painter
 * must be moved there beforehand. `estimatedHeight` shares the height formula but guesses the
 * number of lines.
 */
#include "ui/editor/PreviewRowLayout.h"

#include "ui/theme/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace penvar {

namespace {

using Kind = PreviewRow::Kind;
using Marker = PreviewRow::Marker;

constexpr int indentStep = 20;
constexpr int markerSpacing = 10;
constexpr int checkboxSize = 18;
constexpr int checkboxTop = 3;
constexpr int quoteBarWidth = 3;
constexpr int spacesPerTab = 4;
/// Indentation stops where it would leave less than this for the item.
constexpr int narrowestItem = 120;
/// Narrower cells than this hold no letter, so their table row is drawn as one empty cell.
constexpr qreal narrowestCell = 6;

bool isTask(const PreviewRow& row)
{
    return row.marker == Marker::openTask || row.marker == Marker::doneTask;
}

// It is all cells or none: 50 cells need a width of 300, and at 299 the row has no text but keeps
// the height of one line.
qsizetype visibleCells(const PreviewRow& row, int width)
{
    return row.cells.size() * narrowestCell <= width ? row.cells.size() : 0;
}

// Only the first piece has the top padding, so the text of a cut block runs on evenly.
int textTop(const PreviewRow& row, const RowStyle& style)
{
    return row.gap + (row.isFirstPiece ? style.padding.top() : 0);
}

int heightOf(const PreviewRow& row, const RowStyle& style, int lines)
{
    if (row.kind == Kind::rule)
        return row.gap + 1;
    // The line pitch includes the spacing below a line, which the last line of a block does not
    // need. A piece that is followed by another keeps it, so that the lines stay evenly spaced
    // across the cut.
    const int end = row.isLastPiece ? style.padding.bottom() - style.lineSpacing : 0;
    const int height = textTop(row, style) + lines * style.linePitch + end;
    // A checkbox can reach lower than a single line of small text.
    return isTask(row) ? std::max(height, row.gap + checkboxTop + checkboxSize) : height;
}

} // namespace

PreviewRowLayout::PreviewRowLayout(const PreviewRow& row, const PreviewStyle& style, int width)
    : m_row(row)
    , m_text(style.of(row.kind))
    , m_theme(style.theme())
    , m_width(width)
{
    // Later pieces of a list item keep its marker value, so their text starts at the same place
    // although no marker is drawn. A task at indent 1 starts at 20 + 18 + 10 = 48.
    const qreal start = row.marker == Marker::none ? 0 : markerLeft() + markerWidth() + markerSpacing;
    int lines = 1;
    for (qsizetype column = 0; column < visibleCells(row, width); ++column) {
        const qreal cellWidth = (width - start) / qreal(row.cells.size());
        // Each padding takes at most a sixth of the cell, which leaves two thirds for text. In a
        // cell 30 wide, a padding of 12 shrinks to 5.
        const qreal left = std::min<qreal>(m_text.padding.left(), cellWidth / 6);
        const qreal right = std::min<qreal>(m_text.padding.right(), cellWidth / 6);
        const qreal x = qRound(start + qreal(column) * cellWidth + left);
        lines = std::max(lines, layOutCell(row.cells[column], x, cellWidth - left - right));
    }
    m_height = heightOf(row, m_text, lines);
}

// Leaves out the marker, the indentation and the shrinking of paddings. A text of 250 characters
// at 80 to a line counts as 250 / 80 + 1 = 4 lines, unless its line breaks give more.
int PreviewRowLayout::estimatedHeight(const PreviewRow& row, const PreviewStyle& style, int width)
{
    const RowStyle& text = style.of(row.kind);
    qsizetype lines = 1;
    for (const MDInlineRuns& cell : row.cells) {
        const qreal textWidth = qreal(width) / qreal(row.cells.size()) - text.padding.left() - text.padding.right();
        // At least one column, since the paddings can exceed a narrow cell and the result is a
        // divisor.
        const int columns = std::max(1, int(textWidth / text.characterWidth));
        qsizetype length = 0;
        qsizetype breaks = 0;
        for (const MDInlineRun& run : cell) {
            length += run.text.size();
            breaks += std::ranges::count(run.text, u'\n');
        }
        lines = std::max({lines, breaks + 1, length / columns + 1});
    }
    return heightOf(row, text, int(lines));
}

/// Returns the number of lines.
int PreviewRowLayout::layOutCell(const MDInlineRuns& runs, qreal left, qreal width)
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const MDInlineRun& run : runs) {
        // The position is the length of the text gathered so far, so this must come before the run
        // is appended.
        if (run.style != MDInlineStyle::plain && !run.text.isEmpty())
            formats.append({int(text.size()), int(run.text.size()), formatOf(run.style)});
        text += run.text;
    }
    QFont font = m_text.font;
    font.setStrikeOut(m_row.marker == Marker::doneTask);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(spacesPerTab * m_text.characterWidth);

    // `QTextLayout` breaks lines at the separator, not at a newline. Both are one UTF-16 unit, so
    // the format positions stay right. A deque can grow without moving its elements, which
    // `QTextLayout` does not allow.
    QTextLayout& layout = m_cells.emplace_back(text.replace(u'\n', QChar::LineSeparator), font);
    layout.setCacheEnabled(true);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.beginLayout();
    qreal baseline = textTop(m_row, m_text) + m_text.ascent;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Lines are placed by their baseline, so a run in a font with another ascent does not
        // disturb the even pitch.
        line.setPosition({left, baseline - line.ascent()});
        baseline += m_text.linePitch;
    }
    layout.endLayout();
    return layout.lineCount();
}

QTextCharFormat PreviewRowLayout::formatOf(MDInlineStyle style) const
{
    QTextCharFormat format;
    switch (style) {
    case MDInlineStyle::plain: break;
    case MDInlineStyle::bold: format.setFontWeight(QFont::Bold); break;
    case MDInlineStyle::code:
        // Properties not set on this font come from the layout's font, such as the strike-out of a
        // done task.
        format.setFont(m_text.codeFont, QTextCharFormat::FontPropertiesSpecifiedOnly);
        format.setForeground(m_theme.cyan);
        break;
    case MDInlineStyle::link:
        format.setFontUnderline(true);
        format.setForeground(m_theme.cyan);
        break;
    case MDInlineStyle::italic:
        format.setFont(m_text.italicFont, QTextCharFormat::FontPropertiesSpecifiedOnly);
        format.setForeground(m_theme.textDim);
        break;
    }
    return format;
}

QString PreviewRowLayout::markerText() const
{
    constexpr QStringView bullets = u"•◦▪";
    // The bullets repeat after three levels, so indent 3 looks like indent 0. The indent must not
    // be negative.
    return m_row.marker == Marker::number ? QString::number(m_row.number) + u'.'
                                          : bullets[m_row.indent % bullets.size()];
}

QFont PreviewRowLayout::markerFont() const
{
    QFont font = m_text.font;
    if (m_row.marker == Marker::number)
        font.setWeight(QFont::DemiBold);
    return font;
}

// At width 200, indent 5 is held at 80 instead of 100. Below a width of 120 nothing is indented.
int PreviewRowLayout::markerLeft() const
{
    return std::min(m_row.indent * indentStep, std::max(0, m_width - narrowestItem));
}

// The number of digits still counts: "9." is measured as "0." and "10." as "00.".
qreal PreviewRowLayout::markerWidth() const
{
    if (isTask(m_row))
        return checkboxSize;
    // Measured in zeros, so that the items of a numbered list line up although "1" is narrow.
    QString text = markerText();
    std::ranges::replace_if(
        text, [](QChar character) { return character.isDigit(); }, u'0');
    return QFontMetricsF(markerFont()).horizontalAdvance(text);
}

void PreviewRowLayout::draw(QPainter& painter, const QRect& clip) const
{
    if (m_row.kind == Kind::rule)
        painter.fillRect(0, m_row.gap, m_width, 1, m_text.color);
    else if (m_row.kind == Kind::code || m_row.kind == Kind::quote)
        drawBox(painter);
    else if (m_row.kind == Kind::tableHeader || m_row.kind == Kind::tableRow)
        drawCells(painter);
    else if (m_row.kind == Kind::listItem && m_row.isFirstPiece)
        isTask(m_row) ? drawCheckbox(painter) : drawMarker(painter);

    // Set after the marker, which uses a pen of its own. Links and inline code keep the colour of
    // their format.
    painter.setPen(m_row.marker == Marker::doneTask ? m_theme.textMute : m_text.color);
    for (const QTextLayout& cell : m_cells)
        cell.draw(&painter, {}, {}, clip);
}

void PreviewRowLayout::drawBox(QPainter& painter) const
{
    const int corner = m_row.kind == Kind::code ? 12 : 10;
    const QRect piece(0, m_row.gap, m_width, m_height - m_row.gap);
    // Where the block goes on in another piece, its corners lie outside this one.
    const QRectF box = piece.adjusted(0, m_row.isFirstPiece ? 0 : -2 * corner, 0, m_row.isLastPiece ? 0 : 2 * corner);

    painter.save();
    painter.setClipRect(piece, Qt::IntersectClip);
    if (m_row.kind == Kind::code) {
        painter.setPen(m_theme.border);
        painter.setBrush(m_theme.codeBg);
        // The half pixel puts the one-pixel border on whole pixels inside the box.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), corner, corner);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_theme.surface2);
        painter.drawRoundedRect(box, corner, corner);
        // Paints the same rounded shape again through a narrow clip, so that the bar follows the
        // corners of the box.
        painter.setClipRect(0, piece.top(), quoteBarWidth, piece.height(), Qt::IntersectClip);
        painter.setBrush(m_theme.primary);
        painter.drawRoundedRect(box, corner, corner);
    }
    painter.restore();
}

void PreviewRowLayout::drawCells(QPainter& painter) const
{
    const QRect row(0, m_row.gap, m_width, m_height - m_row.gap);
    if (m_row.kind == Kind::tableHeader) {
        painter.fillRect(row, m_theme.surface2);
        if (m_row.isFirstPiece)
            painter.fillRect(0, row.top(), m_width, 1, m_theme.border);
    }
    // Table rows have no gap, so the bottom line of one row is also the top line of the next.
    if (m_row.isLastPiece)
        painter.fillRect(0, row.bottom(), m_width, 1, m_theme.border);
    const int columns = std::max(1, int(visibleCells(m_row, m_width)));
    // Spreads the edges from the first pixel to the last: at width 301, three columns have edges
    // at 0, 100, 200 and 300.
    for (int edge = 0; edge <= columns; ++edge)
        painter.fillRect(edge * (m_width - 1) / columns, row.top(), 1, row.height(), m_theme.border);
}

void PreviewRowLayout::drawMarker(QPainter& painter) const
{
    painter.setFont(markerFont());
    painter.setPen(m_theme.textDim);
    // The height given here is the baseline. It matches the first line of the item because list
    // items have no top padding.
    painter.drawText(markerLeft(), m_row.gap + m_text.ascent, markerText());
}

void PreviewRowLayout::drawCheckbox(QPainter& painter) const
{
    constexpr qreal corner = 5;
    constexpr qreal outline = 1.6;
    const QRectF box(markerLeft(), m_row.gap + checkboxTop, checkboxSize, checkboxSize);
    QPainterPath shape;
    if (m_row.marker == Marker::doneTask) {
        shape.addRoundedRect(box, corner, corner);
        painter.fillPath(shape, m_theme.gradient);
        MI::paintSymbol(painter, box, "checkmark", 10, Qt::white);
    } else {
        // Shrunk by half the outline, so that the stroke stays within the size of the filled box.
        shape.addRoundedRect(box.marginsRemoved(QMarginsF() + outline / 2), corner, corner);
        painter.strokePath(shape, QPen(m_theme.border, outline));
    }
}

} // namespace penvar
