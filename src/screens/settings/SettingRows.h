#pragma once

#include "ui/kit/Label.h"

// What the groups of the settings page are made of.

namespace penvar {

/// Between the boxes of a group.
inline constexpr int rowGap = 10;

/// The upper-case caption of a group.
LabelView sectionLabel(Caption title);

/// A group: its header, and its boxes under it.
View section(View header, const Views& boxes);

/// The content on the plate of a group's box, which takes the width of the page.
View settingBox(View content, Insets padding);

/// A box with a title over an explanation, and the control at its right end. The title also names the control.
View settingRow(Caption title, Caption subtitle, View control);

} // namespace penvar
