#pragma once

#include "platform/TemporaryFolder.h"
#include "store/Database.h"

namespace penvar::Fuzz {

/// Runs `work` on an empty store. One serves the whole process and is rolled back, which is much quicker than a new
/// one.
inline void withScratchStore(const std::function<void(Database&)>& work)
{
    static const TemporaryFolder folder;
    static Database db(folder.filePath("store"));
    std::ignore = db.transaction([&] {
        work(db);
        return false;
    });
}

} // namespace penvar::Fuzz
