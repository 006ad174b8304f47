#pragma once

#include "store/Database.h"

namespace penvar::FirstRun {

/// Fills a store that has never had a notebook: from the files that an earlier version left in `baseDir` if they hold
/// a note, else with the first-run content. All or nothing; a store that has been used is left alone.
[[nodiscard]] bool seedIfNew(Database& db, const QString& baseDir, Timestamp now);

} // namespace penvar::FirstRun
