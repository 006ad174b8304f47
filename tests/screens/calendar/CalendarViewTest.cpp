/*
 * Drives the month view by clicks and keys, and checks both what the grid shows and what the store
 * holds. Events come in through `receive`, which writes to the database and reloads as a sync
 * would, or are created in the sheet. Nothing reaches a server, so a change can still be seen as
 * dirty, with the iCalendar text that would be sent. The clock stands at July 15th 2026, 14:20, on
 * which the visible month and the suggested times depend.
 */
#include "screens/calendar/CalendarView.h"

#include "screens/calendar/DayGrid.h"
#include "support/CalendarSamples.h"
#include "support/TestState.h"
#include "support/Ui.h"
#include "ui/kit/ModalWindow.h"

#include <QTest>

namespace penvar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The account has no password, so its syncs end at once and every change stays as it was stored.
class Calendar : public testing::Test {
protected:
    Calendar()
    {
        app.now = localTime("2026-07-15 14:20");
        EXPECT_TRUE(app->db.upsertDAVAccount({.id = "account"}));
        // The read-only calendar comes first, so a new event that lands in "home" shows that it
        // was passed over.
        addCalendar("holidays", true);
        addCalendar("home");
        addCalendar("work");
        window = Ui::show(new CalendarView(app.state()), {990, 740});
        grid = Ui::find<DayGrid>("dayGrid");
    }

    void addCalendar(const QString& name, bool readOnly = false)
    {
        EXPECT_TRUE(app->db.upsertDAVCalendar(
            {.id = name, .accountID = "account", .href = "/" + name, .displayName = name, .readOnly = readOnly}));
        app->reloadDAV();
    }

    /// Stores an event as a sync would.
    void receive(const QString& lines, const QString& calendar = "home", const QString& uid = "sample")
    {
        // The calendar and the UID make up the row's id, such as "home::sample". Receiving the
        // same UID again therefore replaces the event, which some tests do while its sheet is
        // open.
        EXPECT_TRUE(
            app->db.upsertDAVEvent(rowFrom(vcalendar(vevent(lines)).replace("UID:sample", "UID:" + uid), calendar)));
        app->reloadDAV();
        settle();
    }

    void doubleClick(int day)
    {
        QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->cellRect({2026, 7, day}).bottomRight() - QPoint(9, 9));
        settle();
    }

    // The chip is counted from 0 within its day, in the order shown.
    void open(int day, int chip = 0) { Ui::click(grid, grid->chipRect({2026, 7, day}, chip).center()); }

    /// Gives an occurrence another title, for itself or for its series.
    void retitle(int day, const QString& title, const QString& choice)
    {
        open(day);
        Ui::enter("title", title);
        Ui::click("save");
        Ui::click(choice);
    }
    // Taken from the app's visible events and not from the grid, so it also lists those that a
    // full day has no chip for.
    QStringList july() { return shown(app->visibleCalEvents(), between("2026-07-01", "2026-08-01")); }

    // Declared before the window, so that it outlives the view that uses it.
    TestState app;
    std::unique_ptr<QWidget> window;
    DayGrid* grid;
};

TEST_F(Calendar, AHiddenCalendarLeavesTheGridAtOnceAndShowingOneReloadsTheEvents)
{
    receive("DTSTART:20260701T090000|SUMMARY:Home", "home", "home");
    receive("DTSTART:20260701T100000|SUMMARY:Work", "work", "work");
    // The grid starts on Monday, June 29th, so index 2 is July 1st.
    const auto chipsOfTheFirst = [&] {
        QStringList titles;
        for (const CalEvent& event : grid->days()[2].chips)
            titles << event.summary;
        return titles;
    };
    ASSERT_TRUE(app->setCalendarEnabled("home", false));
    settle();
    EXPECT_THAT(chipsOfTheFirst(), ElementsAre("Work"));
    // A chip that is no longer there has an empty rectangle.
    EXPECT_TRUE(grid->chipRect({2026, 7, 1}, 1).isEmpty());

    // Stored by a sync that has not reloaded yet.
    EXPECT_TRUE(app->db.upsertDAVEvent(rowFrom(
        vcalendar(vevent("DTSTART:20260701T110000|SUMMARY:Later")).replace("UID:sample", "UID:later"), "work")));
    // The later event appears without a call of `reloadDAV`, so showing a calendar must read the
    // database again.
    ASSERT_TRUE(app->setCalendarEnabled("home", true));
    settle();
    EXPECT_THAT(chipsOfTheFirst(), ElementsAre("Home", "Work", "Later"));
}

