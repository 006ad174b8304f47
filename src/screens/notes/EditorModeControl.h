#pragma once

#include "ui/kit/View.h"

namespace penvar {

class AppState;

enum class ModeLabels { titles, symbols };

/// The switch between source, split and preview. Its middle segment names the second pane, and has a menu to choose it.
View editorModeControl(AppState& state, ModeLabels labels);

} // namespace penvar
