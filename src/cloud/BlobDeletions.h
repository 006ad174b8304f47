#pragma once

#include "store/Database.h"

namespace penvar {

/// The blobs that this device owes the service a deletion of. They are kept in the store, so that being offline, a
/// failure or a quit never leaves a file behind on the service for good.
///
/// A blob goes only once the service has confirmed the deletion of its attachment: until then, another device may yet
/// bring the attachment back with its note, and it would then need the blob.
namespace BlobDeletions {

std::optional<QStringList> load(Database& db);
[[nodiscard]] bool add(Database& db, const QStringList& ids);
[[nodiscard]] bool remove(Database& db, const QStringList& ids);
/// For another account: what this device owed the last one is not to be asked of it.
[[nodiscard]] bool clear(Database& db);

/// What is to become of a blob that is owed.
enum class Due {
    /// The service has confirmed the deletion, and no row is left here.
    now,
    /// The deletion has not been confirmed yet.
    later,
    /// The attachment has come back, so its blob stays.
    never,
};
/// Nothing when the store failed.
std::optional<Due> due(Database& db, const QString& id);

} // namespace BlobDeletions

} // namespace penvar
