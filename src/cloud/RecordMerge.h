#pragma once

#include "cloud/CloudClient.h"
#include "cloud/LocalVault.h"

namespace penvar {

/// What one answer of the service did to the store.
struct MergeReport {
    /// Rows show something else now. The confirmation of what this device has sent is no such change.
    bool contentChanged = false;
    QStringList removedAttachments;

    bool sawVault = false;
    /// The account has a vault that could not be taken over, so nobody here knows how its records must be sealed.
    bool vaultFailed = false;
    bool unreadable = false;
    bool unwritten = false;

    /// Whether every record has been dealt with, so that the cursor may pass them.
    bool isComplete() const { return !unreadable && !unwritten; }
};

/// Applies the answer to a request that carried `sent`. The newest version of a row wins, and a tie goes to the
/// service. A record that cannot be opened or written leaves its row as it is and does not hold up the others.
MergeReport mergeAnswer(Database& db, LocalVault& vault, const CloudSyncResult& answer, const QList<CloudRecord>& sent);

} // namespace penvar
