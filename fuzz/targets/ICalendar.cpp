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
    edited.summary = "Changed; with, \\ and\nlines";
    edited = EventEdits::normalized(edited);

    const auto series = ICal::parse(EventEdits::changed(row, edited, now).rawICS);
    expect(series && series->summary == edited.summary && series->uid == row.uid, "a change can be read back");

    const QString withOverride = EventEdits::withOverride(row, row.start, edited, now).rawICS;
    expect(ICal::parse(withOverride).has_value(), "an object with a new override can be read");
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
    edited.start += 1.5 * Dates::secondsPerDay;
    edited.allDay ^= input.size() % 2;
    checkEdits(*row, edited);
}

} // namespace penvar::Fuzz
