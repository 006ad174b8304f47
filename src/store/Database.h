#pragma once

#include "model/Calendar.h"
#include "model/CloudRecord.h"
#include "model/Note.h"
#include "model/Planner.h"
#include "model/Todo.h"
#include "store/Connection.h"

#include <algorithm>

namespace penvar {

namespace MetaKey {
inline constexpr auto settings = "settings";
inline constexpr auto lastDocumentPath = "lastDocumentPath";
inline constexpr auto firstRunRows = "first_run_rows";
inline constexpr auto cloudBaseURL = "cloud_base_url";
inline constexpr auto cloudEmail = "cloud_email";
inline constexpr auto cloudCursor = "cloud_cursor";
inline constexpr auto cloudVault = "cloud_vault";
inline constexpr auto cloudVaultDirty = "cloud_vault_dirty";
inline constexpr auto cloudVaultUpdated = "cloud_vault_updated";
inline constexpr auto cloudUnencrypted = "cloud_unencrypted";
/// The owed blob deletions of an older version, without their account. Read once, into `cloudOwedBlobs`.
inline constexpr auto cloudBlobDeletions = "cloud_blob_deletions";
inline constexpr auto cloudOwedBlobs = "cloud_owed_blobs";
inline constexpr auto cloudDeletedNotebooks = "cloud_deleted_notebooks";
inline constexpr auto cloudKeptNoteDeletions = "cloud_kept_note_deletions";
} // namespace MetaKey

/// A note with its place in the list.
struct NoteRow {
    Note note;
    qint64 position = 0;

    /// The order of the note list: by position, then by age, then by id.
    bool precedes(const NoteRow& other) const
    {
        // The id settles a tie alike on every device, where rows made elsewhere at the same moment meet.
        return std::tie(position, note.created, note.id) < std::tie(other.position, other.note.created, other.note.id);
    }

    bool operator==(const NoteRow&) const = default;
};

/// The least that a change moves a row's time forward.
inline constexpr Timestamp updateStep = 0.001;

/// The time that a local write of a row stored at `stored` gets, as the store's own upserts give it.
inline Timestamp monotonicUpdated(Timestamp stored, Timestamp proposed)
{
    return std::max(proposed, stored + updateStep);
}

/// What the sync needs to know of a row to settle a conflict.
struct RecordMeta {
    Timestamp updated = 0;
    bool dirty = false;
    /// Read from the store, and left alone when it is written.
    bool deleted = false;

    bool operator==(const RecordMeta&) const = default;
};

/// The store, or a notebook file. Writes tell whether they worked, and loads give nothing when they fail.
///
/// Rows of the five content tables follow the rules that the cloud sync relies on: a local write marks the row dirty
/// and moves `updated` forward by at least a millisecond, whatever the clock says; a deleted row stays as a tombstone
/// until its deletion has been sent; and saving it again brings it back.
class Database : public Connection {
public:
    enum class Mode {
        store,      ///< With a write-ahead log.
        singleFile, ///< Self-contained once it is closed.
        readOnly,   ///< Opens only a file that is up to date.
    };
    enum class Table { notebooks, notes, todos, events, attachments, davAccounts };

    /// Creates or migrates the file. One that is damaged or not ours is left as it is, and `isOpen` is false.
    explicit Database(const QString& path, Mode mode = Mode::store, Clock clock = systemTime);

    /// The time by the store's clock, which dates its writes.
    Timestamp now() const { return m_clock(); }

    Lookup<QString> meta(const QString& key);
    [[nodiscard]] bool setMeta(const QString& key, const QString& value);
    [[nodiscard]] bool removeMeta(const QString& key);

    /// `wanted`, or, when a row or a tombstone has that id, the next free one by counting up the number at its end.
    std::optional<QString> freeID(Table table, const QString& wanted);
    /// Counts tombstones too.
    std::optional<qint64> rowCount(Table table);

    // Content (DatabaseContent.cpp). The position given for a note, task or planner entry counts for a new row only.
    [[nodiscard]] bool upsertNotebook(const Notebook& notebook);
    [[nodiscard]] bool upsertNote(const Note& note, qint64 position);
    [[nodiscard]] bool upsertTodo(const Todo& todo, qint64 position);
    [[nodiscard]] bool upsertEvent(const PlannerEvent& event, qint64 position);
    [[nodiscard]] bool upsertAttachment(const Attachment& attachment);
    /// Writes a list of notes, tasks or planner entries, each with its index as position, all or none.
    template <typename T>
    [[nodiscard]] bool upsertAll(const QList<T>& items);
    [[nodiscard]] bool softDelete(Table table, const QString& id);
    /// Deletes the live attachments of a note with it, at no earlier time than the note's deletion, so that any device
    /// can tell them from one removed before. Gives their ids.
    std::optional<QStringList> deleteAttachmentsWithNote(const QString& noteID, Timestamp noteDeleted);
    /// Moves every note of a notebook, tombstones included.
    [[nodiscard]] bool reassignNotes(const QString& fromNotebookID, const QString& toNotebookID);
    /// Gives the notes the positions 0, 1, 2 and so on, all or none.
    [[nodiscard]] bool setNoteOrder(const QStringList& ids);

