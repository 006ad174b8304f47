#include "state/AppState.h"

namespace penvar {

/// The time that the store will give the edit, so that the card shows it before the next reload too: a note that
/// another device dated ahead of this clock keeps moving forward.
Timestamp AppState::editedAt(const Note& note) const
{
    return monotonicUpdated(note.updated, clock());
}

namespace {

/// Writing a note of this many characters takes long enough to be felt between two keys.
constexpr qsizetype backgroundSaveSize = 1 << 20;

} // namespace

void AppState::updateSelectedBody(const QString& text)
{
    auto row = notes.row(selectedNoteID.peek());
    if (!row)
        return;
    row->note.body = text;
    editNote(std::move(row->note));
    m_saveDelay.restart();
    m_previewDelay.restart();
    m_tagDelay.restart();
}

void AppState::updateNoteTitle(const QString& id, const QString& title)
{
    auto row = notes.row(id);
    if (!row)
        return;
    row->note.title = title;
    editNote(std::move(row->note));
    flushNotePersist();
}

void AppState::setNoteHidden(const QString& id, bool hidden)
{
    auto row = notes.row(id);
    if (!row)
        return;
    row->note.hidePreview = hidden;
    editNote(std::move(row->note));
    flushNotePersist();
}

void AppState::moveNote(const QString& id, const QString& notebookID)
{
    auto row = notes.row(id);
    if (!row || row->note.notebookID == notebookID)
        return;
    row->note.notebookID = notebookID;
    editNote(std::move(row->note));
    noteListChanged();
}

/// Every change that the user makes to a note is its newest, also one that leaves its text alone: the sync keeps what
/// another device wrote meanwhile into the rest of the row.
void AppState::editNote(Note note)
{
    note.updated = editedAt(note);
    m_unsavedNoteIDs.insert(note.id);
    notes.update(std::move(note));
    if (!m_saveDeadline.isPending())
        m_saveDeadline.restart();
    scheduleCloudSync();
}

bool AppState::flushNotePersist()
{
    m_saveDelay.cancel();
    m_noteWriter.wait();
    m_unsavedNoteIDs.removeIf([&](const QString& id) {
        const auto row = notes.row(id);
        return !row || db.upsertNote(row->note, row->position);
    });
    return settleSaving(!m_unsavedNoteIDs.isEmpty());
}

void AppState::saveNotes()
{
    m_saveDelay.cancel();
    std::optional<NoteRow> large;
    for (const QString& id : std::as_const(m_unsavedNoteIDs)) {
        if (const auto row = notes.row(id); row && row->note.body.size() >= backgroundSaveSize)
            large = row;
    }
    if (!large) {
        flushNotePersist();
        return;
    }
    // One at a time: the deadline comes again for what is left.
    if (m_noteWriter.isBusy())
        return m_saveDeadline.restart();
    m_noteWriter.write(large->note, large->position, [this, written = large->note](bool isWritten) {
        // What was typed meanwhile is still to be written.
        const Note* now = notes.find(written.id);
        if (isWritten && (!now || *now == written))
            m_unsavedNoteIDs.remove(written.id);
        settleSaving(!isWritten);
    });
    m_saveDeadline.restart();
}

/// Whether every edit is saved. Otherwise the deadline tries again, and the first failure raises an alert.
bool AppState::settleSaving(bool failed)
{
    const bool saved = m_unsavedNoteIDs.isEmpty();
    if (saved)
        m_saveDeadline.cancel();
    else
        m_saveDeadline.restart();
    if (failed && !m_unsavedReported) {
        raiseAlert({.title = loc("Die Notiz konnte nicht gespeichert werden", "The note could not be saved"),
            .message = loc("Dein Text bleibt erhalten, solange Penvar läuft, und das Speichern wird erneut versucht. "
                           "Vielleicht ist die Festplatte voll oder diese Datei gesperrt:",
                           "Your text is kept while Penvar is running, and saving will be tried again. "
                           "The disk may be full, or this file may be locked:")
                + "\n" + db.path()});
    }
    m_unsavedReported = failed;
    return saved;
}

void AppState::recomputeSidebarTags()
{
    m_tagDelay.cancel();
    const QStringList tags = notes.scanTags();
    sidebarTags = tags.isEmpty() ? SeedData::tags() : tags;
}

void AppState::refreshPreview()
{
    m_previewDelay.cancel();
    const Note* note = selectedNote();
    previewBody = note ? note->body : QString();
}

void AppState::selectionAssigned()
{
    requestWriting = false;
    flushNotePersist();
    refreshPreview();
    reloadAttachments();
    persistSettings();
}

/// Ends every change of the note list by catching up with whatever typing has put off.
void AppState::noteListChanged()
{
    flushNotePersist();
    refreshPreview();
    recomputeSidebarTags();
}

} // namespace penvar