TEST_F(Calendar, StepsThroughTheMonthsAndBackToToday)
{
    // A daily rule from years back gives each of the 42 days exactly one chip, those of the
    // neighbouring months included.
    receive("DTSTART:20110101T090000|RRULE:FREQ=DAILY");
    Ui::click("nextMonth");
    EXPECT_TRUE(Ui::sees("August 2026"));
    EXPECT_EQ(grid->days().size(), 42);
    // August 1st 2026 is a Saturday, so its week starts on Monday, July 27th.
    EXPECT_EQ(grid->days().first().date, QDate(2026, 7, 27));
    EXPECT_TRUE(std::ranges::all_of(grid->days(), [](const DayCell::Day& day) { return day.chips.size() == 1; }));

    Ui::click("previousMonth");
    Ui::click("previousMonth");
    EXPECT_TRUE(Ui::sees("Juni 2026"));
    Ui::click("today");
    EXPECT_TRUE(Ui::sees("Juli 2026"));
}

TEST_F(Calendar, AFullDayShowsFourEventsThatCanAllBeOpenedEvenInALowWindow)
{
    // Stored out of order, each under its own UID. The chips are sorted by start, so the fourth is
    // "At 14", and "At 15" is counted in `moreEvents`.
    for (const QString hour : {"15", "11", "13", "12", "14"})
        receive("DTSTART:20260701T" + hour + "0000|SUMMARY:At " + hour, "home", hour);
    window->resize(700, 400);
    settle();
    // The rows keep this height in a low window, so that four chips still fit. The last days must
    // then still lie within the grid.
    EXPECT_EQ(grid->cellRect({2026, 7, 1}).height(), 88);
    EXPECT_LE(grid->cellRect({2026, 7, 31}).bottom(), grid->height());
    Ui::click("nextMonth");
    // September 6th is the last of August's 42 days.
    EXPECT_LE(grid->cellRect({2026, 9, 6}).bottom(), grid->height());
    Ui::click("previousMonth");
    EXPECT_TRUE(grid->cellRect({2026, 7, 1}).contains(grid->chipRect({2026, 7, 1}, 3)));
    EXPECT_EQ(grid->days()[2].moreEvents, 1);
    open(1, 3);
    EXPECT_EQ(Ui::find<QLineEdit>("title")->text(), "At 14");
    Ui::click("cancel");

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    settle();
    EXPECT_EQ(Ui::find<QLineEdit>("title")->text(), "At 12");
}

TEST_F(Calendar, EventsAreCreatedByDoubleClickMenuAndRequest)
{
    doubleClick(3);
    // An event that is not stored yet has nothing to delete.
    EXPECT_FALSE(Ui::sees("delete"));
    Ui::enter("title", "Morning");
    // A save that fails leaves the sheet open with its input, so the second click stores "Morning"
    // without its being typed again.
    app.setStoreWritable(false);
    Ui::click("save");
    EXPECT_TRUE(Ui::sees("error"));
    app.setStoreWritable(true);
    Ui::click("save");

    Ui::rightClick(grid, grid->cellRect({2026, 7, 20}).center());
    Ui::click("Neuer Termin …");
    Ui::click("allDay");
    Ui::click("save");

    app->requestNewEvent = true;
    Ui::click("save");
    // A double click suggests 09:00 on its day, and the request suggests the next full hour after
    // 14:20 today. The all-day event is listed at midnight.
    EXPECT_THAT(july(), ElementsAre("2026-07-03 09:00 Morning", "2026-07-15 15:00", "2026-07-20 00:00"));

    const CalEvent first = app->calEvents().first();
    EXPECT_EQ(first.id, "home::" + first.uid);
    // The file name is the UID without its "@penvar" ending. The empty etag marks an event that no
    // server has confirmed.
    EXPECT_EQ(first.href, "/home/" + first.uid.chopped(QString("@penvar").size()) + ".ics");
    EXPECT_TRUE(first.dirty && first.etag.isEmpty());
}

TEST_F(Calendar, NothingIsCreatedWithoutAWritableCalendar)
{
    doubleClick(3);
    // The account goes while the sheet is open, so the sheet has to notice that its calendar is
    // gone.
    ASSERT_TRUE(app->removeAccount("account"));
    settle();
    EXPECT_TRUE(Ui::sees("Kalender wählen"));
    EXPECT_FALSE(Ui::find("save")->isEnabled());
    Ui::click("cancel");

    doubleClick(3);
    app->requestNewEvent = true;
    settle();
    // A request that cannot be met is cleared and does not stay pending, or a sheet could open
    // unasked once a calendar is there.
    EXPECT_FALSE(ModalWindow::current() || app->requestNewEvent() || Ui::find("syncCalendars")->isEnabled());
}

