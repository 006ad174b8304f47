#include "caldav/EventEdits.h"

#include "support/CalendarSamples.h"

namespace penvar {
namespace {

using testing::ElementsAre;

/// The series after the user has given its occurrence at `slot` other times, and has chosen the whole series.
CalEvent retimed(const CalEvent& master, const char* slot, const char* start, const char* end, bool allDay = false)
{
    CalEvent draft = Series(master).occurrence(localTime(slot));
    draft.start = localTime(start);
    draft.end = localTime(end);
    draft.allDay = allDay;
    return EventEdits::changed(master, EventEdits::appliedToSeries(EventEdits::normalized(draft), master), 0);
}

TEST(EventEdits, aDraftGetsALengthAndAllDayMeansWholeDays)
{
    const std::tuple<bool, const char*, const char*, const char*> cases[] = {
        {false, "2026-07-10 09:00", "2026-07-10 09:00", "2026-07-10 09:00 2026-07-10 10:00"},
        {false, "2026-07-10 09:00", "2026-07-10 09:01", "2026-07-10 09:00 2026-07-10 09:01"},
        {true, "2026-07-10 09:00", "2026-07-10 10:00", "2026-07-10 00:00 2026-07-11 00:00"},
        {true, "2026-07-10 09:00", "2026-07-12 08:00", "2026-07-10 00:00 2026-07-13 00:00"},
        {true, "2026-07-10", "2026-07-12", "2026-07-10 00:00 2026-07-12 00:00"},
        {true, "2026-03-29 09:00", "2026-03-01", "2026-03-29 00:00 2026-03-30 00:00"},
    };
    for (const auto& [allDay, start, end, expected] : cases) {
        const CalEvent event =
            EventEdits::normalized({.start = localTime(start), .end = localTime(end), .allDay = allDay});
        EXPECT_EQ(localText(event.start) + ' ' + localText(event.end), expected);
    }
}

TEST(EventEdits, exceptionsAndTheEndMoveWithTheirSeries)
{
    const QString zone = ";TZID=Europe/Berlin:";
    CalEvent series = rowFrom(vcalendar(vevent("DTSTART" + zone
                                            + "20260309T090000|DURATION:PT1H|RRULE:FREQ=WEEKLY;UNTIL=20260406T070000Z|"
                                              "EXDATE:20260316T080000Z|RDATE"
                                            + zone
                                            + "20260318T090000|"
                                              "RDATE;VALUE=PERIOD:20260401T070000Z/20260401T100000Z|SUMMARY:Plain")
        + vevent("RECURRENCE-ID" + zone + "20260323T090000|DTSTART" + zone + "20260323T090000|SUMMARY:Retitled")
        + vevent("RECURRENCE-ID" + zone + "20260330T090000|DTSTART" + zone + "20260331T060000|SUMMARY:Moved")));
    const TimeWindow spring = between("2026-03-01", "2026-05-01");

    series = retimed(series, "2026-04-06 09:00", "2026-04-09 14:30", "2026-04-09 16:00");
    EXPECT_EQ(localText(series.end), "2026-03-09 16:00");
    EXPECT_THAT(shown({series}, spring),
        ElementsAre("2026-03-09 14:30 Plain", "2026-03-18 14:30 Plain", "2026-03-23 14:30 Retitled",
            "2026-03-31 06:00 Moved", "2026-04-01 14:30 Plain", "2026-04-06 14:30 Plain"));
    EXPECT_TRUE(
        series.rawICS.contains("\r\nRDATE;TZID=Europe/Berlin;VALUE=PERIOD:20260401T143000/20260401T173000\r\n"));

    series = retimed(series, "2026-04-06 14:30", "2026-04-06 14:30", "2026-04-06 16:00", true);
    EXPECT_THAT(shown({series}, spring),
        ElementsAre("2026-03-09 00:00 Plain", "2026-03-18 00:00 Plain", "2026-03-23 00:00 Retitled",
            "2026-03-31 06:00 Moved", "2026-04-01 00:00 Plain", "2026-04-06 00:00 Plain"));

    series = retimed(series, "2026-04-06", "2026-04-06 08:00", "2026-04-06 09:00");
    EXPECT_THAT(shown({series}, spring),
        ElementsAre("2026-03-09 08:00 Plain", "2026-03-18 08:00 Plain", "2026-03-23 08:00 Retitled",
            "2026-03-31 06:00 Moved", "2026-04-01 08:00 Plain", "2026-04-06 08:00 Plain"));
    EXPECT_EQ(series.rrule, "FREQ=WEEKLY;UNTIL=20260406T060000Z");
}

TEST(EventEdits, aSeriesOfAnotherZoneLandsAtTheTimeAndOnTheDayThatWereChosen)
{
    const CalEvent series = rowFrom(vcalendar(vevent("DTSTART:20260105T080000Z|RRULE:FREQ=WEEKLY;BYDAY=MO")));
    const TimeWindow week = between("2026-07-04", "2026-07-11");
    for (const char* start : {"2026-07-06 10:00", "2026-07-06 14:30", "2026-07-06 00:30"})
        EXPECT_THAT(shown({retimed(series, "2026-07-06 10:00", start, start)}, week), ElementsAre(start));
}

TEST(EventEdits, aSeriesRetimedIntoTheHourThatItsFirstDaySkipsKeepsThatTimeOnTheOtherDays)
{
    // Summer time begins on its first day, at 02:00.
    const CalEvent series =
        rowFrom(vcalendar(vevent("DTSTART;TZID=Europe/Berlin:20270328T100000|DURATION:PT1H|RRULE:FREQ=DAILY;COUNT=3")));
    const CalEvent retimedSeries = retimed(series, "2027-03-29 10:00", "2027-03-29 02:30", "2027-03-29 03:00");
    EXPECT_THAT(shown({retimedSeries}, between("2027-03-27", "2027-04-01")),
        ElementsAre("2027-03-28 03:30", "2027-03-29 02:30", "2027-03-30 02:30"));
    EXPECT_TRUE(retimedSeries.rawICS.contains("\r\nDTSTART;TZID=Europe/Berlin:20270328T023000\r\n"));
}

TEST(EventEdits, aSeriesWhoseFirstDaySkipsItsTimeKeepsItOnARenameAndTakesARetimeInEveryZone)
{
    // Each names Berlin's clock, on which summer time begins on the series' first day, 28 March, at 02:00.
    const std::pair<QString, QString> zones[] = {
        {";TZID=Europe/Berlin", ""},
        {";TZID=Europe/Paris", ""},
        {";TZID=W. Europe Standard Time", ""},
        {";TZID=\"(UTC+01:00) Office\"",
            "BEGIN:VTIMEZONE|TZID:(UTC+01:00) Office|"
            "BEGIN:STANDARD|DTSTART:16011028T030000|TZOFFSETFROM:+0200|TZOFFSETTO:+0100|"
            "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10|END:STANDARD|"
            "BEGIN:DAYLIGHT|DTSTART:16010325T020000|TZOFFSETFROM:+0100|TZOFFSETTO:+0200|"
            "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3|END:DAYLIGHT|END:VTIMEZONE|"},
        {"", ""},
    };
    // The series' first start, the occurrence opened, its new times (none for a new title alone), the lines written.
    // An occurrence moved to another day at the same time of day leaves the series' times alone.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"20270328T100000", "2027-04-04 10:00", "2027-04-04 02:30 2027-04-04 03:30",
            "DTSTART%1:20270328T023000 DTEND%1:20270328T043000"},
        {"20270328T023000", "2027-03-28 03:30", "", "DTSTART%1:20270328T023000 DTEND%1:20270328T043000"},
        {"20270328T023000", "2027-04-11 02:30", "", "DTSTART%1:20270328T023000 DTEND%1:20270328T043000"},
        {"20270328T023000", "2027-03-28 03:30", "2027-03-29 03:30 2027-03-29 04:30",
            "DTSTART%1:20270328T023000 DTEND%1:20270328T043000"},
        {"20270328T023000", "2027-03-28 03:30", "2027-03-28 10:30 2027-03-28 11:30",
            "DTSTART%1:20270328T103000 DTEND%1:20270328T113000"},
        {"20270328T023000", "2027-04-11 02:30", "2027-04-11 10:30 2027-04-11 11:30",
            "DTSTART%1:20270328T103000 DTEND%1:20270328T113000"},
    };
    for (const auto& [zone, definition] : zones) {
        for (const auto& [first, slot, times, expected] : cases) {
            const CalEvent series = rowFrom(vcalendar(
                definition + vevent("DTSTART" + zone + ':' + first + "|DURATION:PT1H|RRULE:FREQ=WEEKLY;COUNT=6")));
            CalEvent draft = Series(series).occurrence(localTime(slot));
            draft.summary = "Serie2";
            if (*times) {
                draft.start = localTime(QString(times).section(' ', 0, 1));
                draft.end = localTime(QString(times).section(' ', 2, 3));
            }
            const CalEvent saved = EventEdits::changed(series, EventEdits::appliedToSeries(draft, series), 0);
            const ICalText written(saved.rawICS);
            const auto line = [&](const char16_t* name) {
                const ICalLine* found = written.master()->find(name);
                return found ? found->name + found->parameters + ':' + found->value : QString();
            };
            EXPECT_EQ(line(u"DTSTART") + ' ' + line(u"DTEND"), QString(expected).arg(zone))
                << (zone + ' ' + first + ' ' + slot + ' ' + times).toStdString();
        }
    }
}

} // namespace
} // namespace penvar
