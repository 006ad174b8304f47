#pragma once

#include "cloud/CloudSync.h"

namespace penvar {

/// Everything that lasts from a sign-in to its sign-out. Destroying it unwinds whatever still waits for the service, so
/// a late answer can never reach the next account.
struct CloudConnection {
    CloudConnection(const QString& baseURL, const QString& token, Database& db, LocalVault& vault,
        CloudSync::Hooks hooks, HttpDeadlines deadlines)
        : token(token)
        , sync(db, vault, client, token, std::move(hooks))
        , client(baseURL, deadlines)
    {
    }

    const QString token;
    bool isSyncing = false;
    /// A merge of the running sync has changed rows here, which the next one sends.
    bool mergeLeftChanges = false;
    /// Owed blob deletions are under way.
    bool deletesBlobs = false;
    /// What the service sent that this device refused, by kind and id. It stays on show until the next sign-in or
    /// start, because a poll that brings nothing new does not undo a forgery.
    QList<std::pair<QString, QString>> refused;
    CloudSync sync;
    /// Last, so that the others are still there while it unwinds.
    CloudClient client;
};

} // namespace penvar
