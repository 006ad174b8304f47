#pragma once

class QWidget;

namespace penvar {

class AppState;

enum class FontAdjust { reset, increase, decrease };
enum class FontSide { editor, preview };

double fontSize(const AppState& state, FontSide side);
void adjustFont(AppState& state, FontSide side, FontAdjust adjust);

/// While `screen` is shown, Ctrl+0, Ctrl++ and Ctrl+- size the text on the side that the user is working in.
void installFontShortcuts(QWidget* screen, AppState& state);

} // namespace penvar
