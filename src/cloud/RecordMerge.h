#pragma once

#include "cloud/CloudClient.h"
#include "cloud/LocalVault.h"

namespace penvar {

/// What one answer of the service did to the store.
struct MergeReport {
    /// Rows show something else now. The confirmation of what this device has sent is no such change.
    bool contentChanged = false;
    /// The merge changed rows of its own, which are to be sent.
    bool leftChanges = false;
    /// Gone for good here, by a deletion from elsewhere or one that the service has confirmed: the copies are to go.
    QStringList removedAttachments;
    /// Kept or brought back with their note by this device, which holds their copies. Their uploads are owed
    /// (`OwedBlobs`), and their rows wait for them.
    QStringList revivedAttachments;
    /// Added elsewhere: a copy is to be kept here, so that this device can send it again should the note come back.
    QStringList arrivedAttachments;

    bool sawVault = false;
    /// The account has a vault that could not be taken over, so nobody here knows how its records must be sealed.
    bool vaultFailed = false;
    bool unreadable = false;
    bool unwritten = false;
    /// Content records that this device, holding the account's key, knows to be forged or damaged: they were left out,
    /// and they do not hold the cursor back. By kind and id.
    QList<std::pair<QString, QString>> refused;

    /// Whether every record has been dealt with, so that the cursor may pass them.
    bool isComplete() const { return !unreadable && !unwritten; }
};

/// What a merge needs to know of this device beyond its store.
struct MergeContext {
    /// The signed-in account, which the blobs that the merge leaves owed belong to (`OwedBlobs::accountOf`).
    QString account;
    /// Whether this device holds the bytes of an attachment, and so may bring it back.
    std::function<bool(const QString& attachmentID)> holdsCopy;
};

/// Applies the answer to a request that carried `sent`. The newest version of a row wins, and a tie goes to the
/// service. A record that cannot be opened or written leaves its row as it is and does not hold up the others.
/// On an account with a vault only what opens under its key is taken: plain data never is, whatever its time.
///
/// Rows that belong together are then put together again, as they would have been had all happened on one device:
/// a note whose notebook was deleted moves where deleting that notebook moves its notes, the attachments of a note
/// that was deleted go with it, and those of a note that stays live or comes back stay or come back with it, as the
/// protocol notes say. Only a deletion that this device has read counts: a row that it merely lacks may be one that it
/// could not open.
MergeReport mergeAnswer(Database& db, LocalVault& vault, const CloudSyncResult& answer, const QList<CloudRecord>& sent,
    const MergeContext& context);

} // namespace penvar
