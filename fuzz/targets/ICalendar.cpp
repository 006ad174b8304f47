/*
 * Reads any text as iCalendar and, if it yields an event, checks that edits to it survive being
 * written and read again. icalendar() makes the row and a moved copy, and checkEdits() puts both
 * through the kinds of edit.
 */
#include "Targets.h"
#include "caldav/EventEdits.h"
#include "caldav/ICal.h"
#include "caldav/ServerMerge.h"
#include "platform/Dates.h"

namespace penvar::Fuzz {
namespace {

constexpr Timestamp now = 1'783'000'000;

void checkEdits(const CalEvent& row, CalEvent edited)
{
    // Has the characters that iCalendar escapes in a text: semicolon, comma, backslash and line
    // break.
    edited.summary = "Changed; with, \\ and\nlines";
    edited = EventEdits::normalized(edited);

    const auto series = ICal::parse(EventEdits::changed(row, edited, now).rawICS);
    expect(series && series->summary == edited.summary && series->uid == row.uid, "a change can be read back");

    const auto overrides = ICal::overrides(EventEdits::withOverride(row, row.start, edited, now).rawICS);
    const auto isEdited = [&](const ICal::Override& changed) { return changed.event.summary == edited.summary; };
    // Only a row with a rule has to show the override.
    expect(row.rrule.isEmpty() || std::ranges::any_of(overrides, isEdited), "an override can be read back");
    EventEdits::withoutOccurrence(row, row.start, now);
    expect(ICal::parse(EventEdits::createdIn({}, row, now).rawICS).has_value(), "a moved event can be read");
}

} // namespace

void icalendar(const QByteArray& input)
{
    const QString text = QString::fromUtf8(input);
    ICal::overrides(text);
    ICal::lastModified(text);
    const auto row = ServerMerge::rowOf("calendar", DAVObject{.text = text});
    if (!row)
        return;

    CalEvent edited = EventEdits::inLocalDays(*row);
    // A day and a half changes both date and time of day.
    edited.start += 1.5 * Dates::secondsPerDay;
    edited.allDay ^= input.size() % 2;
    checkEdits(*row, edited);
}

} // namespace penvar::Fuzz
