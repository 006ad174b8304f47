/*
 * Shows one calendar in the sidebar as a button that has a smaller button, the dot, inside it.
 * Every part gets a copy of a small subject that holds just the state and the calendar's id, and
 * looks the calendar up anew at each reading. Clicks and menu items write to the state, and the
 * row's look follows from there.
 */
#include "screens/sidebar/CalendarRow.h"

#include "screens/sidebar/SidebarRow.h"
#include "ui/kit/Kit.h"

namespace penvar {

namespace {

constexpr int verticalPadding = 7;
constexpr int markerWidth = 3;

/// What a row reads of its calendar, and does to it.
struct Subject {
    // A reference, so copies of a subject all act on the same state, which has to outlive the row.
    AppState& state;
    QString id;

    // An id that the state does not know gives a default calendar, so a row whose calendar has
    // just gone can still be drawn.
    DAVCalendar calendar() const { return state.calendar(id).value_or(DAVCalendar()); }
    bool isShown() const { return calendar().enabled; }
    bool isReadOnly() const { return calendar().readOnly; }
    // The chosen id alone is not enough: it may still be set while another view is open, and then
    // the row must not look selected.
    bool isSelected() const { return state.view() == AppView::calendar && state.selectedCalendarID() == id; }
    QColor color() const { return theme().brandColor(calendar().colorHex); }
    QString toggleTitle() const { return isShown() ? loc("Ausblenden", "Hide") : loc("Einblenden", "Show"); }

    void toggle() const { state.setCalendarEnabled(id, !isShown()); }

    void select() const
    {
        // The id is set first, so that whatever reacts to the change of view finds the right
        // calendar already chosen.
        state.selectedCalendarID = id;
        state.view = AppView::calendar;
    }
};

/// Filled while the calendar is shown, and a ring while it is hidden.
View colorDot(const Subject& subject)
{
    const auto shown = [subject] { return subject.isShown(); };
    const Paint color = [subject] { return subject.color(); };
    const Plate look{.radius = capsule, .fill = when(shown, color), .stroke = color, .strokeWidth = 1.5};
    const View dot = shape(SidebarRow::dotDiameter, SidebarRow::dotDiameter, look);
    return checkButton(dot, shown, [subject] { subject.toggle(); })
        .size(SidebarRow::markWidth, SidebarRow::markWidth)
        .help([subject] { return subject.toggleTitle(); })
        .name("toggle " + subject.id);
}

View calendarButton(const Subject& subject)
{
    const auto selected = [subject] { return subject.isSelected(); };
    const Paint restingColor = when([subject] { return subject.isShown(); }, &Theme::textDim, &Theme::textMute);
    const View title = label([subject] { return subject.calendar().title(); })
                           .font(Fonts::text, 13.5, QFont::DemiBold)
                           .color(when(selected, &Theme::text, restingColor))
                           .fillWidth();
    const View lock = Sym("lock", 9, &Theme::textMute).visible([subject] { return subject.isReadOnly(); });
    // The marker keeps its width when nothing is painted, so the title does not shift when the
    // selection changes. Its height of 0 is only a minimum, as the row stretches it.
    const View marker = drawing({markerWidth, 0}, [selected](QPainter& painter, const QWidget& self) {
        if (selected())
            paintPlate(painter, self.rect(), capsule, theme().primary);
    });

    // The marker stands in the row's padding.
    Stack layout = SidebarRow::layout(0);
    // If the left padding were 12, the inner row would keep 9 and the marker would take the other
    // 3, so the dot stays in line with rows that have no marker.
    layout.padding.setLeft(layout.padding.left() - markerWidth);
    const View content = row({.spacing = 0, .padding = {0, verticalPadding}, .align = Align::fill}, marker,
        row(layout, colorDot(subject), title, lock));
    return checkButton(content, selected, [subject] {
        subject.select();
    }).plate({.radius = SidebarRow::corner, .fill = SidebarRow::fill(selected)});
}

} // namespace

CalendarRow::CalendarRow(AppState& state, const QString& id, std::function<void(const QString&)> onRename)
    : View(calendarButton({state, id}))
{
    // The items come from a function, so their titles and icons fit the calendar as it is when the
    // function runs.
    name(id).menu([subject = Subject{state, id}, onRename] {
        QList<UBItem> items;
        // A read-only calendar cannot be renamed, but it can still be hidden.
        if (!subject.isReadOnly()) {
            items.append({.title = loc("Umbenennen …", "Rename …"), .icon = "pencil", .action = [=] {
                              // The title is read when the item is chosen, not when the menu is
                              // built, so a sync in between is taken into account.
                              onRename(subject.calendar().title());
                          }});
        }
        items.append({.title = subject.toggleTitle(), .icon = subject.isShown() ? "eye.slash" : "eye", .action = [=] {
                          subject.toggle();
                      }});
        return items;
    });
}

} // namespace penvar
