#pragma once

#include "ui/kit/Paint.h"
#include "ui/kit/StackLayout.h"

/// What the rows of the notebooks and the calendars share, so that they line up.
namespace penvar::SidebarRow {

inline constexpr qreal corner = 9;
/// The column of the leading dot or glyph.
inline constexpr int markWidth = 18;
inline constexpr int dotDiameter = 10;

inline Stack layout(int verticalPadding)
{
    return {.spacing = 11, .padding = {12, verticalPadding}};
}

inline Paint fill(Bound<bool> current)
{
    return when(std::move(current), &Theme::surface3, onHover(&Theme::surface2));
}

} // namespace penvar::SidebarRow
