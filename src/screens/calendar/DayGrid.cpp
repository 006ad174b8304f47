/*
 * Shows the weeks around a month as day cells and turns the mouse, the keyboard and the context
 * menu into calls of two actions. Layout, painting, hit tests and focus start from the same
 * `days()` and the same rectangles, so they agree on where things are. Chips are counted through
 * all days in order, and focus is kept as a number in that count. As the events can change under
 * it, the number is clamped wherever it is read as an index.
 */
#include "screens/calendar/DayGrid.h"

#include "platform/Dates.h"
#include "state/AppState.h"
#include "ui/kit/MonthGrid.h"
#include "ui/kit/Scroll.h"
#include "ui/kit/UltrabeamMenu.h"

namespace penvar {

namespace {

constexpr int minRowHeight = 88;

} // namespace

DayGrid::DayGrid(const AppState& state, Bound<QDate> month, Actions actions)
    : m_state(state)
    , m_month(std::move(month))
    , m_actions(std::move(actions))
{
    setFocusPolicy(Qt::TabFocus);
    // Rows lower than that would cut their chips, so in a low window the grid grows and is scrolled instead.
    watch(
        this, [this] { return days().size() / 7; },
        [this](qsizetype weeks) { setMinimumHeight(int(weeks) * (minRowHeight + spacing) - spacing); });
    View(this).accessibleName([this] {
        const std::optional<Chip> chip = focusedChip();
        return chip ? eventTitle(chip->event) : QString();
    });
    UltrabeamMenu::attach(this, [this](QPoint position) -> QList<UBItem> {
        const QDate day = dayAt(position);
        // The gaps between cells belong to no day, and a click there gets an empty menu.
        if (!day.isValid())
            return {};
        return {{.title = loc("Neuer Termin …", "New event …"),
            .icon = "plus",
            .disabled = m_state.writableCalendars().isEmpty(),
            .action = std::bind(m_actions.create, day)}};
    });
}

QList<DayCell::Day> DayGrid::collectDays() const
{
    const MonthGrid month(m_month());
    // Runs from the start of the first day shown to the start of the day after the last, so the
    // last day is covered in full.
    const TimeWindow window{
        Dates::startOfDay(month.firstShown), Dates::startOfDay(month.firstShown.addDays(month.dayCount()))};
    const QList<CalEvent> events = m_state.expandedEvents(window);

    QList<DayCell::Day> days;
    for (const QList<qsizetype>& positions : eventsByDay(events, month.firstShown, month.dayCount())) {
        // The size of the list is the number of days already done, and so this day's offset from
        // the first.
        DayCell::Day day{.date = month.firstShown.addDays(days.size())};
        day.inMonth = day.date.month() == month.firstOfMonth.month();
        for (const qsizetype position : positions.mid(0, DayCell::maxChips))
            day.chips.append(events[position]);
        // A day with six events keeps four chips and counts 2 more.
        day.moreEvents = positions.size() - day.chips.size();
        days.append(day);
    }
    return days;
}

QRect DayGrid::cellRect(QDate day) const
{
    // The day should be one of those shown, for its distance from the first gives both column
    // (remainder by 7) and row (quotient).
    const qint64 index = days().first().date.daysTo(day);
    // Seven cells have six gaps. Adding one more spacing to the width makes it seven equal
    // pitches.
    const qreal columnPitch = (width() + spacing) / 7.0;
    const qreal rowPitch = std::max<qreal>((height() + spacing) * 7.0 / days().size(), minRowHeight + spacing);
    const auto corner = [&](qint64 column, qint64 row) {
        return QPointF(column * columnPitch, row * rowPitch).toPoint();
    };
    // Both corners come from the same rounding, so neighbouring cells keep an even gap and errors
    // do not add up. With a pitch of 100.4 the columns begin at 0, 100, 201 and 301. The second
    // corner is where the next cell down and to the right begins. It goes back by the spacing and
    // by 1 more, because a `QRect` includes its last pixel.
    return QRect(corner(index % 7, index / 7), corner(index % 7 + 1, index / 7 + 1) - QPoint(spacing + 1, spacing + 1));
}

QRect DayGrid::chipRect(QDate day, qsizetype index) const
{
    return DayCell(m_state).chipRect(cellRect(day), days().at(days().first().date.daysTo(day)), index);
}

QDate DayGrid::dayAt(QPoint position) const
{
    const auto found =
        std::ranges::find_if(days(), [&](const DayCell::Day& day) { return cellRect(day.date).contains(position); });
    return found == days().end() ? QDate() : found->date;
}

QList<DayGrid::Chip> DayGrid::chips() const
{
    const DayCell cell(m_state);
    QList<Chip> all;
    for (const DayCell::Day& day : days()) {
        for (qsizetype index = 0; index < day.chips.size(); ++index)
            all.append({cell.chipRect(cellRect(day.date), day, index), day.chips[index]});
    }
    return all;
}

std::optional<CalEvent> DayGrid::eventAt(QPoint position) const
{
    for (const Chip& chip : chips()) {
        if (chip.rect.contains(position))
            return chip.event;
    }
    return {};
}

std::optional<DayGrid::Chip> DayGrid::focusedChip() const
{
    const QList<Chip> all = chips();
    // If 7 is stored and three chips are left, this gives the last one, at index 2. The stored
    // number stays as it is.
    return all.isEmpty() ? std::nullopt : std::optional(all[std::min(m_focusedChip(), all.size() - 1)]);
}

void DayGrid::paint(QPainter& painter, const QRect& exposed)
{
    const DayCell cell(m_state);
    const QDate today = m_state.today();
    for (const DayCell::Day& day : days()) {
        if (const QRect rect = cellRect(day.date); rect.intersects(exposed))
            cell.paint(painter, rect, day, day.date == today);
    }
    // Comes after the cells, which would otherwise paint over the ring.
    if (const std::optional<Chip> chip = hasFocus() ? focusedChip() : std::nullopt)
        paintFocusRing(painter, chip->rect.adjusted(-2, 0, 0, 0), 4);
}

void DayGrid::mousePressEvent(QMouseEvent* event)
{
    // A press of another button, or beside the chips, clears what was remembered.
    m_pressed = event->button() == Qt::LeftButton ? eventAt(event->position().toPoint()) : std::nullopt;
}

void DayGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const std::optional<CalEvent> pressed = std::exchange(m_pressed, std::nullopt);
    const std::optional<CalEvent> released = eventAt(event->position().toPoint());
    // Opens the editor only if press and release meet the same event. The recurrence ID is
    // compared too, so that two occurrences with the same id count as different.
    if (pressed && released && pressed->id == released->id && pressed->recurrenceID == released->recurrenceID)
        m_actions.edit(*released);
}

