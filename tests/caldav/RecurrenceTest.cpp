/*
 * Checks which occurrences a series yields in a window, and how they look once overrides are
 * applied and events are put on days. Most tests build a row with series(), unfold it through
 * Recurrence, Series or shown(), and compare short local times in Europe/Berlin. The rules cover
 * clock changes, added and excluded dates, and input meant to keep the unfolding busy without end.
 * The last group follows events through the window and onto the days they touch, also after a
 * change of the local zone.
 */
#include "caldav/Recurrence.h"

#include "caldav/EventExpansion.h"
#include "support/CalendarSamples.h"

namespace penvar {
namespace {

using testing::ElementsAre;

// The lines are wrapped into one VEVENT here, but overrides must come as finished VEVENT text,
// since they are appended as they are.
CalEvent series(const QString& lines, const QString& overrides = {})
{
    return rowFrom(vcalendar(vevent(lines) + overrides));
}

TEST(Recurrence, unfoldsRulesInTheirOwnZone)
{
    // The window is March 2026, in which New York and then Berlin change their clocks.
    const std::pair<const char*, const char*> cases[] = {
        {"DTSTART;TZID=America/New_York:20110102T100000|RRULE:FREQ=WEEKLY;INTERVAL=2", "08 15:00,22 15:00"},
        {"DTSTART:20260321T100000Z|RRULE:FREQ=WEEKLY;BYDAY=SA,MO", "21 11:00,23 11:00,28 11:00,30 12:00"},
        {"DTSTART:20110101T090000|RRULE:FREQ=DAILY;UNTIL=20260302T080000Z", "01 09:00,02 09:00"},
        {"DTSTART:20110101T090000|RRULE:FREQ=DAILY;COUNT=5540", "01 09:00,02 09:00"},
        {"DTSTART:20260227T090000|RRULE:FREQ=DAILY;UNTIL=20260302", "01 09:00,02 09:00"},
        {"DTSTART:20110131T090000|RRULE:FREQ=MONTHLY", "31 09:00"},
        {"DTSTART:20110131T090000|RRULE:freq=monthly;byday=MO,TU,WE,TH,FR;bysetpos=-2;X-A=b;", "30 09:00"},
        {"DTSTART;VALUE=DATE:16040305|RRULE:FREQ=YEARLY", "05 00:00"},
        {"DTSTART;VALUE=DATE:20260301|RRULE:FREQ=DAILY;UNTIL=20260303T235959Z|EXDATE;VALUE=DATE:20260302",
            "01 00:00,03 00:00"},
        {"DTSTART:20260301T090000|RRULE:FREQ=DAILY;COUNT=5|EXDATE:20260302T080030Z,20260303T090000|EXDATE;VALUE=DATE:"
         "20260304",
            "01 09:00,05 09:00"},
        {"DTSTART:20260328T023000|RRULE:FREQ=DAILY;COUNT=3", "28 02:30,29 03:30,30 02:30"},
        {"DTSTART:20260301T090000|RRULE:FREQ=OFTEN", ""},
    };
    for (const auto& [lines, expected] : cases) {
        QStringList starts;
        // The last argument caps the number of starts returned; the cases here stay far below it.
        for (const Timestamp start : Recurrence::occurrences(series(lines), between("2026-03-01", "2026-04-01"), 1500))
            starts.append(localText(start).remove("2026-03-"));
        EXPECT_EQ(starts.join(','), expected) << lines;
    }
}

TEST(Recurrence, addedDatesJoinTheSeriesInEveryForm)
{
    // Added dates are sorted in with those of the rule and take the event's length, unless a
    // PERIOD brings its own: 10:00Z for PT30M is 11:00 to 11:30. A bare date in a timed series
    // takes the time of the start, so the 18th begins at 15:00. In the last case the 3rd comes
    // from both the rule and RDATE but appears once, and EXDATE removes the added 10th.
    const std::pair<const char*, const char*> cases[] = {
        {"DTSTART;TZID=Europe/Berlin:20260302T150000|DTEND;TZID=Europe/Berlin:20260302T160000|"
         "RRULE:FREQ=WEEKLY;COUNT=2|RDATE;TZID=Europe/Berlin:20260320T150000",
            "02 15:00-16:00,09 15:00-16:00,20 15:00-16:00"},
        {"DTSTART:20260302T150000|DURATION:PT1H|RRULE:FREQ=WEEKLY;COUNT=1|RDATE:20260311T090000,20260310T080000Z|"
         "RDATE:20260312T090000",
            "02 15:00-16:00,10 09:00-10:00,11 09:00-10:00,12 09:00-10:00"},
        {"DTSTART:20260302T150000Z|DURATION:PT1H|RRULE:FREQ=WEEKLY;COUNT=1|"
         "RDATE;VALUE=PERIOD:20260305T100000Z/20260305T130000Z,20260306T100000Z/PT30M",
            "02 16:00-17:00,05 11:00-14:00,06 11:00-11:30"},
        {"DTSTART;VALUE=DATE:20260302|RRULE:FREQ=WEEKLY;COUNT=1|RDATE;VALUE=DATE:20260305,20260304",
            "02 00:00-00:00,04 00:00-00:00,05 00:00-00:00"},
        {"DTSTART;TZID=Europe/Berlin:20260302T150000|RRULE:FREQ=YEARLY|RDATE;VALUE=DATE:20260318",
            "02 15:00-15:00,18 15:00-15:00"},
        {"DTSTART:20260302T090000|RRULE:FREQ=DAILY;COUNT=2|RDATE:20260303T090000,20260310T090000,20260311T090000|"
         "EXDATE:20260310T090000",
            "02 09:00-09:00,03 09:00-09:00,11 09:00-09:00"},
    };
    for (const auto& [lines, expected] : cases) {
        // Entries are cut to day, start and end time, such as "02 15:00-16:00"; an all-day event
        // therefore reads 00:00-00:00.
        QStringList shown;
        for (const CalEvent& event : Series(series(lines)).occurrences(between("2026-03-01", "2026-04-01"), 1500))
            shown.append(localText(event.start).mid(8) + '-' + localText(event.end).mid(11));
        EXPECT_EQ(shown.join(','), expected) << lines;
    }

    // An override can also replace an occurrence that only RDATE supplies: the 20th disappears and
    // the 21st takes its place.
    const CalEvent changed = series("DTSTART:20260302T150000|RRULE:FREQ=WEEKLY;COUNT=1|RDATE:20260320T150000",
        vevent("RECURRENCE-ID:20260320T150000|DTSTART:20260321T100000|SUMMARY:Moved"));
    EXPECT_THAT(shown({changed}, between("2026-03-01", "2026-04-01")),
        ElementsAre("2026-03-02 15:00", "2026-03-21 10:00 Moved"));
}

TEST(Recurrence, addedDatesWithoutARuleMakeASeriesOfTheStartAndThem)
{
    // The start counts as an occurrence unless EXDATE removes it, which leaves only the 5th in the
    // second case. In the third, RDATE is part of another property's name or value and must not
    // add a date.
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"DTSTART:20260302T150000|DURATION:PT1H|RDATE:20260310T080000Z,20260311T090000|EXDATE:20260311T090000",
            {"2026-03-02 15:00 Visit", "2026-03-10 09:00 Visit"}},
        {"DTSTART;VALUE=DATE:20260302|RDATE;VALUE=DATE:20260305|EXDATE;VALUE=DATE:20260302",
            {"2026-03-05 00:00 Visit"}},
        {"DTSTART:20260302T150000|X-RDATE:20260303T150000|DESCRIPTION:RDATE:20260304T150000",
            {"2026-03-02 15:00 Visit"}},
    };
    for (const auto& [lines, expected] : cases) {
        const CalEvent row = series(lines + QString("|SUMMARY:Visit"));
        EXPECT_THAT(shown({row}, between("2026-03-01", "2026-04-01")), testing::ElementsAreArray(expected)) << lines;
    }
}

