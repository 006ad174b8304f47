/*
 * Builds popup menus as ordinary views and opens them in a popover. The function list turns
 * entries into rows and keeps one observed index, which says whether the top level or one entry's
 * submenu is on display; rows write that index, and the page is built from it. Both attach and
 * show end in list and Popover::show. Rows made by row dismiss the popover before they act,
 * whereas rows that change the page leave it open.
 */
#include "ui/kit/UltrabeamMenu.h"

#include "ui/kit/Button.h"
#include "ui/kit/Dynamic.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/Label.h"
#include "ui/kit/Popover.h"
#include "ui/kit/Scroll.h"
#include "ui/kit/Shapes.h"

namespace penvar::UltrabeamMenu {

namespace {

constexpr int tallest = 480;

enum class Kind { plain, opensSubmenu, back };

View menuRow(const UBItem& item, Kind kind, Action choose)
{
    // The title tests disabled before it asks this, so a disabled destructive entry has a muted
    // title but keeps its red icon.
    const auto unlessDestructive = [&](Paint color) { return item.destructive ? Paint(Theme::danger) : color; };
    Views parts;
    if (!item.icon.isEmpty())
        parts.push_back(Sym(item.icon, 12, kind == Kind::back ? &Theme::textDim : unlessDestructive(&Theme::cyan)));
    parts.push_back(
        label(item.title).color(item.disabled ? &Theme::textMute : unlessDestructive(&Theme::text)).fillWidth());
    if (kind == Kind::opensSubmenu)
        parts.push_back(Sym("chevron.right", 10, &Theme::textMute));

    View content = penvar::row({.spacing = 10, .padding = {10, 8}}, parts);
    // Without a button around it, a disabled entry has no hover plate and nothing that could run
    // its action.
    if (item.disabled)
        return content;
    return button(content, std::move(choose)).plate({.radius = 7, .fill = onHover(&Theme::surface2)});
}

} // namespace

View list(const QList<UBItem>& items, int width)
{
    constexpr qsizetype topLevel = -1;
    // Shared, because the rows' actions write it after this function has returned. It holds
    // topLevel or the index of an entry that has a submenu, which the else branch relies on when
    // it dereferences submenu.
    const auto opened = std::make_shared<Observed<qsizetype>>(topLevel);
    const auto page = [=](qsizetype parent) {
        Views rows;
        if (parent == topLevel) {
            for (qsizetype i = 0; i < items.size(); ++i) {
                rows.push_back(
                    items[i].submenu ? menuRow(items[i], Kind::opensSubmenu, [=] { *opened = i; }) : row(items[i]));
            }
        } else {
            const UBItem back{.title = items[parent].title, .icon = "chevron.left"};
            rows = {menuRow(back, Kind::back, [=] { *opened = topLevel; }), divider().padding(0, 3)};
            // Submenu entries become plain rows, so choosing one closes the popover and runs its
            // action.
            std::ranges::transform(*items[parent].submenu, std::back_inserter(rows), row);
        }
        return column({.spacing = 1, .padding = 6}, rows);
    };
    return scrolling(rebuild([opened] { return (*opened)(); }, page).width(width))
        .maxHeight(tallest)
        .background(&Theme::surface)
        .name("menu");
}

void attach(QWidget* widget, std::function<QList<UBItem>(QPoint)> items)
{
    const auto openAt = [widget, items = std::move(items)](QPoint position) {
        const QList<UBItem> entries = items(position);
        if (!entries.isEmpty())
            Popover::show(widget, QRect(position, QSize(0, 0)), list(entries, standardWidth));
        // Tells both hooks below whether a menu came up.
        return !entries.isEmpty();
    };
    onEvent(widget, widget, {QEvent::ContextMenu},
        [openAt](QEvent& event) { return openAt(static_cast<QContextMenuEvent&>(event).pos()); });
    onEvent(widget, widget, {QEvent::MouseButtonPress}, [openAt](QEvent& event) {
        const auto& press = static_cast<QMouseEvent&>(event);
        // Button and modifier are tested first, so a plain click does not call items.
        return press.button() == Qt::LeftButton && press.modifiers().testFlag(Qt::ControlModifier)
            && openAt(press.position().toPoint());
    });
}

void show(QWidget* anchor, const QList<UBItem>& items, int width)
{
    Popover::show(anchor, list(items, width));
}

View row(const UBItem& item)
{
    return menuRow(item, Kind::plain, [action = item.action] {
        // First, so that a sheet which the action opens gets the keyboard.
        Popover::dismiss();
        if (action)
            action();
    });
}

QList<UBItem> editAndDelete(Action edit, Action remove)
{
    return {{.title = loc("Bearbeiten …", "Edit …"), .icon = "pencil", .action = std::move(edit)},
        {.title = loc("Löschen", "Delete"), .icon = "trash", .destructive = true, .action = std::move(remove)}};
}

} // namespace penvar::UltrabeamMenu
