#pragma once

namespace penvar {

/// Whether the desktop blends the transparent pixels of a window with what lies behind it. On X11 that takes a
/// compositing manager, and without one they show black; Wayland always blends, and the offscreen platform keeps them
/// transparent in its pictures. Asked anew each time, since a compositing manager can start or stop at any moment.
bool desktopBlendsWindows();

} // namespace penvar
