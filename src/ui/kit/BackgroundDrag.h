#pragma once

#include <functional>

class QWidget;

namespace penvar {

/// Lets the user move `window` by dragging its background. The move begins only once the pointer has travelled the
/// drag distance with the button held: a window manager that is handed the pointer on a mere click keeps moving the
/// window until the next one. `startMove` stands in for the window manager's move in tests.
void moveByBackground(QWidget* window, std::function<void()> startMove = {});

} // namespace penvar
