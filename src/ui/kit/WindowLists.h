#pragma once

class QWidget;

namespace penvar {

/// Keeps a top-level window out of the taskbar, the pager and the window switcher, which list a window unless it asks
/// not to be. Call it before the window is first shown: the window manager reads the wish when the window appears.
void keepOutOfWindowLists(QWidget& window);

} // namespace penvar
