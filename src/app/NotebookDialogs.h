#pragma once

#include "state/AppState.h"

class QWidget;

/// The file dialogs of the two notebook commands. Both return at once and act when the user has chosen.
namespace penvar::NotebookDialogs {

void openNotebook(AppState& state, QWidget& window);
/// Saves the active notebook, if there is one.
void saveNotebook(AppState& state, QWidget& window);

} // namespace penvar::NotebookDialogs
