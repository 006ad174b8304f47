#include "state/AppState.h"
#include "store/NotebookFile.h"

namespace penvar {

namespace {

/// Adds the notes to the notebook. One whose id is taken becomes a copy under another.
bool mergeNotes(Database& db, const std::function<bool(const QString&)>& isTaken, const QList<Note>& incoming,
    const QString& notebookID)
{
    // Before the notes that came with the first run, after those made since.
    constexpr qint64 firstPosition = -1000;

    QSet<QString> added;
    // Where the search for a free id left off, should a file hold one id over and over.
    QHash<QString, QString> lastCopies;
    for (qint64 position = firstPosition; Note note : incoming) {
        const bool taken = isTaken(note.id) || added.contains(note.id);
        const QString wanted = lastCopies.value(note.id, note.id + "-" + notebookID);
        const auto id = taken ? db.freeID(Database::Table::notes, wanted) : note.id;
        if (!id)
            return false;
        if (taken)
            lastCopies[note.id] = *id;
        note.id = *id;
        note.notebookID = notebookID;
        if (!db.upsertNote(note, position++))
            return false;
        added.insert(note.id);
    }
    return true;
}

/// Appends the tasks or planner entries whose ids are new.
template <typename T>
bool mergeNew(
    Database& db, bool (Database::*upsert)(const T&, qint64), const QList<T>& present, const QList<T>& incoming)
{
    QSet<QString> known;
    for (const T& item : present)
        known.insert(item.id);
    for (qsizetype index = 0; index < incoming.size(); ++index) {
        if (!known.contains(incoming[index].id) && !(db.*upsert)(incoming[index], present.size() + index))
            return false;
    }
    return true;
}

} // namespace

bool AppState::exportNotebook(const QString& id, const QString& path)
{
    const auto exported = notebook(id);
    if (!exported)
        return false;
    const QString failure = loc("Das Notizbuch wurde nicht gespeichert", "The notebook was not saved");
    if (isStoreFile(path, baseDir)) {
        raiseAlert({.title = failure,
            .message = loc("In dieser Datei liegen alle deine Daten. Wähle einen anderen Namen:",
                           "This file holds all your data. Choose another name:")
                + "\n" + path});
        return false;
    }

    NotebookFile::Payload payload{.notebook = *exported, .todos = todos(), .events = events()};
    for (const QString& noteID : notes.ids(id))
        payload.notes.append(*notes.find(noteID));
    if (!NotebookFile::write(payload, path)) {
        raiseAlert({.title = failure,
            .message = loc("Diese Datei lässt sich nicht schreiben:", "This file cannot be written:") + "\n" + path});
        return false;
    }
    rememberDocumentPath(path);
    return true;
}

bool AppState::importNotebook(const QString& path)
{
    const auto payload = NotebookFile::read(path);
    if (!payload) {
        raiseAlert({.title = loc("Das Notizbuch wurde nicht geöffnet", "The notebook was not opened"),
            .message = loc("Diese Datei ist kein Penvar-Notizbuch, oder sie ist beschädigt:",
                           "This file is not a Penvar notebook, or it is damaged:")
                + "\n" + path});
        return false;
    }

    // The service may know any id as deleted, and would then take the restored note away again.
    const auto isTaken = [this](const QString& id) { return cloudEmail() || notes.contains(id); };
    Notebook imported = payload->notebook;
    const bool written = db.transaction([&] {
        if (notebook(imported.id)) {
            const auto id = newID(Database::Table::notebooks, "nb-");
            if (!id)
                return false;
            imported.id = *id;
            imported.position = notebooks().size();
        }
        return db.upsertNotebook(imported) && mergeNotes(db, isTaken, payload->notes, imported.id)
            && mergeNew(db, &Database::upsertTodo, todos(), payload->todos)
            && mergeNew(db, &Database::upsertEvent, events(), payload->events);
    });
    if (!written)
        return finishWrite(false);

    loadContent();
    selectedNotebookID = imported.id;
    showNote(filteredNoteIDs().value(0, selectedNoteID()));
    rememberDocumentPath(path);
    return true;
}

void AppState::rememberDocumentPath(const QString& path)
{
    lastSavedPath = path;
    std::ignore = db.setMeta(MetaKey::lastDocumentPath, path);
}

} // namespace penvar
