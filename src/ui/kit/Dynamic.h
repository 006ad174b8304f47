#pragma once

#include "ui/kit/View.h"

// Views whose structure follows observed values. What `build` itself reads is not observed: bind it.

namespace penvar {

/// Takes a widget off the screen and ends its bindings at once. It is deleted later, as it may be handling an event.
void discard(QWidget* widget);

/// Makes these widgets the items of `box`, in this order, and discards the others.
void setItems(QWidget* box, const QList<QWidget*>& items);

/// What `build(key)` gives, built anew whenever `read` gives a different key.
View rebuild(auto read, auto build)
{
    QWidget* box = row({.align = Align::fill, .uniform = true}).widget();
    watch(box, std::move(read), [box, build](const auto& key) { setItems(box, {View(build(key)).widget()}); });
    return box;
}

/// Fills an empty row, column or flow with one view for each element of the list that `read` gives. The view of an
/// element that has not changed is kept. It is for short lists: one that grows with the user's data is painted.
View each(View container, auto read, auto build)
{
    using List = std::decay_t<decltype(read())>;
    using Built = std::vector<std::pair<typename List::value_type, QWidget*>>;
    QWidget* box = container.widget();
    watch(box, std::move(read), [box, build, built = std::make_shared<Built>()](const List& elements) {
        Built before = std::exchange(*built, {});
        QList<QWidget*> items;
        for (const auto& element : elements) {
            const auto kept =
                std::ranges::find_if(before, [&](const auto& old) { return old.second && old.first == element; });
            items << (kept == before.end() ? View(build(element)).widget() : std::exchange(kept->second, nullptr));
            built->emplace_back(element, items.last());
        }
        setItems(box, items);
    });
    return box;
}

/// The width of a widget as an observed value, for a layout that changes with the room that it has.
Bound<int> widthOf(QWidget* widget);

} // namespace penvar