    std::optional<QList<Notebook>> loadNotebooks();
    std::optional<QList<Note>> loadNotes();
    std::optional<QList<NoteRow>> loadNoteRows();
    Lookup<NoteRow> loadNoteRow(const QString& id);
    std::optional<QList<Todo>> loadTodos();
    std::optional<QList<PlannerEvent>> loadEvents();
    std::optional<QList<Attachment>> loadAttachments(const QString& noteID);
    /// Tombstones included.
    std::optional<QStringList> attachmentIDs(const QString& noteID);

    // What a merge of whole rows from several devices can leave apart (DatabaseContent.cpp).
    /// The ids that live notes give as their notebook while no live notebook has them.
    std::optional<QStringList> missingNotebookIDs();
    /// Moves the live notes of a notebook that is gone, as deleting it would have.
    [[nodiscard]] bool rehomeLiveNotes(const QString& fromNotebookID, const QString& toNotebookID);
    /// Live attachments whose note is not live, by id with their note's id.
    std::optional<QList<std::pair<QString, QString>>> attachmentsWithoutNote();
    /// The note of a live attachment, if that note is live.
    Lookup<QString> liveNoteOfAttachment(const QString& id);
    /// Whether the row is a tombstone. Nothing when the store holds no row of that id at all.
    Lookup<bool> isDeleted(Table table, const QString& id);
    /// The tombstones of a note's attachments that are still kept, deleted at or after `since`, with whether each is
    /// still unsent.
    std::optional<QList<std::pair<QString, bool>>> deletedAttachmentsOf(const QString& noteID, Timestamp since);
    /// The live attachments of live notes.
    std::optional<QStringList> liveAttachmentIDs();
    /// The tombstones whose deletion the service has taken, which the next purge removes: all but those of the notes
    /// `kept` and of their files.
    std::optional<QStringList> sentTombstones(Table table, const QStringList& kept = {});
    /// Makes a tombstone live again and newer than its deletion, so that it goes out again.
    [[nodiscard]] bool restoreDeleted(Table table, const QString& id);

    // Sync records (DatabaseSync.cpp). A kind that names no table is ignored.
    static bool isContentKind(const QString& kind);
    /// Every row with an unsent change, tombstones included: notebooks first, attachments last.
    std::optional<QList<CloudRecord>> dirtyCloudRecords();
    Lookup<bool> hasUnsentChanges(Table table);
    Lookup<RecordMeta> localRecordMeta(const QString& kind, const QString& id);
    /// Leaves the row's content as it is.
    [[nodiscard]] bool setRecordMeta(const QString& kind, const QString& id, RecordMeta meta);
    /// Takes a version of a dirty row that was written elsewhere before this device's change, into the columns that
    /// this device has not written since the row was last as the service holds it: the row then holds both changes,
    /// still dirty and at its own time. A row whose every column counts as changed here stays as it is. Gives
    /// whether the row changed.
    Lookup<bool> takeOlderIntoUnchanged(const CloudRecord& older);
    /// Overwrites the row, whatever it holds, and leaves it clean. A tombstone removes it for good.
    [[nodiscard]] bool applyCloudRecord(const CloudRecord& record);
    /// Removes the tombstones whose deletion the service has taken, but those of the notes `kept` and of their files.
    [[nodiscard]] bool purgeSyncedTombstones(const QStringList& kept = {});
    [[nodiscard]] bool markAllContentDirty();

    // Calendars (DatabaseCalendar.cpp). Flags and times are stored as they are given.
    std::optional<QList<DAVAccount>> loadDAVAccounts();
    std::optional<QList<DAVCalendar>> loadDAVCalendars();
    /// Events that are marked deleted are included.
    std::optional<QList<CalEvent>> loadDAVEvents();
    std::optional<QList<CalEvent>> loadDAVEvents(const QString& calendarID);
    /// The events of a calendar that are dirty or marked deleted.
    std::optional<QList<CalEvent>> loadUnsentDAVEvents(const QString& calendarID);
    Lookup<CalEvent> loadDAVEvent(const QString& id);
    [[nodiscard]] bool upsertDAVAccount(const DAVAccount& account);
    [[nodiscard]] bool upsertDAVCalendar(const DAVCalendar& calendar);
    [[nodiscard]] bool setDAVCalendarName(const QString& id, const QString& name);
    [[nodiscard]] bool setDAVCalendarEnabled(const QString& id, bool enabled);
    [[nodiscard]] bool setDAVCalendarTag(const QString& id, const QString& ctag);
    [[nodiscard]] bool upsertDAVEvent(const CalEvent& event);
    [[nodiscard]] bool deleteDAVEvent(const QString& id);
    /// Removes the calendar with its events, all or none.
    [[nodiscard]] bool deleteDAVCalendar(const QString& id);
    /// Removes the account with its calendars and their events, all or none.
    [[nodiscard]] bool deleteDAVAccount(const QString& id);

private:
    static std::string nameOf(Table table);
    bool prepareFile(Mode mode);

    Clock m_clock;
};

template <typename T>
bool Database::upsertAll(const QList<T>& items)
{
    const auto upsert = [this, position = qint64(0)](const T& item) mutable {
        if constexpr (std::same_as<T, Note>)
            return upsertNote(item, position++);
        else if constexpr (std::same_as<T, Todo>)
            return upsertTodo(item, position++);
        else
            return upsertEvent(item, position++);
    };
    return transaction([&] { return std::ranges::all_of(items, upsert); });
}

} // namespace penvar