TEST(Recurrence, skippingAheadGivesWhatSteppingFromTheStartGives)
{
    const TimeWindow window = between("2026-02-23", "2026-04-06");
    for (const char* rule : {"DAILY;INTERVAL=11", "DAILY;BYHOUR=18,7", "HOURLY;INTERVAL=53",
             "WEEKLY;INTERVAL=3;BYDAY=SU,TU;WKST=SU", "WEEKLY;INTERVAL=2;BYDAY=SU,MO,FR", "MONTHLY;INTERVAL=2",
             "MONTHLY;BYMONTHDAY=-1,3", "MONTHLY;INTERVAL=2;BYDAY=2TU", "YEARLY;INTERVAL=3;BYMONTH=3;BYDAY=-1SU"}) {
        const Series unfolded(series(QString("DTSTART:20230131T090000|RRULE:FREQ=") + rule));
        // A window from 0 begins before the start of 2023, so there is nothing to skip and the
        // rule is stepped through in full. The limit has to be high: two hours a day over some
        // 1160 days make about 2300 starts, more than the 1500 used below.
        QList<Timestamp> stepped = unfolded.starts({0, window.end}, 100'000);
        stepped.removeIf([&](Timestamp start) { return start < window.start; });
        // Two empty lists would be equal and prove nothing, so each rule must have a start in the
        // window.
        EXPECT_FALSE(stepped.isEmpty()) << rule;
        EXPECT_EQ(unfolded.starts(window, 1500), stepped) << rule;
    }
}

TEST(Recurrence, hostileRulesEnd)
{
    // SECONDLY would fill the month with millions of starts and stops at the limit of 1500. The
    // 30th of February never comes, so the search itself has to give up. INTERVAL=0 would not
    // advance and gives nothing, as does an RSCALE calendar. A COUNT too large for 32 bits still
    // leaves the 31 days of March.
    const std::pair<const char*, qsizetype> cases[] = {{"SECONDLY", 1500}, {"SECONDLY;BYMONTH=2;BYMONTHDAY=30", 0},
        {"MONTHLY;BYMONTH=2;BYMONTHDAY=30", 0}, {"YEARLY;BYMONTH=2;BYMONTHDAY=30", 0}, {"DAILY;INTERVAL=0", 0},
        {"YEARLY;BYMONTH=99;BYDAY=400MO", 0}, {"DAILY;COUNT=99999999999", 31}, {"YEARLY;RSCALE=CHINESE", 0},
        {"YEARLY;BYSETPOS=366;BYWEEKNO=53,-53", 0}, {"MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-366;COUNT=2", 0}};
    for (const auto& [rule, count] : cases) {
        const CalEvent event = series(QString("DTSTART:20110101T090000|RRULE:FREQ=") + rule);
        EXPECT_EQ(Recurrence::occurrences(event, between("2026-03-01", "2026-04-01"), 1500).size(), count) << rule;
    }
}

TEST(Recurrence, hostileZonesEnd)
{
    // Builds a definition with the same observance repeated the given number of times. Its offset
    // is +0500.
    const auto zone = [](int number, const QString& rule, int times) {
        const QString observance =
            "BEGIN:STANDARD\nDTSTART:19700101T000000\nTZOFFSETTO:+0500\nRRULE:FREQ=YEARLY;" + rule + "\nEND:STANDARD\n";
        return QString("BEGIN:VTIMEZONE\nTZID:z%1\n%2END:VTIMEZONE\n").arg(number).arg(observance.repeated(times));
    };
    // Seven weekdays in a yearly rule name every day, so 3000 copies with 49999 onsets each would
    // make almost 150 million if all were unfolded.
    QString zones = zone(0, "BYDAY=MO,TU,WE,TH,FR,SA,SU;COUNT=49999", 3000);
    QString lines = "DTSTART;TZID=z0:20260701T120000|RRULE:FREQ=DAILY;COUNT=1";
    // Each excluded date refers to a zone of its own, whose rule never finds a date. They lie on 1
    // August, so they must not remove the one occurrence on 1 July: 12:00 at +0500 is 07:00Z, or
    // 09:00 in Berlin.
    for (int number = 1; number < 1000; ++number) {
        zones += zone(number, "BYMONTH=2;BYMONTHDAY=30", 1);
        lines += QString("|EXDATE;TZID=z%1:20260801T120000").arg(number);
    }
    const CalEvent event = rowFrom(vcalendar(zones + vevent(lines + "|SUMMARY:Far")));
    EXPECT_THAT(shown({event}, between("2026-07-01", "2026-08-01")), ElementsAre("2026-07-01 09:00 Far"));
}

TEST(EventExpansion, showsWhatOverlapsTheWindowWithOverridesApplied)
{
    const auto change = [](const char* slot, const char* start, const char* length, const char* title) {
        return vevent(QString("RECURRENCE-ID:%1|DTSTART:%2|DURATION:%3|SUMMARY:%4").arg(slot, start, length, title));
    };
    // The first override belongs to a slot in June but lasts from 4 to 7 July and so reaches into
    // the window. Slots match by the minute: 22:00:59 hits 22:00, and the second override of that
    // slot is ignored. 22:01 misses, so that event appears on the 25th and the plain one stays on
    // the 26th. The slot of the 19th vanishes, because its override has moved to September.
    const CalEvent event = series("DTSTART:20260607T220000|DURATION:PT4H|RRULE:FREQ=WEEKLY|SUMMARY:Plain",
        change("20260607T220000", "20260704T100000", "P3D", "Lasts into it")
            + change("20260712T220059", "20260713T080000", "PT1H", "Changed")
            + change("20260712T220000", "20260714T080000", "PT1H", "Second of its slot")
            + change("20260719T220000", "20260901T080000", "PT1H", "Moved out")
            + change("20260726T220100", "20260725T080000", "PT1H", "Misses its slot"));
    EXPECT_THAT(shown({event}, between("2026-07-06", "2026-07-27")),
        ElementsAre("2026-07-04 10:00 Lasts into it", "2026-07-05 22:00 Plain", "2026-07-13 08:00 Changed",
            "2026-07-25 08:00 Misses its slot", "2026-07-26 22:00 Plain"));
}

TEST(EventExpansion, putsEventsOnTheDaysTheyTouch)
{
    const auto timed = [](const char* title, const char* start, const char* end) {
        return CalEvent{.summary = title, .start = localTime(start), .end = localTime(end)};
    };
    // The 29th has 23 hours.
    const QList<CalEvent> events = EventExpansion().expandedEvents(
        {timed("night", "2026-03-28 23:00", "2026-03-29 01:00"), timed("evening", "2026-03-28 20:00", "2026-03-29"),
            timed("instant", "2026-03-30", "2026-03-30"),
            series("DTSTART;VALUE=DATE:20260301|RRULE:FREQ=WEEKLY|SUMMARY:Sunday")},
        between("2026-03-28", "2026-03-31"));

    QStringList days;
    // The lists hold positions in events, not copies, so events must stay unchanged while they are
    // in use. On the 29th the all-day event comes first although "night" began earlier.
    for (const QList<qsizetype>& day : eventsByDay(events, QDate(2026, 3, 28), 3)) {
        QStringList titles;
        for (const qsizetype position : day)
            titles.append(events[position].summary);
        days.append(titles.join(' '));
    }
    EXPECT_THAT(days, ElementsAre("evening night", "Sunday night", "instant"));
}

TEST(EventExpansion, allDayEventsKeepTheirDayInAnotherZone)
{
    // The rows must be made before the zone changes. Midnight of 10 July in Berlin is 15:00 on the
    // 9th in Los Angeles, so a start kept as a plain moment would show the wrong day.
    const QList<CalEvent> events{
        series("DTSTART;VALUE=DATE:20260710"), series("DTSTART;VALUE=DATE:20250712|RRULE:FREQ=YEARLY")};
    const TimeZoneOverride travelled("America/Los_Angeles");
    EXPECT_THAT(
        shown(events, between("2026-07-01", "2026-08-01")), ElementsAre("2026-07-10 00:00", "2026-07-12 00:00"));
}

} // namespace
} // namespace penvar
