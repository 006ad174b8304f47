/*
 * Lays out the sidebar and connects its rows to the app state. The screens and the three folding
 * sections scroll, while the cloud account's footer stays in place below them. Rows read and write
 * the state directly for navigation; creating, renaming and deleting go through the methods here,
 * which first open a prompt or a sheet where one is needed. Those answers arrive after the method
 * has returned, so the callbacks keep copies of ids and reach the state through the sidebar.
 */
#include "screens/sidebar/Sidebar.h"

#include "screens/sidebar/CalendarRow.h"
#include "screens/sidebar/CloudFooter.h"
#include "screens/sidebar/NotebookEditSheet.h"
#include "screens/sidebar/NotebookRow.h"
#include "screens/sidebar/TagChips.h"
#include "ui/kit/Alert.h"
#include "ui/kit/Kit.h"
#include "ui/kit/ModalWindow.h"
#include "ui/kit/NavItem.h"

#include <QScrollArea>

namespace penvar {

namespace {

constexpr int margin = 12;
const Stack rows{.spacing = 0, .align = Align::fill};

// `expanded` is used by reference in the header's action and for the visibility, so it must
// outlive the view. The header flips the flag, and the content follows it.
View section(const QString& name, Caption title, Observed<bool>& expanded, int distance, View content)
{
    return column({.spacing = distance, .padding = {0, 20, 0, 0}, .align = Align::fill},
        DrawerGroupHeader(std::move(title), expanded, [&expanded] { expanded.toggle(); }).name(name),
        content.visible(expanded));
}

} // namespace

Sidebar::Sidebar(AppState& state)
    : m_state(state)
{
    const View content = column({.spacing = 0, .padding = {margin, 14, margin - 1, 0}, .align = Align::fill}, screens(),
        section("notebooksHeader", {"Notizbücher", "Notebooks"}, m_booksExpanded, 4, notebooks()),
        section("calendarsHeader", {"Kalender", "Calendars"}, m_calsExpanded, 4, calendars()),
        section("tagsHeader", "Tags", m_tagsExpanded, 6, View(new TagChips(state)).name("tags").padding(8, 0)));

    // Filled in by as() while the layout below is being put together, so it can be used only after
    // that statement.
    QScrollArea* area = nullptr;
    row({.spacing = 0, .align = Align::fill},
        column({.spacing = 14, .padding = {0, 0, 0, 14}, .align = Align::fill},
            scrolling(content).name("sidebarScroll").as(area),
            column({.spacing = 9, .padding = {12, 0}, .align = Align::fill},
                divider(Qt::Horizontal, &Theme::borderSoft), View(new CloudFooter(state)).padding(8, 0))),
        divider(Qt::Vertical))
        .background(&Theme::bg)
        .attachTo(this);
    // Only the bar is hidden; the wheel still scrolls the content.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

View Sidebar::screens()
{
    // Lets the closures capture the state itself instead of the sidebar.
    AppState& state = m_state;
    // The entries for notes and for the calendar are active only while no single notebook or
    // calendar is selected. Otherwise "Notes" would light up together with the notebook's own row.
    return column(rows,
        NavItem(
            "doc.text", {"Notizen", "Notes"}, [&state] { return QString::number(state.notes.size()); },
            [&state] { return state.view() == AppView::notes && !state.selectedNotebookID(); },
            [&state] {
                // Selecting the notes screen alone would bring back the notebook that was chosen
                // last. Cleared first, the selection is already empty when the screen changes.
                state.selectedNotebookID = std::nullopt;
                state.view = AppView::notes;
            })
            .name("navNotes"),
        NavItem(
            "checkmark.square", {"Aufgaben", "Tasks"}, [&state] { return QString::number(state.openTodosCount()); },
            [&state] { return state.view() == AppView::tasks; }, [&state] { state.view = AppView::tasks; })
            .name("navTasks"),
        NavItem(
            "calendar.day.timeline.left", {"Planer", "Planner"}, {},
            [&state] { return state.view() == AppView::planner; }, [&state] { state.view = AppView::planner; })
            .name("navPlanner"),
        NavItem(
            "calendar", {"Kalender", "Calendar"}, {},
            [&state] { return state.view() == AppView::calendar && !state.selectedCalendarID(); },
            [&state] {
                // As with the notes, this entry stands for the calendar screen without a single
                // calendar picked out.
                state.selectedCalendarID = std::nullopt;
                state.view = AppView::calendar;
            })
            .name("navCalendar"));
}

View Sidebar::notebooks()
{
    const auto build = [this](const Notebook& notebook) {
        // The closures hold their own copy of the notebook, because `build` gets it only as a
        // reference and a click comes much later.
        const auto edit = [this, notebook] { ModalWindow::present(this, new NotebookEditSheet(m_state, notebook)); };
        return NotebookRow(m_state, notebook, edit, [this, notebook] { deleteNotebook(notebook); });
    };
    // The row for adding stands outside the repeated part, so it comes last and is there even
    // without a notebook.
    return column(rows, each(column(rows), Bound<QList<Notebook>>(m_state.notebooks), build),
        AddNotebookRow([this] { addNotebook(); }));
}

View Sidebar::calendars()
{
    // Only the ids go into the list, so a new title gives an equal list. CalendarRow gets the id
    // together with the state, where the rest can be found.
    const auto ids = [this] {
        QStringList list;
        std::ranges::transform(m_state.davCalendars(), std::back_inserter(list), &DAVCalendar::id);
        return list;
    };
    // The row hands over the title when a rename is asked for, and renameCalendar() offers it as
    // the text to start from.
    return each(column(rows), ids, [this](const QString& id) {
        return CalendarRow(m_state, id, [this, id](const QString& title) { renameCalendar(id, title); });
    });
}

void Sidebar::addNotebook()
{
    prompt(this,
        {.title = {"Neues Notizbuch", "New Notebook"},
            .placeholder = "Name",
            .confirmTitle = {"Anlegen", "Create"},
            .onConfirm = [this](const QString& name) { m_state.addNotebook(name); }});
}

void Sidebar::deleteNotebook(const Notebook& notebook)
{
    // Once the user has switched the question off, the notebook is deleted without a sheet.
    if (!m_state.confirmDeleteNotebook()) {
        m_state.deleteNotebook(notebook.id);
        return;
    }
    const Caption message(
        QString("„%1“ wird gelöscht. Die Notizen darin werden in ein anderes Notizbuch verschoben.").arg(notebook.name),
        QString("“%1” will be deleted. Its notes will be moved to another notebook.").arg(notebook.name));
    // The tick counts only when the deletion is confirmed, so cancelling the sheet leaves the
    // question switched on. The id is copied because `notebook` belongs to the caller, and the
    // answer comes after this method has returned.
    const auto confirm = [this, id = notebook.id] {
        if (m_dontAskDeleteNotebook.peek())
            m_state.confirmDeleteNotebook = false;
        m_state.deleteNotebook(id);
    };
    // The flag is a member and would still carry the tick of an earlier sheet, so it is reset
    // before the new sheet gets it.
    m_dontAskDeleteNotebook = false;
    ModalWindow::present(this,
        new ConfirmDeleteSheet(
            {"Notizbuch löschen", "Delete notebook"}, message, m_dontAskDeleteNotebook, {}, confirm));
}

void Sidebar::renameCalendar(const QString& id, const QString& title)
{
    // The prompt starts with the present title. The calendar is found again by its id on
    // confirmation, so a title that changes meanwhile does no harm.
    prompt(this,
        {.title = {"Kalender umbenennen", "Rename Calendar"},
            .message = {"Der neue Name wird in deiner Nextcloud gespeichert.",
                "The new name is saved to your Nextcloud."},
            .placeholder = "Name",
            .text = title,
            .confirmTitle = {"Umbenennen", "Rename"},
            .onConfirm = [this, id](const QString& name) { m_state.renameCalendar(id, name); }});
}

} // namespace penvar
