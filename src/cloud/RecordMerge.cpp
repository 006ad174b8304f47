#include "cloud/RecordMerge.h"

#include "cloud/DeletedNotebooks.h"
#include "cloud/KeptNoteDeletions.h"
#include "cloud/OwedBlobs.h"
#include "platform/Log.h"
#include "store/FirstRunRows.h"

#include <QHash>
#include <QSet>

namespace penvar {
namespace {

using RecordIndex = QHash<std::pair<QString, QString>, const CloudRecord*>;

/// Keeps the newest version of each record.
void addTo(RecordIndex& index, const CloudRecord& record)
{
    const CloudRecord*& known = index[{record.kind, record.id}];
    if (!known || known->updated < record.updated)
        known = &record;
}

class Merge {
public:
    Merge(Database& db, LocalVault& vault, const QList<CloudRecord>& sent, const MergeContext& context,
        MergeReport& report)
        : m_db(db)
        , m_vault(vault)
        , m_context(context)
        , m_report(report)
    {
        for (const CloudRecord& record : sent)
            addTo(m_sent, record);
    }

    void takeVault(const CloudRecord& record)
    {
        const auto vault = CloudCrypto::Vault::fromDict(record.data);
        m_report.sawVault = true;
        m_report.unreadable = !vault;
        m_report.unwritten = vault && !m_vault.adopt(*vault, record.updated);
        m_report.vaultFailed = !m_report.isComplete();
    }

    bool takeContent(const QList<const CloudRecord*>& records)
    {
        m_firstRun = FirstRunRows::load(m_db);
        if (!m_firstRun)
            return false;
        m_encrypted = m_vault.state() != E2EEState::notSetUp;
        // A vault that waits to be sent may be the account's first: what the account holds was sent in the clear.
        m_accountEncrypted = m_report.sawVault || (m_encrypted && !m_vault.unsentRecord());
        m_masterKey = m_vault.masterKey();
        // Whether the note of a deleted attachment comes back is known only once the notes have been taken.
        QList<const CloudRecord*> ordered = records;
        std::ranges::stable_partition(
            ordered, [](const CloudRecord* record) { return !isAttachmentDeletion(*record); });
        noteNotesGivenFiles(ordered);
        for (const CloudRecord* record : ordered)
            m_report.unwritten |= !take(*record);
        if (!bringBackFilesOfReturnedNotes() || !rememberDeletedNotebooks() || !settleArrivedFiles())
            return false;
        if (m_report.isComplete() && !(rehomeNotes() && dropAttachmentsOfDeletedNotes()))
            return false;
        return settleSentTombstones() && m_firstRun->forgetSettled(m_db);
    }

    /// The account that confirms the tombstone of a file sent from here is owed the deletion of its blob. A note whose
    /// deletion it confirms keeps its tombstone and those of its files for a while, and the copies of the files go
    /// once their tombstones do.
    bool settleSentTombstones()
    {
        QStringList files;
        QStringList notes;
        for (const CloudRecord* record : std::as_const(m_sent)) {
            if (!record->deleted || (record->kind != attachmentKind && record->kind != noteKind))
                continue;
            const Lookup<RecordMeta> local = m_db.localRecordMeta(record->kind, record->id);
            if (local.failed)
                return false;
            if (local && local->deleted && !local->dirty)
                (record->kind == noteKind ? notes : files) += record->id;
        }
        const Timestamp now = m_db.now();
        if (!OwedBlobs::add(m_db, m_context.account, OwedBlobs::Debt::deletion, files)
            || !KeptNoteDeletions::update(m_db, notes, now))
            return false;
        const auto kept = KeptNoteDeletions::load(m_db, now);
        const auto gone = kept ? m_db.sentTombstones(Database::Table::attachments, *kept) : std::nullopt;
        if (!gone)
            return false;
        m_report.removedAttachments += *gone;
        return m_db.purgeSyncedTombstones(*kept);
    }

private:
    static bool isAttachmentDeletion(const CloudRecord& record)
    {
        return record.deleted && record.kind == attachmentKind;
    }

