#pragma once

#include "state/AppState.h"
#include "ui/kit/View.h"

namespace penvar {

/// A notebook with its colour and the number of its notes, named by its id. A click shows those notes, and a note
/// card that is dropped on it moves into it.
struct NotebookRow : View {
    NotebookRow(AppState& state, const Notebook& notebook, Action onEdit, Action onDelete);
};

struct AddNotebookRow : View {
    explicit AddNotebookRow(Action onTap);
};

} // namespace penvar
