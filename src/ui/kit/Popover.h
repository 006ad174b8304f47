#pragma once

#include "ui/kit/Panel.h"

namespace penvar {

/// A small window beside a widget, which closes at a click outside it, at Escape, and when that widget goes away.
/// Up and Down move through its buttons. Its content needs a width.
class Popover : public Panel {
public:
    /// Opens at an edge of the anchor, or at the opposite one when the screen has no room there.
    static Popover* show(QWidget* anchor, View content, Qt::Edge edge = Qt::BottomEdge);
    /// Opens beside a part of the anchor, given in the anchor's coordinates. An empty part is a click position.
    static Popover* show(QWidget* anchor, const QRect& part, View content, Qt::Edge edge = Qt::BottomEdge);

    /// Closes the popover that is open, if there is one.
    static void dismiss();

private:
    Popover(QWidget* anchor, const QRect& part, View content, Qt::Edge edge);

    QPoint position(const QSize& size) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent*) override;

    QRect m_target;
    Qt::Edge m_edge;
};

/// A button that opens a popover under itself. Its content is built at each opening.
View popoverButton(View face, std::function<View()> content);

} // namespace penvar
