/*
 * Carries out what the menus offer for a note. Menu entries keep the note's id and not a pointer,
 * since the note may be gone by the time of the click; opening, renaming, sharing and deleting
 * therefore look the id up first. Renaming goes through open() and then hands over to the callback
 * given at construction, and deleting goes through a sheet unless the setting skips it.
 */
#include "screens/notes/NoteActions.h"

#include "screens/notes/NoteSharing.h"
#include "state/AppState.h"
#include "ui/kit/Alert.h"
#include "ui/kit/ModalWindow.h"

namespace penvar {

NoteActions::NoteActions(AppState& state, QWidget* screen, Action editTitle)
    : m_state(state)
    , m_screen(screen)
    , m_editTitle(std::move(editTitle))
{
}

void NoteActions::open(const QString& id)
{
    if (!m_state.notes.contains(id))
        return;
    m_state.showNote(id);
    m_state.cmdOpen = false;
}

void NoteActions::rename(const QString& id)
{
    // Checked here as well, because open() gives no sign that it did nothing. Without this, an
    // unknown id would put the title of the note already open under edit.
    if (!m_state.notes.contains(id))
        return;
    open(id);
    // The field has to show this note before it takes a key.
    flushObservers();
    m_editTitle();
}

void NoteActions::share(const QString& id)
{
    if (const Note* note = m_state.notes.find(id))
        NoteSharing::shareNote(m_screen, *note, m_state.baseDir);
}

void NoteActions::requestDelete(const QString& id)
{
    const Note* note = m_state.notes.find(id);
    if (!note)
        return;
    if (!m_state.confirmDeleteNote()) {
        m_state.deleteNote(id);
        return;
    }
    // The title is copied into the message now. The confirming function takes the id alone, as the
    // note pointer may no longer hold when the user answers.
    const Caption message("„" + note->title + "“ wird gelöscht. Das kann nicht rückgängig gemacht werden.",
        "“" + note->title + "” will be deleted. This cannot be undone.");
    const auto confirm = [this, id] {
        // The tick takes effect only together with the deletion: whoever ticks it and then cancels
        // is asked again next time.
        if (m_dontAskDeleteNote.peek())
            m_state.confirmDeleteNote = false;
        m_state.deleteNote(id);
    };
    // Has to come before the sheet is made, which is handed this same flag.
    m_dontAskDeleteNote = false;
    ModalWindow::present(
        m_screen, new ConfirmDeleteSheet({"Notiz löschen", "Delete note"}, message, m_dontAskDeleteNote, {}, confirm));
}

QList<UBItem> NoteActions::cardMenu(const QString& id)
{
    // A note that is gone gives an empty menu.
    const Note* note = m_state.notes.find(id);
    if (!note)
        return {};
    const bool hidden = note->hidePreview;
    std::vector<UBItem> destinations = notebookItems(id);
    // Pairs entries and notebooks by index, which holds only as long as notebookItems() returns
    // one entry for each notebook in the same order. Sorting or filtering there would disable the
    // wrong one. The entry disabled is the notebook that the note is already in.
    for (size_t i = 0; i < destinations.size(); ++i)
        destinations[i].disabled = m_state.notebooks()[i].id == note->notebookID;

    return {
        {.title = loc("Öffnen", "Open"), .icon = "doc.text", .action = [this, id] { open(id); }},
        {.title = loc("Umbenennen", "Rename"), .icon = "pencil", .action = [this, id] { rename(id); }},
        {.title = loc("Duplizieren", "Duplicate"),
            .icon = "doc.on.doc",
            .action = [this, id] { m_state.duplicateNote(id); }},
        {.title = loc("In Notizbuch verschieben", "Move to notebook"), .icon = "folder", .submenu = destinations},
        {.title = hidden ? loc("Vorschau anzeigen", "Show preview") : loc("Nur Titel anzeigen", "Show title only"),
            .icon = hidden ? "eye" : "eye.slash",
            .action = [this, id, hidden] { m_state.setNoteHidden(id, !hidden); }},
        {.title = loc("Teilen", "Share"), .icon = "square.and.arrow.up", .action = [this, id] { share(id); }},
        {.title = loc("Löschen", "Delete"),
            .icon = "trash",
            .destructive = true,
            .action = [this, id] { requestDelete(id); }},
    };
}

std::vector<UBItem> NoteActions::notebookItems(const QString& id)
{
    std::vector<UBItem> items;
    for (const Notebook& notebook : m_state.notebooks())
        items.push_back({.title = notebook.name, .action = [this, id, to = notebook.id] { m_state.moveNote(id, to); }});
    return items;
}

} // namespace penvar
