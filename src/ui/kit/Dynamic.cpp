/*
 * Swaps the widgets in a box without showing leftovers or gaps, and offers a widget's width as an
 * observed value.
 */
#include "ui/kit/Dynamic.h"

#include "ui/kit/EventHook.h"

namespace penvar {

void discard(QWidget* widget)
{
    stopObservers(widget);
    widget->hide();
    widget->deleteLater();
}

void setItems(QWidget* box, const QList<QWidget*>& items)
{
    QLayout* layout = box->layout();
    // Kept widgets are taken out too, so adding them again sets the order. Deleting a layout item
    // leaves its widget alive.
    while (const std::unique_ptr<QLayoutItem> old{layout->takeAt(0)}) {
        if (!items.contains(old->widget()))
            discard(old->widget());
    }
    for (QWidget* item : items) {
        // A new widget is hidden as well; the attribute marks those hidden by a call.
        const bool isHiddenOnPurpose = item->isHidden() && item->testAttribute(Qt::WA_WState_ExplicitShowHide);
        layout->addWidget(item);
        // The layout would show it only in the next turn, after an empty frame.
        if (box->isVisible() && !isHiddenOnPurpose)
            item->show();
    }
}

Bound<int> widthOf(QWidget* widget)
{
    const auto width = std::make_shared<Observed<int>>(widget->width());
    onEvent(widget, widget, {QEvent::Resize}, [widget, width](QEvent&) { *width = widget->width(); });
    return [width] { return (*width)(); };
}

} // namespace penvar
