#pragma once

#include "store/Database.h"

namespace penvar::FirstRun {

struct Result {
    bool succeeded = false;
    /// The files that an earlier version left and that could not be read, or not wholly, by their paths under the
    /// base folder. Only a seeding can find any.
    QStringList unreadable;
    /// The files of an earlier version that were too large to be read, in the same way.
    QStringList tooLarge;
};

/// Fills a store that has never had a notebook with what the files that an earlier version left in `baseDir` hold,
/// and with the first-run content where they hold no notes or no tasks. All or nothing; a store that has been used is
/// left alone.
[[nodiscard]] Result seedIfNew(Database& db, const QString& baseDir, Timestamp now);

} // namespace penvar::FirstRun
