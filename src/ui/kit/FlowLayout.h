#pragma once

#include "ui/kit/StackLayout.h"

namespace penvar {

/// Places items from left to right, and starts a new line when the next one does not fit. Painted chips use it too.
class Flow {
public:
    Flow(int width, int spacing)
        : m_width(width)
        , m_spacing(spacing)
    {
    }

    QRect place(const QSize& size);
    int height() const { return m_next.y() + m_lineHeight; }

private:
    int m_width;
    int m_spacing;
    QPoint m_next;
    int m_lineHeight = 0;
};

/// Lays widgets out in a `Flow`, each at the size that it asks for.
class FlowLayout : public ListLayout {
public:
    explicit FlowLayout(int spacing);

    QSize sizeHint() const override;
    QSize minimumSize() const override { return {0, 0}; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;
};

} // namespace penvar