    /// False when the store failed.
    bool take(const CloudRecord& record)
    {
        const Lookup<RecordMeta> local = m_db.localRecordMeta(record.kind, record.id);
        if (local.failed)
            return false;
        const bool edited = local && local->dirty && !m_firstRun->isUntouched(record.kind, record.id, local->updated);
        if (edited && local->updated > record.updated) {
            // A deletion that meets a newer one made here has still been read: it stops a file from coming back.
            if (record.deleted && local->deleted)
                m_deletions.insert({record.kind, record.id});
            else if (record.deleted && record.kind == noteKind)
                m_keptAgainst[record.id] = record.updated;
            else if (!record.deleted && !local->deleted)
                return takeWhatWasLeftAlone(record);
            return true;
        }
        // A deletion made here gives way to a newer edit, whether it is still unsent or its confirmed tombstone is
        // still kept. The files deleted with it come back once all is taken.
        if (local && local->deleted && !record.deleted && record.kind == noteKind)
            m_undone[record.id] = local->updated;
        // This device may have freed the blob of a file that it deleted on a view of the service older than the
        // device that brought the file back, after that device had found the blob there. So it looks itself.
        if (local && local->deleted && !local->dirty && !record.deleted && record.kind == attachmentKind)
            m_backOverConfirmedDeletions += record.id;

        // Plain text on an encrypted account stays dirty, so that the next sync replaces it with an envelope.
        const RecordMeta settled{.updated = record.updated,
            .dirty = m_encrypted && !record.deleted && !CloudCrypto::isEnvelope(record.data)};
        if (isEcho(record))
            return m_db.setRecordMeta(record.kind, record.id, settled);

        if (isAttachmentDeletion(record) && local && !local->deleted) {
            const Lookup<bool> kept = staysWithItsNote(record);
            if (kept.failed)
                return false;
            if (*kept)
                return revive(record, *local);
        }

        const auto opened = open(record);
        if (!opened) {
            refuse(record);
            return true;
        }
        // Another device's first-run row is newer only because that device is, unless a file was attached to it there.
        if (edited && m_firstRun->isOriginal(*opened) && !m_notesGivenFiles.contains(record.id))
            return m_db.setRecordMeta(record.kind, record.id, {.updated = record.updated + updateStep, .dirty = true});
        if (record.deleted)
            m_deletions.insert({record.kind, record.id});
        if (record.deleted && !local)
            return true;
        return overwrite(*opened) && (!settled.dirty || m_db.setRecordMeta(record.kind, record.id, settled));
    }

    /// The notes that live files of this answer belong to. Attaching a file is an edit of its note that leaves its
    /// text as it was, so a first-run note that has one holds more than any device was seeded with.
    void noteNotesGivenFiles(const QList<const CloudRecord*>& records)
    {
        for (const CloudRecord* record : records) {
            if (record->kind != attachmentKind || record->deleted)
                continue;
            if (const auto opened = open(*record))
                m_notesGivenFiles.insert(opened->data.value(u"note_id").toString());
        }
    }

    /// An older version from elsewhere still holds what was written there into the parts of the row that this device
    /// has left alone, such as the text of a note that was only moved here. What a pull takes in goes out with the send
    /// that follows it; what an answer to a send takes in, with the next sync.
    bool takeWhatWasLeftAlone(const CloudRecord& record)
    {
        const auto opened = isEcho(record) ? std::nullopt : open(record);
        if (!opened)
            return true;
        const Lookup<bool> taken = m_db.takeOlderIntoUnchanged(*opened);
        if (taken.failed)
            return false;
        m_report.contentChanged |= *taken;
        m_report.leftChanges |= *taken && !m_sent.isEmpty();
        return true;
    }

    bool isEcho(const CloudRecord& record) const
    {
        const CloudRecord* sent = m_sent.value({record.kind, record.id});
        return sent && *sent == record;
    }

    /// The service relays, and it is not trusted with content: once the account has a vault, only an envelope that
    /// opens under its key is taken.
    std::optional<CloudRecord> open(CloudRecord record) const
    {
        if (record.deleted)
            return record;
        if (m_accountEncrypted || CloudCrypto::isEnvelope(record.data)) {
            const auto data = m_masterKey && CloudCrypto::isEnvelope(record.data)
                ? CloudCrypto::decrypt(record.data, *m_masterKey, record.kind, record.id)
                : std::nullopt;
            record.data = data.value_or(QJsonObject());
        }
        if (record.data.isEmpty())
            return std::nullopt;
        return record;
    }

    /// Without the key, the record may still open once the vault is unlocked, so the cursor waits in front of it.
    /// With the key, it never will, and waiting would let the service stop this device's sync for good.
    void refuse(const CloudRecord& record)
    {
        if (!m_masterKey) {
            m_report.unreadable = true;
            return;
        }
        printLine("[cloud] refused " + record.kind + ' ' + record.id + ": not sealed with this account's key");
        m_report.refused.append({record.kind, record.id});
    }

