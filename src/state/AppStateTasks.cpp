#include "state/AppState.h"

#include "platform/Text.h"

#include <cmath>

namespace penvar {

namespace {

/// -1 when no item has the id.
template <typename T>
qsizetype indexOf(const QList<T>& items, const QString& id)
{
    const auto found = std::ranges::find(items, id, &T::id);
    return found == items.end() ? -1 : found - items.begin();
}

} // namespace

QList<TodoSection> AppState::groupTodos() const
{
    QList<TodoSection> sections;
    for (const TodoGroup group : allCases<TodoGroup>())
        sections.append({.group = group});
    for (const Todo& todo : todos())
        sections[static_cast<qsizetype>(todo.group)].items.append(todo);
    sections.removeIf([](const TodoSection& section) { return section.items.isEmpty(); });
    return sections;
}

int AppState::openTodosCount() const
{
    return static_cast<int>(todos().size()) - doneCount();
}

int AppState::doneCount() const
{
    return static_cast<int>(std::ranges::count_if(todos(), &Todo::done));
}

int AppState::progressPct() const
{
    // An empty list would divide by zero. Otherwise the share is rounded: 1 of 3 gives 33, 2 of 3
    // gives 67.
    return todos().isEmpty() ? 0 : static_cast<int>(std::lround(100.0 * doneCount() / todos().size()));
}

bool AppState::toggleTodo(const QString& id)
{
    const qsizetype index = indexOf(todos(), id);
    if (index < 0)
        return false;
    Todo todo = todos()[index];
    todo.done = !todo.done;
    // `updateTodo` returns false without calling `finishWrite` when the store refuses, so that is
    // made up for here.
    return updateTodo(todo) || finishWrite(false);
}

bool AppState::addTodo(Todo todo)
{
    if (Text::withoutBlanks(todo.text).isEmpty())
        return false;
    const auto id = newID(Database::Table::todos, "todo-");
    todo.id = id.value_or(QString());
    // Without a new id nothing is written, so the empty id set above never reaches the store.
    return id && updateTodo(todo);
}

bool AppState::updateTodo(const Todo& todo)
{
    if (!db.upsertTodo(todo, todos().size()))
        return false;
    if (const qsizetype index = indexOf(todos(), todo.id); index >= 0)
        todos.modify([&](QList<Todo>& list) { list[index] = todo; });
    else
        refill(todos, db.loadTodos());
    return finishWrite(true);
}

bool AppState::deleteTodo(const QString& id)
{
    if (!db.softDelete(Database::Table::todos, id))
        return false;
    refill(todos, db.loadTodos());
    return finishWrite(true);
}

bool AppState::addPlannerEvent(PlannerEvent event)
{
    if (Text::withoutBlanks(event.title).isEmpty())
        return false;
    const auto id = newID(Database::Table::events, "ev-");
    event.id = id.value_or(QString());
    // The list's size is the position after the last event. `updatePlannerEvent` passes the
    // event's own index instead.
    if (!id || !db.upsertEvent(event, events().size()))
        return false;
    refill(events, db.loadEvents());
    return finishWrite(true);
}

bool AppState::updatePlannerEvent(const PlannerEvent& event)
{
    const qsizetype index = indexOf(events(), event.id);
    // An unknown id is refused before the store is touched, so this never adds an event, whereas
    // `updateTodo` does add.
    if (index < 0 || !db.upsertEvent(event, index))
        return false;
    events.modify([&](QList<PlannerEvent>& list) { list[index] = event; });
    return finishWrite(true);
}

bool AppState::deletePlannerEvent(const QString& id)
{
    if (!db.softDelete(Database::Table::events, id))
        return false;
    refill(events, db.loadEvents());
    return finishWrite(true);
}

} // namespace penvar
