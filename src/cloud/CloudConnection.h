#pragma once

#include "cloud/CloudSync.h"
#include "cloud/OwedBlobs.h"
#include "cloud/RetryWaits.h"

namespace penvar {

/// Everything that lasts from a sign-in to its sign-out. Destroying it unwinds whatever still waits for the service, so
/// a late answer can never reach the next account.
struct CloudConnection {
    CloudConnection(const QString& baseURL, const QString& email, const QString& token, Database& db, LocalVault& vault,
        CloudSync::Hooks hooks, HttpDeadlines deadlines)
        : token(token)
        , account(OwedBlobs::accountOf(baseURL, email))
        , sync(db, vault, client, token, account, std::move(hooks))
        , client(baseURL, deadlines)
    {
    }

    const QString token;
    /// What this device owes is kept under this name, and paid only while it is signed in.
    const QString account;
    bool isSyncing = false;
    /// A sync was asked for while one ran, so that it starts as soon as that one ends.
    bool syncAsked = false;
    /// A merge of the running sync has changed rows here, which the next one sends.
    bool mergeLeftChanges = false;
    /// Owed blob deletions and uploads are under way.
    bool paysBlobs = false;
    bool fetchesCopies = false;
    /// The blobs of files whose upload is under way. Their deletion is owed already, but their rows are not written
    /// yet.
    QSet<QString> uploading;
    /// The copies of files that the service could not give yet, and the blobs that it did not take.
    RetryWaits fetchRetries;
    RetryWaits uploadRetries;
    /// The files whose last upload the service refused for want of room.
    QSet<QString> refusedForRoom;
    /// What the service sent that this device refused, by kind and id. It stays on show until the next sign-in or
    /// start, because a poll that brings nothing new does not undo a forgery.
    QList<std::pair<QString, QString>> refused;
    CloudSync sync;
    /// Last, so that the others are still there while it unwinds.
    CloudClient client;
};

} // namespace penvar
