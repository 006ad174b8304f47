/*
 * Lays out and paints one day of the month: its plate, its number, the event chips and the count
 * of events left out. The geometry of chips is worked out in `chipRect` alone. Painting uses it
 * here, and the grid uses it for clicks and focus, so what is drawn and what is hit agree. The
 * caller passes the cell and the day each time, and no layout is kept between calls.
 */
#include "screens/calendar/DayCell.h"

#include "platform/Dates.h"
#include "state/AppState.h"
#include "ui/kit/Paint.h"
#include "ui/kit/TextBlock.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/Glyphs.h"

#include <QPainter>

namespace penvar {

namespace {

constexpr int padding = 7;
constexpr int numberEdge = 22;
constexpr int lineGap = 3;
constexpr int itemGap = 4;
constexpr int repeatMarkWidth = 10;
/// In a narrow cell the time and the repeat mark give way before the title has less room than this.
constexpr int leastTitleWidth = 24;

QRect numberRect(const QRect& cell)
{
    // A cell narrower than 36 centres the number instead of padding it: a width of 30 gives (30 -
    // 22) / 2 = 4 rather than 7.
    return {
        cell.left() + std::min(padding, (cell.width() - numberEdge) / 2), cell.top() + padding, numberEdge, numberEdge};
}

QString timeString(Timestamp time)
{
    // The pattern follows the language, while the C locale fixes the AM and PM marks. Five past
    // two in the afternoon reads "14:05" in German and "2:05 PM" in English.
    return QLocale::c().toString(Dates::local(time).time(), loc("HH:mm", "h:mm AP"));
}

} // namespace

QColor calendarColor(const AppState& state, const QString& calendarID)
{
    const std::optional<DAVCalendar> calendar = state.calendar(calendarID);
    // An event may name a calendar that the state does not find, and then takes the default
    // colour.
    return theme().brandColor(calendar ? calendar->colorHex : defaultCalendarColor);
}

QString eventTitle(const CalEvent& event)
{
    return event.summary.isEmpty() ? loc("(ohne Titel)", "(untitled)") : event.summary;
}

DayCell::DayCell(const AppState& state)
    : m_state(state)
    , m_titleFont(Fonts::text(11, QFont::Medium))
    , m_smallFont(Fonts::mono(9))
    , m_chipHeight(lineHeight(m_titleFont) + 4)
{
}

QRect DayCell::chipRect(const QRect& cell, const Day& day, qsizetype index) const
{
    // For a day without chips every index ends here, which also keeps the division below from a
    // count of zero.
    if (index < 0 || index >= day.chips.size())
        return {};
    const int top = numberRect(cell).bottom() + 1;
    // The pitch is a chip plus its gap. In a cell 88 high that starts at 0, `top` is 29 and (87 -
    // 3 - 29) / 4 leaves 13 for each of four chips. If a chip wants 18, it gets 13 and the gap
    // vanishes. Two chips would have 27 each, so they keep their 18 and the full pitch of 21. The
    // gap thus shrinks before the chip does.
    const int pitch = std::min(m_chipHeight + lineGap, (cell.bottom() - lineGap - top) / int(day.chips.size()));
    const int height = std::min(m_chipHeight, pitch);
    return {cell.left() + padding, top + int(index + 1) * pitch - height, cell.width() - 2 * padding, height};
}

void DayCell::paint(QPainter& painter, const QRect& cell, const Day& day, bool isToday) const
{
    paintPlate(painter, cell, 10, Color::faded(theme().surface, day.inMonth ? 1 : 0.4),
        isToday ? theme().primary : theme().border);
    paintNumber(painter, cell, day, isToday);
    for (qsizetype index = 0; index < day.chips.size(); ++index)
        paintChip(painter, chipRect(cell, day, index), day.chips[index]);
    if (day.moreEvents > 0)
        paintMoreCount(painter, cell, day);
}

void DayCell::paintNumber(QPainter& painter, const QRect& cell, const Day& day, bool isToday) const
{
    if (isToday)
        paintPlate(painter, numberRect(cell), capsule, theme().gradient);
    const QColor resting = day.inMonth ? theme().text : theme().textMute;
    paintText(painter, numberRect(cell), QString::number(day.date.day()),
        Fonts::text(13, isToday ? QFont::ExtraBold : QFont::DemiBold), isToday ? Qt::white : resting, Qt::AlignHCenter);
}

void DayCell::paintChip(QPainter& painter, const QRect& chip, const CalEvent& event) const
{
    const QColor color = calendarColor(m_state, event.calendarID);
    paintPlate(painter, QRect(chip.left(), chip.top() + 1, 3, chip.height() - 2), 2, color);

    QRect rest = chip.adjusted(8, 0, -itemGap, 0);
    const QString time = event.allDay ? QString() : timeString(event.start);
    // A time 30 wide takes 34 with its gap, so it is drawn from a width of 58 on, where 24 remain
    // for the title.
    if (const int taken = textWidth(time, m_smallFont) + itemGap;
        !event.allDay && rest.width() - taken >= leastTitleWidth) {
        paintText(painter, rest, time, m_smallFont, color);
        rest.setLeft(rest.left() + taken);
    }

    const QString title = eventTitle(event);
    // Judged after the time has taken its part, so the mark is the first to go when both do not
    // fit.
    if (const int room = rest.width() - itemGap - repeatMarkWidth; event.isOccurrence() && room >= leastTitleWidth) {
        // Cut to the title's own width, so that the mark follows the text and not the chip's right
        // edge.
        rest.setWidth(std::min(room, textWidth(title, m_titleFont)));
        const QRect mark(rest.right() + 1 + itemGap, rest.top(), repeatMarkWidth, rest.height());
        MI::paintSymbol(painter, mark, "repeat", 7, theme().textMute);
    }
    paintText(painter, rest, title, m_titleFont, theme().bodyText());
}

/// Under the chips, or beside the day's number where there is no room for that.
void DayCell::paintMoreCount(QPainter& painter, const QRect& cell, const Day& day) const
{
    const QString text = '+' + QString::number(day.moreEvents);
    // Relies on the day having chips whenever it has more events. The grid counts further events
    // only once `maxChips` chips are filled.
    const QRect last = chipRect(cell, day, day.chips.size() - 1);
    const QRect below(last.left() + itemGap, last.bottom() + lineGap, last.width() - itemGap, lineHeight(m_smallFont));
    if (below.bottom() < cell.bottom()) {
        paintText(painter, below, text, m_smallFont, theme().textMute);
    } else {
        // Spans from the number to the right edge of the chips, at the height of the number.
        const QRect beside(numberRect(cell).topRight(), QPoint(last.right(), numberRect(cell).bottom()));
        paintText(painter, beside, text, m_smallFont, theme().textMute, Qt::AlignRight);
    }
}

} // namespace penvar
