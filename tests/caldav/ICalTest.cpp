/*
 * Checks how iCalendar text is read, written and changed in place, by comparing moments and whole
 * lines. Samples put "|" where a line break goes, and the expected local times are those of
 * Europe/Berlin unless a TimeZoneOverride is alive. Parsing gives an ICal::Event, while rowFrom()
 * gives a CalEvent that keeps its text in rawICS; patch(), upsertOverride() and addExDate() take
 * such text and return a new one, so calls can be chained. The later tests also unfold the text
 * through Series and EventEdits, and the last one damages it at random first.
 */
#include "caldav/ICal.h"

#include "caldav/EventEdits.h"
#include "caldav/VTimeZone.h"
#include "support/CalendarSamples.h"

#include <QRandomGenerator>

namespace penvar {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

/// A zone that only its own definition explains, in the way Outlook writes one: New York's offsets.
const QString customZone = "BEGIN:VTIMEZONE|TZID:(UTC-05:00) Office|"
                           "BEGIN:STANDARD|DTSTART:16010101T020000|TZOFFSETFROM:-0400|TZOFFSETTO:-0500|"
                           "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11|END:STANDARD|"
                           "BEGIN:DAYLIGHT|DTSTART:16010101T020000|TZOFFSETFROM:-0500|TZOFFSETTO:-0400|"
                           "RRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3|END:DAYLIGHT|END:VTIMEZONE|";

// Splits at CRLF only: a line ended by a bare newline would stay joined to the next and miss the
// whole-line matches.
QStringList linesOf(const QString& text)
{
    return text.split("\r\n");
}

TEST(ICal, readsTimesAsOtherClientsWriteThem)
{
    // 10:00 in New York in July is 14:00Z, so 16:00 in Berlin, and PT1H30M ends it at 17:30. On 20
    // March the custom zone is already at -0400 and Berlin still at +0100, giving 15:00. A TZID
    // that names no zone is read as local time. Without an end, a timed event has no length and an
    // all-day one lasts a day, as it also does when DTEND equals DTSTART. P1D is a calendar day,
    // here of 23 hours, and 02:30 on 29 March, which the clocks skip, becomes 03:30.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"DTSTART:20260710T100000Z|DTEND:20260710T110000Z", "2026-07-10 12:00", "2026-07-10 13:00"},
        {"DTSTART:20260710T100000", "2026-07-10 10:00", "2026-07-10 10:00"},
        {"dtstart;tzid=America/New_York:20260710T100000|DURATION:PT1H30M", "2026-07-10 16:00", "2026-07-10 17:30"},
        {"DTSTART;TZID=Tokyo Standard Time:20260710T100000", "2026-07-10 03:00", "2026-07-10 03:00"},
        {"DTSTART;TZID=\"(UTC-05:00) Office\":20260320T100000|DTEND;TZID=\"(UTC-05:00) Office\":20261210T100000",
            "2026-03-20 15:00", "2026-12-10 16:00"},
        {"DTSTART;TZID=../../../../dev/zero:20260710T100000", "2026-07-10 10:00", "2026-07-10 10:00"},
        {"DTSTART;VALUE=DATE:20260329", "2026-03-29 00:00", "2026-03-30 00:00"},
        {"DTSTART;VALUE=DATE:20260329|DTEND;VALUE=DATE:20260329", "2026-03-29 00:00", "2026-03-30 00:00"},
        {"DTSTART;TZID=Europe/Berlin:20260328T120000|DURATION:P1D", "2026-03-28 12:00", "2026-03-29 12:00"},
        {"DTSTART;TZID=Europe/Berlin:20260329T023000", "2026-03-29 03:30", "2026-03-29 03:30"},
    };
    for (const auto& [lines, start, end] : cases) {
        // The custom definition precedes each event, so it must leave alone the cases that don't
        // refer to it.
        const auto event = ICal::parse(vcalendar(customZone + vevent(lines)));
        ASSERT_TRUE(event) << lines;
        EXPECT_EQ(localText(event->start), start) << lines;
        EXPECT_EQ(localText(event->end), end) << lines;
    }
    // A thirteenth month, or text that breaks off before END:VEVENT, gives no event instead of a
    // half-read one.
    EXPECT_FALSE(ICal::parse(vcalendar(vevent("DTSTART:20261340T100000"))));
    EXPECT_FALSE(ICal::parse("BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20260710T100000\nSUMMARY:cut o"));
}

