/*
 * Wraps items into lines by feeding their size hints, in order, to a `Flow`. Each question gets a
 * fresh one, so measuring and placing agree for the same width.
 */
#include "ui/kit/FlowLayout.h"

#include <QWidget>

namespace penvar {

QRect Flow::place(const QSize& size)
{
    // With width 100 and spacing 5, a 40 wide item after one of 60 breaks, since 65 + 40 > 100. An
    // item at the start of a line never breaks, however wide.
    if (m_next.x() > 0 && m_next.x() + size.width() > m_width) {
        m_next = {0, height() + m_spacing};
        m_lineHeight = 0;
    }
    const QRect place(m_next, size);
    m_next.rx() += size.width() + m_spacing;
    m_lineHeight = std::max(m_lineHeight, size.height());
    return place;
}

FlowLayout::FlowLayout(int spacing)
{
    setSpacing(spacing);
    setContentsMargins({});
}

QSize FlowLayout::sizeHint() const
{
    Flow oneLine(QWIDGETSIZE_MAX, spacing());
    QRect bounds;
    for (const QLayoutItem* item : shownItems())
        bounds |= oneLine.place(item->sizeHint());
    return bounds.size();
}

int FlowLayout::heightForWidth(int width) const
{
    Flow flow(width, spacing());
    for (const QLayoutItem* item : shownItems())
        flow.place(item->sizeHint());
    return flow.height();
}

void FlowLayout::setGeometry(const QRect& rect)
{
    ListLayout::setGeometry(rect);
    Flow flow(rect.width(), spacing());
    for (QLayoutItem* item : shownItems())
        item->setGeometry(flow.place(item->sizeHint()).translated(rect.topLeft()));
}

} // namespace penvar
