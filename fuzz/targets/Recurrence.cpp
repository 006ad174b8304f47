#include "Targets.h"
#include "caldav/EventEdits.h"
#include "caldav/EventExpansion.h"
#include "caldav/ServerMerge.h"
#include "platform/Dates.h"

namespace penvar::Fuzz {

/// The input is the inside of an event, so that every change meets a rule or a zone. What follows an empty line stands
/// before the event.
void recurrence(const QByteArray& input)
{
    const QString text = QString::fromUtf8(input);
    const QString object = text.section("\n\n", 1) + "\nBEGIN:VEVENT\n" + text.section("\n\n", 0, 0) + "\nEND:VEVENT";
    const auto row = ServerMerge::rowOf("calendar", DAVObject{.text = object});
    if (!row)
        return;

    constexpr int monthGridDays = 42;
    EventExpansion expansion;
    for (const QDate firstDay : {Dates::localDate(row->start), QDate(2026, 10, 1)}) {
        const TimeWindow window{Dates::startOfDay(firstDay), Dates::startOfDay(firstDay.addDays(monthGridDays))};
        const QList<CalEvent> shown = expansion.expandedEvents({*row}, window);
        for (const CalEvent& event : shown)
            expect(window.overlaps(event.start, event.end), "what is shown overlaps the window");
        eventsByDay(shown, firstDay, monthGridDays);

        // Whatever is shown of a series can be changed on its own, and then shows the change.
        if (shown.isEmpty() || !shown.first().isOccurrence())
            continue;
        CalEvent edited = shown.first();
        edited.summary = "Edited";
        const CalEvent changed = EventEdits::withOverride(*row, *edited.recurrenceID, edited, 0);
        const QList<CalEvent> after = EventExpansion().expandedEvents({changed}, window);
        expect(std::ranges::any_of(after, [](const CalEvent& event) { return event.summary == "Edited"; }),
            "an edited occurrence shows");
    }
}

} // namespace penvar::Fuzz
