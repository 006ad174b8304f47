#pragma once

#include "ui/kit/View.h"

namespace penvar {

/// One entry of a popup menu.
struct UBItem {
    QString title;
    /// A symbol name. Empty leaves the icon column out.
    QString icon;
    bool destructive = false;
    bool disabled = false;
    /// Replaces the list when the entry is chosen. Submenus have one level.
    std::optional<std::vector<UBItem>> submenu;
    Action action;
};

/// The product's own popup menu. Its rows are buttons whose accessible names are their titles.
namespace UltrabeamMenu {

inline constexpr int standardWidth = 240;

/// Opens the menu for a right click, a Control-click or the menu key on `widget`. `items` is asked at each opening,
/// with the position in the widget, and may give nothing for a place that has no menu.
void attach(QWidget* widget, std::function<QList<UBItem>(QPoint)> items);

/// Opens the menu under a button.
void show(QWidget* anchor, const QList<UBItem>& items, int width = standardWidth);

/// The whole menu, as the content of a popover.
View list(const QList<UBItem>& items, int width = standardWidth);

/// One row, for a popover that holds more than a plain list. Choosing it closes the popover.
View row(const UBItem& item);

/// "Edit …" and "Delete".
QList<UBItem> editAndDelete(Action edit, Action remove);

} // namespace UltrabeamMenu

} // namespace penvar
