#pragma once

#include "cloud/CloudSync.h"

namespace penvar {

/// Everything that lasts from a sign-in to its sign-out. Destroying it unwinds whatever still waits for the service, so
/// a late answer can never reach the next account.
struct CloudConnection {
    CloudConnection(
        const QString& baseURL, const QString& token, Database& db, LocalVault& vault, CloudSync::Hooks hooks)
        : token(token)
        , sync(db, vault, client, token, std::move(hooks))
        , client(baseURL)
    {
    }

    const QString token;
    bool isSyncing = false;
    CloudSync sync;
    /// Last, so that the others are still there while it unwinds.
    CloudClient client;
};

} // namespace penvar
