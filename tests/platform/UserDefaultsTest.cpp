#include "platform/UserDefaults.h"

#include "platform/Files.h"
#include "platform/TemporaryFolder.h"

namespace penvar {
namespace {

TEST(UserDefaults, ValuesKeepTheirTypeAcrossRunsAndABrokenFileCountsAsEmpty)
{
    const TemporaryFolder folder;
    const QString path = folder.filePath("new/defaults.json");
    UserDefaults(path).set({{"number", 18}, {"text", "18"}, {"gone", true}});
    UserDefaults(path).remove("gone");

    const UserDefaults reread(path);
    EXPECT_EQ(reread.value("number"), QJsonValue(18));
    EXPECT_EQ(reread.value("text"), QJsonValue("18"));
    EXPECT_TRUE(reread.value("gone").isUndefined());

    ASSERT_TRUE(Files::write(path, "{\"number\":"));
    EXPECT_TRUE(UserDefaults(path).value("number").isUndefined());
}

} // namespace
} // namespace penvar
