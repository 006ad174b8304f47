/*
 * Checks that reading and copying keep to a size limit, both for files whose length is known
 * beforehand and for one whose length is not. The cases also tell a file that is too large from
 * one that cannot be read.
 */
#include "platform/Files.h"

#include "platform/TemporaryFolder.h"

namespace penvar {
namespace {

constexpr qint64 gigabyte = qint64(1) << 30;

/// A file that takes no room on the disk, however long.
QString sparse(const TemporaryFolder& folder, const QString& name, qint64 size)
{
    // Resizing sets the length without writing data, so a file of 20 GiB costs neither time nor
    // space. It is closed when the function returns.
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
    return file.fileName();
}

TEST(Files, AReadTakesAFileUpToItsLimitAndRefusesALargerOneUnread)
{
    const TemporaryFolder folder;
    ASSERT_TRUE(Files::write(folder.filePath("four"), "four"));
    const struct {
        QString path;
        qint64 limit;
        std::optional<QByteArray> bytes;
        // No bytes with tooLarge false means that the read itself failed, as for a folder or a
        // missing file.
        bool tooLarge;
    } cases[] = {
        {folder.filePath("four"), 4, "four", false},
        {folder.filePath("four"), 3, std::nullopt, true},
        {sparse(folder, "empty", 0), 0, "", false},
        {sparse(folder, "huge", 20 * gigabyte), 64 << 20, std::nullopt, true},
        // It says that it is empty, and is not.
        {"/proc/self/status", 8, std::nullopt, true},
        {folder.path(), 1 << 20, std::nullopt, false},
        {folder.filePath("missing"), 1 << 20, std::nullopt, false},
    };
    for (const auto& [path, limit, bytes, tooLarge] : cases) {
        const Files::Content content = Files::read(path, limit);
        EXPECT_EQ(content.bytes, bytes) << path.toStdString();
        EXPECT_EQ(content.tooLarge, tooLarge) << path.toStdString();
    }
}

TEST(Files, ACopyStopsAtItsLimitAndLeavesNothingThen)
{
    const TemporaryFolder folder;
    ASSERT_TRUE(Files::write(folder.filePath("four"), "four"));
    // Four bytes with a limit of four: the limit itself is still allowed.
    EXPECT_EQ(Files::copy(folder.filePath("four"), folder.filePath("copy"), 4), Files::Copied::yes);
    EXPECT_EQ(Files::read(folder.filePath("copy")), "four");
    EXPECT_FALSE(QFile::permissions(folder.filePath("copy")) & (QFile::ReadGroup | QFile::ReadOther));

    EXPECT_EQ(Files::copy(sparse(folder, "huge", 20 * gigabyte), folder.filePath("big copy"), 1 << 20),
        Files::Copied::tooLarge);
    // The reported size is 0, so this stops only if the bytes are counted while they are copied.
    EXPECT_EQ(Files::copy("/proc/self/status", folder.filePath("status copy"), 8), Files::Copied::tooLarge);
    EXPECT_EQ(Files::copy(folder.filePath("missing"), folder.filePath("no copy"), 8), Files::Copied::failed);
    // The list is sorted by name. "huge" is the source made above; the three copies that did not
    // succeed have left no file, not even a partial one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"copy", "four", "huge"}));
}

} // namespace
} // namespace penvar
