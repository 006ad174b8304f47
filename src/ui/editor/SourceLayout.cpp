/*
 * Turns a document's blocks into lines at multiples of one whole-pixel pitch and paints them,
 * wrapping a block when its geometry is asked for. A change drops the lines of the blocks it
 * touched and gives them estimated counts, which ensureLaidOut() later replaces with real ones. A
 * block's top follows from the counts above it, so laying out one block may move those below, and
 * a y value taken for them earlier is then stale.
 */
#include "ui/editor/SourceLayout.h"

#include "ui/editor/Pictures.h"
#include "ui/editor/VerbatimText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <limits>

namespace penvar {

namespace {

constexpr int spacesPerTab = 4;
/// Far beyond any paragraph that was written by hand.
constexpr int hugeLength = 10'000;

/// Wrapping at words looks for the word's end once for each of its lines, which takes a minute for a word of 1 MB.
QTextOption::WrapMode wrapModeFor(const QTextBlock& block)
{
    // The length is tested first, so that ordinary paragraphs are not split at all. One word of
    // 10,001 letters switches its whole block.
    if (block.length() > hugeLength) {
        for (const QStringView word : qTokenize(block.text(), u' ')) {
            if (word.size() > hugeLength)
                return QTextOption::WrapAnywhere;
        }
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

bool isLaidOut(const QTextBlock& block)
{
    return block.layout()->lineCount() > 0;
}

/// Where a long line was broken at a character that can be seen, that character is drawn after its block.
QString drawnAfter(const QTextBlock& block)
{
    const QString character = VerbatimText::characterBrokenAfter(block);
    // An empty string yields a space here, which the next line turns back into an empty string.
    // toUcs4() joins a surrogate pair, so that it is judged as one code point.
    const char32_t code = character.isEmpty() ? U' ' : character.toUcs4().constFirst();
    return QChar::isPrint(code) && !QChar::isSpace(code) ? character : QString();
}

// One right-to-left letter is enough. In such a block a selected stretch may lie in separate
// pieces on its line, which a single rectangle between two x positions cannot cover.
bool mixesDirections(const QTextBlock& block)
{
    return std::ranges::any_of(
        block.text(), [](QChar c) { return c.direction() == QChar::DirR || c.direction() == QChar::DirAL; });
}

} // namespace

SourceLayout::SourceLayout(QTextDocument* document)
    : QAbstractTextDocumentLayout(document)
{
}

void SourceLayout::readMetrics()
{
    const QFontMetricsF metrics(document()->defaultFont());
    m_characterWidth = std::max<qreal>(1, metrics.horizontalAdvance(u' '));
    // At least one character wide, even when the page is narrower than its insets, so that
    // documentChanged() divides by one column or more.
    m_textWidth = std::max(m_characterWidth, document()->pageSize().width() - 2 * inset.width());
    m_pitch = qRound(metrics.height()) + lineSpacing;
    // With a font height of 17.6 and an ascent of 13.7, the pitch is 18 + 5 = 23 and the baseline
    // lies 14 + 2 = 16 below the top of the line.
    m_baseline = qRound(metrics.ascent()) + lineSpacing / 2;
}

void SourceLayout::documentChanged(int from, int, int charsAdded)
{
    readMetrics();
    const int columns = qFloor(m_textWidth / m_characterWidth);
    const QTextBlock first = document()->findBlock(from);
    const QTextBlock end = document()->findBlock(from + charsAdded).next();
    for (QTextBlock block = first; block.isValid() && block != end; block = block.next()) {
        block.clearLayout();
        // length() counts the separator, so 160 characters at 80 columns give 1 + 159 / 80 = 2
        // lines, and 161 give 3. An empty block has length 1 and still gets one line.
        block.setLineCount(1 + std::max(0, block.length() - 2) / columns);
    }
    if (!first.isValid())
        return;

    // Most keys change one block and leave everything below it where it was.
    const int linesBefore = m_lineCount;
    // A change announced for the whole document, as for a new font or page width, ends at the
    // character count. It is not taken for an edit of one block, even if there is just one.
    const bool isOneBlock = first.next() == end && from + charsAdded < document()->characterCount();
    if (isOneBlock)
        ensureLaidOut(first);
    m_lineCount = document()->lineCount();
    if (isOneBlock && m_lineCount == linesBefore) {
        emit update(blockBoundingRect(first));
    } else {
        emit documentSizeChanged(documentSize());
        emit update({0, 0, document()->pageSize().width(), std::numeric_limits<int>::max() / 2});
    }
}

void SourceLayout::ensureLaidOut(QTextBlock block) const
{
    if (isLaidOut(block))
        return;

    QTextOption option;
    option.setWrapMode(wrapModeFor(block));
    option.setTabStopDistance(spacesPerTab * m_characterWidth);
    QTextLayout& layout = *block.layout();
    layout.setTextOption(option);
    // Without the cache, every paint shapes the whole block again, and a picture takes as long as a hundred letters.
    const QString text = block.text();
    layout.setCacheEnabled(
        block.length() > hugeLength || LongLines::weightOf(text, picturesOf(document()->defaultFont())) > text.size());
    // The character drawn after the block goes into the margin, or takes room from the text when it is wider.
    const QString after = drawnAfter(block);
    // With an inset of 20 and a caret of 2, a character up to 18 wide fits into the margin and
    // costs nothing, while one of 30 narrows the block's lines by 12.
    const qreal width = m_textWidth - std::max<qreal>(0, advanceOf(after) - inset.width() + caretWidth);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Placed by its baseline, so that a taller fallback font does not push the line down.
        line.setPosition({qreal(inset.width()), line.lineNumber() * m_pitch + m_baseline - line.ascent()});
    }
    layout.endLayout();

    block.setLineCount(layout.lineCount());
    if (std::exchange(m_lineCount, document()->lineCount()) != m_lineCount)
        emit const_cast<SourceLayout*>(this)->documentSizeChanged(documentSize());
}

// Notes how far an anchor block lies from the top of the view, lays out upwards from it, then
// downwards, and returns the top that restores the distance. If the anchor lies at 500 in a view
// from 400 and a block above it grows by 40, the result is 440.
int SourceLayout::layOutView(int top, int height, const QTextBlock& caretBlock)
{
    QTextBlock anchor = blockAt(top);
    bool isAnchorKnown = false;
    for (QTextBlock block = anchor; block.isValid() && topOf(block) <= top + height; block = block.next()) {
        // The first block in view that has real lines becomes the anchor, and the caret's block
        // takes over if it has them too. With neither, the block at the top stays the anchor.
        if (isLaidOut(block) && (!isAnchorKnown || block == caretBlock)) {
            anchor = block;
            isAnchorKnown = true;
        }
    }

    const int anchorOffset = topOf(anchor) - top;
    // Computed anew at each call, since a block laid out above the anchor moves it. A view at the
    // very top stays there, whatever grows below.
    const auto viewTop = [&] { return top == 0 ? 0 : topOf(anchor) - anchorOffset; };
    for (QTextBlock block = anchor; block.previous().isValid() && topOf(block) > viewTop(); block = block.previous())
        ensureLaidOut(block.previous());
    for (QTextBlock block = anchor; block.isValid() && topOf(block) <= viewTop() + height; block = block.next())
        ensureLaidOut(block);
    return viewTop();
}

int SourceLayout::topOf(const QTextBlock& block) const
{
    return inset.height() + block.firstLineNumber() * m_pitch;
}

QTextBlock SourceLayout::blockAt(qreal y) const
{
    const int line = qFloor((y - inset.height()) / m_pitch);
    return document()->findBlockByLineNumber(std::clamp(line, 0, document()->lineCount() - 1));
}

QSizeF SourceLayout::documentSize() const
{
    return {document()->pageSize().width(), qreal(document()->lineCount()) * m_pitch + 2 * inset.height()};
}

QRectF SourceLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!block.isValid())
        return {};
    ensureLaidOut(block);
    return {0, qreal(topOf(block)), document()->pageSize().width(), qreal(block.lineCount()) * m_pitch};
}

int SourceLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    const bool isExact = accuracy == Qt::ExactHit;
    const QTextBlock block = blockAt(point.y());
    const QRectF bounds = blockBoundingRect(block);
    const int lineNumber = std::max(0, qFloor((point.y() - bounds.top()) / m_pitch));
    // blockAt() may have gone by an estimate. If the block turned out shorter, or the point lies
    // below the text, there is no such line, and a fuzzy hit lands just before the block's
    // separator.
    if (lineNumber >= block.lineCount())
        return isExact ? -1 : block.position() + block.length() - 1;

    const QTextLine line = block.layout()->lineAt(lineNumber);
    const QRectF text = line.naturalTextRect();
    if (isExact && (point.x() < text.left() || point.x() > text.right()))
        return -1;
    return block.position() + std::min(line.xToCursor(point.x()), block.length() - 1);
}

void SourceLayout::draw(QPainter* painter, const PaintContext& context)
{
    const QRectF clip = context.clip.isValid() ? context.clip : frameBoundingRect(nullptr);
    for (QTextBlock block = blockAt(clip.top()); block.isValid() && topOf(block) < clip.bottom(); block = block.next())
        drawBlock(*painter, block, context);
}

void SourceLayout::drawBlock(QPainter& painter, const QTextBlock& block, const PaintContext& context) const
{
    const QPointF origin = blockBoundingRect(block).topLeft();
    QList<QTextLayout::FormatRange> scattered;
    for (const Selection& selection : context.selections) {
        const int start = std::max(0, selection.cursor.selectionStart() - block.position());
        // Relative to the block, with its separator included. For a block at 100 with length 11, a
        // selection from 90 to 120 becomes 0 to 11, one more than its 10 characters.
        const int end = std::min(block.length(), selection.cursor.selectionEnd() - block.position());
        if (start >= end)
            continue;
        const QBrush brush = selection.format.background();
        if (mixesDirections(block))
            scattered.emplace_back(start, end - start).format.setBackground(brush);
        else
            drawSelection(painter, block, start, end, brush);
    }
    painter.setPen(context.palette.color(QPalette::Text));
    block.layout()->draw(&painter, origin, scattered, context.clip);
    drawBreak(painter, block);
    drawCaret(painter, block, context);
}