// Qt sends the second press of a double click here and not to `mousePressEvent`. `m_pressed`
// therefore stays empty, and the release that follows does not call `edit` again.
void DayGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    if (const QDate day = dayAt(position); day.isValid() && event->button() == Qt::LeftButton && !eventAt(position))
        m_actions.create(day);
}

void DayGrid::keyPressEvent(QKeyEvent* event)
{
    const QList<Chip> all = chips();
    // Ignoring the key lets the parent widget handle it. This also has to come before the clamp,
    // which would give -1 for an empty list.
    if (all.isEmpty())
        return event->ignore();
    const qsizetype index = std::min(m_focusedChip(), all.size() - 1);
    switch (event->key()) {
    // Both arrows go back by one chip, across days if need be, and stop at the first.
    case Qt::Key_Left:
    case Qt::Key_Up: m_focusedChip = std::max<qsizetype>(index - 1, 0); break;
    case Qt::Key_Right:
    case Qt::Key_Down: m_focusedChip = std::min(index + 1, all.size() - 1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    // Returns at once, since the focus has not moved and nothing needs to be revealed.
    case Qt::Key_Enter: m_actions.edit(all[index].event); return;
    default: return event->ignore();
    }
    // Moving the focus leaves the layout alone, so the rectangles collected above still hold.
    reveal(this, all[m_focusedChip()].rect);
}

} // namespace penvar
