/*
 * Implements the chainable modifiers and the containers that place views in layouts. Modifiers set
 * a property of the current widget or give watch a setter bound to it. padding and plate may first
 * replace m_widget with a new box, so whatever was set or bound earlier stays with the inner
 * widget while later modifiers reach the box. A view with a null widget is a space, which addTo
 * turns into room in the layout.
 */
#include "ui/kit/View.h"

#include "ui/kit/Box.h"
#include "ui/kit/FlowLayout.h"
#include "ui/kit/Halo.h"
#include "ui/kit/UltrabeamMenu.h"

#include <QTextDocument>

namespace penvar {

void View::attachTo(QWidget* host) const
{
    auto* layout = new StackLayout(Qt::Horizontal, {.align = Align::fill, .uniform = true});
    host->setLayout(layout);
    addTo(*layout);
}

void View::addTo(StackLayout& layout) const
{
    if (m_widget)
        layout.addWidget(m_widget);
    else
        layout.addSpace(m_space.length, m_space.expands);
}

// Margins may be added to the result without side effects on a plate, a fixed size or a foreign
// layout. After wrapping, m_widget is the new box, and attachTo has given it the layout that the
// padding functions fetch.
QWidget* View::bareSurface()
{
    const auto* surface = dynamic_cast<Surface*>(m_widget);
    // Margins inside a sized widget would eat into its size: a width of 100 padded by 10 must
    // become 120 around an untouched 100, not 80 within it. A minimum in one direction is enough
    // to count as sized.
    const bool isSized = !m_widget->minimumSize().isNull() || m_widget->maximumWidth() < QWIDGETSIZE_MAX
        || m_widget->maximumHeight() < QWIDGETSIZE_MAX;
    if (!surface || surface->plate || isSized || !dynamic_cast<StackLayout*>(m_widget->layout())) {
        auto* box = new Box;
        attachTo(box);
        m_widget = box;
    }
    return m_widget;
}

View& View::padding(Insets insets)
{
    QLayout* layout = bareSurface()->layout();
    // Adds to what is there, so padding 10 followed by padding 5 on the same box makes 15.
    layout->setContentsMargins(layout->contentsMargins() + insets);
    return *this;
}

View& View::padding(std::function<Insets()> insets)
{
    QLayout* layout = bareSurface()->layout();
    // The margins from before are captured once, and each change starts from them. With 4 of its
    // own, a box given 10 and then 6 goes to 14 and then 10, instead of growing to 20.
    watch(m_widget, std::move(insets),
        [layout, own = layout->contentsMargins()](const Insets& added) { layout->setContentsMargins(own + added); });
    return *this;
}

View& View::plate(Plate plate)
{
    auto* surface = dynamic_cast<Surface*>(m_widget);
    // Unlike padding, a plate takes no room, so a sized surface without a plate can carry it
    // directly. A surface that has one is wrapped, which puts the new plate around the old one.
    if (!surface || surface->plate)
        surface = dynamic_cast<Surface*>(bareSurface());
    surface->plate = std::move(plate);
    return *this;
}

View& View::glow(qreal corner, Bound<bool> shown)
{
    addHalo(m_widget, corner, [shown = std::move(shown)] { return shown() ? 1.0 : 0.0; });
    return *this;
}

View& View::width(Bound<int> width)
{
    watch(m_widget, std::move(width), std::bind_front(&QWidget::setFixedWidth, m_widget));
    return *this;
}

View& View::height(Bound<int> height)
{
    watch(m_widget, std::move(height), std::bind_front(&QWidget::setFixedHeight, m_widget));
    return *this;
}

View& View::size(int width, int height)
{
    m_widget->setFixedSize(width, height);
    return *this;
}

View& View::minWidth(int width)
{
    m_widget->setMinimumWidth(width);
    return *this;
}

View& View::maxWidth(int width)
{
    m_widget->setMaximumWidth(width);
    return *this;
}

View& View::minHeight(int height)
{
    m_widget->setMinimumHeight(height);
    return *this;
}

View& View::maxHeight(int height)
{
    m_widget->setMaximumHeight(height);
    return *this;
}

View& View::expand(Qt::Orientations directions)
{
    QSizePolicy policy = m_widget->sizePolicy();
    if (directions.testFlag(Qt::Horizontal))
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
    if (directions.testFlag(Qt::Vertical))
        policy.setVerticalPolicy(QSizePolicy::Expanding);
    m_widget->setSizePolicy(policy);
    return *this;
}

View& View::keepWidth()
{
    QSizePolicy policy = m_widget->sizePolicy();
    // Preferred becomes Minimum, and Expanding becomes MinimumExpanding. A later horizontal expand
    // would bring the shrink flag back.
    policy.setHorizontalPolicy(QSizePolicy::Policy(policy.horizontalPolicy() & ~QSizePolicy::ShrinkFlag));
    m_widget->setSizePolicy(policy);
    return *this;
}

View& View::visible(Bound<bool> shown)
{
    // Hiding needs no parent: a widget hidden explicitly stays hidden when its parent is shown,
    // while one left alone appears along with it.
    watch(m_widget, std::move(shown), [widget = m_widget](bool isShown) {
        // Shown before it has a parent, the widget would open as a window.
        if (!isShown || widget->parentWidget())
            widget->setVisible(isShown);
    });
    return *this;
}

View& View::enabled(Bound<bool> enabled)
{
    watch(m_widget, std::move(enabled), std::bind_front(&QWidget::setEnabled, m_widget));
    return *this;
}

View& View::help(Caption text)
{
    watch(m_widget, text, [widget = m_widget](const QString& tip) {
        // A tooltip would interpret text that looks like markup, so such text is escaped to appear
        // literally. The accessible name below gets it unescaped.
        widget->setToolTip(Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip) : tip);
    });
    return accessibleName(std::move(text));
}

View& View::accessibleName(Caption text)
{
    watch(m_widget, std::move(text), std::bind_front(&QWidget::setAccessibleName, m_widget));
    return *this;
}

View& View::name(const QString& name)
{
    m_widget->setObjectName(name);
    return *this;
}

View& View::menu(std::function<QList<UBItem>()> items)
{
    UltrabeamMenu::attach(m_widget, [items = std::move(items)](QPoint) { return items(); });
    return *this;
}

View spacer(int minLength)
{
    View space = gap(minLength);
    space.m_space.expands = true;
    return space;
}

View gap(int length)
{
    View space(nullptr);
    space.m_space.length = length;
    return space;
}

View stack(Qt::Orientation axis, const Stack& options, const Views& items)
{
    auto* box = new Box;
    auto* layout = new StackLayout(axis, options);
    box->setLayout(layout);
    for (const View& item : items)
        item.addTo(*layout);
    return box;
}

View centered(View content)
{
    return row({.justify = Align::center}, content);
}

View flow(int spacing, const Views& items)
{
    auto* box = new Box;
    box->setLayout(new FlowLayout(spacing));
    // Each item needs a widget here; spacer and gap have none and belong in a stack.
    for (const View& item : items)
        box->layout()->addWidget(item.widget());
    return box;
}

} // namespace penvar