TEST_F(Calendar, AnEventIsMovedToAnotherCalendarAndDeleted)
{
    receive("DTSTART:20260710T090000|SUMMARY:Call|X-THEIRS:kept");
    open(10);
    Ui::click("calendar");
    // A read-only calendar is not offered as a target.
    EXPECT_FALSE(Ui::sees("holidays"));
    Ui::click("work");
    Ui::click("save");

    const CalEvent moved = app->visibleCalEvents().value(0);
    // Moving makes a new event under the other calendar's path, without an etag but with the
    // properties that the app does not know. The old row stays, marked as deleted.
    EXPECT_TRUE(moved.href.startsWith("/work/") && moved.etag.isEmpty() && moved.rawICS.contains("X-THEIRS:kept"));
    EXPECT_TRUE(app->db.loadDAVEvent("home::sample")->deleted);

    open(10);
    Ui::click("delete");
    EXPECT_THAT(july(), IsEmpty());
}

TEST_F(Calendar, ASeriesWrittenWithARecurrenceIDIsEditedLikeAnyOther)
{
    // A RECURRENCE-ID usually marks a single changed occurrence. Here the same component also has
    // the rule, so it must count as the series itself.
    receive("RECURRENCE-ID:20260706T090000|DTSTART:20260706T090000|DURATION:PT1H|RRULE:FREQ=WEEKLY;COUNT=4|"
            "SUMMARY:Standup");
    EXPECT_THAT(july(),
        ElementsAre("2026-07-06 09:00 Standup", "2026-07-13 09:00 Standup", "2026-07-20 09:00 Standup",
            "2026-07-27 09:00 Standup"));
    retitle(13, "Planning", "Nur diesen Termin");
    open(20);
    Ui::click("delete");
    Ui::click("Nur diesen Termin");
    retitle(27, "Daily", "Ganze Serie");
    // The new series title reaches the 6th and the 27th. The 13th keeps its own, and the 20th
    // stays deleted.
    EXPECT_THAT(july(), ElementsAre("2026-07-06 09:00 Daily", "2026-07-13 09:00 Planning", "2026-07-27 09:00 Daily"));

    const CalEvent row = app->calEvents().first();
    EXPECT_TRUE(row.dirty);
    // Compared with the line breaks around it, so that part of a longer line does not count.
    for (const char* line : {"RECURRENCE-ID:20260713T090000", "EXDATE:20260720T090000", "SUMMARY:Daily"})
        EXPECT_TRUE(row.rawICS.contains(QString("\r\n") + line + "\r\n")) << line;
}

TEST_F(Calendar, AnAllDayEventEndsOnItsLastDay)
{
    // DTEND names the first day after the event, so the 13th is shown as an end on the 12th.
    // Saving without a change must write the 13th again, and picking the 11th must write the 12th.
    receive("DTSTART;VALUE=DATE:20260710|DTEND;VALUE=DATE:20260713|SUMMARY:Away");
    open(10);
    EXPECT_TRUE(Ui::sees("12. Juli 2026"));
    EXPECT_FALSE(Ui::sees("13. Juli 2026"));
    Ui::click("save");
    EXPECT_TRUE(app->calEvents().first().rawICS.contains("\r\nDTEND;VALUE=DATE:20260713\r\n"));

    open(12);
    Ui::click("end");
    Ui::click("2026-07-11");
    // Closes the date picker, while the sheet stays open for the save.
    Ui::press(Qt::Key_Escape);
    Ui::click("save");
    EXPECT_TRUE(app->calEvents().first().rawICS.contains("\r\nDTEND;VALUE=DATE:20260712\r\n"));
    const auto chipsOn = [&](int day) {
        return std::ranges::find(grid->days(), QDate(2026, 7, day), &DayCell::Day::date)->chips.size();
    };
    EXPECT_EQ(chipsOn(11), 1);
    EXPECT_EQ(chipsOn(12), 0);
}

TEST_F(Calendar, AnEventOfAReadOnlyCalendarCanOnlyBeLookedAt)
{
    receive("DTSTART;VALUE=DATE:20260710", "holidays");
    open(10);
    EXPECT_TRUE(Ui::sees("Dieser Kalender ist schreibgeschützt."));
    for (const char* control : {"save", "delete", "calendar"})
        EXPECT_FALSE(Ui::find(control)->isEnabled()) << control;
}

