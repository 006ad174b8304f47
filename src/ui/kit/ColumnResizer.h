#pragma once

#include "ui/kit/Bound.h"
#include "ui/kit/Painted.h"

namespace penvar {

/// The drag handle over the right edge of a column. It writes the width while it is dragged, and calls `onCommit` when
/// a drag has ended or a double click has restored the default.
class ColumnResizer : public Painted<> {
public:
    struct Widths {
        double least;
        double most;
        double standard;
    };

    /// Follows the edge of `column`, and goes when that goes. It reaches outwards, clear of a scroll bar in the column.
    ColumnResizer(QWidget* column, Binding<double> width, Widths widths, Action onCommit);

private:
    void follow(QWidget& column);
    void paint(QPainter& painter, const QRect&) override;
    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void finishDrag();

    Binding<double> m_width;
    Widths m_widths;
    Action m_onCommit;
    /// In screen coordinates, because the handle moves with the edge.
    std::optional<qreal> m_pressX;
    /// Present while a drag is under way.
    Observed<std::optional<double>> m_startWidth;
};

} // namespace penvar
