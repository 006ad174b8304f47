#pragma once

#include "model/Todo.h"
#include "ui/kit/View.h"

namespace penvar {

class AppState;

/// The sheet that creates or changes a task. It edits a copy, and stays open when that could not be stored.
class TodoEditor : public QWidget {
public:
    TodoEditor(AppState& state, bool isNew, Todo draft);

private:
    Views form();
    View priorityPicker();
    View groupChips();
    void save();

    AppState& m_state;
    const bool m_isNew;
    Observed<Todo> m_draft;
    Observed<QString> m_error;
};

} // namespace penvar
