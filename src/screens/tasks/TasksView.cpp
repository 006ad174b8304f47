#include "screens/tasks/TasksView.h"

#include "screens/tasks/TaskRows.h"
#include "screens/tasks/TodoEditor.h"
#include "state/AppState.h"
#include "ui/kit/Kit.h"
#include "ui/kit/ModalWindow.h"

namespace penvar {

TasksView::TasksView(AppState& state)
    : m_state(state)
{
    setObjectName("tasksView");
    // The sections are built from the groups alone. Each one fetches its own tasks through
    // tasksOf().
    const View sections = each(
        column({.spacing = 0}), [this] { return groupsWithTasks(); },
        [this](TodoGroup group) { return section(group); });
    // Beside a note there is little room to give away.
    const auto margins = [width = widthOf(this)] { return width() < 440 ? Insets(12, 16) : Insets(40, 30); };
    scrolling(
        column({.align = Align::center}, column({.spacing = 0}, progressCard(), emptyState(), sections).maxWidth(820))
            .padding(margins))
        .attachTo(this);

    // Other parts of the app can ask for a new task through the state; it starts in the same group
    // as one from the invitation.
    onRequest(this, state.requestNewTodo, [this] { add(TodoGroup::heute); });
}

View TasksView::progressCard()
{
    // A function and not a finished text, so that both counts and the language are read when the
    // label needs them.
    const auto summary = [this] {
        return loc("%1 von %2 erledigt", "%1 of %2 done").arg(m_state.doneCount()).arg(m_state.todos().size());
    };
    const View percentage = row({.spacing = 0, .align = Align::end},
        label([this] { return QString::number(m_state.progressPct()); })
            .font(Fonts::display, 32, QFont::Black)
            .color(&Theme::primary),
        label("%").font(Fonts::display, 15, QFont::Black).color(&Theme::primary).padding({0, 0, 0, 4}));

    // The bar takes a fraction: 45 percent becomes 45 / 100.0 = 0.45.
    return row({.spacing = 20, .padding = {22, 18}}, View(percentage).keepWidth(),
        column({.spacing = 9}, label(summary).font(Fonts::text, 14, QFont::DemiBold),
            progressBar([this] { return m_state.progressPct() / 100.0; })))
        .plate(card(14));
}

// The condition looks at the whole list and not at a group, so tasks that are all done still keep
// the invitation hidden.
View TasksView::emptyState()
{
    const View invitation = row({.spacing = 10}, Sym("plus.circle.fill", 16, &Theme::primary),
        label({"Erste Aufgabe anlegen", "Add your first task"}).font(Fonts::text, 14, QFont::DemiBold), spacer());
    return button(invitation, [this] { add(TodoGroup::heute); })
        .padding(18, 16)
        .plate(card(12))
        .padding({0, 20, 0, 0})
        .visible([this] { return m_state.todos().isEmpty(); });
}

View TasksView::section(TodoGroup group)
{
    // Toggling and removing pass on only the id, while editing hands the whole task to the editor
    // as its draft.
    const TaskRows::Actions actions{
        .toggle = [this](const Todo& todo) { m_state.toggleTodo(todo.id); },
        .edit = [this](const Todo& todo) { edit(todo); },
        .remove = [this](const Todo& todo) { remove(todo); },
    };
    return column({.spacing = 0}, groupHeader(group),
        View(new TaskRows([this, group] { return tasksOf(group); }, actions)).name("tasks " + rawValue(group)));
}

// The number comes from tasksOf(), like the rows below it, so the two cannot count differently.
// The plus button adds to this group, whereas the invitation uses a fixed one.
View TasksView::groupHeader(TodoGroup group)
{
    return row({.spacing = 10, .padding = {0, 24, 0, 12}},
        label([group] { return localized(group); }).font(Fonts::display, 12, QFont::Bold).upper().tracking(0.8),
        label([this, group] { return QString::number(tasksOf(group).size()); })
            .font(Fonts::mono, 11)
            .color(&Theme::textMute),
        divider(),
        button(Sym("plus", 11, onHover(&Theme::text, &Theme::textMute)), [this, group] { add(group); })
            .padding(2)
            .help({"Aufgabe hinzufügen", "Add task"})
            .name("add " + rawValue(group)));
}

// Keeps the order in which the state lists its sections, which is also their order on the screen.
QList<TodoGroup> TasksView::groupsWithTasks() const
{
    QList<TodoGroup> groups;
    for (const TodoSection& section : m_state.groupedTodos())
        groups << section.group;
    return groups;
}

QList<Todo> TasksView::tasksOf(TodoGroup group) const
{
    const QList<TodoSection>& sections = m_state.groupedTodos();
    const auto found = std::ranges::find(sections, group, &TodoSection::group);
    // A group without a section gives an empty list, so the functions of a section can still be
    // called after its last task has gone.
    return found == sections.end() ? QList<Todo>() : found->items;
}

void TasksView::add(TodoGroup group)
{
    // The draft carries just the group and a medium priority; the other fields keep their defaults
    // until the user fills them in.
    ModalWindow::present(this, new TodoEditor(m_state, true, {.group = group, .prio = Priority::mittel}));
}

void TasksView::edit(const Todo& todo)
{
    ModalWindow::present(this, new TodoEditor(m_state, false, todo));
}

void TasksView::remove(const Todo& todo)
{
    // The list has no error line as the editor's sheet does, so a failed deletion is reported
    // through the state.
    if (!m_state.deleteTodo(todo.id))
        m_state.reportFailedWrite();
}

} // namespace penvar
