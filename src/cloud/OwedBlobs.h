#pragma once

#include "store/Database.h"

namespace penvar {

/// What this device owes the service about blobs, kept in the store under the account that it is owed to, so that
/// being offline, a failure, a quit or a sign-out never leaves a file behind on the service or without its bytes, and
/// nothing is ever asked of another account.
///
/// A blob is owed a deletion once its attachment is deleted here: it goes only once the service has confirmed that
/// deletion, since until then another device may bring the file back. It is owed an upload once this device has brought
/// its file back, and the file's row waits for that upload before it goes out.
namespace OwedBlobs {

enum class Debt { deletion, upload };

/// The account that a debt belongs to: the same address at the same service.
QString accountOf(const QString& baseURL, const QString& email);

std::optional<QStringList> load(Database& db, const QString& account, Debt debt);
[[nodiscard]] bool add(Database& db, const QString& account, Debt debt, const QStringList& ids);
[[nodiscard]] bool remove(Database& db, const QString& account, Debt debt, const QStringList& ids);

/// What is to become of an owed deletion.
enum class Due {
    /// The service has confirmed the deletion, and no row is left here.
    now,
    /// The deletion has not been confirmed yet.
    later,
    /// The attachment has come back, so its blob stays.
    never,
};
/// Nothing when the store failed.
std::optional<Due> deletionDue(Database& db, const QString& id);

} // namespace OwedBlobs

} // namespace penvar
