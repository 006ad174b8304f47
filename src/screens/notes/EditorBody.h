#pragma once

#include "ui/kit/View.h"

namespace penvar {

class AppState;

/// The source editor, the second pane and the cheat sheet, arranged as the editor mode asks.
View editorBody(AppState& state);

} // namespace penvar
