/*
 * Measures and paints one piece of text whose content, font and colour may change while it is
 * shown. An observer reads what decides the size and calls `remeasure`, which drops the cached
 * natural size and asks for a new layout only where needed. `LabelView` is the builder around it:
 * modifiers that touch the measuring go through `restyled`, which notifies that observer.
 */
#include "ui/kit/Label.h"

namespace penvar {

Label::Label(Caption text)
    : m_text(std::move(text))
{
    observe(this, [this] {
        m_restyled.track();
        setAccessibleName(this->text());
        // Called only to be tracked. `sizeHint` measures untracked, so without this a change of
        // font would leave the old size in place.
        currentFont();
        remeasure();
    });
}

QString Label::text() const
{
    return m_upper ? m_text().toUpper() : m_text();
}

QFont Label::currentFont() const
{
    return m_tracking == 0 ? m_font() : Fonts::tracked(m_font(), m_tracking);
}

void Label::remeasure()
{
    // A counter that keeps its width must not lay the whole window out again.
    const auto before = std::exchange(m_naturalSize, std::nullopt);
    // Wrapped text may need another height at the same natural size, so it skips the comparison.
    // With no cached size there is nothing to compare, and no layout is requested.
    if (before && (hasHeightForWidth() || sizeHint() != *before))
        updateGeometry();
    update();
}

QSize Label::sizeHint() const
{
    // Untracked, so that an observer which happens to ask for the size does not come to depend on
    // this label's text and font.
    if (!m_naturalSize)
        untracked([this] { m_naturalSize = TextBlock(text(), currentFont(), QWIDGETSIZE_MAX, m_flow).size(); });
    return *m_naturalSize;
}

QSize Label::minimumSizeHint() const
{
    // A width of 0 lets a layout squeeze the label, which then shortens its text, while the height
    // stays.
    return {0, sizeHint().height()};
}

int Label::heightForWidth(int width) const
{
    int height = sizeHint().height();
    // From the natural width upwards nothing has to break, so the natural height serves without
    // measuring again.
    if (width < sizeHint().width())
        untracked([&] { height = TextBlock(text(), currentFont(), width, m_flow).size().height(); });
    return height;
}

void Label::paint(QPainter& painter, const QRect&)
{
    const TextBlock block(text(), currentFont(), width(), m_flow);
    const QColor color = m_color.color(*this);
    // A dimmed button fades towards a light window, and its white title would vanish if it faded too.
    if (color == Qt::white && !theme().isDark())
        painter.setOpacity(1);
    // Capitals leave room below, and the dots of "Ü" need it above: their baseline is rounded downwards.
    const qreal drop = m_upper ? 0.5 : 0;
    // Centres the text: a block 15 high in a label 20 high starts at 2.5, or at 3 in capitals. A
    // block that is too tall starts at the top instead of above it.
    block.paint(painter, {0, std::max(0, height() - block.size().height()) / 2.0 + drop}, color);
}

LabelView::LabelView(Caption text)
    : View(new Label(std::move(text)))
    , m_label(static_cast<Label*>(widget()))
{
}

Label& LabelView::restyled()
{
    m_label->m_restyled.notify();
    return *m_label;
}

LabelView& LabelView::font(Fonts::Maker maker, qreal size, QFont::Weight weight)
{
    return font([=] { return maker(size, weight); });
}

LabelView& LabelView::font(Bound<QFont> font)
{
    restyled().m_font = std::move(font);
    return *this;
}

LabelView& LabelView::color(Paint color)
{
    // Colour takes no part in measuring, so the observer is not woken.
    m_label->m_color = std::move(color);
    return *this;
}

LabelView& LabelView::tracking(qreal spacing)
{
    restyled().m_tracking = spacing;
    return *this;
}

LabelView& LabelView::upper()
{
    restyled().m_upper = true;
    return *this;
}

LabelView& LabelView::wrap(int maxLines)
{
    restyled().m_flow.maxLines = maxLines;
    return *this;
}

LabelView& LabelView::lineSpacing(qreal spacing)
{
    restyled().m_flow.lineSpacing = spacing;
    return *this;
}

LabelView& LabelView::elide(Qt::TextElideMode where)
{
    restyled().m_flow.elide = where;
    return *this;
}

LabelView& LabelView::align(Qt::Alignment align)
{
    m_label->m_flow.align = align;
    return *this;
}

} // namespace penvar
