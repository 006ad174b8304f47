/*
 * Puts content into a frameless, transparent scroll area that asks for its content's size but
 * accepts any smaller one, and scrolls such areas to a given part of a widget.
 */
#include "ui/kit/Scroll.h"

#include <QScrollArea>

namespace penvar {

namespace {

/// Asks for the size of its content, so that a popover is no larger than it has to be.
class ScrollArea : public QScrollArea {
public:
    QSize sizeHint() const override
    {
        const QSize hint = widget()->sizeHint();
        // Content of fixed width is measured at that width: if its text wraps to 120 high at 300
        // wide, the hint is 300 by 120.
        return widget()->hasHeightForWidth() && widget()->minimumWidth() == widget()->maximumWidth()
            ? QSize(widget()->width(), widget()->heightForWidth(widget()->width()))
            : hint;
    }

    QSize minimumSizeHint() const override { return {0, 0}; }

private:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::event(event);
    }
};

} // namespace

View scrolling(View content, Qt::Orientations directions)
{
    auto* area = new ScrollArea;
    makeBare(area);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(content.widget());
    // Must follow `setWidget`, which turns the background fill on.
    content.widget()->setAutoFillBackground(false);
    // The minimum is at least 1 because Qt takes 0 as not set, and the layout's own minimum would
    // then still apply.
    if (!directions.testFlag(Qt::Horizontal)) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // An explicit minimum replaces the one of the content's layout.
        content.minWidth(std::max(1, content.widget()->minimumWidth()));
    }
    if (!directions.testFlag(Qt::Vertical)) {
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    return area;
}

void reveal(QWidget* widget, const QRect& part)
{
    for (QWidget* ancestor = widget; ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(ancestor)) {
            const QPoint centre = widget->mapTo(area->widget(), part.center());
            // The margin reaches from the centre past both edges: for a part 40 high, 21 each way.
            // Sideways, only the centre is brought into view.
            return area->ensureVisible(centre.x(), centre.y(), 0, part.height() / 2 + 1);
        }
    }
}

void makeBare(QAbstractScrollArea* area)
{
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setAutoFillBackground(false);
}

} // namespace penvar
