#include "screens/sidebar/CalendarRow.h"

#include "screens/sidebar/SidebarRow.h"
#include "ui/kit/Kit.h"

namespace penvar {

namespace {

constexpr int verticalPadding = 7;

QString toggleTitle(const DAVCalendar& calendar)
{
    return calendar.enabled ? loc("Ausblenden", "Hide") : loc("Einblenden", "Show");
}

Action toggle(AppState& state, const DAVCalendar& calendar)
{
    return [&state, calendar] { state.setCalendarEnabled(calendar.id, !calendar.enabled); };
}

/// Filled while the calendar is shown, and a ring while it is hidden.
View colorDot(AppState& state, const DAVCalendar& calendar)
{
    const Paint color = [hex = calendar.colorHex] { return theme().brandColor(hex); };
    const Plate look{.radius = capsule, .fill = when(calendar.enabled, color), .stroke = color, .strokeWidth = 1.5};
    return checkButton(
        shape(SidebarRow::dotDiameter, SidebarRow::dotDiameter, look), calendar.enabled, toggle(state, calendar))
        .size(SidebarRow::markWidth, SidebarRow::markWidth)
        .help([calendar] { return toggleTitle(calendar); })
        .name("toggle:" + calendar.id);
}

View calendarButton(AppState& state, const DAVCalendar& calendar)
{
    const QString id = calendar.id;
    const auto selected = [&state, id] {
        return state.view() == AppView::calendar && state.selectedCalendarID() == id;
    };
    const auto select = [&state, id] {
        state.selectedCalendarID = id;
        state.view = AppView::calendar;
    };
    const View marker = drawing({}, [selected](QPainter& painter, const QWidget& self) {
        if (selected())
            paintPlate(painter, self.rect(), capsule, theme().primary);
    });
    constexpr int markerWidth = 3;
    Stack layout = SidebarRow::layout(0);
    layout.padding.setLeft(layout.padding.left() - markerWidth);
    const View content = row(layout, colorDot(state, calendar),
        label([calendar] { return CalendarRow::title(calendar); })
            .font(Fonts::text, 13.5, QFont::DemiBold)
            .color(when(selected, &Theme::text, calendar.enabled ? &Theme::textDim : &Theme::textMute))
            .fillWidth(),
        Sym("lock", 9, &Theme::textMute).visible(calendar.readOnly));
    return checkButton(row({.spacing = 0, .padding = {0, verticalPadding}, .align = Align::fill},
                           View(marker).width(markerWidth), content),
        selected, select)
        .plate({.radius = SidebarRow::corner, .fill = SidebarRow::fill(selected)});
}

} // namespace

CalendarRow::CalendarRow(AppState& state, const DAVCalendar& calendar, Action onRename)
    : View(calendarButton(state, calendar))
{
    name(calendar.id).menu([&state, calendar, onRename] {
        QList<UBItem> items;
        if (!calendar.readOnly)
            items.append({.title = loc("Umbenennen …", "Rename …"), .icon = "pencil", .action = onRename});
        items.append({.title = toggleTitle(calendar),
            .icon = calendar.enabled ? "eye.slash" : "eye",
            .action = toggle(state, calendar)});
        return items;
    });
}

QString CalendarRow::title(const DAVCalendar& calendar)
{
    return calendar.displayName.isEmpty() ? loc("Kalender", "Calendar") : calendar.displayName;
}

} // namespace penvar
