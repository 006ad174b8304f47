/*
 * Writes a notebook to a file and takes notebooks and text files back in. Opening runs in two
 * steps: takeNotebook or takeFiles bring the content into the store and return a destination, and
 * showOpened then selects it. A notebook is merged in one transaction and the content is reloaded
 * from the store afterwards. The file that holds the store itself is refused for export and import
 * alike. Reasons for refusal travel back to the caller, which puts them into one alert for a
 * single notebook or into a list for several files.
 */
#include "model/RecordID.h"
#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "state/AppState.h"
#include "store/NotebookFile.h"

namespace penvar {

namespace {

/// Adds the notes to the notebook. One whose id is taken becomes a copy under another, and one without an id gets
/// a fresh one.
bool mergeNotes(Database& db, const std::function<bool(const QString&)>& isTaken, const QList<Note>& incoming,
    const QString& notebookID, const QString& freshID)
{
    // Before the notes that came with the first run, after those made since.
    constexpr qint64 firstPosition = -1000;

    QSet<QString> added;
    // Positions count up from here, so the notes keep the order of the file: -1000, -999, -998 and
    // so on.
    for (qint64 position = firstPosition; Note note : incoming) {
        // The added ids catch a file that holds the same id twice, which isTaken cannot see,
        // because the notes in memory do not change during the merge.
        const bool taken = note.id.isEmpty() || isTaken(note.id) || added.contains(note.id);
        // Another device may open the same file, and its copies must not meet these.
        const QString wanted = note.id.isEmpty() ? freshID : note.id + "-" + RecordID::uniquePart();
        const auto id = taken ? db.freeID(Database::Table::notes, wanted) : note.id;
        if (!id)
            return false;
        note.id = *id;
        note.notebookID = notebookID;
        if (!db.upsertNote(note, position++))
            return false;
        added.insert(note.id);
    }
    return true;
}

/// Appends the tasks or planner entries whose ids are new. One without an id gets a fresh one.
template <typename T>
bool mergeNew(Database& db, bool (Database::*upsert)(const T&, qint64), const QList<T>& present, QList<T> incoming,
    const std::function<std::optional<QString>()>& freshID)
{
    QSet<QString> known;
    for (const T& item : present)
        known.insert(item.id);
    for (qsizetype index = 0; index < incoming.size(); ++index) {
        T& item = incoming[index];
        if (item.id.isEmpty()) {
            // Called only now, so that it sees the rows written before.
            const auto id = freshID();
            if (!id)
                return false;
            item.id = *id;
        }
        // Entries already present are skipped but still use up their index, which leaves a
        // harmless gap. With 3 present and 2 incoming, the first known and the second new, the new
        // one gets position 3 + 1 = 4.
        if (!known.contains(item.id) && !(db.*upsert)(item, present.size() + index))
            return false;
    }
    return true;
}

/// How many rows the import had to leave out, or nothing when it took them all.
std::optional<QString> leftOutMessage(qint64 count, const QString& path)
{
    if (count == 0)
        return std::nullopt;
    const QString message = count == 1
        ? loc("Ein Eintrag der Datei ließ sich nicht übernehmen. Die Datei wurde nicht verändert:",
            "One entry of the file could not be taken over. The file has been left as it is:")
        : loc("%1 Einträge der Datei ließen sich nicht übernehmen. Die Datei wurde nicht verändert:",
            "%1 entries of the file could not be taken over. The file has been left as it is:")
              .arg(count);
    return message + "\n" + path;
}

// The text ends in a colon because importNotebook puts the path on the line below. The switch has
// no default, so a new reason needs a case both here and in notebookRefusal.
QString notebookFailure(NotebookFile::Failure reason)
{
    using enum NotebookFile::Failure;
    switch (reason) {
    case notANotebook:
        return loc("Diese Datei ist kein Penvar-Notizbuch, oder sie ist beschädigt:",
            "This file is not a Penvar notebook, or it is damaged:");
    case unreadable:
        return loc("Diese Datei lässt sich nicht lesen. Vielleicht fehlt dir die Berechtigung:",
            "This file cannot be read. You may lack the permission:");
    case tooLarge:
        return loc("Diese Datei ist zu groß für ein Notizbuch (mehr als %1):",
            "This file is too large for a notebook (over %1):")
            .arg(Files::megabytes(FileLimits::notebookFile));
    case noteTooLarge:
        return loc(
            "In dieser Datei ist eine Notiz zu groß (mehr als %1):", "A note in this file is too large (over %1):")
            .arg(loc(FileLimits::noteLimit()));
    }
    Q_UNREACHABLE();
}

/// Why a notebook file was not opened, in a few words for a list.
Wording notebookRefusal(const QString& path, NotebookFile::Failure reason)
{
    using enum NotebookFile::Failure;
    switch (reason) {
    case notANotebook: return {"kein Penvar-Notizbuch, oder beschädigt", "not a Penvar notebook, or damaged"};
    // The reason alone does not say why reading failed, so the path is examined again for the
    // cause.
    case unreadable: return Files::describe(Files::whyUnread(path));
    case tooLarge:
        return Wording{"zu groß für ein Notizbuch, mehr als %1", "too large for a notebook, over %1"}.arg(
            Files::megabytes(FileLimits::notebookFile));
    case noteTooLarge:
        return Wording{"eine Notiz darin ist zu groß, mehr als %1", "a note in it is too large, over %1"}.arg(
            FileLimits::noteLimit());
    }
    Q_UNREACHABLE();
}

} // namespace

bool AppState::exportNotebook(const QString& id, const QString& path)
{
    const auto exported = notebook(id);
    if (!exported)
        return false;
    const QString failure = loc("Das Notizbuch wurde nicht gespeichert", "The notebook was not saved");
    // Has to come before the write, which would otherwise replace the database with a notebook.
    if (isStoreFile(path, baseDir)) {
        raiseAlert({.title = failure,
            .message = loc("In dieser Datei liegen alle deine Daten. Wähle einen anderen Namen:",
                           "This file holds all your data. Choose another name:")
                + "\n" + path});
        return false;
    }

    // All tasks and planner entries go along, whichever notebook is exported, since they are not
    // filtered by it. The notes come from memory, so edits that are still waiting to be saved are
    // included.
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
    const QString failure = loc("Das Notizbuch wurde nicht geöffnet", "The notebook was not opened");
    // Its notes are all here already, and would only be copied into one notebook.
    if (isStoreFile(path, baseDir)) {
        raiseAlert({.title = failure,
            .message =
                loc("In dieser Datei liegen alle deine Daten:", "This file holds all your data:") + "\n" + path});
        return false;
    }
    std::optional<NotebookFile::Failure> refusal;
    if (const auto destination = takeNotebook(path, refusal)) {
        showOpened(*destination);
        return true;
    }
    // Empty when the file was read but the store did not take it. That case has already gone
    // through finishWrite in takeNotebook, so no second alert is raised here.
    if (refusal) {
        const bool isFolder = refusal == NotebookFile::Failure::unreadable && QFileInfo(path).isDir();
        const QString message = isFolder ? loc("Dies ist ein Ordner, keine Datei:", "This is a folder, not a file:")
                                         : notebookFailure(*refusal);
        raiseAlert({.title = failure, .message = message + "\n" + path});
    }
    return false;
}

// Sets refusal only if the file could not be read as a notebook. When the store fails, it returns
// nothing and leaves refusal untouched, which lets callers tell the two apart.
std::optional<FileDestination> AppState::takeNotebook(
    const QString& path, std::optional<NotebookFile::Failure>& refusal)
{
    NotebookFile::Failure reason = NotebookFile::Failure::notANotebook;
    const auto payload = NotebookFile::read(path, &reason);
    if (!payload) {
        refusal = reason;
        return std::nullopt;
    }

    // The service may know any id as deleted, and would then take the restored note away again. The store says whether
    // an account is signed in, also at the start, before the keyring has given its token.
    const bool signedIn = !db.meta(MetaKey::cloudEmail).value_or("").isEmpty();
    const auto isTaken = [&](const QString& id) { return signedIn || notes.contains(id); };
    Notebook imported = payload->notebook;
    imported.name = SeedData::notebookName(imported.name);
    // Notebook, notes, tasks and entries are written together: the first step that returns false
    // fails the whole transaction, so that no half-filled notebook remains.
    const bool written = db.transaction([&] {
        // A notebook without an id, or with one that is already here, becomes a new one at the end
        // of the list. Otherwise it keeps the id and the position from the file.
        if (imported.id.isEmpty() || notebook(imported.id)) {
            const auto id = newID(Database::Table::notebooks, "nb-");
            if (!id)
                return false;
            imported.id = *id;
            imported.position = notebooks().size();
        }
        // Shared by all notes of the file that lack an id. freeID has to tell them apart, which
        // works because each note is written before the next one asks.
        const QString freshNoteID = RecordID::make("notiz-", static_cast<qint64>(clock()));
        return db.upsertNotebook(imported) && mergeNotes(db, isTaken, payload->notes, imported.id, freshNoteID)
            && mergeNew(db, &Database::upsertTodo, todos(), payload->todos,
                [this] { return newID(Database::Table::todos, "todo-"); })
            && mergeNew(db, &Database::upsertEvent, events(), payload->events,
                [this] { return newID(Database::Table::events, "ev-"); });
    });
    if (!written) {
        finishWrite(false);
        return std::nullopt;
    }

    if (const auto message = leftOutMessage(payload->leftOut, path))
        raiseAlert({.title = loc("Das Notizbuch wurde geöffnet", "The notebook was opened"), .message = *message});
    // The merge wrote to the store alone, so memory has to catch up before the ids of the imported
    // notes can be looked up below.
    loadContent();
    rememberDocumentPath(path);
    const QStringList importedNotes = notes.ids(imported.id);
    return FileDestination{.notebookID = imported.id,
        .noteID = importedNotes.isEmpty() ? std::nullopt : std::optional(importedNotes.first())};
}

void AppState::openFiles(const QStringList& paths)
{
    if (const auto destination = takeFiles(paths))
        showOpened(*destination);
}

std::optional<FileDestination> AppState::takeFiles(
    const QStringList& paths, const std::optional<QString>& shownNotebook)
{
    QStringList texts;
    NotOpened notOpened;
    std::optional<FileDestination> destination;
    for (const QString& path : paths) {
        // The store goes with the texts, which say why it is not opened.
        if (QFileInfo(path).suffix() != NotebookFile::extension || isStoreFile(path, baseDir)) {
            texts.append(path);
            continue;
        }
        std::optional<NotebookFile::Failure> refusal;
        // With several notebooks the last one that could be opened becomes the destination, and it
        // also receives the notes from the text files.
        if (const auto taken = takeNotebook(path, refusal))
            destination = taken;
        else if (refusal)
            notOpened.append({path, notebookRefusal(path, *refusal)});
    }
    // Notes from files join the notebook that is shown with them.
    const std::optional<QString> notebookID = destination ? destination->notebookID : std::nullopt;
    // Used when no notebook was opened: the notebook shown by the caller if it still exists, else
    // the one for new notes.
    const QString joined = shownNotebook && notebook(*shownNotebook) ? *shownNotebook : notebookForNewNotes();
    // Called even if there are no text files, because it also raises the alert for the notebooks
    // collected in notOpened. If only notes were taken, the destination names no notebook and
    // showOpened leaves the selected one as it is.
    if (const auto noteID = takeMarkdownFiles(texts, notOpened, notebookID.value_or(joined)))
        destination = FileDestination{.notebookID = notebookID, .noteID = noteID};
    return destination;
}

void AppState::showOpened(const FileDestination& destination)
{
    // A notebook or note that is not here is passed over, and the current selection stays in its
    // place.
    if (destination.notebookID && notebook(*destination.notebookID))
        selectedNotebookID = *destination.notebookID;
    const QString noteID =
        destination.noteID && notes.contains(*destination.noteID) ? *destination.noteID : selectedNoteID();
    showNote(noteID);
}

void AppState::rememberDocumentPath(const QString& path)
{
    lastSavedPath = path;
    // The result is dropped on purpose: the file has been handled by now, and a path that was not
    // remembered should not turn that into a failure.
    std::ignore = db.setMeta(MetaKey::lastDocumentPath, path);
}

} // namespace penvar