    bool overwrite(const CloudRecord& record)
    {
        if (!m_db.applyCloudRecord(record))
            return false;
        m_report.contentChanged = true;
        if (record.kind == attachmentKind)
            (record.deleted ? m_report.removedAttachments : m_report.arrivedAttachments) += record.id;
        return true;
    }

    /// Whether a file deleted elsewhere stays here, with its note, which stays live here. It does only when the note
    /// was kept against a deletion read in this answer that came at or before the file's, so that the file went with
    /// it, and this device holds the bytes. A file whose note was not deleted was removed on its own, also when its
    /// removal lands between this device's pull and its send of the note: should the note have been deleted then, the
    /// device that deleted it brings the file back (`KeptNoteDeletions`).
    Lookup<bool> staysWithItsNote(const CloudRecord& deletion)
    {
        const Lookup<QString> noteID = m_db.liveNoteOfAttachment(deletion.id);
        if (noteID.failed)
            return Lookup<bool>::failure();
        if (!noteID)
            return {false};
        const auto kept = m_keptAgainst.constFind(*noteID);
        const bool withNote = kept != m_keptAgainst.cend() && deletion.updated >= *kept;
        return {withNote && m_context.holdsCopy(deletion.id)};
    }

    /// Keeps the row, newer than its deletion, so that it goes out again once its blob is back on the service.
    bool revive(const CloudRecord& deletion, const RecordMeta& local)
    {
        const RecordMeta revived{.updated = std::max(local.updated, deletion.updated) + updateStep, .dirty = true};
        return m_db.setRecordMeta(deletion.kind, deletion.id, revived) && owesUpload(deletion.id);
    }

    bool owesUpload(const QString& id)
    {
        m_report.revivedAttachments += id;
        m_report.leftChanges = true;
        return OwedBlobs::add(m_db, m_context.account, OwedBlobs::Debt::upload, {id});
    }

    /// Whether this device has read the deletion of the row: it arrived now, or the tombstone is still here. A row
    /// that is merely missing is not gone: the service may hold it in a record that this device could not open, or
    /// has not received yet.
    Lookup<bool> isDeletedHere(Database::Table table, const QString& kind, const QString& id)
    {
        if (m_deletions.contains({kind, id}) || (kind == notebookKind && m_deletedNotebooks.contains(id)))
            return {true};
        const Lookup<bool> deleted = m_db.isDeleted(table, id);
        return deleted.failed ? Lookup<bool>::failure() : Lookup<bool>{deleted.value_or(false)};
    }

    /// A note that this device deleted, and that has come back with a newer edit from elsewhere, brings back the files
    /// deleted with it: those whose tombstones, still kept here, are no older than the note's. A file removed before
    /// stays removed, and so does one that another device removed meanwhile, whose removal has been read. A tombstone
    /// that was never sent is simply undone. One that the service has just confirmed comes back only from a copy here,
    /// whose upload it then owes, since its blob may be gone by the time its row arrives.
    bool bringBackFilesOfReturnedNotes()
    {
        for (const auto& [noteID, deleted] : m_undone.asKeyValueRange()) {
            const Lookup<bool> stillDeleted = m_db.isDeleted(Database::Table::notes, noteID);
            if (stillDeleted.failed)
                return false;
            if (!stillDeleted || *stillDeleted)
                continue;
            const auto files = m_db.deletedAttachmentsOf(noteID, deleted);
            if (!files)
                return false;
            for (const auto& [id, unsent] : *files) {
                if (m_deletions.contains({attachmentKind, id}) || (!unsent && !m_context.holdsCopy(id)))
                    continue;
                if (!m_db.restoreDeleted(Database::Table::attachments, id) || (!unsent && !owesUpload(id)))
                    return false;
                m_report.contentChanged = m_report.leftChanges = true;
            }
        }
        return true;
    }

    /// Remembers the notebooks whose deletion has been read: those that arrived, and those whose deletion made here the
    /// service has taken. A notebook that lives again is forgotten.
    bool rememberDeletedNotebooks()
    {
        QStringList deleted;
        for (const auto& [kind, id] : std::as_const(m_deletions)) {
            if (kind == notebookKind)
                deleted += id;
        }
        const auto sent = m_db.sentTombstones(Database::Table::notebooks);
        const auto live = m_db.loadNotebooks();
        if (!sent || !live)
            return false;
        QStringList liveIDs;
        for (const Notebook& notebook : *live)
            liveIDs += notebook.id;
        if (!DeletedNotebooks::update(m_db, deleted + *sent, liveIDs))
            return false;
        const auto remembered = DeletedNotebooks::load(m_db);
        if (!remembered)
            return false;
        m_deletedNotebooks = *remembered;
        return true;
    }