TEST(ICal, textsSurviveAndCannotAddLines)
{
    // The repeated pair takes six bytes in UTF-8, so the summary has over 240 and has to be
    // folded. The limit of 75 counts bytes, not QString units, which would come out too low here.
    const CalEvent event{.uid = "u",
        .summary = "a\\n;b,\"c\": " + QString("ä😀").repeated(40),
        .start = localTime("2026-07-10 10:00"),
        .end = localTime("2026-07-10 11:00"),
        .location = "x\x01\r\nEND:VEVENT",
        .notes = " one\n\ttwo\\"};
    const QString text = ICal::build(event);
    for (const QString& line : linesOf(text))
        EXPECT_LE(line.toUtf8().size(), 75);

    const ICal::Event read = ICal::parse(text).value();
    EXPECT_EQ(read.summary, event.summary);
    // The control character is dropped and CRLF becomes a plain newline. END:VEVENT stays part of
    // the location; written without escaping the break before it, it would close the event early.
    EXPECT_EQ(read.location, "x\nEND:VEVENT");
    EXPECT_EQ(read.notes, event.notes);
    EXPECT_THAT(linesOf(text), IsSupersetOf({"TZID:Europe/Berlin", "DTSTART;TZID=Europe/Berlin:20260710T100000"}));

    // The event holds moments, so another local zone changes only how they are written: 10:00 in
    // Berlin is 08:00Z.
    const TimeZoneOverride utc("UTC");
    EXPECT_THAT(linesOf(ICal::build(event)), Contains("DTSTART:20260710T080000Z"));
}

TEST(ICal, aPatchLeavesForeignLinesAndAlarmsAlone)
{
    // The address is folded in mid-word, with the space opening the continuation line. The patch
    // has to keep even that break, as the comparison is made on the raw text.
    const QString foreign = "ATTENDEE;CN=\"Doe; J: r\":mailto:j@exa| mple.org|X-OWN:a\\,b|";
    // The alarm has properties named like those of the event. Reading them as the event's own
    // would give it the notes "Ring" and a length of five minutes.
    const QString alarm = "BEGIN:VALARM|DESCRIPTION:Ring|SUMMARY:Ring|DURATION:PT5M|END:VALARM";
    CalEvent event =
        rowFrom(vcalendar(vevent(foreign + "DTSTART;TZID=America/New_York:20260710T100000|DURATION:PT1H|" + alarm)));
    EXPECT_EQ(event.notes, "");
    EXPECT_EQ(event.end - event.start, 3600);

    event.notes = "Agenda";
    // The start stays at 10:00 in New York, and 60 + 30 minutes make the end 11:30 there. DTEND
    // takes the zone of DTSTART and replaces DURATION, since an event may not have both.
    event.end += 1800;
    const QString patched = ICal::patch(event.rawICS, event).replace("\r\n", "|");
    EXPECT_TRUE(patched.contains(foreign) && patched.contains(alarm + "|END:VEVENT")) << patched.toStdString();
    EXPECT_THAT(patched.split('|'),
        IsSupersetOf({"DTEND;TZID=America/New_York:20260710T113000", "DESCRIPTION:Agenda", "SEQUENCE:1"}));
    EXPECT_THAT(patched.split('|'), Not(Contains("DURATION:PT1H")));
}

TEST(ICal, overridesAndExcludedDatesAreWrittenInTheZoneOfTheSeries)
{
    const QString zone = ";TZID=\"(UTC-05:00) Office\":";
    const CalEvent series = rowFrom(vcalendar(customZone
        + vevent("DTSTART" + zone + "20260710T100000|RRULE:FREQ=WEEKLY|BEGIN:VALARM|TRIGGER:-PT5M|END:VALARM")));
    // 10:00 at -0400 is 16:00 in Berlin, so this is the second occurrence, a week after the start.
    // It must name a real slot of the series, written back as 10:00 in the zone of the series.
    const Timestamp slot = localTime("2026-07-17 16:00");
    const CalEvent edited{.summary = "Later", .start = slot + 3600, .end = slot + 7200};

    const QStringList changed = linesOf(ICal::upsertOverride(series.rawICS, slot, edited));
    EXPECT_THAT(
        changed, IsSupersetOf({"RECURRENCE-ID" + zone + "20260717T100000", "DTSTART" + zone + "20260717T110000"}));
    // The override gets its own copy of the alarm but not of the rule, which would make it a
    // second series.
    EXPECT_EQ(changed.count("TRIGGER:-PT5M"), 2);
    EXPECT_EQ(changed.count("RRULE:FREQ=WEEKLY"), 1);

    // Excluding the slot also removes the override written for it above; otherwise the changed
    // occurrence would outlive its deletion.
    const QString excluded = ICal::addExDate(changed.join("\r\n"), slot, false);
    EXPECT_THAT(linesOf(excluded), Contains("EXDATE" + zone + "20260717T100000"));
    EXPECT_TRUE(ICal::overrides(excluded).isEmpty());
}

TEST(VTimeZone, aBuiltDefinitionGivesTheOffsetsOfItsZone)
{
    // The zones cover summer time in the north, summer time in the south across the turn of the
    // year, and a fixed offset with a half hour.
    for (const char* name : {"Europe/Berlin", "America/New_York", "Australia/Sydney", "Asia/Kolkata"}) {
        const QTimeZone zone(name);
        const ICalText text(VTimeZone::build(zone, localTime("2026-07-01")).join('\n'));
        const auto offsetAt = VTimeZone::offsets(text.components.first());
        // Steps of five hours reach each hour of the day within five days, and the range includes
        // years before and after the one the definition was built for.
        for (QDateTime time(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC); time.date().year() < 2028;
             time = time.addSecs(5 * 3600))
            ASSERT_EQ(offsetAt(time.toSecsSinceEpoch()), zone.offsetFromUtc(time))
                << name << time.toString().toStdString();
    }
}

