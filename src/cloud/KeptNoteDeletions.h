#pragma once

#include "store/Database.h"

namespace penvar {

/// The notes deleted here whose deletion the service has confirmed within the last hour. Their tombstones, those of
/// the files deleted with them and the copies of those files stay that long. Another device may have read such a note
/// before its deletion and send its newer edit only after it, up to the longest that a request may take; that edit then
/// finds the tombstones here, and the files come back with the note, from the one device that knows what it deleted.
namespace KeptNoteDeletions {

/// Twice the longest that a sync request may take.
inline constexpr Timestamp keptFor = 60 * 60;

/// Whether any note's tombstone is kept, or was until its time ran out. Cheap enough for every poll.
bool anyKept(Database& db);
/// The notes whose tombstones are still kept at `now`.
std::optional<QStringList> load(Database& db, Timestamp now);
/// Adds the notes whose deletion has just been confirmed, and forgets those kept long enough.
[[nodiscard]] bool update(Database& db, const QStringList& confirmed, Timestamp now);

} // namespace KeptNoteDeletions

} // namespace penvar
