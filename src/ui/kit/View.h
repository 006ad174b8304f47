#pragma once

#include "ui/kit/Paint.h"
#include "ui/kit/StackLayout.h"

#include <QWidget>

namespace penvar {

struct UBItem;

/// A widget on its way into a layout expression, which then owns it. See docs/views.md.
///
/// The modifiers apply from left to right: `.padding(10).plate(…)` pads inside the plate. Those of a derived view
/// (`font`, `color`) come first. `padding` and `plate` may wrap the widget in a box, which later modifiers then act on.
class View {
public:
    View(QWidget* widget)
        : m_widget(widget)
    {
    }

    QWidget* widget() const { return m_widget; }

    /// Makes the view the whole content of `host`.
    void attachTo(QWidget* host) const;

    View& padding(Insets insets);
    View& padding(int sideways, int vertically) { return padding({sideways, vertically}); }
    /// For padding that follows a setting.
    View& padding(std::function<Insets()> insets);
    View& plate(Plate plate);
    View& background(Paint fill) { return plate({.fill = std::move(fill)}); }
    /// The theme's glow around the view, whose corners have the given radius.
    View& glow(qreal corner, Bound<bool> shown = true);

    View& width(Bound<int> width);
    View& height(Bound<int> height);
    View& size(int width, int height);
    View& minWidth(int width);
    View& maxWidth(int width);
    View& minHeight(int height);
    View& maxHeight(int height);
    /// Takes the spare room. A stack expands when one of its items does.
    View& expand(Qt::Orientations directions = Qt::Horizontal | Qt::Vertical);
    View& fillWidth() { return expand(Qt::Horizontal); }
    /// Never narrower than it asks to be.
    View& keepWidth();

    View& visible(Bound<bool> shown);
    /// A disabled view is dimmed.
    View& enabled(Bound<bool> enabled);
    /// The tooltip, which is also the accessible name.
    View& help(Caption text);
    View& accessibleName(Caption text);
    /// The object name, by which tests find the widget.
    View& name(const QString& name);
    /// The popup menu for a right click. The items are built each time it opens.
    View& menu(std::function<QList<UBItem>()> items);

    /// Keeps a pointer to the widget.
    template <typename Widget>
    View& as(Widget*& pointer)
    {
        pointer = dynamic_cast<Widget*>(m_widget);
        Q_ASSERT(pointer);
        return *this;
    }

    void addTo(StackLayout& layout) const;

private:
    friend View spacer(int minLength);
    friend View gap(int length);

    /// A surface without a plate: the view's own widget if it is one, else a new box around it.
    QWidget* bareSurface();

    QWidget* m_widget;
    /// Stands in for the widget in an empty space.
    struct {
        int length = 0;
        bool expands = false;
    } m_space;
};

using Views = std::vector<View>;

/// Takes the spare room of its stack. It has no widget, so it takes no modifiers; nor does `gap`.
View spacer(int minLength = 0);
View gap(int length);

View stack(Qt::Orientation axis, const Stack& options, const Views& items);

inline View row(const Stack& options, const Views& items)
{
    return stack(Qt::Horizontal, options, items);
}

inline View column(const Stack& options, const Views& items)
{
    return stack(Qt::Vertical, options, items);
}

View row(const Stack& options, std::convertible_to<View> auto... items)
{
    return stack(Qt::Horizontal, options, {items...});
}

View column(const Stack& options, std::convertible_to<View> auto... items)
{
    return stack(Qt::Vertical, options, {items...});
}

View row(std::convertible_to<View> auto... items)
{
    return stack(Qt::Horizontal, {}, {items...});
}

View column(std::convertible_to<View> auto... items)
{
    return stack(Qt::Vertical, {}, {items...});
}

/// The view in the middle of whatever size the result is given.
View centered(View content);

/// Chips that wrap into lines.
View flow(int spacing, const Views& items);

} // namespace penvar