TEST(ICal, aSeriesWrittenWithARecurrenceIDUnfoldsAndEachOfItsOccurrencesCanBeChanged)
{
    // Some programs give every series the RECURRENCE-ID of its first occurrence.
    const CalEvent series = rowFrom(vcalendar(vevent("RECURRENCE-ID:20260719T100000Z|DTSTART:20260719T110000Z|"
                                                     "DURATION:PT1H|RRULE:FREQ=WEEKLY;COUNT=3|SUMMARY:Weekly")));
    const TimeWindow summer = between("2026-07-01", "2026-09-01");
    const QStringList all = shown({series}, summer);
    EXPECT_THAT(all, ElementsAre("2026-07-19 13:00 Weekly", "2026-07-26 13:00 Weekly", "2026-08-02 13:00 Weekly"));

    // Each occurrence is tried against the untouched series, so the edits don't build on each
    // other. Its recurrenceID names the slot, which must lead to the right one although the text's
    // own RECURRENCE-ID is an hour before DTSTART.
    for (const CalEvent& occurrence : Series(series).occurrences(summer, 1500)) {
        const QString slot = localText(occurrence.start);
        CalEvent edited = occurrence;
        edited.summary = "Mine";
        QStringList expected = all;
        expected.replace(all.indexOf(slot + " Weekly"), slot + " Mine");
        EXPECT_EQ(shown({EventEdits::withOverride(series, *occurrence.recurrenceID, edited, 0)}, summer), expected);
        expected.removeAll(slot + " Mine");
        EXPECT_EQ(shown({EventEdits::withoutOccurrence(series, *occurrence.recurrenceID, 0)}, summer), expected);
    }
    CalEvent renamed = series;
    renamed.summary = "Renamed";
    EXPECT_THAT(shown({EventEdits::changed(series, renamed, 0)}, summer),
        ElementsAre("2026-07-19 13:00 Renamed", "2026-07-26 13:00 Renamed", "2026-08-02 13:00 Renamed"));

    // Beside its series, such a VEVENT is one occurrence; and one without a start of its own stands alone.
    const CalEvent withOverride = rowFrom(vcalendar(vevent("DTSTART:20260719T110000Z|RRULE:FREQ=WEEKLY;COUNT=2")
        + vevent("RECURRENCE-ID:20260726T110000Z|DTSTART:20260727T110000Z|RRULE:FREQ=WEEKLY|SUMMARY:Moved")));
    EXPECT_THAT(shown({withOverride}, summer), ElementsAre("2026-07-19 13:00", "2026-07-27 13:00 Moved"));
    // Line breaks are a newline and a bare carriage return, and there is no VCALENDAR around the
    // event. It is still read, with its rule left out.
    const QString alone("BEGIN:VEVENT\nRECURRENCE-ID:20260719\nRRULE:F\rEND:VEVENT");
    const auto event = ICal::parse(alone);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->rrule, "");
    CalEvent edited;
    ICal::copyFields(*event, edited);
    edited.summary = "Moved";
    EXPECT_EQ(ICal::parse(ICal::patch(alone, edited)).value().summary, "Moved");
}

TEST(ICal, mangledTextIsHarmless)
{
    const QString sample = vcalendar(customZone
        + vevent("DTSTART;TZID=\"(UTC-05:00) Office\":20260710T100000|DURATION:P1DT2H|EXDATE:20260717T140000Z,20260724|"
                 "RRULE:FREQ=MONTHLY;BYDAY=-1FR,2MO;UNTIL=20300101T000000Z|BEGIN:VALARM|END:VALARM")
        + vevent("RECURRENCE-ID:20260731T140000Z|DTSTART:20260731T140000Z|DTEND:20260731T150000Z"));
    // The fixed seed repeats the same 500 texts on each run, so a failure can be reproduced.
    QRandomGenerator random(1);
    for (int round = 0; round < 500; ++round) {
        QString text = sample;
        for (int cut = 0; cut < 3; ++cut)
            text.replace(random.bounded(text.size()), random.bounded(4),
                sample.mid(random.bounded(sample.size()), random.bounded(12)));

        const auto read = ICal::parse(text);
        // If nothing could be read, a daily rule stands in, so that unfolding is exercised with
        // the damaged text in rawICS.
        CalEvent event{.rrule = read ? read->rrule : "FREQ=DAILY", .rawICS = text};
        ICal::copyFields(read.value_or(ICal::Event()), event);
        // The result is not compared; the call only has to return.
        shown({event}, between("2026-07-01", "2026-08-05"));
        event.summary = "Changed";
        event.start += 3600;
        // From the inside out: the series is shifted, an override is added at the new start, and
        // the end is excluded. The final patch must give a readable event even where the damaged
        // text was not one.
        text =
            ICal::addExDate(ICal::upsertOverride(ICal::shiftSeries(text, event), event.start, event), event.end, false);
        EXPECT_EQ(ICal::parse(ICal::patch(text, event)).value().summary, "Changed") << text.toStdString();
    }
}

} // namespace
} // namespace penvar
