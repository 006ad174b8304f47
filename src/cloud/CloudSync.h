#pragma once

#include "cloud/RecordMerge.h"

namespace penvar {

/// The record sync of one signed-in account. Its owner lets one `run` end before starting the next.
class CloudSync {
public:
    enum class Outcome {
        synced,
        /// The vault is locked on this device. No record was sent.
        locked,
        /// The service holds something that cannot be opened. The cursor waits in front of it.
        unreadable,
        storeFailed,
    };

    /// The sync reads and writes the store between its requests, while the user goes on working.
    struct Hooks {
        /// Writes whatever has been typed but not stored yet.
        std::function<void()> flush;
        std::function<void(const MergeReport&)> merged;
        /// Whether the bytes of an attachment are here.
        std::function<bool(const QString& attachmentID)> holdsCopy;
    };

    /// `account` names the signed-in account for what this device comes to owe it (`OwedBlobs::accountOf`).
    CloudSync(Database& db, LocalVault& vault, CloudClient& client, QString token, QString account, Hooks hooks);

    /// Sends the local changes and applies the service's. Throws `CloudError`.
    QCoro::Task<Outcome> run();

private:
    /// How far one run has come. The cursor is stored only at the end of a run that left nothing behind.
    struct Progress {
        qint64 cursor = 0;
        MergeReport problems;
    };

    QCoro::Task<> exchange(Progress& progress, QList<CloudRecord> records = {});
    std::optional<QList<CloudRecord>> outgoing(const Progress& progress);
    Outcome conclude(const Progress& progress);
    qint64 storedCursor() const;
    /// Whether any content row is to be sent, which may write over what the service holds.
    std::optional<bool> sendsAnyContent() const;

    Database& m_db;
    LocalVault& m_vault;
    CloudClient& m_client;
    QString m_token;
    Hooks m_hooks;
    MergeContext m_context;
    /// How far the account has been read while locked, so that waiting for the passphrase does not download
    /// everything with each poll.
    std::optional<qint64> m_cursorWhileLocked;
};

} // namespace penvar
