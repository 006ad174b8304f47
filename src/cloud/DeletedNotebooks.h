#pragma once

#include "store/Database.h"

namespace penvar {

/// The notebooks whose deletion this device has read, kept after their tombstones have gone. A note can arrive in such
/// a notebook long after, from a device that moved it there before it learnt of the deletion, and it then moves as the
/// notebook's own notes did. Kept until the next sign-in, since another account may hold notebooks of the same ids.
namespace DeletedNotebooks {

std::optional<QStringList> load(Database& db);
/// Adds `deleted`, and forgets those of `live`, which have come back.
[[nodiscard]] bool update(Database& db, const QStringList& deleted, const QStringList& live);
[[nodiscard]] bool clear(Database& db);

} // namespace DeletedNotebooks

} // namespace penvar
