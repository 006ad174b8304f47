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

/// The keys that go with Ctrl for the commands offered in more than one place: the menu binds them, and the search
/// field and its palette show them.
namespace Shortcut {
inline constexpr auto newNote = "N", search = "K", toggleSkin = "J", settings = ",";
}

} // namespace penvar