    /// A file that arrived live is held by the account, so an upload to it is owed no longer. One that came back over
    /// a deletion confirmed here is looked for, since this device may have freed its blob meanwhile.
    bool settleArrivedFiles()
    {
        return OwedBlobs::remove(m_db, m_context.account, OwedBlobs::Debt::upload, m_report.arrivedAttachments)
            && OwedBlobs::add(m_db, m_context.account, OwedBlobs::Debt::check, m_backOverConfirmedDeletions);
    }

    /// Moves the notes of notebooks deleted elsewhere into the first notebook, as deleting those notebooks here would
    /// have. Every device does the same to the same rows, so they agree.
    bool rehomeNotes()
    {
        const auto missing = m_db.missingNotebookIDs();
        const auto notebooks = m_db.loadNotebooks();
        if (!missing || !notebooks)
            return false;
        if (notebooks->isEmpty())
            return true;
        for (const QString& id : *missing) {
            const Lookup<bool> deleted = isDeletedHere(Database::Table::notebooks, "notebook", id);
            if (deleted.failed)
                return false;
            if (!*deleted)
                continue;
            if (!m_db.rehomeLiveNotes(id, notebooks->first().id))
                return false;
            m_report.contentChanged = m_report.leftChanges = true;
        }
        return true;
    }

    /// Deletes the files of notes deleted elsewhere, as deleting those notes here would have. Their tombstones go out
    /// with the next sync, and the account that confirms them is owed their blobs' deletion.
    bool dropAttachmentsOfDeletedNotes()
    {
        const auto orphans = m_db.attachmentsWithoutNote();
        if (!orphans)
            return false;
        for (const auto& [id, noteID] : *orphans) {
            const Lookup<bool> deleted = isDeletedHere(Database::Table::notes, "note", noteID);
            if (deleted.failed)
                return false;
            if (!*deleted)
                continue;
            if (!m_db.softDelete(Database::Table::attachments, id))
                return false;
            m_report.contentChanged = m_report.leftChanges = true;
        }
        return true;
    }

    static inline const QString attachmentKind = "attachment";
    static inline const QString noteKind = "note";
    static inline const QString notebookKind = "notebook";

    Database& m_db;
    LocalVault& m_vault;
    const MergeContext& m_context;
    MergeReport& m_report;
    RecordIndex m_sent;
    /// The deletions that this answer brought, taken or not, by kind and id.
    QSet<std::pair<QString, QString>> m_deletions;
    QSet<QString> m_notesGivenFiles;
    /// Notes that stay live here against a deletion in this answer, with the time of that deletion.
    QHash<QString, Timestamp> m_keptAgainst;
    /// Notes deleted here that a newer version from elsewhere has brought back, with the time of their deletion.
    QHash<QString, Timestamp> m_undone;
    /// Files that come back live over a tombstone that the service had confirmed to this device.
    QStringList m_backOverConfirmedDeletions;
    QStringList m_deletedNotebooks;
    std::optional<FirstRunRows> m_firstRun;
    bool m_encrypted = false;
    bool m_accountEncrypted = false;
    std::optional<QByteArray> m_masterKey;
};

} // namespace

MergeReport mergeAnswer(Database& db, LocalVault& vault, const CloudSyncResult& answer, const QList<CloudRecord>& sent,
    const MergeContext& context)
{
    QList<const CloudRecord*> all;
    for (const CloudRecord& record : answer.records)
        all += &record;
    for (const CloudSyncResult::Result& result : answer.results)
        all += &result.record;

    // What was sent comes back in both lists.
    RecordIndex newest;
    for (const CloudRecord* record : all)
        addTo(newest, *record);
    all.removeIf([&](const CloudRecord* record) {
        return !Database::isContentKind(record->kind) || record->id.isEmpty()
            || newest.value({record->kind, record->id}) != record;
    });

    MergeReport report;
    Merge merge(db, vault, sent, context, report);
    if (const CloudRecord* record = newest.value({LocalVault::recordKind, LocalVault::recordID});
        record && !record->deleted)
        merge.takeVault(*record);
    // Tombstones kept for a while go once it has passed, whether anything arrives or not.
    const auto settle = [&] { return all.isEmpty() ? merge.settleSentTombstones() : merge.takeContent(all); };
    if ((!all.isEmpty() || KeptNoteDeletions::anyKept(db)) && !db.transaction(settle)) {
        report.unwritten = true;
        report.removedAttachments.clear();
    }
    return report;
}

} // namespace penvar
