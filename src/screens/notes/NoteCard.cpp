/*
 * Measures and paints one note's card in a rectangle given by the caller. Content::of() collects
 * the texts from the state, the constructor wraps the summary for a width, and height() and
 * paint() work from the result without the state. Both build on the same spacings and fonts, so a
 * change to one has to be made in the other. A card that shows its title only has no m_summary,
 * and that selects the short form in both.
 */
#include "screens/notes/NoteCard.h"

#include "screens/notes/DateLabel.h"
#include "state/AppState.h"
#include "ui/kit/Paint.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/Glyphs.h"

#include <QPainter>

namespace penvar {

namespace {

constexpr QMargins padding(14, 13, 14, 13);
constexpr int rowSpacing = 5;
constexpr int tagSpacing = rowSpacing + 3;
constexpr int symbolEdge = 15;
constexpr int summaryIndent = symbolEdge + 7;
constexpr int selectionBarWidth = 3;

QFont titleFont()
{
    return Fonts::text(14, QFont::Bold);
}

QFont summaryFont(bool isProgress)
{
    return isProgress ? Fonts::mono(11) : Fonts::text(12.5);
}

QFont tagFont()
{
    return Fonts::mono(10.5);
}

// The fixed part is 13 + 5 + 8 + 13 = 39 pixels; the title's line, the summary and the tags' line
// come on top.
int heightWithSummary(int summaryHeight)
{
    return padding.top() + lineHeight(titleFont()) + rowSpacing + summaryHeight + tagSpacing + lineHeight(tagFont())
        + padding.bottom();
}

void paintSelection(QPainter& painter, const QRect& rect)
{
    paintPlate(painter, rect, NoteCard::corner, theme().surface2);
    painter.save();
    // The plate is painted a second time in the accent colour, clipped to its leftmost 3 pixels,
    // so the bar follows the rounded corners. Intersecting keeps a clip that the caller has set.
    painter.setClipRect(QRect(rect.topLeft(), QSize(selectionBarWidth, rect.height())), Qt::IntersectClip);
    paintPlate(painter, rect, NoteCard::corner, theme().primary);
    painter.restore();
}

} // namespace

NoteCard::Content NoteCard::Content::of(const AppState& state, const QString& noteID)
{
    const Note* note = state.notes.find(noteID);
    if (!note)
        return {};
    Content content{.title = note->title,
        .date = DateLabel::string(note->updated, state.today()),
        .isTitleOnly = note->hidePreview};
    // Leaves early, so neither the tasks nor the excerpt are worked out for a card that would not
    // show them.
    if (content.isTitleOnly)
        return content;

    content.tags = note->tagString();
    content.isProgress = note->type == NoteType::todo;
    if (content.isProgress) {
        const auto [done, total] = state.notes.taskProgress(noteID);
        content.summary = loc("%1/%2 erledigt", "%1/%2 done").arg(done).arg(total);
        // A list without tasks has 0 of 0 done, which is equal too; asking for a total above 0
        // keeps it from looking finished.
        content.summarySymbol = total > 0 && done == total ? "checkmark.square.fill" : "checklist";
    } else {
        content.summary = state.notes.excerpt(noteID);
        content.summarySymbol = "doc.text";
    }
    return content;
}

NoteCard::NoteCard(Content content, int width)
    : m_content(std::move(content))
{
    if (!m_content.isTitleOnly) {
        // Of a card 300 pixels wide, 300 - 14 - 14 - 22 = 250 remain for the summary. The wrapping
        // holds for this width, so another width needs a new card.
        m_summary.emplace(m_content.summary, summaryFont(m_content.isProgress),
            width - padding.left() - padding.right() - summaryIndent, TextFlow{.maxLines = 2, .lineSpacing = 2});
    }
}

// The height with a one-line plain summary, found without a note. A card with two lines is taller,
// one with its title only is shorter.
int NoteCard::usualHeight()
{
    return heightWithSummary(lineHeight(summaryFont(false)));
}

int NoteCard::height() const
{
    return m_summary ? heightWithSummary(m_summary->size().height())
                     : padding.top() + lineHeight(titleFont()) + padding.bottom();
}

void NoteCard::paint(QPainter& painter, const QRect& rect, bool isSelected) const
{
    if (isSelected)
        paintSelection(painter, rect);

    const QRect inner = rect - padding;
    const QRect titleRow(inner.topLeft(), QSize(inner.width(), lineHeight(titleFont())));
    paintTitleRow(painter, titleRow);
    if (!m_summary)
        return;

    const QRect symbol(
        inner.left(), titleRow.bottom() + 1 + rowSpacing, symbolEdge, lineHeight(summaryFont(m_content.isProgress)));
    MI::paintSymbol(painter, symbol, m_content.summarySymbol, 11, theme().cyan);
    m_summary->paint(painter, symbol.topLeft() + QPoint(summaryIndent, 0), theme().textDim);
    // Measured from the bottom edge, so the gap above the tags is right only if the rectangle is
    // as high as height() says.
    const QRect tagRow = inner.adjusted(0, inner.height() - lineHeight(tagFont()), 0, 0);
    paintText(painter, tagRow, m_content.tags, tagFont(), theme().cyan);
}

void NoteCard::paintTitleRow(QPainter& painter, const QRect& line) const
{
    constexpr int dateSpacing = 12;
    constexpr int markWidth = 20;
    const QFont dateFont = Fonts::mono(10);
    paintText(painter, line, m_content.date, dateFont, theme().textMute, Qt::AlignRight);

    // The date is served first and the title gets the rest. On a line of 250 with a date 40 wide,
    // that is 198 pixels, or 178 when the mark needs room as well.
    const int taken = textWidth(m_content.date, dateFont) + dateSpacing + (m_content.isTitleOnly ? markWidth : 0);
    const TextBlock title(m_content.title, titleFont(), line.width() - taken);
    title.paint(painter, line.topLeft(), theme().text);
    if (m_content.isTitleOnly) {
        // Follows the title's real width and not the space it was given. Even the widest title
        // leaves the mark clear of the date: it needs 3 + 20 pixels of the 32 kept free.
        const QRect mark(line.left() + title.size().width() + 3, line.top(), markWidth, line.height());
        MI::paintSymbol(painter, mark, "eye.slash", 10, theme().textMute);
    }
}

} // namespace penvar