void SourceLayout::drawBreak(QPainter& painter, const QTextBlock& block) const
{
    const QString character = drawnAfter(block);
    const QTextLayout& layout = *block.layout();
    if (character.isEmpty() || layout.lineCount() == 0)
        return;
    const QTextLine line = layout.lineAt(layout.lineCount() - 1);
    const qreal end = line.cursorToX(block.length() - 1);
    const bool isRightToLeft = block.textDirection() == Qt::RightToLeft;
    const qreal x = isRightToLeft ? end - advanceOf(character) : end;
    painter.setFont(document()->defaultFont());
    painter.drawText(QPointF(x, topOf(block) + line.y() + line.ascent()), character);
}

qreal SourceLayout::advanceOf(const QString& character) const
{
    return character.isEmpty() ? 0 : QFontMetricsF(document()->defaultFont()).horizontalAdvance(character);
}

/// Fills whole lines, spacing included, so that a selection of several lines is one shape.
void SourceLayout::drawSelection(
    QPainter& painter, const QTextBlock& block, int start, int end, const QBrush& brush) const
{
    const QTextLayout& layout = *block.layout();
    for (int i = layout.lineForTextPosition(start).lineNumber(); i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (line.textStart() >= end)
            return;
        const int left = start > line.textStart() ? qRound(line.cursorToX(start)) : inset.width();
        // Also true on the block's last line when the separator is selected, so the fill runs to
        // the right edge of the text area.
        const bool goesOn = end > line.textStart() + line.textLength();
        const int right = qRound(goesOn ? inset.width() + m_textWidth : line.cursorToX(end));
        painter.fillRect(left, topOf(block) + i * m_pitch, right - left, m_pitch, brush);
    }
}

void SourceLayout::drawCaret(QPainter& painter, const QTextBlock& block, const PaintContext& context) const
{
    const QTextLayout& layout = *block.layout();
    // Qt encodes a caret inside an input method's unfinished text as -2 minus its offset there.
    const bool isComposing = context.cursorPosition < -1 && !layout.preeditAreaText().isEmpty();
    if (!isComposing && !block.contains(context.cursorPosition))
        return;
    // Unfinished text that starts at 5 and a cursor position of -4 give 5 - (-4 + 2) = 7, two
    // characters into it.
    const int position = isComposing ? layout.preeditAreaPosition() - (context.cursorPosition + 2)
                                     : context.cursorPosition - block.position();
    const QTextLine line = layout.lineForTextPosition(position);
    if (!line.isValid())
        return;
    // Spaces at the end of a wrapped line hang into the margin, where the caret must not get lost.
    const qreal x = std::min(line.cursorToX(position), document()->pageSize().width() - caretWidth);
    const int top = topOf(block) + line.lineNumber() * m_pitch + lineSpacing / 2;
    painter.fillRect(qRound(x) - 1, top, caretWidth, m_pitch - lineSpacing, context.palette.color(QPalette::Link));
}

} // namespace penvar
