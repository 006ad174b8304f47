/*
 * Shows the form for a new or an existing task and hands the result to the state. The fields are
 * bound to members of m_draft, so typing changes only this copy until save() passes it on. Saving
 * and deleting both give their outcome to closeIfStored() together with m_error, which the form
 * shows in its last line.
 */
#include "screens/tasks/TodoEditor.h"

#include "state/AppState.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Sheet.h"

namespace penvar {

TodoEditor::TodoEditor(AppState& state, bool isNew, Todo draft)
    : m_state(state)
    , m_isNew(isNew)
    , m_draft(std::move(draft))
{
    const auto remove = [this] { closeIfStored(this, m_state.deleteTodo(m_draft().id), m_error); };
    sheet({440, 530},
        sheetHeader(isNew ? Caption("Neue Aufgabe", "New Task") : Caption("Aufgabe bearbeiten", "Edit Task"),
            [this] { return theme().priorityColor(m_draft().prio); }),
        form(),
        {deleteButton(remove).visible(!isNew), spacer(), cancelButton(),
            saveButton(isNew, [this] { save(); }).enabled([this] {
                // The same test as in save(): a text of nothing but blanks leaves the button
                // disabled.
                return !Text::trimBlanks(m_draft().text).isEmpty();
            })})
        .attachTo(this);
}

Views TodoEditor::form()
{
    // Used twice, as the visible label and as the accessible name of the toggle, which has no text
    // of its own.
    const Caption onlyText{"In der Liste nur den Text zeigen", "Show only the text in the list"};
    return {
        field({"Aufgabe", "Task"},
            titleField(member(m_draft, &Todo::text), {"Was ist zu tun?", "What needs doing?"}, "text")),
        field({"Priorität", "Priority"}, priorityPicker()),
        field({"Zeitpunkt", "When"}, groupChips()),
        row({.spacing = 16, .uniform = true},
            field({"Fällig (optional)", "Due (optional)"},
                textField(member(m_draft, &Todo::due), {"z. B. Mo, KW 30", "e.g. Mon, W30"}).name("due").boxed()),
            field("Tag", textField(member(m_draft, &Todo::tag), {"z. B. arbeit", "e.g. work"}).name("tag").boxed())),
        field({"Sichtbarkeit", "Visibility"},
            row(label(onlyText).color(&Theme::textDim), spacer(),
                NeonToggle(member(m_draft, &Todo::hidePreview)).accessibleName(onlyText).name("hidePreview"))),
        errorLine(m_error),
    };
}

View TodoEditor::priorityPicker()
{
    Options<Priority> options;
    for (const Priority priority : allCases<Priority>())
        options.emplace_back(priority, [priority] { return localized(priority); });
    return Segmented(member(m_draft, &Todo::prio), options, {.equalWidth = true});
}

View TodoEditor::groupChips()
{
    const Binding<TodoGroup> chosen = member(m_draft, &Todo::group);
    Views chips;
    // The chips capture the group and the binding by value, because their functions run after the
    // loop has ended.
    for (const TodoGroup group : allCases<TodoGroup>()) {
        chips.push_back(choiceChip(
            [=] { return localized(group); }, [=] { return chosen.get() == group; }, [=] { chosen.set(group); }));
    }
    joinAsOneTabStop(chips);
    return flow(6, chips);
}

void TodoEditor::save()
{
    // The trimming is done on a copy, so if storing fails the fields still hold what was typed.
    Todo todo = m_draft();
    todo.text = Text::trimBlanks(todo.text);
    if (todo.text.isEmpty())
        return;
    // Only a new task has its due text and tag trimmed; an edited one passes them on as they stand
    // in the draft.
    if (m_isNew) {
        todo.due = Text::trimBlanks(todo.due);
        todo.tag = Text::trimBlanks(todo.tag);
    }
    closeIfStored(this, m_isNew ? m_state.addTodo(todo) : m_state.updateTodo(todo), m_error);
}

} // namespace penvar
