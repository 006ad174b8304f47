#pragma once

#include "ui/kit/View.h"

namespace penvar {

class AppState;
struct CaretModel;

/// The caret's position and the editor's font size.
View sourceFooter(AppState& state, const CaretModel& caret);

/// The preview's background and font size, in the preview's own theme.
View previewFooter(AppState& state);

} // namespace penvar
