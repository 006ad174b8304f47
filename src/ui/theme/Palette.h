#pragma once

#include <QColor>

/// The named colours that the themes are made of. Views take their colours from `Theme`; these serve the few places
/// whose colour stays the same whatever the theme, such as the logo.
namespace penvar::Palette {

namespace Neon {
inline constexpr QRgb magenta = 0xff2d78, cyan = 0x22e6ff, violet = 0x7a1ce0, grey = 0x6a7098;
}

/// The colours that stand in for the system's on Linux.
namespace System {
inline constexpr QRgb accent = 0x007aff, pink = 0xff2d55, teal = 0x30b0c7, purple = 0xaf52de, grey = 0x8e8e93,
                      red = 0xff3b30, orange = 0xff9500;
}

} // namespace penvar::Palette
