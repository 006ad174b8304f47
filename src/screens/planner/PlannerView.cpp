/*
 * Shows the week around today as seven day cards and opens the editor for adding and changing
 * entries. The cards hold no data: their labels, highlights and entry lists ask day() anew, which
 * works everything out from the app state. Changes therefore go to the state alone, by way of the
 * editor or remove(). Weekdays run from 0 to 6, counted from the start of the week.
 */
#include "screens/planner/PlannerView.h"

#include "platform/Dates.h"
#include "platform/Text.h"
#include "screens/planner/PlannerEventEditor.h"
#include "state/AppState.h"
#include "ui/kit/Kit.h"
#include "ui/kit/ModalWindow.h"
#include "ui/kit/MonthGrid.h"

#include <QPainterPath>

namespace penvar {

namespace {

constexpr int gridFromWidth = 760;
// Shared by the entry's plate and its colour bar, whose curves have to coincide.
constexpr qreal blockCorner = 9;

/// The left edge of an entry's block in the entry's colour.
View colorBar(const QString& colorHex)
{
    // The rounded shape is 18 wide but the drawing only 3, so all that shows is the left edge with
    // its two curved corners.
    return drawing({3, 0}, [colorHex](QPainter& painter, const QWidget& self) {
        QPainterPath block;
        block.addRoundedRect(QRectF(0, 0, 2 * blockCorner, self.height()), blockCorner, blockCorner);
        painter.fillPath(block, theme().brandColor(colorHex));
    });
}

} // namespace

PlannerView::PlannerView(AppState& state)
    : m_state(state)
{
    setObjectName("plannerView");
    // At 759 the cards stand one under the other, at 760 side by side.
    const auto isNarrow = [width = widthOf(this)] { return width() < gridFromWidth; };
    scrolling(rebuild(isNarrow, [this](bool narrow) { return week(narrow); }), Qt::Horizontal | Qt::Vertical)
        .attachTo(this);

    // A new entry asked for from elsewhere goes to today's weekday, read at the time of the
    // request.
    onRequest(this, state.requestNewPlanner, [this] { add(Dates::weekday(m_state.today())); });
}

View PlannerView::week(bool narrow)
{
    Views cards;
    // Side by side, seven cards of at least 110 and six gaps of 12 need 842 before padding. A view
    // 800 wide therefore keeps the row and scrolls sideways.
    for (int weekday = 0; weekday < 7; ++weekday)
        cards.push_back(narrow ? dayCard(weekday) : dayCard(weekday).minWidth(110).minHeight(420));
    if (narrow)
        return column({.spacing = 12, .padding = {20, 22}}, cards);
    return column(row({.spacing = 12, .padding = {30, 26}, .align = Align::fill, .uniform = true}, cards));
}

View PlannerView::dayCard(int weekday)
{
    constexpr qreal corner = 14;
    // Functions rather than values, so the card follows when the day changes at midnight or an
    // entry is stored.
    const auto isToday = [this, weekday] { return day(weekday).isToday; };
    const auto events = [this, weekday] { return day(weekday).events; };
    return column({.spacing = 0, .padding = 12, .align = Align::fill}, dayHeader(weekday), gap(12),
        each(column({.spacing = 0}), events, [this](const PlannerEvent& event) { return eventBlock(event); }),
        label("—")
            .font(Fonts::mono, 12)
            .color(&Theme::textMute)
            .align(Qt::AlignHCenter)
            .padding({0, 14, 0, 0})
            .visible([events] { return events().isEmpty(); }))
        .plate({.radius = corner, .fill = &Theme::surface, .stroke = when(isToday, &Theme::primary, &Theme::border)})
        .glow(corner, isToday)
        .name(QString("day%1").arg(weekday));
}

View PlannerView::dayHeader(int weekday)
{
    return row({.spacing = 3},
        label([this, weekday] { return day(weekday).weekday; })
            .font(Fonts::mono, 11)
            .upper()
            .tracking(0.6)
            .color(&Theme::textMute)
            .fillWidth(),
        label([this, weekday] { return day(weekday).dayNumber; })
            .font(Fonts::display, 18, QFont::ExtraBold)
            .color(when([this, weekday] { return day(weekday).isToday; }, &Theme::primary, &Theme::text))
            .keepWidth(),
        button(Sym("plus", 10, onHover(&Theme::text, &Theme::textMute)), [this, weekday] { add(weekday); })
            .padding({3, 3, 0, 3})
            .help({"Eintrag hinzufügen", "Add entry"})
            .name(QString("add%1").arg(weekday)));
}

View PlannerView::eventBlock(const PlannerEvent& event)
{
    // Only the all-day text is translated; any other time is free text and is shown as it was
    // entered.
    const Caption time = Text::normalized(event.time) == PlannerEvent::allDay ? Caption(PlannerEvent::allDay, "all day")
                                                                              : Caption(event.time);
    // The entry is captured by value, because the block's click and menu run long after the
    // reference passed in is gone.
    const auto open = [this, event] { edit(event); };
    const View block = row({.spacing = 7, .align = Align::fill}, colorBar(event.colorHex),
        column({.spacing = 2, .padding = {0, 9, 8, 9}}, label(time).font(Fonts::mono, 10).color(&Theme::textMute),
            label(event.title).font(Fonts::text, 13, QFont::DemiBold).wrap().fillWidth()));
    // The padding follows the plate and so lies outside it: it is the gap to the next block, as
    // the column of entries has no spacing.
    return button(block, open)
        .plate({.radius = blockCorner, .fill = &Theme::surface2, .stroke = &Theme::border})
        .accessibleName(event.title)
        .menu([this, open, event] { return UltrabeamMenu::editAndDelete(open, [this, event] { remove(event); }); })
        .padding({0, 0, 0, 8});
}

PlannerDay PlannerView::day(int weekday) const
{
    // In a week that starts on 29 June, weekday 3 is 2 July, shown as "02".
    const QDate date = Dates::startOfWeek(m_state.today()).addDays(weekday);
    QList<PlannerEvent> events = m_state.events();
    // Filters a copy of the list, so the state keeps its entries. They are matched by weekday
    // alone, not by date, so the same ones appear in every week.
    events.removeIf([weekday](const PlannerEvent& event) { return event.weekday != weekday; });
    return {.weekday = weekdayLabel(weekday),
        .dayNumber = QString::asprintf("%02d", date.day()),
        .isToday = date == m_state.today(),
        .events = events};
}

void PlannerView::add(int weekday)
{
    // The preset colour is one of the editor's swatches, so a new entry opens with one of them
    // marked.
    ModalWindow::present(this, new PlannerEventEditor(m_state, true, {.weekday = weekday, .colorHex = "22e6ff"}));
}

void PlannerView::edit(const PlannerEvent& event)
{
    ModalWindow::present(this, new PlannerEventEditor(m_state, false, event));
}

void PlannerView::remove(const PlannerEvent& event)
{
    // There is no sheet here to show an error in, so a failed delete is reported through the
    // state.
    if (!m_state.deletePlannerEvent(event.id))
        m_state.reportFailedWrite();
}

} // namespace penvar
