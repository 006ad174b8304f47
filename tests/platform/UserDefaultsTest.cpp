/*
 * Checks that defaults survive in their JSON file from one instance to the next, and what happens
 * when that file is broken or too large.
 */
#include "platform/UserDefaults.h"

#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "platform/TemporaryFolder.h"

namespace penvar {
namespace {

TEST(UserDefaults, ValuesKeepTheirTypeAcrossRunsAndABrokenFileCountsAsEmpty)
{
    const TemporaryFolder folder;
    const QString path = folder.filePath("new/defaults.json");
    // Each call has its own instance, so the values can pass between them through the file alone.
    // The folder "new" does not exist yet.
    UserDefaults(path).set({{"number", 18}, {"text", "18"}, {"gone", true}});
    UserDefaults(path).remove("gone");

    const UserDefaults reread(path);
    EXPECT_EQ(reread.value("number"), QJsonValue(18));
    EXPECT_EQ(reread.value("text"), QJsonValue("18"));
    EXPECT_TRUE(reread.value("gone").isUndefined());

    ASSERT_TRUE(Files::write(path, "{\"number\":"));
    EXPECT_TRUE(UserDefaults(path).value("number").isUndefined());
}

TEST(UserDefaults, AFileTooLargeToBeOursIsNeitherReadNorReplaced)
{
    const TemporaryFolder folder;
    const QString path = folder.filePath("defaults.json");
    // The padding alone is as long as the limit, so this valid JSON is refused for its size.
    const QByteArray large = "{\"number\":18,\"padding\":\"" + QByteArray(FileLimits::settingsFile, 'x') + "\"}";
    ASSERT_TRUE(Files::write(path, large));
    UserDefaults defaults(path);
    EXPECT_TRUE(defaults.isTooLarge());
    EXPECT_TRUE(defaults.value("number").isUndefined());
    defaults.set({{"number", 19}});
    // The new value holds in this instance, while the file keeps its bytes.
    EXPECT_EQ(defaults.value("number"), QJsonValue(19));
    EXPECT_EQ(Files::read(path), large);
    EXPECT_FALSE(UserDefaults(folder.filePath("defaults.json.missing")).isTooLarge());
}

} // namespace
} // namespace penvar
