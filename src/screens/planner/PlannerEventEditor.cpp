/*
 * Edits a planner entry in a sheet whose fields are bound to members of one observed draft. The
 * app state sees nothing of it until save() passes on a cleaned copy. Saving and deleting both end
 * in closeIfStored(), with the result of the write and the error text that the form's last line
 * shows.
 */
#include "screens/planner/PlannerEventEditor.h"

#include "state/AppState.h"
#include "ui/kit/Kit.h"
#include "ui/kit/MonthGrid.h"
#include "ui/kit/Sheet.h"

namespace penvar {

PlannerEventEditor::PlannerEventEditor(AppState& state, bool isNew, PlannerEvent draft)
    : m_state(state)
    , m_isNew(isNew)
    , m_draft(std::move(draft))
{
    // The id is read from the draft on the click; no field of the form changes it.
    const auto remove = [this] { closeIfStored(this, m_state.deletePlannerEvent(m_draft().id), m_error); };
    // The same trimming as in save(), so a title of nothing but blanks keeps the button disabled.
    const auto hasTitle = [this] { return !Text::trimBlanks(m_draft().title).isEmpty(); };
    sheet({440, 400},
        sheetHeader(isNew ? Caption("Neuer Eintrag", "New Entry") : Caption("Eintrag bearbeiten", "Edit Entry"),
            [this] { return theme().brandColor(m_draft().colorHex); }),
        form(),
        {deleteButton(remove).visible(!isNew), spacer(), cancelButton(),
            saveButton(isNew, [this] { save(); }).enabled(hasTitle)})
        .attachTo(this);
}

Views PlannerEventEditor::form()
{
    return {
        field({"Titel", "Title"},
            titleField(member(m_draft, &PlannerEvent::title), {"Terminname", "Entry name"}, "title")),
        field({"Wochentag", "Weekday"}, weekdayPicker()),
        field({"Zeit", "Time"},
            textField(member(m_draft, &PlannerEvent::time), {"z. B. 14:00 oder ganztägig", "e.g. 2 PM or all day"})
                .name("time")
                .boxed()),
        field({"Farbe", "Color"}, swatches()),
        errorLine(m_error),
    };
}

View PlannerEventEditor::weekdayPicker()
{
    Options<int> options;
    // Counts from 0 to 6, the numbering that the planner's day cards use for their columns.
    for (int weekday = 0; weekday < 7; ++weekday)
        options.emplace_back(weekday, [weekday] { return weekdayLabel(weekday); });
    return Segmented(member(m_draft, &PlannerEvent::weekday), options, {.equalWidth = true, .compact = true});
}

View PlannerEventEditor::swatches()
{
    const Binding<QString> chosen = member(m_draft, &PlannerEvent::colorHex);
    Views swatches;
    for (const QString hex : {"ff2d78", "22e6ff", "7a1ce0", "f5a623", "3ddc84", "6a7098"}) {
        // Stored colours may be in capitals: "FF2D78" still marks the swatch "ff2d78". A colour
        // outside the palette marks none. The closures copy the binding and the hex text, as they
        // outlive this loop.
        const auto isChosen = [=] { return chosen.get().toLower() == hex; };
        swatches.push_back(checkButton(gap(24), isChosen, [=] { chosen.set(hex); })
                               .plate({.radius = capsule,
                                   .fill = [hex] { return theme().brandColor(hex); },
                                   .stroke = when(isChosen, &Theme::text),
                                   .strokeWidth = 2})
                               .size(24, 24)
                               .accessibleName('#' + hex));
    }
    joinAsOneTabStop(swatches);
    return row({.spacing = 10}, swatches);
}

void PlannerEventEditor::save()
{
    // Cleaned in a copy, so that after a failed write the fields still hold what was typed.
    PlannerEvent event = m_draft();
    event.title = Text::trimBlanks(event.title);
    // Holds the rule about titles here too, whatever the state of the button.
    if (event.title.isEmpty())
        return;
    event.time = Text::trimBlanks(event.time);
    // A time is optional: left blank, the entry is stored with a dash, which its block then shows.
    if (event.time.isEmpty())
        event.time = "—";
    closeIfStored(this, m_isNew ? m_state.addPlannerEvent(event) : m_state.updatePlannerEvent(event), m_error);
}

} // namespace penvar
