/*
 * Checks how an edit made to one occurrence is carried over to its whole recurring series. Most
 * tests build a row from iCalendar text, open an occurrence through Series, change that draft and
 * hand it to EventEdits::changed; they then expand the saved series again or look at the text and
 * rule it now holds. Times are written as the viewer's clock shows them, while the series may be
 * kept in another zone, so many cases turn on the offset between the two or on a clock change.
 */
#include "caldav/EventEdits.h"

#include "support/CalendarSamples.h"

namespace penvar {
namespace {

using testing::ElementsAre;

/// The series after the user has given its occurrence at `slot` other times, and has chosen the whole series.
CalEvent retimed(const CalEvent& master, const char* slot, const char* start, const char* end, bool allDay = false)
{
    // The slot names the occurrence by its place in the series, so any occurrence can be the one
    // opened, not just the first. Normalizing comes before the change, so an end equal to the
    // start becomes one hour and all-day times become whole days before they are compared with the
    // series.
    CalEvent draft = Series(master).occurrence(localTime(slot));
    draft.start = localTime(start);
    draft.end = localTime(end);
    draft.allDay = allDay;
    return EventEdits::changed(master, EventEdits::normalized(draft), 0);
}

/// Each occurrence in the window, by start, as "2027-03-01 10:00-11:00 Title".
QStringList spans(const CalEvent& series, TimeWindow window)
{
    // The end is shown without its date, so the text does not tell on which day an occurrence
    // ends. Lines begin with year, month and day, so sorting them as text also sorts them by time.
    QStringList lines;
    for (const CalEvent& event : Series(series).occurrences(window, 100))
        lines.append(localText(event.start) + '-' + localText(event.end).section(' ', 1) + ' ' + event.summary);
    lines.sort();
    return lines;
}

QList<Timestamp> movedBy(QList<Timestamp> times, Timestamp distance)
{
    // Adds the same number of elapsed seconds to each start, so a comparison with this list fails
    // if a clock change makes even one occurrence drift by an hour.
    for (Timestamp& time : times)
        time += distance;
    return times;
}

TEST(EventEdits, aDraftGetsALengthAndAllDayMeansWholeDays)
{
    // All-day ends are exclusive: an end on 12 July at 08:00 becomes 13 July, while one already at
    // midnight on 12 July stays. An end before the start counts as one day. That case uses 29
    // March, which has 23 hours in Berlin, so adding 24 hours would give 01:00 on the 30th instead
    // of midnight.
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
    // The exceptions are deliberately written in different forms. The excluded 16 March is in UTC
    // (08:00Z is 09:00 in Berlin), one extra date is in Berlin time, and the other is a UTC period
    // of three hours, 09:00 to 12:00 in Berlin. One override keeps its slot's time and changes its
    // title; the other stands on 31 March at 06:00 in place of 30 March.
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

    // The draft goes from Monday 6 April 09:00 to Thursday 9 April 14:30, yet the series stays on
    // Mondays: only the time of day and the length of 90 minutes are taken over. The override at
    // its slot's own time follows to 14:30, and the one at 06:00 stays. If the excluded date did
    // not move too, 16 March would reappear.
    series = retimed(series, "2026-04-06 09:00", "2026-04-09 14:30", "2026-04-09 16:00");
    EXPECT_EQ(localText(series.end), "2026-03-09 16:00");
    EXPECT_THAT(shown({series}, spring),
        ElementsAre("2026-03-09 14:30 Plain", "2026-03-18 14:30 Plain", "2026-03-23 14:30 Retitled",
            "2026-03-31 06:00 Moved", "2026-04-01 14:30 Plain", "2026-04-06 14:30 Plain"));
    // The period keeps its own three hours, 14:30 to 17:30, instead of taking the series' new 90
    // minutes, and is now written in the series' zone.
    EXPECT_TRUE(
        series.rawICS.contains("\r\nRDATE;TZID=Europe/Berlin;VALUE=PERIOD:20260401T143000/20260401T173000\r\n"));

    // Starts from the result of the previous step, so the exceptions have to match their slots
    // again after a second rewrite, this time at midnight.
    series = retimed(series, "2026-04-06 14:30", "2026-04-06 14:30", "2026-04-06 16:00", true);
    EXPECT_THAT(shown({series}, spring),
        ElementsAre("2026-03-09 00:00 Plain", "2026-03-18 00:00 Plain", "2026-03-23 00:00 Retitled",
            "2026-03-31 06:00 Moved", "2026-04-01 00:00 Plain", "2026-04-06 00:00 Plain"));

    // Slots of the all-day series lie at midnight, hence the bare date. Back at 08:00, the rule's
    // end must be 06:00Z, which is 08:00 in Berlin in April; an earlier limit would lose the
    // occurrence of 6 April.
    series = retimed(series, "2026-04-06", "2026-04-06 08:00", "2026-04-06 09:00");
    EXPECT_THAT(shown({series}, spring),
        ElementsAre("2026-03-09 08:00 Plain", "2026-03-18 08:00 Plain", "2026-03-23 08:00 Retitled",
            "2026-03-31 06:00 Moved", "2026-04-01 08:00 Plain", "2026-04-06 08:00 Plain"));
    EXPECT_EQ(series.rrule, "FREQ=WEEKLY;UNTIL=20260406T060000Z");
}

TEST(EventEdits, aSeriesOfAnotherZoneLandsAtTheTimeAndOnTheDayThatWereChosen)
{
    // The series begins in January, when Berlin is one hour ahead of UTC, and is opened in July,
    // when it is two. A choice of 14:30 in July means 12:30Z; with January's offset it would be
    // 13:30Z and show as 15:30. A choice of 00:30 on Monday is 22:30Z on Sunday, so the weekday in
    // UTC differs from the one chosen.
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
    // On 28 March the clock jumps from 02:00 to 03:00, so 02:30 is shown as 03:30 that day. The
    // written start must still say 02:30: storing the shown time would move the following days to
    // 03:30 as well.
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
    // A start written as 02:30 on 28 March happens at 03:30, and one hour later it is 04:30. That
    // is why the expected lines pair 02:30 with an end of 04:30, even where the user chose 02:30
    // to 03:30 on 4 April.
    for (const auto& [zone, definition] : zones) {
        for (const auto& [first, slot, times, expected] : cases) {
            const CalEvent series = rowFrom(vcalendar(
                definition + vevent("DTSTART" + zone + ':' + first + "|DURATION:PT1H|RRULE:FREQ=WEEKLY;COUNT=6")));
            // The occurrence of the first day is opened at 03:30, where the clock puts it,
            // although the series is written with 02:30. Saving that draft with only a new title
            // must not turn the shown time into the written one.
            CalEvent draft = Series(series).occurrence(localTime(slot));
            draft.summary = "Serie2";
            if (*times) {
                draft.start = localTime(QString(times).section(' ', 0, 1));
                draft.end = localTime(QString(times).section(' ', 2, 3));
            }
            const CalEvent saved = EventEdits::changed(series, EventEdits::appliedToSeries(draft, series), 0);
            const ICalText written(saved.rawICS);
            // Joins name, parameters and value as they are written. A missing line gives an empty
            // text, so a series left without a DTEND fails the comparison.
            const auto line = [&](const char16_t* name) {
                const ICalLine* found = written.master()->find(name);
                return found ? found->name + found->parameters + ':' + found->value : QString();
            };
            EXPECT_EQ(line(u"DTSTART") + ' ' + line(u"DTEND"), QString(expected).arg(zone))
                << (zone + ' ' + first + ' ' + slot + ' ' + times).toStdString();
        }
    }
}

TEST(EventEdits, aWholeSeriesEditedThroughAnyOccurrenceChangesOnlyWhatTheUserChanged)
{
    // A weekly series at 10:00-11:00 without 22 March, whose 15 March has been given times of its own.
    const QString series = "DTSTART%1:20270301T100000|DTEND%1:20270301T110000|RRULE:FREQ=WEEKLY;COUNT=8|"
                           "EXDATE%1:20270322T100000|SUMMARY:Serie";
    const QString override = "RECURRENCE-ID%1:20270315T100000|DTSTART%1:20270315T%2|DTEND%1:20270315T%3|"
                             "SUMMARY:Verschoben";
    // The override's times, the day opened, a new title and new times if any; then how every other day and how
    // 15 March are shown.
    struct Case {
        // Start and end as clock digits, split at the space to fill the override's second and
        // third placeholders.
        const char* overrideTimes;
        const char* opened;
        // Empty when the draft keeps the title it was opened with; the same holds for the times
        // below.
        const char* title;
        const char* times;
        // Other days receive the difference the user made, not the values of the opened day.
        // Moving the override from 15:00-16:00 to 16:00-17:00 takes them from 10:00-11:00 to
        // 11:00-12:00, and stretching it from 10:00-13:00 to 10:00-14:00 gives them 10:00-12:00.
        const char* others;
        // When 8 March is opened instead, the override keeps what it has of its own: the title
        // "Verschoben" survives a rename, and 15:00-16:00 survives a retime.
        const char* fifteenth;
    };
    const Case cases[] = {
        {"150000 160000", "2027-03-15", "Neu", "", "10:00-11:00 Neu", "15:00-16:00 Neu"},
        {"100000 130000", "2027-03-15", "Neu", "", "10:00-11:00 Neu", "10:00-13:00 Neu"},
        {"150000 160000", "2027-03-15", "", "15:00 17:00", "10:00-12:00 Serie", "15:00-17:00 Verschoben"},
        {"100000 130000", "2027-03-15", "", "10:00 14:00", "10:00-12:00 Serie", "10:00-14:00 Verschoben"},
        {"150000 160000", "2027-03-15", "Neu", "16:00 17:00", "11:00-12:00 Neu", "16:00-17:00 Neu"},
        {"150000 160000", "2027-03-08", "Neu", "", "10:00-11:00 Neu", "15:00-16:00 Verschoben"},
        {"150000 160000", "2027-03-08", "", "14:30 16:00", "14:30-16:00 Serie", "15:00-16:00 Verschoben"},
    };
    // New York changes its clock between 8 and 15 March, and Berlin between 22 and 29 March.
    for (const char* zone : {"Europe/Berlin", "America/New_York"}) {
        // Viewer and series share the zone, so the same clock times are expected in both runs even
        // though the clocks change on different dates.
        const TimeZoneOverride inZone(zone);
        const QString tzid = QString(";TZID=") + zone;
        for (const Case& edit : cases) {
            const QString overrideTimes(edit.overrideTimes);
            const CalEvent row = rowFrom(vcalendar(vevent(series.arg(tzid))
                + vevent(override.arg(tzid, overrideTimes.section(' ', 0, 0), overrideTimes.section(' ', 1, 1)))));
            const QString day(edit.opened);
            // 10:00 is the slot even where the override is shown at 15:00: an occurrence is looked
            // up by its place in the series, not by the time it was moved to.
            CalEvent draft = Series(row).occurrence(localTime(day + " 10:00"));
            if (*edit.title)
                draft.summary = edit.title;
            if (*edit.times) {
                draft.start = localTime(day + ' ' + QString(edit.times).section(' ', 0, 0));
                draft.end = localTime(day + ' ' + QString(edit.times).section(' ', 1, 1));
            }
            // Eight weekly occurrences run from 1 March to 19 April. The excluded 22 March still
            // counts towards the eight, so seven days remain: this one and the six below.
            QStringList expected{"2027-03-15 " + QString(edit.fifteenth)};
            for (const char* other :
                {"2027-03-01", "2027-03-08", "2027-03-29", "2027-04-05", "2027-04-12", "2027-04-19"})
                expected.append(other + (' ' + QString(edit.others)));
            expected.sort();
            const CalEvent saved = EventEdits::changed(row, EventEdits::normalized(draft), 0);
            EXPECT_EQ(spans(saved, between("2027-02-01", "2027-06-01")), expected)
                << zone << ' ' << edit.opened << ' ' << edit.title << ' ' << edit.times;
        }
    }
}

TEST(EventEdits, aRetimeOnTheSecondOfTwoEqualTimesOfDayMovesEveryOccurrenceByAsMuch)
{
    // Berlin shows 02:00 to 03:00 twice on 31 October 2027, and each series stands at the second 02:30 that day.
    const std::pair<const char*, const char*> cases[] = {
        {"DTSTART:20271029T013000Z|DTEND:20271029T023000Z", "DTSTART:20271029T014500Z"},
        {"DTSTART;TZID=America/New_York:20271028T213000|DURATION:PT1H",
            "DTSTART;TZID=America/New_York:20271028T214500"},
    };
    const TimeWindow autumn = between("2027-10-27", "2027-11-05");
    // Built from UTC because the text "02:30" would fit two instants that day, 00:30Z and 01:30Z.
    // The second is the one on which both series have an occurrence.
    const Timestamp secondHalfPastTwo = QDateTime(QDate(2027, 10, 31), QTime(1, 30), Qt::UTC).toSecsSinceEpoch();
    for (const auto& [lines, expected] : cases) {
        const CalEvent series = rowFrom(vcalendar(vevent(lines + QString("|RRULE:FREQ=DAILY;COUNT=5"))));
        CalEvent draft = Series(series).occurrence(secondHalfPastTwo);
        ASSERT_EQ(localText(draft.start), "2027-10-31 02:30");
        // Three steps of five minutes on the start and on the end.
        draft.start += 900;
        draft.end += 900;
        // The draft's times are moved in seconds and must not be read back from clock text. Taking
        // 02:30 for the earlier instant would make the step 4500 seconds instead of 900.
        const CalEvent saved = EventEdits::changed(series, draft, 0);
        EXPECT_TRUE(saved.rawICS.contains("\r\n" + QString(expected) + "\r\n")) << saved.rawICS.toStdString();
        EXPECT_EQ(Series(saved).starts(autumn, 10), movedBy(Series(series).starts(autumn, 10), 900)) << lines;
    }
}

TEST(EventEdits, aRetimeMovesTheTimesOfDayThatTheRuleNamesAndTheOverridesStayMatched)
{
    // The series' start and rule, the occurrence opened and how far it is moved, then the rule that is written.
    const std::tuple<const char*, const char*, const char*, int, const char*> cases[] = {
        {"DTSTART;TZID=Europe/Berlin:20270301T100000", "FREQ=WEEKLY;BYDAY=MO;BYHOUR=10;BYMINUTE=0;COUNT=4",
            "2027-03-15 10:00", 3600, "FREQ=WEEKLY;BYDAY=MO;BYHOUR=11;BYMINUTE=0;COUNT=4"},
        {"DTSTART;TZID=Europe/Berlin:20270301T100000", "FREQ=WEEKLY;BYDAY=MO;BYHOUR=10;BYMINUTE=0;COUNT=4",
            "2027-03-15 10:00", -45 * 60, "FREQ=WEEKLY;BYDAY=MO;BYHOUR=9;BYMINUTE=15;COUNT=4"},
        {"DTSTART;TZID=Europe/Berlin:20270301T100000", "FREQ=DAILY;BYHOUR=16,10;BYSECOND=0;COUNT=6", "2027-03-02 16:00",
            2 * 3600, "FREQ=DAILY;BYHOUR=12,18;BYSECOND=0;COUNT=6"},
        {"DTSTART;TZID=Europe/Berlin:20270301T100000", "FREQ=HOURLY;BYMINUTE=0,30;COUNT=6", "2027-03-01 11:30", 600,
            "FREQ=HOURLY;BYMINUTE=10,40;COUNT=6"},
        // 00:30 in Berlin is still Sunday in UTC, the series' zone.
        {"DTSTART:20270301T080000Z", "FREQ=WEEKLY;BYDAY=MO;BYHOUR=8;COUNT=4", "2027-03-15 09:00", -8 * 3600 - 1800,
            "FREQ=WEEKLY;BYDAY=SU;BYHOUR=23;COUNT=4"},
    };
    // Ends before Berlin's clock changes on 28 March, so one fixed distance holds for every
    // occurrence both in the series' zone and in elapsed seconds.
    const TimeWindow march = between("2027-02-20", "2027-03-27");
    for (const auto& [start, rule, opened, distance, expected] : cases) {
        CalEvent series = rowFrom(vcalendar(vevent(start + QString("|DURATION:PT1H|RRULE:") + rule)));
        // Taken before the override and the retime are made, as the measure for the result. The
        // moved rule must give exactly these starts plus the distance. In the last case 09:00 in
        // Berlin less eight and a half hours is 00:30 on Monday, or 23:30Z on Sunday, so both
        // weekday and hour change in the rule.
        const QList<Timestamp> starts = Series(series).starts(march, 10);
        // Another occurrence has a title of its own, and moves with its series.
        CalEvent own = Series(series).occurrence(starts.at(1));
        own.summary = "Eigen";
        // The override keeps its slot's times and only has another title. In each case it is a
        // different occurrence from the one opened below, so it has to be moved along without
        // being edited itself.
        series = EventEdits::withOverride(series, starts.at(1), own, 0);

        CalEvent draft = Series(series).occurrence(localTime(opened));
        draft.start += distance;
        draft.end += distance;
        const CalEvent saved = EventEdits::changed(series, draft, 0);
        EXPECT_EQ(saved.rrule, expected);
        EXPECT_EQ(Series(saved).starts(march, 10), movedBy(starts, distance)) << rule;
        // If the override's slot were not moved with the rule, it would no longer replace an
        // occurrence and would be shown beside it, making one entry too many.
        EXPECT_EQ(shown({saved}, march).size(), starts.size()) << rule;
        EXPECT_EQ(shown({saved}, march).filter("Eigen").size(), 1) << rule;
    }
}

TEST(EventEdits, aRetimeAcrossMidnightOrPastTheRuleTimesMovesEveryOccurrenceOrNothing)
{
    // Where the user is, the series, the occurrence opened and how far it is moved; then the rule that is written, or
    // nothing where no rule can give every occurrence the new time.
    struct Case {
        const char* viewer;
        const char* series;
        const char* opened;
        int distance;
        // Null means that the series has to stay as it was, start and rule included, rather than
        // move only some occurrences.
        const char* written;
    };
    // An ordinal weekday becomes a plain weekday with a range of month days. The first Monday lies
    // on days 1 to 7, so the day after is a Tuesday on days 2 to 8; the Thursday before the last
    // Friday lies between -8 and -2. The 31st moved past midnight has no such rule: only months
    // with 31 days count, while day 1 would come in every month.
    const Case cases[] = {
        // The day after the last Friday may lie in the next month.
        {"Europe/Berlin", "DTSTART;TZID=America/New_York:20270226T200000|RRULE:FREQ=MONTHLY;BYDAY=-1FR;COUNT=6",
            "2027-02-27 02:00", 7 * 3600, nullptr},
        {"Europe/Berlin", "DTSTART;TZID=America/New_York:20270226T010000|RRULE:FREQ=MONTHLY;BYDAY=-1FR;COUNT=6",
            "2027-02-26 07:00", -2 * 3600, "FREQ=MONTHLY;BYDAY=TH;COUNT=6;BYMONTHDAY=-8,-7,-6,-5,-4,-3,-2"},
        {"Europe/Berlin", "DTSTART;TZID=America/New_York:20270215T200000|RRULE:FREQ=MONTHLY;BYMONTHDAY=15;COUNT=4",
            "2027-02-16 02:00", 7 * 3600, "FREQ=MONTHLY;BYMONTHDAY=16;COUNT=4"},
        {"Europe/Berlin", "DTSTART:20270301T003000Z|RRULE:FREQ=MONTHLY;BYMONTHDAY=1;COUNT=4", "2027-03-01 01:30", -3600,
            "FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=4"},
        {"America/New_York", "DTSTART:20270131T203000Z|RRULE:FREQ=MONTHLY;BYMONTHDAY=31;COUNT=4", "2027-01-31 15:30",
            4 * 3600, nullptr},
        {"America/New_York",
            "DTSTART;TZID=Europe/Berlin:20270301T030000|RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;WKST=MO;COUNT=6",
            "2027-02-28 21:00", -4 * 3600, "FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,TU;WKST=SU;COUNT=6"},
        {"America/New_York", "DTSTART;TZID=Europe/Berlin:20270301T030000|RRULE:FREQ=WEEKLY;INTERVAL=3;BYDAY=MO;COUNT=5",
            "2027-02-28 21:00", -4 * 3600, "FREQ=WEEKLY;INTERVAL=3;BYDAY=SU;COUNT=5;WKST=SU"},
        // The Sunday before the first Monday may lie in the month before.
        {"America/New_York", "DTSTART;TZID=Europe/Berlin:20270301T010000|RRULE:FREQ=MONTHLY;BYDAY=1MO;COUNT=4",
            "2027-02-28 19:00", -2 * 3600, nullptr},
        {"America/New_York", "DTSTART;TZID=Europe/Berlin:20270301T230000|RRULE:FREQ=MONTHLY;BYDAY=1MO;COUNT=4",
            "2027-03-01 17:00", 2 * 3600, "FREQ=MONTHLY;BYDAY=TU;COUNT=4;BYMONTHDAY=2,3,4,5,6,7,8"},
        {"Europe/Berlin",
            "DTSTART;TZID=America/New_York:20271125T220000|RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH;COUNT=3",
            "2027-11-26 04:00", 3 * 3600, "FREQ=YEARLY;BYMONTH=11;BYDAY=FR;COUNT=3;BYMONTHDAY=23,24,25,26,27,28,29"},
        // Times of day that would fall on two days, or that the rule's hours and minutes cannot name together.
        {"Europe/Berlin", "DTSTART;TZID=Europe/Berlin:20270301T080000|RRULE:FREQ=DAILY;BYHOUR=8,20;COUNT=6",
            "2027-03-01 08:00", 5 * 3600, nullptr},
        {"Europe/Berlin", "DTSTART;TZID=Europe/Berlin:20270301T100000|RRULE:FREQ=DAILY;BYHOUR=10;BYMINUTE=0,30;COUNT=6",
            "2027-03-02 10:30", 45 * 60, nullptr},
        {"Europe/Berlin", "DTSTART;TZID=Europe/Berlin:20270301T080000|RRULE:FREQ=DAILY;BYHOUR=8,20;COUNT=6",
            "2027-03-02 20:00", 3 * 3600, "FREQ=DAILY;BYHOUR=11,23;COUNT=6"},
        {"America/New_York",
            "DTSTART;TZID=Europe/Berlin:20270301T230000|RRULE:FREQ=WEEKLY;BYDAY=MO;BYHOUR=23;UNTIL=20270322T220000Z",
            "2027-03-01 17:00", 2 * 3600, "FREQ=WEEKLY;BYDAY=TU;BYHOUR=1;UNTIL=20270323T000000Z"},
    };
    // Three years, so that the yearly case with three occurrences, the last in November 2029, is
    // compared in full.
    const TimeWindow years = between("2027-01-01", "2030-01-01");
    for (const Case& edit : cases) {
        const TimeZoneOverride inZone(edit.viewer);
        const CalEvent series = rowFrom(vcalendar(vevent(edit.series + QString("|DURATION:PT1H"))));
        const QList<Timestamp> starts = Series(series).starts(years, 100);
        CalEvent draft = Series(series).occurrence(localTime(edit.opened));
        // The opened time is the viewer's: 20:00 in New York on 26 February is 02:00 in Berlin on
        // the 27th. The check stops a case whose time is no start of the series, as the distance
        // would then be measured from nowhere.
        ASSERT_TRUE(starts.contains(draft.start)) << edit.series << ' ' << edit.opened;
        draft.start += edit.distance;
        draft.end += edit.distance;

        const CalEvent saved = EventEdits::changed(series, draft, 0);
        // The answer of seriesCanFollow has to agree with what changed does for the same draft:
        // false exactly where the series comes back unmoved.
        EXPECT_EQ(EventEdits::seriesCanFollow(series, draft), edit.written != nullptr) << edit.series;
        if (!edit.written) {
            EXPECT_EQ(saved.start, series.start) << edit.series;
            EXPECT_EQ(saved.rrule, series.rrule) << edit.series;
            EXPECT_EQ(Series(saved).starts(years, 100), starts) << edit.series;
            continue;
        }
        EXPECT_EQ(saved.rrule, edit.written) << edit.series;
        // Comparing the rule's text alone would miss a wrong start, count or end. An UNTIL has to
        // move by the same distance, for example from 22:00Z to 00:00Z on the next day for two
        // hours, or the last occurrence is cut off.
        EXPECT_EQ(Series(saved).starts(years, 100), movedBy(starts, edit.distance)) << edit.series;
        EXPECT_EQ(saved.start, starts.first() + edit.distance) << edit.series;
    }
}

TEST(EventEdits, aNewTextOfTheWholeSeriesReachesEveryOverrideThatHadTheOldOne)
{
    // Other programs write the master's texts into each override. The one on 23 April has a place of its own, the
    // one on 25 April a title of its own.
    const QString override = "RECURRENCE-ID;TZID=Europe/London:202704%1T090000|DTSTART;TZID=Europe/London:202704%1T%2|"
                             "DURATION:PT1H|SUMMARY:%3|LOCATION:%4";
    // London is one hour behind Berlin, so 09:00 here is shown as 10:00, and the override of 22
    // April at 11:00 as 12:00.
    const CalEvent series = rowFrom(vcalendar(
        vevent("DTSTART;TZID=Europe/London:20270420T090000|DURATION:PT1H|RRULE:FREQ=DAILY;COUNT=6|"
               "SUMMARY:event|LOCATION:Hall")
        + vevent(override.arg("22", "110000", "event", "Hall")) + vevent(override.arg("23", "090000", "event", "Yard"))
        + vevent(override.arg("25", "090000", "Own", "Hall"))));
    const TimeWindow april = between("2027-04-19", "2027-04-27");
    // The day opened, then how the days are shown after the whole series was renamed and given a place through it.
    const std::pair<const char*, QStringList> cases[] = {
        {"2027-04-24",
            {"2027-04-20 10:00-11:00 Neu", "2027-04-21 10:00-11:00 Neu", "2027-04-22 12:00-13:00 Neu",
                "2027-04-23 10:00-11:00 Neu", "2027-04-24 10:00-11:00 Neu", "2027-04-25 10:00-11:00 Own"}},
        {"2027-04-22",
            {"2027-04-20 10:00-11:00 Neu", "2027-04-21 10:00-11:00 Neu", "2027-04-22 12:00-13:00 Neu",
                "2027-04-23 10:00-11:00 Neu", "2027-04-24 10:00-11:00 Neu", "2027-04-25 10:00-11:00 Own"}},
    };
    // Both days expect the same result. The draft of 22 April keeps its own 12:00, and since the
    // user did not change that time, it must not spread to the other days.
    for (const auto& [opened, expected] : cases) {
        const TimeZoneOverride inZone("Europe/Berlin");
        CalEvent draft = Series(series).occurrence(localTime(opened + QString(" 10:00")));
        draft.summary = "Neu";
        draft.location = draft.location == "Hall" ? "Saal" : draft.location;
        const CalEvent saved = EventEdits::changed(series, draft, 0);
        EXPECT_EQ(spans(saved, april), expected) << opened;
        QStringList places;
        for (const CalEvent& day : Series(saved).occurrences(april, 10))
            places.append(day.location);
        // Each text is judged by itself: 25 April keeps its own title but takes the new place, and
        // 23 April keeps its place but takes the new title. The list is not sorted here, so it
        // also relies on the occurrences coming in order of time.
        EXPECT_EQ(places, QStringList({"Saal", "Saal", "Saal", "Yard", "Saal", "Saal"})) << opened;
    }
}

} // namespace
} // namespace penvar
