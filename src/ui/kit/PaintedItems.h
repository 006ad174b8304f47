#pragma once

#include "ui/kit/Painted.h"

namespace penvar {

/// Any number of clickable items in one widget, which costs only what is visible of it. It belongs in a scroll area.
/// While it has the focus, the arrow keys move from item to item, and Space and Return press one.
class PaintedItems : public Painted<> {
public:
    virtual qsizetype count() const = 0;
    /// No item lies higher than the one before it.
    virtual QRect itemRect(qsizetype index) const = 0;

protected:
    /// `corner` is that of the focus ring.
    explicit PaintedItems(qreal corner);

    virtual void paintItem(QPainter& painter, qsizetype index, bool hovered) = 0;
    virtual void activate(qsizetype index) = 0;

    void paint(QPainter& painter, const QRect& exposed) override;

private:
    static constexpr qsizetype none = -1;

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    qsizetype firstReaching(int y) const;
    qsizetype itemAt(const QPoint& position) const;
    void setHovered(qsizetype index);
    void setFocused(qsizetype index);

    qreal m_corner;
    qsizetype m_hovered = none;
    qsizetype m_pressed = none;
    qsizetype m_focused = none;
};

} // namespace penvar
