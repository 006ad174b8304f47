#pragma once

#include <QColor>

/// The console's colours, which are the same in every skin and appearance.
namespace penvar::LC {

// Grounds and lines.
inline constexpr QColor bg{0x00, 0x00, 0x00};
inline constexpr QColor surface{0x12, 0x15, 0x1b};
inline constexpr QColor surface2{0x18, 0x1b, 0x22};
inline constexpr QColor inset{0x0c, 0x16, 0x20};
inline constexpr QColor rule{0x23, 0x28, 0x30};
inline constexpr QColor ruleSoft{0x17, 0x1b, 0x21};
inline constexpr QColor border{0x33, 0x3b, 0x45};

// Text, in falling emphasis.
inline constexpr QColor text{0xcd, 0xd6, 0xe0};
inline constexpr QColor text2{0xaa, 0xb2, 0xbe};
inline constexpr QColor muted{0x8a, 0x93, 0xa0};
inline constexpr QColor dim{0x6f, 0x78, 0x84};
inline constexpr QColor dim2{0x73, 0x7d, 0x8a};
inline constexpr QColor faint{0x5c, 0x64, 0x72};

// Signals.
inline constexpr QColor orange{0xd9, 0x8a, 0x3d};
inline constexpr QColor blue{0x6f, 0xa8, 0xdc};
inline constexpr QColor gold{0xc8, 0xa0, 0x6a};
inline constexpr QColor lilac{0x8f, 0x8f, 0xd0};
inline constexpr QColor rose{0xc0, 0x7a, 0x86};
inline constexpr QColor red{0xc8, 0x50, 0x2a};
inline constexpr QColor slate{0x5f, 0x7d, 0x9e};
inline constexpr QColor neutral{0x4a, 0x51, 0x5e};

// Text on a signal colour.
inline constexpr QColor onOrange{0x1a, 0x0f, 0x04};
inline constexpr QColor onBlue{0x07, 0x13, 0x1f};

// The two ends of a pad's bar.
inline constexpr QColor figA{0x3f, 0x7f, 0xb0};
inline constexpr QColor figB{0x7f, 0xc0, 0xf0};

} // namespace penvar::LC
