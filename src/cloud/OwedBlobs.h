#pragma once

#include "store/Database.h"

namespace penvar {

/// What this device owes the service about blobs, kept in the store under the account that it is owed to, so that
/// being offline, a failure, a quit or a sign-out never leaves a file behind on the service or without its bytes, and
/// nothing is ever asked of another account.
///
/// A blob is owed a deletion from the moment its upload starts until its row has gone out live, and again once the
/// account has confirmed the tombstone of its file. It is owed an upload once this device has brought its file back or
/// signed in to an account that may lack it, and the file's row waits for that upload before it goes out. Once it has
/// been uploaded, it is owed a check: after the row has been confirmed, the service must still hold it. So is a file
/// that comes back from elsewhere over a tombstone confirmed here, whose blob this device may have freed meanwhile.
namespace OwedBlobs {

enum class Debt { deletion, upload, check };

/// The account that a debt belongs to: the same address at the same service.
QString accountOf(const QString& baseURL, const QString& email);

std::optional<QStringList> load(Database& db, const QString& account, Debt debt);
[[nodiscard]] bool add(Database& db, const QString& account, Debt debt, const QStringList& ids);
[[nodiscard]] bool remove(Database& db, const QString& account, Debt debt, const QStringList& ids);
/// Moves what an older version kept under an empty address, which no account could be paid, to `account`.
[[nodiscard]] bool adoptUnaddressed(Database& db, const QString& account);

/// What is to become of an owed deletion, by the file's row here.
enum class Due {
    /// No row is left, or the account has confirmed its tombstone.
    now,
    /// Its tombstone or its live row has not gone out yet.
    later,
    /// The file is live, and the account has it, so its blob stays.
    never,
};
/// Nothing when the store failed.
std::optional<Due> deletionDue(Database& db, const QString& id);

} // namespace OwedBlobs

} // namespace penvar
