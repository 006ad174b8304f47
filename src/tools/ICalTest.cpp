/*
 * Feeds fixed calendar texts and events to the iCalendar, recurrence, time-zone and CalDAV code
 * and compares the results with known values. run hands one Tally to the check groups in turn;
 * each group reports through it, so a failed check is counted and the rest still run. The groups
 * share no other state. Several expected values are tied to the texts in Samples and to the Friday
 * on which series begins, so these have to be changed together.
 */
#include "tools/ICalTest.h"

#include "caldav/CalDAVClient.h"
#include "caldav/Recurrence.h"
#include "caldav/VTimeZone.h"
#include "platform/Dates.h"
#include "platform/Log.h"
#include "tools/ICalTestSamples.h"

namespace penvar::ICalTest {

namespace {

constexpr Timestamp t0 = 1'784'000'000;
constexpr Timestamp hour = 3600;
constexpr Timestamp week = 7 * Dates::secondsPerDay;
// The same text stands as the RRULE of Samples::serverObject, which checkServerObject relies on.
constexpr auto weeklyRule = "FREQ=WEEKLY;BYDAY=FR";

struct Tally {
    void operator()(const QString& name, bool ok)
    {
        // The conditional yields the counter itself, not a copy, so the increment reaches the
        // member.
        ++(ok ? passed : failed);
        printLine((ok ? "  ok   " : "  FAIL ") + name);
    }

