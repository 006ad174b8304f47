/*
 * Edits one event on a sheet. The controls write into m_draft, while m_opened keeps the event as
 * it was when the sheet opened, and what gets saved is the difference between the two laid over
 * what the state holds at that moment. For an occurrence, saving and deleting first ask whether
 * one event or the series is meant. The bool that a store or delete call returns goes through
 * finish. A series whose rule cannot follow the new times is turned away earlier, with a message
 * in m_error.
 */
#include "screens/calendar/EventEditor.h"

#include "caldav/EventEdits.h"
#include "caldav/Recurrence.h"
#include "screens/calendar/DayCell.h"
#include "state/AppState.h"
#include "ui/kit/Alert.h"
#include "ui/kit/DateTimeField.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Sheet.h"

namespace penvar {

namespace {

// The save and the delete question both offer it, so the choice reads the same in either.
Caption thisEventOnly()
{
    return {"Nur diesen Termin", "This event only"};
}

/// Said where the rule of a series cannot give every occurrence the new time, so that the series is left alone.
QString ruleCannotFollow(bool throughOccurrence)
{
    // The hint to change this event only is added just for a sheet opened on an occurrence. A
    // series opened as a whole has no single event that could be changed instead.
    const QString said = loc("Die Serienregel kann diese Zeit nicht für jeden Termin ausdrücken, deshalb bleibt die "
                             "Serie, wie sie ist.",
        "The series' rule cannot express this time for every event, so the series stays as it is.");
    return throughOccurrence
        ? said + ' ' + loc("Du kannst nur diesen Termin ändern.", "You can change this event only.")
        : said;
}

} // namespace

// m_opened is declared before m_draft, so the event is copied first and moved from afterwards.
// Swapping the two members would fill m_opened from an event already moved away.
EventEditor::EventEditor(AppState& state, bool isNew, CalEvent event)
    : m_state(state)
    , m_isNew(isNew)
    , m_opened(event)
    , m_draft(std::move(event))
{
    // Saving asks about the draft's calendar, which the picker can change; deleting asks about the
    // one the event was opened from. With a draft moved from calendar A to B, Save depends on B
    // and Delete on A.
    const auto canSave = [this] { return m_state.isWritable(m_draft().calendarID); };
    const auto canDelete = [this] { return !isReadOnly(m_opened.calendarID); };
    sheet({460, 560},
        sheetHeader(isNew ? Caption("Neuer Termin", "New Event") : Caption("Termin bearbeiten", "Edit Event"),
            [this] { return calendarColor(m_state, m_draft().calendarID); }),
        form(),
        {deleteButton([this] { requestDelete(); }).enabled(canDelete).visible(!isNew), spacer(), cancelButton(),
            saveButton(isNew, [this] { save(); }).enabled(canSave)})
        .attachTo(this);
}

Views EventEditor::form()
{
    const Caption allDay{"Ganztägig", "All-day"};
    // Passed on as a function rather than a value, because the all-day toggle can change the
    // answer while the sheet is open.
    const auto showTime = [this] { return !m_draft().allDay; };
    return {
        field(
            {"Titel", "Title"}, titleField(member(m_draft, &CalEvent::summary), {"Terminname", "Event name"}, "title")),
        field({"Kalender", "Calendar"}, calendarPicker()),
        row(label(allDay).font(Fonts::text, 13, QFont::Medium), spacer(),
            NeonToggle(member(m_draft, &CalEvent::allDay)).accessibleName(allDay).name("allDay")),
        row({.spacing = 16, .uniform = true},
            field({"Beginn", "Starts"}, DateTimeField(member(m_draft, &CalEvent::start), showTime).name("start")),
            field({"Ende", "Ends"}, DateTimeField(endField(), showTime).name("end"))),
        field(
            {"Ort", "Location"}, textField(member(m_draft, &CalEvent::location), "Optional").name("location").boxed()),
        field({"Notizen", "Notes"}, inputBox(textArea(member(m_draft, &CalEvent::notes), 70).name("notes"), 6)),
        noteLine("repeat",
            {"Wiederkehrender Termin – Serienregel bleibt erhalten.",
                "Recurring event – its recurrence rule is preserved."})
            .visible(Recurrence::recurs(m_opened)),
        noteLine("lock", {"Dieser Kalender ist schreibgeschützt.", "This calendar is read-only."}).visible([this] {
            return isReadOnly(m_draft().calendarID);
        }),
        errorLine(m_error),
    };
}

Binding<Timestamp> EventEditor::endField()
{
    // The user names the day on which an all-day event ends; the day after it is what is stored.
    const auto shown = [this] { return m_draft().allDay ? EventEdits::lastDayOf(m_draft()) : m_draft().end; };
    // Both directions look at allDay when they run, so one field serves both kinds of event. An
    // all-day event that ends on 5 May has 6 May stored and shows 5 May; choosing 7 May stores 8
    // May. The end of a timed event passes through unchanged.
    return {shown, [this](Timestamp chosen) {
                m_draft.modify(
                    [&](CalEvent& draft) { draft.end = draft.allDay ? EventEdits::endAfterLastDay(chosen) : chosen; });
            }};
}

View EventEditor::calendarPicker()
{
    // Without a calendar for the draft's id, the button shows the prompt in place of a title.
    const auto name = [this] {
        const std::optional<DAVCalendar> calendar = m_state.calendar(m_draft().calendarID);
        return calendar ? calendar->title() : loc("Kalender wählen", "Choose calendar");
    };
    const View face = row(dot(9, [this] { return calendarColor(m_state, m_draft().calendarID); }),
        label(name).fillWidth(), Sym("chevron.up.chevron.down", 9, &Theme::textMute));
    // An occurrence cannot leave its series, and nothing can leave a read-only calendar.
    return button(face, [this] { UltrabeamMenu::show(m_picker, calendarChoices(), m_picker->width()); })
        .padding(10)
        .plate({.radius = 8, .fill = &Theme::surface2, .stroke = &Theme::border})
        .enabled([this] { return m_isNew || (!m_opened.isOccurrence() && !isReadOnly(m_opened.calendarID)); })
        .name("calendar")
        .as(m_picker);
}

QList<UBItem> EventEditor::calendarChoices()
{
    // Built anew on each click, so the checkmark follows the draft. No item has one while the
    // draft's calendar is not among the writable ones.
    QList<UBItem> items;
    for (const DAVCalendar& calendar : m_state.writableCalendars()) {
        // std::bind keeps its own copy of the id. The action runs after this loop has ended, when
        // a reference to `calendar` would dangle.
        items.append({.title = calendar.title(),
            .icon = calendar.id == m_draft().calendarID ? "checkmark" : "blank",
            .action = std::bind(member(m_draft, &CalEvent::calendarID).set, calendar.id)});
    }
    return items;
}

// An id that the state does not know gets the answer of a default-constructed DAVCalendar.
bool EventEditor::isReadOnly(const QString& calendarID) const
{
    return m_state.calendar(calendarID).value_or(DAVCalendar()).readOnly;
}

// The stored event is fetched again at each call. If only the title was edited here while the
// location changed in the store, the result has the new title and the stored location.
CalEvent EventEditor::normalizedDraft() const
{
    CalEvent current = m_state.masterOf(m_opened);
    // An occurrence is compared with the same occurrence of the current series, not with the
    // master, whose dates are those of the series. isOccurrence is checked before each use of
    // recurrenceID, which is dereferenced without a test of its own.
    if (m_opened.isOccurrence())
        current = Series(current).occurrence(*m_opened.recurrenceID);
    return EventEdits::normalized(EventEdits::rebased(m_opened, m_draft(), current));
}

void EventEditor::save()
{
    // Comes before the question about the series, which makes sense only for an event that is
    // already stored.
    if (m_isNew)
        return finish(m_state.createEvent(normalizedDraft()));
    if (!m_opened.isOccurrence())
        return saveWhole();

    // The draft is normalized when the choice is made, not when the question appears, so a change
    // that arrives in between is still taken into account.
    const auto applySingle = [this] {
        finish(m_state.saveOccurrence(m_opened, *m_opened.recurrenceID, normalizedDraft()));
    };
    // An occurrence saved as an event changes its whole series by what the user changed in the sheet.
    const auto applySeries = [this] { saveWhole(); };
    choose(this, {"Änderung anwenden auf …", "Apply change to …"}, {},
        {{.title = thisEventOnly(), .action = applySingle},
            {.title = {"Ganze Serie", "All events in the series"}, .action = applySeries}});
}

void EventEditor::saveWhole()
{
    // Nothing is stored where the rule cannot say the new times, and the sheet stays open for this event alone.
    const CalEvent edited = normalizedDraft();
    // The comparison is with the master, since its rule has to produce the new times. Returning
    // before finish keeps the sheet and its draft as they are, and the error line shows the
    // reason.
    if (!EventEdits::seriesCanFollow(m_state.masterOf(m_opened), edited)) {
        m_error = ruleCannotFollow(m_opened.isOccurrence());
        return;
    }
    finish(m_state.saveEvent(edited));
}

void EventEditor::requestDelete()
{
    // Deleting works on m_opened, so edits in the draft play no part in it. An event that is no
    // occurrence is deleted without a question from this method.
    const auto deleteAll = [this] { finish(m_state.deleteEvent(m_opened)); };
    if (!m_opened.isOccurrence())
        return deleteAll();

    const auto deleteSingle = [this] { finish(m_state.deleteOccurrence(m_opened, *m_opened.recurrenceID)); };
    choose(this, {"Löschen …", "Delete …"}, {},
        {{.title = thisEventOnly(), .destructive = true, .action = deleteSingle},
            {.title = {"Ganze Serie", "The whole series"}, .destructive = true, .action = deleteAll}});
}

void EventEditor::finish(bool stored)
{
    closeIfStored(this, stored, m_error);
}

} // namespace penvar
