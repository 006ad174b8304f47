/*
 * Measures and paints one task as a card: a checkbox, a wrapped title, a line with priority and
 * tag, and a due chip at the right. height() and paint() both take the title's width from
 * titleRoom(), which in turn depends on chipSize(), so a change to one of these moves the measured
 * and the drawn card together. Fonts, line heights and padding are fixed when the card is made.
 * Letter widths and chip sizes go to a static cache that cards of the same fonts and language
 * share.
 */
#include "screens/tasks/TaskCard.h"

#include "platform/Text.h"

#include "ui/kit/Controls.h"
#include "ui/kit/MonthGrid.h"
#include "ui/kit/TextBlock.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/Glyphs.h"

#include <QPainter>

#include <map>

namespace penvar {

namespace {

constexpr int sidePadding = 16;
constexpr int spacing = 14;
constexpr int lineGap = 6;
constexpr int textLeft = sidePadding + TodoCheckbox::edge + spacing;
constexpr int hiddenMarkWidth = 20;
constexpr int widestChip = 160;
/// In a narrower card the chip would leave the title a few letters.
constexpr int leastWidthForChip = 260;
constexpr QMargins chipPadding(10, 5, 10, 5);
constexpr TextFlow wrapped{.maxLines = 0};

} // namespace

// The key joins both fonts and the language, so a change of any of them starts with an empty entry
// instead of sizes that belong to other text. Entries are never removed.
TaskCard::Measured& TaskCard::measuredFor(const QFont& title, const QFont& detail)
{
    // A map, because the cards hold references into it. The chips are in the language of the moment.
    static std::map<QString, Measured> all;
    return all[title.key() + detail.key() + loc("de", "en")];
}

QString localizedDue(const QString& due)
{
    if (const auto weekday = weekdayOfGermanLabel(due))
        return weekdayLabel(*weekday);
    // In English "KW 30" loses its first letter and becomes "W 30", and "Heute" becomes "Today".
    // Any other text is shown as it was stored.
    return loc(due, due.startsWith("KW ") ? due.sliced(1) : due == "Heute" ? "Today" : due);
}

TaskCard::TaskCard()
    : m_titleFont(Fonts::text(15, QFont::DemiBold))
    , m_detailFont(Fonts::mono(11))
    , m_titleHeight(lineHeight(m_titleFont))
    , m_detailHeight(lineHeight(m_detailFont))
    , m_padding(theme().isCompact() ? 10 : 14)
    , m_measured(measuredFor(m_titleFont, m_detailFont))
{
}

// Also used for the hit test of the rows, so the click area follows the painted box.
QRect TaskCard::checkboxRect(const QRect& card)
{
    constexpr int edge = TodoCheckbox::edge;
    return {card.left() + sidePadding, card.top() + (card.height() - edge) / 2, edge, edge};
}

QSize TaskCard::chipSize(const Todo& todo, int width) const
{
    if (todo.hidePreview || todo.due.isEmpty() || width < leastWidthForChip)
        return {};
    // The cache holds the bare text size by due text. The card's width is not part of the key,
    // because it only decides whether there is a chip at all. A fresh entry is an empty size,
    // which marks it as not yet measured.
    QSize& size = m_measured.chipSizes[todo.due];
    if (size.isEmpty())
        size = QSize(std::min(widestChip, textWidth(localizedDue(todo.due), m_detailFont)), m_detailHeight);
    return size.grownBy(chipPadding);
}

// A chip 60 wide takes 14 + 60 = 74 from the title. A hidden preview has no chip and gives up the
// width of its mark instead. The result never falls below 40, however narrow the card is.
int TaskCard::titleRoom(const Todo& todo, int width) const
{
    const QSize chip = chipSize(todo, width);
    const int trailing = todo.hidePreview ? hiddenMarkWidth : chip.isEmpty() ? 0 : spacing + chip.width();
    return std::max(40, width - textLeft - sidePadding - trailing);
}

// Adds up cached widths of single letters instead of laying out the title. True means one line is
// enough; false only means that a real layout has to decide.
bool TaskCard::surelyFits(const QString& title, int room) const
{
    qreal width = 0;
    for (const QChar letter : title) {
        // Letters outside the table have no slot, and control characters such as a line break can
        // change the layout, so both are left to TextBlock.
        if (letter.unicode() >= m_measured.latinAdvances.size() || letter < u' ')
            return false;
        qreal& advance = m_measured.latinAdvances[letter.unicode()];
        // Zero stands for a letter that has not been measured.
        if (advance == 0)
            advance = QFontMetricsF(m_titleFont).horizontalAdvance(letter);
        width += advance;
    }
    constexpr qreal allowanceForKerning = 1.05;
    // Letters that add up to 200 count as 210, so a title in a room of 205 is laid out.
    return width * allowanceForKerning <= room;
}

int TaskCard::height(const Todo& todo, int width) const
{
    const int room = titleRoom(todo, width);
    const int title =
        surelyFits(todo.text, room) ? m_titleHeight : TextBlock(todo.text, m_titleFont, room, wrapped).size().height();
    // With a padding of 14, a title of 20 and a detail line of 15, the card is 28 + 20 + 6 + 15 =
    // 69 high, provided that the checkbox is not taller than the 41 of the text.
    return 2 * m_padding + std::max(TodoCheckbox::edge, title + (todo.hidePreview ? 0 : lineGap + m_detailHeight));
}

void TaskCard::paint(QPainter& painter, const QRect& card, const Todo& todo) const
{
    paintPlate(painter, card, corner, theme().surface, theme().border);
    TodoCheckbox::paint(painter, checkboxRect(card), todo.done);

    // The strike-out goes on a copy, as m_titleFont is what the heights and letter widths are
    // measured with.
    QFont font = m_titleFont;
    font.setStrikeOut(todo.done);
    const int room = titleRoom(todo, card.width());
    const TextBlock title(todo.text, font, room, wrapped);
    QRect titleRect({card.left() + textLeft, card.top() + m_padding}, title.size());
    if (todo.hidePreview)
        titleRect.moveTop(card.top() + (card.height() - titleRect.height()) / 2);
    title.paint(painter, titleRect.topLeft(), todo.done ? theme().textMute : theme().text);

    if (todo.hidePreview) {
        // The mark follows the title's end and not the card's edge; titleRoom() has set its width
        // aside.
        const QRect mark(titleRect.right() + 4, card.top(), hiddenMarkWidth, card.height());
        MI::paintSymbol(painter, mark, "eye.slash", 10, theme().textMute);
        return;
    }
    paintDetails(painter, {titleRect.left(), titleRect.bottom() + 1 + lineGap, room, m_detailHeight}, todo);
    if (QRect chip({}, chipSize(todo, card.width())); !chip.isEmpty()) {
        chip.moveCenter(card.center());
        chip.moveRight(card.right() - sidePadding);
        paintChip(painter, chip, todo.due);
    }
}

// The line is a copy whose left edge moves right past the dot and then the priority, so each piece
// starts where the one before it ended.
void TaskCard::paintDetails(QPainter& painter, QRect line, const Todo& todo) const
{
    constexpr int dotSize = 8;
    constexpr int gap = 12;
    const QRectF dot(line.left(), line.top() + (line.height() - dotSize) / 2.0, dotSize, dotSize);
    paintPlate(painter, dot, capsule, theme().priorityColor(todo.prio));
    line.adjust(dotSize + gap, 0, 0, 0);
    paintText(painter, line, localized(todo.prio), m_detailFont, theme().textMute);
    // A task without a tag is stored with an empty one.
    if (Text::withoutBlanks(todo.tag).isEmpty())
        return;
    line.adjust(textWidth(localized(todo.prio), m_detailFont) + gap, 0, 0, 0);
    paintText(painter, line, '#' + todo.tag, m_detailFont, theme().cyan);
}

void TaskCard::paintChip(QPainter& painter, const QRect& chip, const QString& due) const
{
    // Compared with the stored German word, not the translated one, so it holds in both languages.
    const bool isToday = due == "Heute";
    paintPlate(painter, chip, 8, isToday ? Color::faded(theme().primary, 0.15) : theme().surface2);
    paintText(
        painter, chip - chipPadding, localizedDue(due), m_detailFont, isToday ? theme().primary : theme().textDim);
}

} // namespace penvar
