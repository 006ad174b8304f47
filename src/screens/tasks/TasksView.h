#pragma once

#include "model/Todo.h"
#include "ui/kit/View.h"

namespace penvar {

class AppState;

/// The progress card, and under it the tasks by group.
class TasksView : public QWidget {
public:
    explicit TasksView(AppState& state);

private:
    View progressCard();
    View emptyState();
    View section(TodoGroup group);
    View groupHeader(TodoGroup group);
    QList<TodoGroup> groupsWithTasks() const;
    QList<Todo> tasksOf(TodoGroup group) const;

    void add(TodoGroup group);
    void edit(const Todo& todo);
    void remove(const Todo& todo);

    AppState& m_state;
};

} // namespace penvar