TEST_F(Calendar, SavingKeepsWhatASyncHasStoredMeanwhile)
{
    receive("DTSTART:20260710T090000|SUMMARY:Call");
    open(10);
    // Replaces the stored event while the sheet still shows the old one. Saving applies the edited
    // title to the new version, so its time, place and unknown property stay.
    receive("DTSTART:20260711T100000|SUMMARY:Call|LOCATION:Room 2|X-THEIRS:new");
    Ui::enter("title", "Mine");
    Ui::click("save");
    EXPECT_THAT(july(), ElementsAre("2026-07-11 10:00 Mine"));
    EXPECT_EQ(app->calEvents().first().location, "Room 2");
    EXPECT_TRUE(app->calEvents().first().rawICS.contains("X-THEIRS:new"));

    open(11);
    // The event vanishes under the open sheet, and saving must bring it back with its date and the
    // new title.
    ASSERT_TRUE(app->db.deleteDAVEvent("home::sample"));
    app->reloadDAV();
    Ui::enter("title", "Not lost");
    Ui::click("save");
    EXPECT_THAT(july(), ElementsAre("2026-07-11 10:00 Not lost"));
}

TEST_F(Calendar, ANewTimeThatTheRuleCannotGiveEveryOccurrenceLeavesTheSeriesAloneAndCanStillBeGivenToOne)
{
    // An hour later, the call at 23:00 would fall on the next day and the one at noon would not.
    receive("DTSTART:20260706T120000|DURATION:PT1H|RRULE:FREQ=DAILY;BYHOUR=12,23;COUNT=4|SUMMARY:Call");
    // The rule gives noon and 23:00 on the 6th and the 7th. The sheet opens at the noon call of
    // the 7th, which is moved to 13:00.
    const CalEvent stored = app->calEvents().first();
    open(7);
    Ui::click("start");
    Ui::click("hourUp");
    Ui::press(Qt::Key_Escape);
    Ui::click("save");
    Ui::click("Ganze Serie");
    EXPECT_TRUE(Ui::sees("Die Serienregel kann diese Zeit nicht für jeden Termin ausdrücken, deshalb bleibt die Serie, "
                         "wie sie ist. Du kannst nur diesen Termin ändern."));
    // A refused change must leave no trace: the text is the same, and nothing is marked for
    // upload.
    EXPECT_EQ(app->calEvents().first().rawICS, stored.rawICS);
    EXPECT_FALSE(app->calEvents().first().dirty);

    // The sheet is still open with 13:00 in it, so the same input can now be saved for the one
    // occurrence.
    Ui::click("save");
    Ui::click("Nur diesen Termin");
    EXPECT_FALSE(ModalWindow::current());
    EXPECT_THAT(july(),
        ElementsAre(
            "2026-07-06 12:00 Call", "2026-07-06 23:00 Call", "2026-07-07 13:00 Call", "2026-07-07 23:00 Call"));
}

/// A weekly call from July 6th on, by a rule or by the dates that it adds to its start.
class CalendarSeries : public Calendar, public testing::WithParamInterface<const char*> {};

TEST_P(CalendarSeries, AnOccurrenceAsksWhetherItOrItsSeriesIsMeant)
{
    receive(QString("DTSTART:20260706T090000|DURATION:PT1H|SUMMARY:Call|") + GetParam());
    open(13);
    EXPECT_TRUE(Ui::sees("Wiederkehrender Termin – Serienregel bleibt erhalten."));
    // A series cannot be moved to another calendar from here.
    EXPECT_FALSE(Ui::find("calendar")->isEnabled());
    Ui::enter("title", "Review");
    Ui::click("save");
    // Cancels the question and not the sheet: nothing is stored, and the title is still there for
    // the next save.
    Ui::click("cancel");
    EXPECT_FALSE(app->calEvents().first().dirty);
    Ui::click("save");
    Ui::click("Nur diesen Termin");

    open(20);
    Ui::click("delete");
    Ui::click("Nur diesen Termin");

    open(27);
    Ui::click("start");
    Ui::click("hourDown");
    Ui::press(Qt::Key_Escape);
    Ui::click("save");
    Ui::click("Ganze Serie");
    // Moving the series by an hour also moves the changed occurrence, which keeps its title. The
    // deleted 20th must not come back at its new time.
    EXPECT_THAT(july(), ElementsAre("2026-07-06 08:00 Call", "2026-07-13 08:00 Review", "2026-07-27 08:00 Call"));

    open(13);
    Ui::click("delete");
    Ui::click("Ganze Serie");
    // Deleting the series takes the separately changed occurrence with it.
    EXPECT_THAT(july(), IsEmpty());
    EXPECT_FALSE(ModalWindow::current());
}

// Both parameters give the same four Mondays in July. The dates are spread over two RDATE lines,
// so both must be read and moved.
INSTANTIATE_TEST_SUITE_P(ByRuleOrByDates, CalendarSeries,
    testing::Values("RRULE:FREQ=WEEKLY", "RDATE:20260713T090000,20260720T090000|RDATE:20260727T090000"));

} // namespace
} // namespace penvar
