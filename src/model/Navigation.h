#pragma once

#include "model/RawValue.h"

namespace penvar {

/// The screen that the window shows.
enum class AppView { notes, tasks, planner, calendar, settings };
template <>
inline constexpr std::array rawValues<AppView>{"notes", "tasks", "planner", "calendar", "settings"};

enum class EditorMode { source, split, preview };
template <>
inline constexpr std::array rawValues<EditorMode>{"source", "split", "preview"};

/// What the second pane shows in split mode.
enum class SplitCompanion { preview, tasks, planner, calendar };
template <>
inline constexpr std::array rawValues<SplitCompanion>{"preview", "tasks", "planner", "calendar"};

QString localized(SplitCompanion companion);

} // namespace penvar
