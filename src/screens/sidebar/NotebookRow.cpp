/*
 * Builds the sidebar's notebook buttons and makes them targets for dragged notes. A click writes
 * the chosen notebook and the notes screen into the app state, and the highlight is read back from
 * the same two values, so a row keeps no selection of its own. A drop hands the note's id to the
 * state, which moves the note. While a drag is over a row, a shared flag switches its plate.
 */
#include "screens/sidebar/NotebookRow.h"

#include "screens/notes/NoteDrag.h"
#include "screens/sidebar/SidebarRow.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/Kit.h"

#include <QMimeData>

namespace penvar {

namespace {

/// Lets note cards be dropped on the widget, and tells whether such a drag is over it.
Bound<bool> acceptDroppedCards(QWidget* widget, std::function<void(const QString&)> onDrop)
{
    // Shared by both hooks and the returned reader, which all outlive this call.
    const auto targeted = std::make_shared<Observed<bool>>();
    widget->setAcceptDrops(true);
    onEvent(widget, widget, {QEvent::DragLeave}, [targeted](QEvent&) { *targeted = false; });
    onEvent(widget, widget, {QEvent::DragEnter, QEvent::DragMove, QEvent::Drop}, [=](QEvent& event) {
        // QDragEnterEvent and QDragMoveEvent derive from QDropEvent, so the cast holds for the
        // three types hooked here. QDragLeaveEvent does not, and is hooked separately.
        auto& drag = static_cast<QDropEvent&>(event);
        const auto noteID = NoteDrag::noteID(*drag.mimeData());
        if (!noteID)
            return false;
        // The note is moved by `onDrop`, so the drag's source is told of a copy and has nothing to
        // remove itself. An action set by hand needs accept(), as acceptProposedAction() would put
        // the proposed one back.
        drag.setDropAction(Qt::CopyAction);
        drag.accept();
        *targeted = event.type() != QEvent::Drop;
        // The flag is already false again at this point. A drop ends the drag without a DragLeave
        // that could clear it.
        if (event.type() == QEvent::Drop)
            onDrop(*noteID);
        return true;
    });
    return [targeted] { return (*targeted)(); };
}

View notebookButton(AppState& state, const Notebook& notebook)
{
    // The closures below outlive this call and `notebook` may not, so they hold a copy of the id.
    const QString id = notebook.id;
    // The selected notebook is remembered while another screen is open, so the id alone would keep
    // the row lit there.
    const auto active = [&state, id] { return state.view() == AppView::notes && state.selectedNotebookID() == id; };
    const auto select = [&state, id] {
        state.selectedNotebookID = id;
        state.view = AppView::notes;
    };
    const View mark = dot(SidebarRow::dotDiameter, [hex = notebook.colorHex] { return theme().brandColor(hex); });
    View view = checkButton(row(SidebarRow::layout(8), centered(mark).width(SidebarRow::markWidth),
                                label(notebook.name)
                                    .font(Fonts::text, 13.5, QFont::DemiBold)
                                    .color(when(active, &Theme::text, &Theme::textDim))
                                    .wrap()
                                    .fillWidth(),
                                label([&state, id] { return QString::number(state.notes.count(id)); })
                                    .font(Fonts::mono, 11)
                                    .color(&Theme::textMute)
                                    .keepWidth()),
        active, select);

    const Bound<bool> targeted =
        acceptDroppedCards(view.widget(), [&state, id](const QString& noteID) { state.moveNote(noteID, id); });
    // The drop highlight goes before the fill of the active row, so the selected notebook also
    // shows that it is a target.
    return view.plate({.radius = SidebarRow::corner,
        .fill = when(targeted, faded(&Theme::primary, 0.18), SidebarRow::fill(active)),
        .stroke = when(targeted, &Theme::primary),
        .strokeWidth = 1.5});
}

} // namespace

NotebookRow::NotebookRow(AppState& state, const Notebook& notebook, Action onEdit, Action onDelete)
    : View(notebookButton(state, notebook))
{
    name(notebook.id).menu([=] { return UltrabeamMenu::editAndDelete(onEdit, onDelete); });
}

AddNotebookRow::AddNotebookRow(Action onTap)
    : View(button(row(SidebarRow::layout(7), Sym("plus", 10, &Theme::textMute).width(SidebarRow::markWidth),
                      label({"Notizbuch", "Notebook"})
                          .font(Fonts::text, 13, QFont::DemiBold)
                          .color(&Theme::textMute)
                          .fillWidth()),
        std::move(onTap)))
{
    // This row stands for no screen and has no active state, hence the constant.
    plate({.radius = SidebarRow::corner, .fill = SidebarRow::fill(false)});
    help({"Notizbuch anlegen", "Add notebook"}).name("addNotebook");
}

} // namespace penvar
