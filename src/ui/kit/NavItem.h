#pragma once

#include "ui/kit/View.h"

namespace penvar {

/// A row of the navigation column. An empty `trailing` shows nothing.
struct NavItem : View {
    NavItem(const QString& icon, Caption title, Caption trailing, Bound<bool> active, Action action);
};

/// The header of a group of navigation rows that folds away.
struct DrawerGroupHeader : View {
    DrawerGroupHeader(Caption title, Bound<bool> expanded, Action toggle);
};

} // namespace penvar
