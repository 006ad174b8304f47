/*
 * Builds the month screen around one observed value, the first day of the month shown. The title
 * and the grid read it, the arrows and the today button assign it, so a change of month does not
 * rebuild the screen. The grid reports clicks through two callbacks, which open an editor as a
 * modal window. A request from the app state for a new event takes the same path, with today as
 * its day.
 */
#include "screens/calendar/CalendarView.h"

#include "caldav/EventEdits.h"
#include "platform/Dates.h"
#include "screens/calendar/DayGrid.h"
#include "screens/calendar/EventEditor.h"
#include "state/AppState.h"
#include "ui/kit/Kit.h"
#include "ui/kit/ModalWindow.h"
#include "ui/kit/MonthGrid.h"

namespace penvar {

CalendarView::CalendarView(AppState& state)
    : m_state(state)
    , m_month(MonthGrid(m_state.today()).firstOfMonth)
{
    setObjectName("calendarView");
    const DayGrid::Actions actions{
        .create = [this](QDate day) { newEvent(day); },
        .edit = [this](const CalEvent& event) { edit(event); },
    };
    // Beside a note the margins shrink, and the month's name gets a line of its own.
    const auto isNarrow = [width = widthOf(this)] { return width() < 440; };
    // In a low window the whole screen scrolls, so that the scroll bar keeps to the margin.
    scrolling(
        column({.spacing = 0, .align = Align::fill}, monthTitle().padding({0, 0, 0, 6}).visible(isNarrow),
            header(std::not_fn(isNarrow)), gap(16), weekdayRow(), gap(8),
            View(new DayGrid(state, m_month, actions)).expand().name("dayGrid").accessibleName({"Monat", "Month"}))
            .padding([isNarrow] { return isNarrow() ? Insets(8, 10) : Insets(24, 16, 24, 20); }))
        .attachTo(this);

    onRequest(this, state.requestNewEvent, [this] { newEvent(m_state.today()); });
}

View CalendarView::monthTitle()
{
    return label([this] { return MonthGrid(m_month()).title(); }).font(Fonts::display, 20, QFont::ExtraBold);
}

View CalendarView::header(Bound<bool> withTitle)
{
    const Paint buttonText = onHover(&Theme::text, &Theme::textDim);
    return row({.spacing = 12}, monthTitle().visible(std::move(withTitle)),
        row({.spacing = 4},
            navButton("chevron.left", -1).accessibleName({"Voriger Monat", "Previous month"}).name("previousMonth"),
            navButton("chevron.right", 1).accessibleName({"Nächster Monat", "Next month"}).name("nextMonth")),
        button(label({"Heute", "Today"}).font(Fonts::mono, 11).color(buttonText),
            [this] { m_month = MonthGrid(m_state.today()).firstOfMonth; })
            .padding(10, 5)
            .plate(card(7))
            .keepWidth()
            .name("today"),
        spacer(), spinner().visible(m_state.isSyncing).name("syncing"),
        button(Sym("arrow.triangle.2.circlepath", 13, buttonText), [this] { m_state.syncNow(); })
            .enabled([this] { return !m_state.davAccounts().isEmpty(); })
            .help({"Jetzt synchronisieren", "Sync now"})
            .name("syncCalendars"));
}

View CalendarView::navButton(const QString& symbol, int months)
{
    // Starting from a first day, `addMonths` lands on a first day again. From 31 January it would
    // be cut to the end of February, and the way back would not lead to the 31st.
    const auto shift = [this, months] { m_month = m_month().addMonths(months); };
    return button(Sym(symbol, 12, onHover(&Theme::text, &Theme::textDim)), shift).plate(card(7)).size(26, 26);
}

View CalendarView::weekdayRow()
{
    Views labels;
    for (int weekday = 0; weekday < 7; ++weekday) {
        labels.push_back(label([weekday] { return weekdayLabel(weekday); })
                             .font(Fonts::mono, 10)
                             .upper()
                             .tracking(0.8)
                             .color(&Theme::textMute)
                             .align(Qt::AlignHCenter));
    }
    // Takes the grid's own spacing, so that the labels stay above their columns.
    return row({.spacing = DayGrid::spacing, .uniform = true}, labels);
}

/// The next full hour today, and the morning on any other day.
Timestamp CalendarView::defaultStart(QDate day) const
{
    // At 14:20 this gives 15. From 23:00 on the sum would be 24, which is no valid hour, so 23 is
    // kept and the start may lie up to an hour in the past.
    const int hour = day == m_state.today() ? std::min(Dates::local(m_state.clock()).time().hour() + 1, 23) : 9;
    return Dates::at(day, {hour, 0});
}

void CalendarView::newEvent(QDate day)
{
    const QList<DAVCalendar> calendars = m_state.writableCalendars();
    // Without a writable calendar no editor opens. The check also has to come before `first()`,
    // which needs a list that is not empty.
    if (calendars.isEmpty())
        return;
    const Timestamp start = defaultStart(day);
    const CalEvent draft{.calendarID = calendars.first().id, .start = start, .end = start + EventEdits::defaultLength};
    // The flag is true for a draft and false in `edit`, where the event exists already.
    ModalWindow::present(this, new EventEditor(m_state, true, draft));
}

void CalendarView::edit(const CalEvent& event)
{
    ModalWindow::present(this, new EventEditor(m_state, false, event));
}

} // namespace penvar
