/*
 * Times the calendar over 5,000 made-up events: stepping months, showing the view, saving one
 * event, storing a pull, and syncing when nothing has changed. Each body builds a fresh state
 * before its timed loop, while the sample objects are made at the first fill and shared by all
 * later ones. A calendar must be stored and loaded into the state before it is filled, because the
 * fill reads its ctag from there.
 */
#include "Figure.h"

#include "caldav/ICal.h"
#include "caldav/ServerMerge.h"
#include "platform/Dates.h"
#include "screens/calendar/CalendarView.h"
#include "support/Radicale.h"
#include "support/TestState.h"
#include "support/Ui.h"

namespace penvar {

namespace {

constexpr int eventCount = 5000;
constexpr int seriesCount = 500;

/// The series began up to 15 years ago and none has ended. The single events lie in the two years around today.
QList<DAVObject> sampleObjects()
{
    static const QStringList rules{"DAILY", "WEEKLY", "WEEKLY;BYDAY=MO,TU,WE,TH,FR", "WEEKLY;INTERVAL=2", "MONTHLY",
        "MONTHLY;BYDAY=2TU", "YEARLY", "YEARLY", "WEEKLY;BYDAY=TU,TH", "MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1"};
    QList<DAVObject> objects;
    for (int i = 0; i < eventCount; ++i) {
        const bool isSeries = i < seriesCount;
        // Series 0 begins today and series 499 begins 499 * 5475 / 500 = 5,464 days ago. Single
        // events run from 365 days before today to 364 after it: number 500 gives 500 % 730 - 365,
        // which is 135 days ahead.
        const QDate day = QDate::currentDate().addDays(isSeries ? -i * 15 * 365 / seriesCount : i % 730 - 365);
        const Timestamp start = Dates::at(day, {7 + i % 12, 15 * (i % 4)});
        const CalEvent event{.uid = QString("event-%1").arg(i),
            .summary = QString("Termin Nummer %1").arg(i),
            .start = start,
            .end = start + 3600,
            .rrule = isSeries ? "FREQ=" + rules[i % rules.size()] : QString()};
        const QString text = isSeries ? ICal::addExDate(ICal::build(event), start, false) : ICal::build(event);
        objects.append({"/calendar/" + event.uid + ".ics", "1", text});
    }
    return objects;
}

void fill(AppState& state, const QString& calendarID)
{
    // Kept for the whole process. The figure that stores a pull therefore does not time the making
    // of the list: FullCalendar has already filled one calendar when its loop starts.
    static const QList<DAVObject> objects = sampleObjects();
    ServerMerge::storeEvents(state.db, calendarID, objects, state.calendar(calendarID)->ctag);
    state.reloadDAV();
}

struct FullCalendar : TestState {
    FullCalendar()
    {
        ServerMerge::require(state().db.upsertDAVCalendar({.id = "calendar", .colorHex = "#22E6FF"}));
        state().reloadDAV();
        fill(state(), "calendar");
    }
};

const Figure stepMonth(
    "calendar/stepping a month, 5,000 events", {.milliseconds = 30},
    [](benchmark::State& run) {
        FullCalendar app;
        const auto window = Ui::show(new CalendarView(app.state()), {990, 740});
        // Steps 0 to 11 click forward and steps 12 to 23 click back, so the 48 iterations end on
        // the month where they began.
        int step = 0;
        for (auto _ : run)
            Ui::click(step++ / 12 % 2 ? "previousMonth" : "nextMonth");
    },
    48);

const Figure firstShowing(
    "calendar/first showing, 5,000 events", {},
    [](benchmark::State& run) {
        FullCalendar app;
        // The returned window is dropped at the end of the statement, so taking the view down
        // counts as well.
        for (auto _ : run)
            Ui::show(new CalendarView(app.state()), {990, 740});
    },
    1);

const Figure saveEvent(
    "calendar/saving one of 5,000, until painted", {},
    [](benchmark::State& run) {
        FullCalendar app;
        const auto window = Ui::show(new CalendarView(app.state()), {990, 740});
        for (auto _ : run) {
            ServerMerge::require(app->saveEvent(app->calEvents().last()));
            settle();
        }
    },
    10);

const Figure storePulled(
    "calendar/storing 5,000 pulled events", {},
    [](benchmark::State& run) {
        FullCalendar app;
        ServerMerge::require(app->db.upsertDAVCalendar({.id = "second"}));
        app->reloadDAV();
        for (auto _ : run)
            fill(app.state(), "second");
    },
    1);

const Figure idleSync(
    "calendar/syncing 5,000 unchanged events", {},
    [](benchmark::State& run) {
        Radicale server;
        server.addCalendar("home", "Home");
        TestState app;
        server.connect(app.state());
        app->reloadDAV();
        fill(app.state(), app->davCalendars().first().id);
        for (auto _ : run)
            finish(app->syncNow());
        // The server's calendar was given no events here. A changed count shows that the sync did
        // more than find the calendar unchanged, and the time would then mean something else.
        if (app->calEvents().size() != eventCount)
            run.SkipWithError("the calendar was downloaded");
    },
    10);

} // namespace

} // namespace penvar
