#pragma once

namespace penvar {

/// Makes what Qt draws itself follow the theme and the interface language: scroll bars, the menu bar and its menus,
/// tooltips, selections and the file dialogs. Call it once, after the application object is made.
void installStyle();

} // namespace penvar
