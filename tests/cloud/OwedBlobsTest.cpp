/*
 * Checks that blobs still to be uploaded or deleted are kept in the database apart by account and
 * by kind of debt, and that an older list without an account passes to the account signed in.
 */
#include "cloud/OwedBlobs.h"

#include "platform/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace penvar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Debt = OwedBlobs::Debt;

TEST(OwedBlobs, BelongToTheirAccountAndTakeOverTheOlderListForTheAccountSignedIn)
{
    TemporaryFolder folder;
    // Declared after the folder, the database is destroyed before it.
    Database db(folder.filePath("store"));
    const QString url = "https://cloud.example";
    const QString ada = OwedBlobs::accountOf(url, "ada@example.org");
    const QString grace = OwedBlobs::accountOf(url, "grace@example.org");
    ASSERT_TRUE(db.setMeta(MetaKey::cloudBaseURL, url) && db.setMeta(MetaKey::cloudEmail, "ada@example.org"));
    // Entries that aren't strings, like the 7, are passed over.
    ASSERT_TRUE(db.setMeta(MetaKey::cloudBlobDeletions, R"(["att-1", 7, "att-2"])"));

    EXPECT_THAT(*OwedBlobs::load(db, ada, Debt::deletion), ElementsAre("att-1", "att-2"));
    ASSERT_TRUE(OwedBlobs::add(db, grace, Debt::deletion, {"att-3"}));
    ASSERT_TRUE(OwedBlobs::add(db, ada, Debt::upload, {"att-4"}));
    EXPECT_FALSE(db.meta(MetaKey::cloudBlobDeletions)) << "read once";

    // The older list is gone by now, so these entries must have been stored under the account
    // itself.
    EXPECT_THAT(*OwedBlobs::load(db, ada, Debt::deletion), ElementsAre("att-1", "att-2"));
    EXPECT_THAT(*OwedBlobs::load(db, ada, Debt::upload), ElementsAre("att-4"));
    EXPECT_THAT(*OwedBlobs::load(db, grace, Debt::deletion), ElementsAre("att-3"));
    EXPECT_THAT(*OwedBlobs::load(db, grace, Debt::upload), IsEmpty());

    // Removing one account's debts leaves the other's untouched.
    ASSERT_TRUE(OwedBlobs::remove(db, ada, Debt::deletion, {"att-1", "att-2"}));
    EXPECT_THAT(*OwedBlobs::load(db, ada, Debt::deletion), IsEmpty());
    EXPECT_THAT(*OwedBlobs::load(db, grace, Debt::deletion), ElementsAre("att-3"));
}

} // namespace
} // namespace penvar