    int passed = 0;
    int failed = 0;
};

/// A text that does not parse gives an event that fails every comparison.
ICal::Event parsed(const QString& text)
{
    return ICal::parse(text).value_or(ICal::Event());
}

// The bound is strict: with the default tolerance a difference of one full second already fails,
// and with 60 a difference of 59 passes.
bool isNear(Timestamp time, Timestamp expected, Timestamp tolerance = 1)
{
    return std::abs(time - expected) < tolerance;
}

/// It begins on a Friday.
CalEvent series(const QString& rule)
{
    const Timestamp start = Dates::at({2026, 7, 10}, {10, 0});
    return {.uid = "r", .summary = "R", .start = start, .end = start + hour, .rrule = rule, .lastModified = start};
}

// The window ends exactly 28 days after the start. A weekly event falls on days 0, 7, 14 and 21;
// the one on day 28 stands on the end and is not expected to count.
qsizetype countInFourWeeks(const CalEvent& event)
{
    return Recurrence::occurrences(event, {event.start, event.start + 4 * week}, 1500).size();
}

void checkRoundTrip(Tally& check)
{
    // The summary and notes hold the characters that iCalendar text must escape, namely semicolon,
    // comma and line break, so a slip in either direction shows up as a difference.
    const CalEvent event{.uid = "u1@penvar",
        .summary = "Café; \"Meeting\", part 2",
        .start = t0,
        .end = t0 + hour,
        .location = "Berlin",
        .notes = "Line1\nLine2",
        .lastModified = t0};
    const QString text = ICal::build(event);
    const ICal::Event read = parsed(text);
    check("build produces VEVENT", text.contains("BEGIN:VEVENT") && text.contains("END:VCALENDAR"));
    check("uid round-trips", read.uid == event.uid);
    check("summary escaping round-trips", read.summary == event.summary);
    check("multiline notes round-trip", read.notes == event.notes);
    check("start round-trips (±1s)", isNear(read.start, event.start));
    check("end round-trips (±1s)", isNear(read.end, event.end));
}

void checkServerObject(Tally& check)
{
    const ICal::Event read = parsed(Samples::serverObject);
    check("parses server uid", read.uid == "abcd-1234");
    // The sample breaks the line inside the word, as "fol" and "ded". The phrase is found only if
    // the line break and the one space after it are both dropped.
    check("unfolds long SUMMARY", read.summary.contains("folded across two physical lines"));
    check("captures RRULE", read.rrule == weeklyRule);
    // The uid is tested too because a failed parse gives a default event, which might pass for one
    // that is not all-day.
    check("TZID start not all-day", !read.uid.isEmpty() && !read.allDay);

    const CalEvent edited{.uid = "abcd-1234",
        .summary = "Team sync (renamed)",
        .start = t0,
        .end = t0 + hour / 2,
        .location = "Room 2",
        .rrule = weeklyRule,
        .lastModified = t0};
    // Patches the server's own text instead of building a new one. The sample carries SEQUENCE:3,
    // so the edit has to give 4, and the old room has to be gone as well as the new one present.
    const QString text = ICal::patch(Samples::serverObject, edited);
    check("patch keeps RRULE", text.contains(QString("RRULE:") + weeklyRule));
    check("patch updates SUMMARY", text.contains(edited.summary));
    check("patch bumps SEQUENCE 3→4", text.contains("SEQUENCE:4"));
    check("patched re-parses summary", parsed(text).summary == edited.summary);
    check("patched updates LOCATION", text.contains("Room 2") && !text.contains("Room 1"));
}

void checkAllDay(Tally& check)
{
    const QString text = ICal::build({.uid = "ad",
        .summary = "Holiday",
        .start = t0,
        .end = t0 + Dates::secondsPerDay,
        .allDay = true,
        .lastModified = t0});
    check("all-day writes VALUE=DATE", text.contains("DTSTART;VALUE=DATE:"));
    check("all-day parses as all-day", parsed(text).allDay);
}

void checkRecurrence(Tally& check)
{
    // From Friday 10 July the weekly rule gives the 10th, 17th, 24th and 31st. COUNT=3 stops the
    // daily rule after the 12th, long before the window ends, and INTERVAL=2 leaves the 10th and
    // 24th.
    check("weekly BYDAY → 4 in 4 weeks", countInFourWeeks(series(weeklyRule)) == 4);
    check("daily COUNT=3 → 3", countInFourWeeks(series("FREQ=DAILY;COUNT=3")) == 3);
    check("interval-2 weekly → 2 in 4 weeks", countInFourWeeks(series("FREQ=WEEKLY;INTERVAL=2;BYDAY=FR")) == 2);

    CalEvent event = series(weeklyRule);
    // The excluded time has to match an occurrence's start, here 17 July at 10:00, which leaves
    // the 10th, 24th and 31st. It is written as local time without a zone, so it is formatted in
    // the system's zone, the one in which series sets its start.
    const QString excluded = ICal::formatLocal(event.start + week, QTimeZone::systemTimeZone());
    event.rawICS = "BEGIN:VEVENT\r\nEXDATE:" + excluded + "\r\nEND:VEVENT";
    check("EXDATE removes one occurrence", countInFourWeeks(event) == 3);
}

void checkZones(Tally& check)
{
    // Where the system has no data for this zone the three checks are left out and the total is
    // smaller. The date lies in summer time, yet the definition must describe both halves of the
    // year.
    if (const QTimeZone berlin("Europe/Berlin"); berlin.isValid()) {
        const QString text = VTimeZone::build(berlin, Dates::startOfDay(QDate(2026, 7, 1))).join('\n');
        check("VTIMEZONE has TZID", text.contains("TZID:Europe/Berlin"));
        check("VTIMEZONE has DAYLIGHT + STANDARD", text.contains("BEGIN:DAYLIGHT") && text.contains("BEGIN:STANDARD"));
        check("VTIMEZONE offsets +0100/+0200", text.contains("+0100") && text.contains("+0200"));
    }
    // Berlin is two hours ahead of UTC in July, so 12:00 there is 10:00 UTC. Either branch adds
    // exactly one check, so a parse failure is counted and not passed over.
    if (const auto read = ICal::parse(Samples::zoneReference))
        check(
            "TZID Berlin 12:00 → 10:00 UTC", isNear(read->start, Dates::at({2026, 7, 10}, {10, 0}, QTimeZone::utc())));
    else
        check("TZID event parses", false);
}

void checkOverrides(Tally& check)
{
    CalEvent master = series(weeklyRule);
    master.rawICS = ICal::build(master);
    // The slot is where the rule puts the second occurrence, 17 July at 10:00. The edited event
    // moves it to 12:00–13:00, but the override still has to be identified by the original 10:00.
    const Timestamp slot = master.start + week;
    CalEvent edited = master;
    edited.summary = "Moved";
    edited.start = slot + 2 * hour;
    edited.end = slot + 3 * hour;

    const QString text = ICal::upsertOverride(master.rawICS, slot, edited);
    const QList<ICal::Override> overrides = ICal::overrides(text);
    check("override added (count 1)", overrides.size() == 1);
    // value(0) gives a default override when the list is empty, so a missing one fails the checks
    // instead of reading past the end.
    check("override carries edited summary", overrides.value(0).event.summary == "Moved");
    check("override recurrence-id matches slot", isNear(overrides.value(0).recurrenceID, slot, 60));
    check("master unchanged by override", parsed(text).summary == "R");
    check("master keeps RRULE after override", parsed(text).rrule == weeklyRule);
    // Writing the same slot a second time must replace the first override; a second entry would
    // give that slot two answers.
    check("re-upsert replaces (still 1)", ICal::overrides(ICal::upsertOverride(text, slot, edited)).size() == 1);

    CalEvent retitled = master;
    retitled.summary = "Series title";
    const QString patched = ICal::patch(text, retitled);
    check("series patch updates master", parsed(patched).summary == retitled.summary);
    check("series patch preserves override", ICal::overrides(patched).size() == 1);

    // master.rawICS is still the text from before the override, as upsertOverride's result went
    // into text. The count therefore shows the exclusion alone: 4 - 1 = 3.
    master.rawICS = ICal::addExDate(master.rawICS, slot, false);
    check("EXDATE drops the excluded occurrence", countInFourWeeks(master) == 3);
    check("parse picks master despite override first", parsed(Samples::overrideFirst).summary == "Master");
}

void checkAnswers(Tally& check)
{
    const auto responsesOf = [](const char* xml) {
        return MultiStatusParser::parse(xml).value_or(QList<DAVResponse>());
    };

    const QList<DAVResponse> report = responsesOf(Samples::report);
    // An answer that cannot be parsed leaves an empty list, and value(0) then gives an empty
    // response on which the checks below fail.
    const DAVResponse object = report.value(0);
    check("REPORT: one response parsed", report.size() == 1);
    check("REPORT: href captured", object.href == "/remote.php/dav/calendars/mara/personal/abc.ics");
    // The quotes belong to the etag. In the XML they are written as entities and have to come back
    // as characters.
    check("REPORT: etag captured", object.etag == "\"etag-123\"");
    check("REPORT: calendar-data non-empty", object.calendarData.contains("BEGIN:VEVENT"));
    if (const auto read = ICal::parse(object.calendarData))
        check("REPORT: event summary parsed", read->summary == "Zahnarzt");
    else
        check("REPORT: calendar-data parses to event", false);

    const DAVResponse calendar = responsesOf(Samples::propfind).value(0);
    check("PROPFIND: calendar detected", calendar.isCalendar);
    check("PROPFIND: VEVENT supported", calendar.supportsVEVENT);
    check("PROPFIND: displayname", calendar.displayName == "Privat");
    check("PROPFIND: ctag", calendar.ctag == "http://cloud.example.org/ns/sync/42");
    // The sample's colour has eight digits, and the last two have to be cut off.
    check("PROPFIND: colour normalises to #RRGGBB", CalDAVClient::normalizeColor(calendar.color) == "#CE3A83");
}

} // namespace

bool run()
{
    Tally tally;
    // The groups have the same signature, so the list deduces to plain function pointers. A new
    // group takes part only once it is named here.
    for (const auto group :
        {checkRoundTrip, checkServerObject, checkAllDay, checkRecurrence, checkZones, checkOverrides, checkAnswers})
        group(tally);
    printLine(QString("\niCalTest: %1 passed, %2 failed").arg(tally.passed).arg(tally.failed));
    return tally.failed == 0;
}

} // namespace penvar::ICalTest
