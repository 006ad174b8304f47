/*
 * Creates, copies, sorts, deletes and imports notes. New notes pass through insertNote, which
 * finds a free id, writes to the store and adds the note to memory only if that worked. The other
 * changes also write first and touch memory afterwards. They end with noteListChanged, which
 * brings the preview and the tags up to date. Positions sort upwards, so a smaller number stands
 * higher in the list.
 */
#include "model/RecordID.h"
#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "state/AppState.h"
#include "state/FileList.h"

#include <QFileInfo>

namespace penvar {

const Note* AppState::selectedNote() const
{
    return notes.find(selectedNoteID());
}

QStringList AppState::filteredNoteIDs() const
{
    return notes.ids(selectedNotebookID());
}

void AppState::showNote(const QString& id)
{
    selectedNoteID = id;
    view = AppView::notes;
}

bool AppState::createNote(const QString& type)
{
    const bool isList = type == NoteType::todo;
    const QString title = isList ? loc("Neue Liste", "New List") : loc("Neue Notiz", "New Note");
    const bool created = addAndShowNote({.title = title,
        .notebookID = notebookForNewNotes(),
        .body = isList ? QString("- [ ] ") : "# " + title + "\n\n",
        .type = type});
    // Set after the note is shown, because selectionAssigned clears this flag.
    requestWriting = created;
    return created;
}

bool AppState::duplicateNote(const QString& id)
{
    auto row = notes.row(id);
    if (!row)
        return false;
    // Id and times still belong to the original here; addAndShowNote replaces them.
    row->note.title = Text::trimBlanks(row->note.title) + loc(" Kopie", " Copy");
    return addAndShowNote(row->note);
}

bool AppState::reorderNote(const QString& draggedID, const QString& targetID)
{
    QStringList order = filteredNoteIDs();
    if (!order.removeOne(draggedID) || !order.contains(targetID))
        return false;
    // The dragged note lands before the target, whose index is taken after the removal. From a, b,
    // c, dragging c onto a gives c, a, b, and dragging a onto c gives b, a, c.
    order.insert(order.indexOf(targetID), draggedID);

    // Saving a note also writes its position. Edits still pending must therefore go out before the
    // new order, or they would put old positions back.
    flushNotePersist();
    if (!db.setNoteOrder(order))
        return finishWrite(false);
    for (const QString& id : std::as_const(order)) {
        Note note = notes.row(id)->note;
        // Every note in the list counts as edited, not just the dragged one, since the whole order
        // was written.
        note.updated = editedAt(note);
        notes.update(std::move(note));
    }
    notes.setOrder(order);
    noteListChanged();
    return finishWrite(true);
}

bool AppState::deleteNote(const QString& id)
{
    // The tombstone keeps the last edit.
    flushNotePersist();
    // The note and its attachments are deleted together or not at all.
    const auto deleteRows = [&] { return db.softDelete(Database::Table::notes, id) && deleteAttachmentsWithNote(id); };
    if (!db.transaction(deleteRows))
        return finishWrite(false);
    reloadAttachments();
    notes.remove(id);
    noteListChanged();
    repairSelection();
    return finishWrite(true);
}

bool AppState::importMarkdownFiles(const QStringList& paths)
{
    const auto lastID = takeMarkdownFiles(paths, {}, notebookForNewNotes());
    if (lastID)
        showNote(*lastID);
    return lastID.has_value();
}

// Takes notOpened by value, so that files refused by the caller and those refused here end up in
// one alert. Returns the id of the last note that was written, or nothing if there was none.
std::optional<QString> AppState::takeMarkdownFiles(
    const QStringList& paths, NotOpened notOpened, const QString& notebookID)
{
    const Timestamp now = clock();
    const auto second = static_cast<qint64>(now);
    const auto milliseconds = static_cast<qint64>(now * 1000);
    std::optional<QString> lastID;
    const auto leaveOut = [&](const QString& path, const Wording& reason) { notOpened.append({path, reason}); };
    const Wording tooLargeForANote =
        Wording{"zu groß für eine Notiz, mehr als %1", "too large for a note, over %1"}.arg(FileLimits::noteLimit());
    qint64 room = FileLimits::notesTogether;
    for (qsizetype index = 0; index < paths.size(); ++index) {
        const QString& path = paths[index];
        if (isStoreFile(path, baseDir)) {
            leaveOut(path, {"darin liegen alle deine Daten", "it holds all your data"});
            continue;
        }
        // A file may use up to its own limit, but no more than what the files before it have left
        // of the common one. The smaller of the two also decides below which reason is given.
        const qint64 limit = std::min(FileLimits::noteFile, room);
        const Files::Content content = Files::read(path, limit);
        if (content.tooLarge) {
            leaveOut(path,
                limit < FileLimits::noteFile ? Wording{"zu groß zusammen mit den anderen, mehr als %1",
                    "too large together with the others, over %1"}
                                                   .arg(Files::megabytes(FileLimits::notesTogether))
                                             : tooLargeForANote);
        }
        if (!content.bytes) {
            // A file that is too large has been listed just above and must not appear twice.
            if (!content.tooLarge)
                leaveOut(path, Files::describe(Files::whyUnread(path)));
            continue;
        }
        QString body = Text::decodeFile(*content.bytes);
        if (FileLimits::hasTooManyLinesForANote(body)) {
            leaveOut(path, tooLargeForANote);
            continue;
        }
        room -= content.bytes->size();
        const QString name = QFileInfo(path).completeBaseName();
        const Note note{.id = RecordID::make(QString("notiz-import-%1-").arg(second), index),
            .title = name.isEmpty() ? loc("Importierte Notiz", "Imported Note") : name,
            .notebookID = notebookID,
            .created = now,
            .updated = now,
            .body = std::move(body)};
        // The index makes each position smaller than the one before, so the last file stands on
        // top: at 5000 milliseconds, three files ask for -5000, -5001 and -5002. A note that could
        // not be written does not stop the rest.
        if (const auto id = insertNote(note, topPosition(-(milliseconds + index))))
            lastID = id;
    }
    if (!notOpened.isEmpty()) {
        QStringList lines;
        for (const auto& [path, reason] : notOpened)
            lines.append(QString("%1 (%2)").arg(path, loc(reason)));
        raiseAlert({.title = loc("Nicht alles wurde geöffnet", "Not everything was opened"),
            .message =
                (notOpened.size() == 1 ? loc("Diese Datei wurde nicht geöffnet:", "This file was not opened:")
                                       : loc("Diese Dateien wurden nicht geöffnet:", "These files were not opened:"))
                + "\n" + fileList(lines)});
    }
    if (lastID)
        noteListChanged();
    return lastID;
}

QString AppState::notebookForNewNotes() const
{
    // Falls back to the built-in notebooks while the list is empty, so that first() has something
    // to return.
    return selectedNotebookID().value_or((notebooks().isEmpty() ? SeedData::notebooks() : notebooks()).first().id);
}

bool AppState::addAndShowNote(Note note)
{
    note.created = note.updated = clock();
    note.id = RecordID::make("notiz-", static_cast<qint64>(note.created));
    const auto id = insertNote(note, topPosition(-static_cast<qint64>(note.created * 1000)));
    if (!id)
        return false;
    noteListChanged();
    showNote(*id);
    return true;
}

qint64 AppState::topPosition(qint64 wanted) const
{
    // The negative time in milliseconds lists the newest note first without renumbering the others, whichever device
    // made it. Notes made within one millisecond would share it, and then the oldest of them would stand first.
    const auto first = notes.row(notes.firstID());
    // Normally the wanted position, but at least one above the first note. With the first at
    // -5000, a wanted -7000 stays, while -5000 or, after the clock was set back, -4000 becomes
    // -5001. An empty list takes the wanted position as it is.
    return first ? std::min(wanted, first->position - 1) : wanted;
}

std::optional<QString> AppState::insertNote(Note note, qint64 position)
{
    const auto id = db.freeID(Database::Table::notes, note.id);
    note.id = id.value_or(QString());
    // Without a free id nothing is written, and finishWrite still learns of the failure.
    if (!finishWrite(id && db.upsertNote(note, position)))
        return std::nullopt;
    notes.insert({.note = std::move(note), .position = position});
    return id;
}

} // namespace penvar
