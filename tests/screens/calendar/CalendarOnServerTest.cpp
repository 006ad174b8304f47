/*
 * Edits a recurring event through the calendar's own sheet against a real CalDAV server, and
 * checks the result in three places: the month grid, the text on the server, and a second client
 * that starts with nothing. A test calls `start` with its series first, which fills the server,
 * connects the app and opens the window. Each edit then waits for its sync, so that the next one
 * starts from a settled state.
 */
#include "screens/calendar/CalendarView.h"

#include "platform/Dates.h"
#include "screens/calendar/DayGrid.h"
#include "support/CalendarSamples.h"
#include "support/Radicale.h"
#include "support/TestState.h"
#include "support/Ui.h"

namespace penvar {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The bars stand for line breaks and are replaced in `start`. In 2026 summer time begins on March
// 29th, so the dates used here are an hour ahead of UTC.
const QString berlin = "BEGIN:VTIMEZONE|TZID:Europe/Berlin|"
                       "BEGIN:DAYLIGHT|TZOFFSETFROM:+0100|TZOFFSETTO:+0200|DTSTART:19700329T020000|"
                       "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU|END:DAYLIGHT|"
                       "BEGIN:STANDARD|TZOFFSETFROM:+0200|TZOFFSETTO:+0100|DTSTART:19701025T030000|"
                       "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU|END:STANDARD|END:VTIMEZONE|";

/// The month view of March 2026 over a real server, on which another program has written a series.
class CalendarOnServer : public testing::Test {
protected:
    explicit CalendarOnServer()
    {
        app.now = localTime("2026-03-10 12:00");
        server.addCalendar("home", "Home");
    }

    void start(const QString& series)
    {
        server.put("home/series.ics", vcalendar(QString(berlin).replace('|', "\r\n") + series));
        server.connect(app.state());
        window = Ui::show(new CalendarView(app.state()), {990, 740});
        grid = Ui::find<DayGrid>("dayGrid");
    }

    /// Each chip of the month as "20 Title".
    QStringList month() const
    {
        QStringList chips;
        for (const DayCell::Day& day : grid->days()) {
            for (const CalEvent& event : day.chips) {
                // The grid also shows days of the neighbouring months, which are left out.
                if (day.date.month() == 3)
                    chips.append(QString::asprintf("%02d ", day.date.day()) + event.summary);
            }
        }
        return chips;
    }

    // Opens the day's first chip, so it suits days with a single event.
    void open(int day) { Ui::click(grid, grid->chipRect({2026, 3, day}, 0).center()); }

    void change(int day, const QString& title, const QString& choice)
    {
        open(day);
        Ui::enter("title", title);
        Ui::click("save");
        Ui::click(choice);
        awaitSync();
    }

    void removeOne(int day)
    {
        open(day);
        Ui::click("delete");
        Ui::click("Nur diesen Termin");
        awaitSync();
    }

    void awaitSync()
    {
        // Both conditions are needed: a change that is still dirty may be waiting for a sync that
        // has not begun. A failed assertion leaves this helper, but not the test that called it.
        ASSERT_TRUE(
            waitUntil([&] { return !app->isSyncing() && std::ranges::none_of(app->calEvents(), &CalEvent::dirty); }));
    }

    /// What another device makes of the server's text.
    QStringList elsewhere()
    {
        // Shares nothing with `app` but the time and the server, so it sees what was really
        // uploaded.
        TestState other;
        other.now = app.now;
        server.connect(other.state());
        QStringList seen;
        for (const CalEvent& event : other->expandedEvents(between("2026-03-01", "2026-04-01")))
            seen.append(Dates::local(event.start).toString("dd ") + event.summary);
        seen.sort();
        return seen;
    }

    // Members are destroyed in reverse order: the window goes before the state that it shows, and
    // the server last.
    Radicale server;
    TestState app;
    std::unique_ptr<QWidget> window;
    DayGrid* grid = nullptr;
};

/// Its second occurrence comes from a rule or from one more added date.
class SeriesOnServer : public CalendarOnServer, public testing::WithParamInterface<const char*> {};

TEST_P(SeriesOnServer, ASeriesWithAddedDatesIsShownAndEditedThroughTheSheet)
{
    // The parameter supplies March 9th. The dates in UTC, 14:00Z, are 15:00 in Berlin like the
    // others.
    start(vevent(QString("DTSTART;TZID=Europe/Berlin:20260302T150000|DTEND;TZID=Europe/Berlin:20260302T160000|")
        + GetParam()
        + "|RDATE;TZID=Europe/Berlin:20260320T150000|RDATE:20260325T140000Z,20260327T140000Z|SUMMARY:Review"));
    EXPECT_THAT(month(), ElementsAre("02 Review", "09 Review", "20 Review", "25 Review", "27 Review"));

    change(20, "Moved aside", "Nur diesen Termin");
    removeOne(25);
    // The 20th has a title of its own by now and keeps it, while the other remaining dates take
    // the new one.
    change(9, "Weekly review", "Ganze Serie");
    const auto shown = ElementsAre("02 Weekly review", "09 Weekly review", "20 Moved aside", "27 Weekly review");
    EXPECT_THAT(month(), shown);

    const QString text = server.contents("home");
    EXPECT_THAT(text.toStdString(), HasSubstr("RDATE;TZID=Europe/Berlin:20260320T150000\r\n"));
    EXPECT_THAT(text.toStdString(), HasSubstr("RDATE:20260325T140000Z,20260327T140000Z\r\n"));
    EXPECT_THAT(text.toStdString(), HasSubstr("RECURRENCE-ID;TZID=Europe/Berlin:20260320T150000\r\n"));
    // The removed date was added in UTC, but it is excluded in the zone of the series' start. Its
    // RDATE stays as written, and the exclusion takes it out.
    EXPECT_THAT(text.toStdString(), HasSubstr("EXDATE;TZID=Europe/Berlin:20260325T150000\r\n"));
    EXPECT_THAT(text.toStdString(), HasSubstr(std::string(GetParam()) + "\r\n"));
    EXPECT_THAT(elsewhere(), shown);
}

INSTANTIATE_TEST_SUITE_P(ByRuleOrByDates, SeriesOnServer,
    testing::Values("RRULE:FREQ=WEEKLY;COUNT=2", "RDATE;TZID=Europe/Berlin:20260309T150000"));

} // namespace
} // namespace penvar
