/*
 * Reads and writes notebooks, notes, tasks, planner entries and attachments, and finds and mends
 * rows that a merge has left without their parent. Local writes build their SQL from shared
 * pieces: upsert makes the whole statement, marked records which columns changed, and touched sets
 * the row dirty and moves its time forward. Deleting only sets a flag, so queries for live rows
 * must filter on deleted=0. Where several rows must change together, or a list must match what was
 * changed, the work runs in a transaction.
 */
#include "platform/Text.h"
#include "store/Database.h"

#include <algorithm>

namespace penvar {

namespace {

/// What every local change does to an existing row, given the SQL expression for the time that it proposes.
std::string touched(const std::string& proposed)
{
    // With 100 stored, a proposed 90 gives 100.001 and a proposed 120 gives 120, so a clock that
    // runs behind cannot make a change look older than the row. SQLite's max() of several values
    // is NULL if one of them is, hence the ifnull.
    return "dirty=1, updated=max(" + proposed + ", ifnull(updated,0) + 0.001)";
}

/// A change that the program makes to many rows at once, unasked, says nothing about their text. With the current time,
/// this device's copies would win the next sync against whatever has been written into them elsewhere.
const std::string barelyTouched = touched("0");

/// Notes which of the columns a local write gives a new value, each given with the SQL expression of that value, so
/// that the sync can keep them and take the rest from a version written elsewhere meanwhile. A row that is brought back
/// from its deletion is this device's whole.
std::string marked(const std::vector<std::pair<std::string, std::string>>& columns)
{
    // The list in `changed` ends each name with a comma. From "title,", a write with the same
    // title and a new body makes "title,body,". NULL stands for the whole row and stays NULL.
    std::string added;
    for (const auto& [column, value] : columns) {
        // IS NOT also compares NULL properly, where <> would give NULL and miss the change. The
        // commas around the name make instr find whole names only, and keep a name from being
        // added twice.
        added += " || CASE WHEN " + column + " IS NOT " + value + " AND instr(',' || changed, '," + column
            + ",')=0 THEN '" + column + ",' ELSE '' END";
    }
    // An UPDATE reads the old row in all its expressions, so deleted=1 still sees a tombstone
    // although the same statement may set deleted=0.
    return "changed=CASE WHEN changed IS NULL OR deleted=1 THEN NULL ELSE changed" + added + " END";
}

/// The statement for a local write. Its parameters are the id, the `kept` columns, which an existing row keeps,
/// the `replaced` columns, and last the proposed time.
std::string upsert(
    const std::string& table, std::initializer_list<std::string> kept, std::initializer_list<std::string> replaced)
{
    // Table and column names go into the text unescaped, so they must be constants of the program.
    // Values are passed as binds.
    std::string columns = "id,";
    std::string values = "?,";
    std::string updates;
    std::vector<std::pair<std::string, std::string>> newValues;
    // Kept columns come before replaced ones, in the order given. The callers' bind lists must
    // follow this order, not that of the struct.
    for (const auto& group : {kept, replaced}) {
        for (const std::string& column : group) {
            columns += column + ",";
            values += "?,";
        }
    }
    // Only replaced columns are updated and compared. A kept one, such as a note's position, is
    // written by the INSERT alone and never shows up as changed here.
    for (const std::string& column : replaced) {
        updates += column + "=excluded." + column + ", ";
        newValues.emplace_back(column, "excluded." + column);
    }
    // The new row's time is at least 0.001, even with a clock at zero. On a conflict,
    // excluded.updated is that proposed time, while the plain `updated` inside touched is the
    // stored one.
    return "INSERT INTO " + table + "(" + columns + "updated,dirty,deleted) VALUES(" + values + "max(?,0.001),1,0)"
        + " ON CONFLICT(id) DO UPDATE SET " + updates + marked(newValues) + ", deleted=0, "
        + touched("excluded.updated");
}

// Ends in its WHERE clause so that callers can append " AND ...". The column order is the one that
// readNote counts on.
const std::string selectLiveNotes =
    "SELECT id,title,notebook_id,tags,created,updated,body,hidden,type,position FROM notes WHERE deleted=0";

// A note without a stored type counts as markdown, since NULL reads as empty text.
NoteRow readNote(const Row& row)
{
    const QString type = row.text(8);
    return {.note = {.id = row.text(0),
                .title = row.text(1),
                .notebookID = row.text(2),
                .tags = Text::splitList(row.text(3)),
                .created = row.real(4),
                .updated = row.real(5),
                .body = row.text(6),
                .hidePreview = row.flag(7),
                .type = type.isEmpty() || type == NoteType::markdown ? NoteType::markdown : type},
        .position = row.integer(9)};
}

} // namespace

// The position is among the replaced columns, so saving a notebook also moves it, unlike the other
// content rows.
bool Database::upsertNotebook(const Notebook& notebook)
{
    static const std::string sql = upsert("notebooks", {}, {"name", "color", "position"});
    return run(sql, {notebook.id, notebook.name, notebook.colorHex, notebook.position, m_clock()});
}

// The proposed time is the note's own `updated` and not the clock, so the caller must set it when
// the note is edited. The stored time can still end up later, and the note passed in does not
// learn of it.
bool Database::upsertNote(const Note& note, qint64 position)
{
    static const std::string sql =
        upsert("notes", {"created", "position"}, {"title", "notebook_id", "tags", "body", "hidden", "type"});
    return run(sql,
        {note.id, note.created, position, note.title, note.notebookID, note.tags.join(u','), note.body,
            note.hidePreview, note.type, note.updated});
}

bool Database::upsertTodo(const Todo& todo, qint64 position)
{
    // Saving a list again through upsertAll does not reorder existing tasks, because the position
    // is a kept column.
    static const std::string sql =
        upsert("todos", {"position"}, {"text", "done", "grp", "due", "prio", "tag", "hidden"});
    return run(sql,
        {todo.id, position, todo.text, todo.done, rawValue(todo.group), todo.due, rawValue(todo.prio), todo.tag,
            todo.hidePreview, m_clock()});
}

bool Database::upsertEvent(const PlannerEvent& event, qint64 position)
{
    static const std::string sql = upsert("events", {"position"}, {"weekday", "time", "title", "color"});
    return run(sql, {event.id, position, event.weekday, event.time, event.title, event.colorHex, m_clock()});
}

bool Database::upsertAttachment(const Attachment& attachment)
{
    static const std::string sql = upsert("attachments", {"created"}, {"note_id", "filename", "mime", "size"});
    return run(sql,
        {attachment.id, attachment.created, attachment.noteID, attachment.filename, attachment.mime, attachment.size,
            m_clock()});
}

// The content stays in the row, which lets restoreDeleted bring it back. Deleting a tombstone
// again makes it dirty and newer once more.
bool Database::softDelete(Table table, const QString& id)
{
    return run("UPDATE " + nameOf(table) + " SET deleted=1, " + touched("?") + " WHERE id=?", {m_clock(), id});
}

std::optional<QStringList> Database::deleteAttachmentsWithNote(const QString& noteID, Timestamp noteDeleted)
{
    // The ids are read before the UPDATE, which leaves no row that the same condition would find.
    // An empty list is a success: `ids &&` asks whether the query worked, not whether it found
    // anything.
    std::optional<QStringList> ids;
    const bool deleted = transaction([&] {
        ids = query("SELECT id FROM attachments WHERE note_id=? AND deleted=0", {noteID},
            [](const Row& row) { return row.text(0); });
        // With the clock at 50, the note deleted at 60 and an attachment last changed at 40, the
        // attachment gets 60. deletedAttachmentsOf can then find it with the note's deletion time
        // as `since`.
        return ids
            && run("UPDATE attachments SET deleted=1, " + touched("max(?,?)") + " WHERE note_id=? AND deleted=0",
                {m_clock(), noteDeleted, noteID});
    });
    // The ids may have been read although the update failed and was undone, so they are given only
    // if the whole transaction held.
    return deleted ? ids : std::nullopt;
}

bool Database::reassignNotes(const QString& fromNotebookID, const QString& toNotebookID)
{
    // The parameters are numbered because the new notebook id occurs twice, in the assignment and
    // in the comparison, but is bound once. A note last changed at 500 moves to 500.001, so a
    // later edit from elsewhere still wins.
    static const std::string sql = "UPDATE notes SET notebook_id=?1, " + marked({{"notebook_id", "?1"}}) + ", "
        + barelyTouched + " WHERE notebook_id=?2";
    return run(sql, {toNotebookID, fromNotebookID});
}

bool Database::setNoteOrder(const QStringList& ids)
{
    // The user's own order, which counts as newer than what was written elsewhere before.
    static const std::string sql =
        "UPDATE notes SET position=?1, " + marked({{"position", "?1"}}) + ", " + touched("?2") + " WHERE id=?3";
    qint64 position = 0;
    // A note is dirtied even if its position stays the same. An id without a row still uses up a
    // number, and the first failure ends the loop and undoes the positions already written.
    return transaction([&] {
        return std::ranges::all_of(ids, [&](const QString& id) { return run(sql, {position++, m_clock(), id}); });
    });
}

std::optional<QList<Notebook>> Database::loadNotebooks()
{
    return query("SELECT id,name,color,position FROM notebooks WHERE deleted=0 ORDER BY position, name, id", {},
        [](const Row& row) {
            return Notebook{
                .id = row.text(0), .name = row.text(1), .colorHex = row.text(2), .position = row.integer(3)};
        });
}

std::optional<QList<NoteRow>> Database::loadNoteRows()
{
    // Sorted here, because ORDER BY would drag every body through a temporary file.
    auto rows = query(selectLiveNotes, {}, readNote);
    // A failed query skips the sort and is passed on as it is, apart from an empty list.
    if (rows)
        std::ranges::stable_sort(*rows, &NoteRow::precedes);
    return rows;
}

// A tombstone is not found here, just like an id that was never stored. isDeleted tells the two
// apart.
Lookup<NoteRow> Database::loadNoteRow(const QString& id)
{
    return queryOne(selectLiveNotes + " AND id=?", {id}, readNote);
}

std::optional<QList<Note>> Database::loadNotes()
{
    auto rows = loadNoteRows();
    if (!rows)
        return std::nullopt;
    QList<Note> notes;
    notes.reserve(rows->size());
    // The position is dropped, as the order of the list now carries it.
    for (NoteRow& row : *rows)
        notes.append(std::move(row.note));
    return notes;
}

std::optional<QList<Todo>> Database::loadTodos()
{
    // A group or priority that matches no enum value falls back to `ohne` or `niedrig`, so the
    // task is still shown.
    return query("SELECT id,text,done,grp,due,prio,tag,hidden FROM todos WHERE deleted=0 ORDER BY position, id", {},
        [](const Row& row) {
            return Todo{.id = row.text(0),
                .text = row.text(1),
                .done = row.flag(2),
                .group = fromRawValue<TodoGroup>(row.text(3)).value_or(TodoGroup::ohne),
                .due = row.text(4),
                .prio = fromRawValue<Priority>(row.text(5)).value_or(Priority::niedrig),
                .tag = row.text(6),
                .hidePreview = row.flag(7)};
        });
}

std::optional<QList<PlannerEvent>> Database::loadEvents()
{
    // The position orders entries within a weekday only. It is not part of the result, so callers
    // must keep the order of the list.
    return query("SELECT id,weekday,time,title,color FROM events WHERE deleted=0 ORDER BY weekday, position, id", {},
        [](const Row& row) {
            return PlannerEvent{.id = row.text(0),
                .weekday = static_cast<int>(row.integer(1)),
                .time = row.text(2),
                .title = row.text(3),
                .colorHex = row.text(4)};
        });
}

std::optional<QList<Attachment>> Database::loadAttachments(const QString& noteID)
{
    return query("SELECT id,note_id,filename,mime,size,created FROM attachments WHERE note_id=? AND deleted=0 ORDER BY "
                 "created, id",
        {noteID}, [](const Row& row) {
            return Attachment{.id = row.text(0),
                .noteID = row.text(1),
                .filename = row.text(2),
                .mime = row.text(3),
                .size = row.integer(4),
                .created = row.real(5)};
        });
}

std::optional<QStringList> Database::attachmentIDs(const QString& noteID)
{
    return query("SELECT id FROM attachments WHERE note_id=?", {noteID}, [](const Row& row) { return row.text(0); });
}

// A notebook that is a tombstone counts as missing too, because the inner SELECT lists live ones
// only. rehomeLiveNotes takes the ids found here as its source.
std::optional<QStringList> Database::missingNotebookIDs()
{
    return query("SELECT DISTINCT notebook_id FROM notes WHERE deleted=0"
                 " AND notebook_id NOT IN (SELECT id FROM notebooks WHERE deleted=0)",
        {}, [](const Row& row) { return row.text(0); });
}

bool Database::rehomeLiveNotes(const QString& fromNotebookID, const QString& toNotebookID)
{
    // Unlike reassignNotes, this leaves tombstones alone, so they are not made dirty and sent
    // again.
    static const std::string sql = "UPDATE notes SET notebook_id=?1, " + marked({{"notebook_id", "?1"}}) + ", "
        + barelyTouched + " WHERE notebook_id=?2 AND deleted=0";
    return run(sql, {toNotebookID, fromNotebookID});
}

// Covers both a note that is a tombstone and one that has no row.
std::optional<QList<std::pair<QString, QString>>> Database::attachmentsWithoutNote()
{
    return query("SELECT id,note_id FROM attachments WHERE deleted=0"
                 " AND note_id NOT IN (SELECT id FROM notes WHERE deleted=0)",
        {}, [](const Row& row) { return std::pair(row.text(0), row.text(1)); });
}

Lookup<QString> Database::liveNoteOfAttachment(const QString& id)
{
    return queryOne("SELECT notes.id FROM attachments JOIN notes ON notes.id=attachments.note_id"
                    " WHERE attachments.id=? AND attachments.deleted=0 AND notes.deleted=0",
        {id}, [](const Row& row) { return row.text(0); });
}

// Has no filter on deleted, so that a live row gives false and an absent one gives nothing.
Lookup<bool> Database::isDeleted(Table table, const QString& id)
{
    return queryOne(
        "SELECT deleted FROM " + nameOf(table) + " WHERE id=?", {id}, [](const Row& row) { return row.flag(0); });
}

std::optional<QList<std::pair<QString, bool>>> Database::deletedAttachmentsOf(const QString& noteID, Timestamp since)
{
    return query("SELECT id,dirty FROM attachments WHERE note_id=? AND deleted=1 AND updated>=?", {noteID, since},
        [](const Row& row) { return std::pair(row.text(0), row.flag(1)); });
}

// The join leaves out the attachments that attachmentsWithoutNote reports.
std::optional<QStringList> Database::liveAttachmentIDs()
{
    return query("SELECT attachments.id FROM attachments JOIN notes ON notes.id=attachments.note_id"
                 " WHERE attachments.deleted=0 AND notes.deleted=0 ORDER BY attachments.created, attachments.id",
        {}, [](const Row& row) { return row.text(0); });
}

bool Database::restoreDeleted(Table table, const QString& id)
{
    // Steps on from the deletion's time instead of using the clock: a deletion at 200 becomes
    // 200.001, which beats the deletion but not a later edit from elsewhere. The condition
    // deleted=1 keeps a live row from being dirtied.
    return run("UPDATE " + nameOf(table) + " SET deleted=0, dirty=1, updated=updated+? WHERE id=? AND deleted=1",
        {updateStep, id});
}

} // namespace penvar
