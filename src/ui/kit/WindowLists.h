#pragma once

class QWidget;

namespace penvar {

/// Keeps a top-level window out of the taskbar, the pager and the window switcher, which list a window unless it asks
/// not to be. Call it before the window is first shown: the window manager reads the wish when the window appears.
void keepOutOfWindowLists(QWidget& window);

/// Keeps a top-level window on every desktop, where it stays when the user switches between them. Call it before the
/// window is first shown.
void showOnEveryDesktop(QWidget& window);

} // namespace penvar
