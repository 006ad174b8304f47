/*
 * Puts the sliding note list beside the editor pane and fills both from the app state. What
 * changes with the state is passed as a function and not as a value: the title, the count, whether
 * the list is hidden and whether a note is open. The list, the header and the attachment strip
 * share the action objects owned here, so they work on the same note through the same code.
 */
#include "screens/notes/NotesView.h"

#include "screens/notes/AttachmentStrip.h"
#include "screens/notes/EditorBody.h"
#include "screens/notes/EditorHeader.h"
#include "screens/notes/FontSizes.h"
#include "screens/notes/NoteList.h"
#include "state/AppState.h"
#include "ui/kit/Kit.h"
#include "ui/kit/SlidingColumn.h"

namespace penvar {

// The callback reads m_header when it is called, not here. The pointer is null until editorPane()
// has run at the end of construction, so nothing may ask to edit a title before that.
NotesView::NotesView(AppState& state)
    : m_state(state)
    , m_actions(state, this, [this] { m_header->editTitle(); })
    , m_attachments(state, this)
{
    setObjectName("notesView");
    noteListColumn()->beside(editorPane()).attachTo(this);
    installFontShortcuts(this, state);
}

SlidingColumn* NotesView::noteListColumn()
{
    // 16 around the title and 12 below it, but the line under the header and the one down the list's right edge are
    // widgets of a pixel, where they would be painted over the padding's last pixel: the padding leaves that pixel to
    // them, so that everything lies where it would.
    const View header = row({.padding = {16, 16, 15, 11}},
        label([this] { return listTitle(); })
            .font(Fonts::display, 12, QFont::Bold)
            .tracking(0.8)
            .upper()
            .fillWidth()
            .name("listTitle"),
        label([this] { return QString::number(listCount()); })
            .font(Fonts::mono, 11)
            .color(&Theme::textMute)
            .keepWidth()
            .name("listCount"));
    const View list = row({.spacing = 0}, column({.spacing = 0}, header, divider(), new NoteList(m_state, m_actions)),
        divider(Qt::Vertical))
                          .background(&Theme::bg);

    // Either reason hides the column: the user's own collapsing or the automatic one. The width
    // stays between 220 and 560, and settings are written when a change of it is committed.
    return new SlidingColumn("noteList", list,
        {.hidden = [this] { return m_state.noteListCollapsed() || m_state.autoHideNoteList(); },
            .width = m_state.noteListWidth,
            .widths = {.least = 220, .most = 560, .standard = AppState::defaultNoteListWidth},
            .onCommit = [this] { m_state.persistSettings(); }});
}

View NotesView::editorPane()
{
    // Asks whether the selected id still belongs to a note, so an id left over from a deleted note
    // shows the placeholder too.
    const auto hasNote = [this] { return m_state.notes.contains(m_state.selectedNoteID()); };
    m_header = new EditorHeader(m_state, m_actions, m_attachments);
    const View placeholder =
        label({"Keine Notiz ausgewählt", "No note selected"}).font(Fonts::text, 14).color(&Theme::textMute);
    const View editor = column(
        {.spacing = 0, .align = Align::fill}, {m_header, attachmentStrip(m_state, m_attachments), editorBody(m_state)});
    // Both are built once and only their visibility changes, by opposite conditions, so exactly
    // one shows.
    return column(
        {.spacing = 0}, centered(placeholder).expand().visible(std::not_fn(hasNote)), View(editor).visible(hasNote))
        .background(&Theme::canvas);
}

QString NotesView::listTitle() const
{
    // No notebook selected means the list of all notes; listCount() makes the same distinction, so
    // that title and number agree.
    const std::optional<QString>& notebookID = m_state.selectedNotebookID();
    return notebookID ? m_state.notebookName(*notebookID) : loc("Alle Notizen", "All notes");
}

qsizetype NotesView::listCount() const
{
    const std::optional<QString>& notebookID = m_state.selectedNotebookID();
    return notebookID ? m_state.notes.count(*notebookID) : m_state.notes.size();
}

} // namespace penvar
