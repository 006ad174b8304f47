/*
 * Fills an AppState with one calendar account, its three calendars and a set of events placed
 * around the current day, so that pictures of the calendar have something to show.
 * injectDemoCalendars reads the state's clock once and derives the sync time and all event dates
 * from it. The parts are tied together by id: calendars name the account, and events name their
 * calendar. What the state held in these four fields is replaced, not extended.
 */
#include "caldav/ICal.h"
#include "platform/Dates.h"
#include "state/AppState.h"
#include "tools/Snapshot.h"

namespace penvar::Snapshot {

namespace {

using namespace std::chrono_literals;

// This id has to be the same in the account, in each calendar's accountID and as the key of
// syncStatus, or the three would no longer belong together.
constexpr auto account = "demo";
constexpr auto personal = "demo|priv";
constexpr auto work = "demo|arbeit";
constexpr auto family = "demo|fam";

QList<DAVCalendar> calendars()
{
    const auto calendar = [](const char* id, const QString& name, const char* color, bool readOnly, int position) {
        return DAVCalendar{.id = id,
            .accountID = account,
            .displayName = name,
            .colorHex = color,
            .readOnly = readOnly,
            .position = position};
    };
    return {
        calendar(personal, loc("Privat", "Personal"), "#FF2D78", false, 0),
        calendar(work, loc("Arbeit", "Work"), "#22E6FF", false, 1),
        calendar(family, loc("Familie", "Family"), "#7A1CE0", true, 2),
    };
}

/// Moves next week's occurrence of the series to the early morning, and renames it.
CalEvent withMovedOccurrence(CalEvent series, QDate today)
{
    // The series has to have an occurrence on this day at 7:30, because the override is attached
    // to that slot. The Yoga series begins seven days ago and repeats weekly: with today the 10th
    // it falls on the 3rd, 10th and 17th, and the one on the 17th moves to 6:00–7:00.
    const QDate nextWeek = today.addDays(7);
    CalEvent moved = series;
    moved.summary = "Yoga XL";
    moved.start = Dates::at(nextWeek, {6, 0});
    moved.end = Dates::at(nextWeek, {7, 0});
    // The series gets its iCalendar text here, since the override is kept in that text and not in
    // a field of the event.
    series.rawICS = ICal::upsertOverride(ICal::build(series), Dates::at(nextWeek, {7, 30}), moved);
    return series;
}

QList<CalEvent> events(Timestamp now)
{
    const QDate today = Dates::localDate(now);
    const auto event = [&](const char* id, const char* calendarID, int day, QTime time, std::chrono::seconds length,
                           const QString& summary, const char* rule = "") {
        const Timestamp start = Dates::at(today.addDays(day), time);
        // A length of a day or more makes the event all-day, and its end is then counted in days
        // instead of seconds. The 48h trip starts yesterday at midnight and ends 48h / 24h = 2
        // days later, at the midnight that begins tomorrow. The cinema's 150min are 9000 seconds,
        // from 20:00 to 22:30.
        const bool allDay = length >= 24h;
        return CalEvent{.id = id,
            .calendarID = calendarID,
            .uid = id,
            .href = "x",
            .etag = "e",
            .summary = summary,
            .start = start,
            .end = allDay ? Dates::addDays(start, length / 24h) : start + length.count(),
            .allDay = allDay,
            .rrule = rule,
            .lastModified = now};
    };
    return {
        event("d1", work, 0, {9, 30}, 30min, "Standup"),
        event("d2", work, 0, {14, 0}, 1h, loc("Design-Review", "Design review")),
        event("d3", personal, 0, {18, 0}, 1h, loc("Sport", "Gym")),
        event("d4", personal, 2, {11, 0}, 1h, loc("Zahnarzt", "Dentist")),
        event("d5", family, 3, {0, 0}, 24h, loc("Geburtstag Lena", "Lena's birthday")),
        event("d6", work, 5, {10, 0}, 2h, loc("Sprint-Planung", "Sprint planning")),
        event("d7", personal, 6, {20, 0}, 150min, loc("Kino", "Cinema")),
        event("d8", family, -1, {0, 0}, 48h, loc("Wochenendausflug", "Weekend trip")),
        event("d9", work, -2, {15, 0}, 30min, loc("1:1 mit Chef", "1:1 with manager")),
        withMovedOccurrence(event("d10", personal, -7, {7, 30}, 1h, "Yoga", "FREQ=WEEKLY"), today),
        event("d11", work, -9, {8, 45}, 15min, "Daily", "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"),
    };
}

} // namespace

void injectDemoCalendars(AppState& state)
{
    const Timestamp now = state.clock();
    state.davAccounts = QList<DAVAccount>{
        {.id = account, .label = "Nextcloud", .serverURL = "https://cloud.example.org", .username = "mara"}};
    state.syncStatus = QHash<QString, DAVSyncStatus>{{account, {.state = DAVSyncStatus::State::ok, .lastSync = now}}};
    state.davCalendars = calendars();
    state.calEvents = events(now);
}

} // namespace penvar::Snapshot
