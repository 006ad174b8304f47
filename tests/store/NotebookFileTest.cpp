#include "store/NotebookFile.h"

#include "platform/Files.h"
#include "platform/TemporaryFolder.h"
#include "store/SeedData.h"

#include <csignal>
#include <sys/resource.h>

namespace penvar {
namespace {

struct NotebookFileTest : testing::Test {
    void alter(const std::string& sql) { ASSERT_TRUE(Connection(path, Connection::Access::readWriteCreate).exec(sql)); }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    TemporaryFolder folder;
    QString path = folder.filePath("Buch.penvar");
    NotebookFile::Payload payload{SeedData::notebooks()[1], SeedData::notes(), SeedData::todos(), SeedData::events()};
};

TEST_F(NotebookFileTest, WritingReplacesTheOldFileWithOneSelfContainedFile)
{
    ASSERT_TRUE(NotebookFile::write({.notebook = SeedData::notebooks()[0], .notes = {{.id = "old"}}}, path));
    ASSERT_TRUE(Files::write(path + "-wal", "stale"));
    ASSERT_TRUE(NotebookFile::write(payload, path));
    EXPECT_EQ(NotebookFile::read(path), payload);
    EXPECT_EQ(files(), QStringList{"Buch.penvar"});
}

TEST_F(NotebookFileTest, AWriteThatRunsOutOfSpaceLeavesTheOldFile)
{
    ASSERT_TRUE(NotebookFile::write(payload, path));
    NotebookFile::Payload large = payload;
    large.notes[0].body = QString(4'000'000, u'x');

    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    const rlimit small{.rlim_cur = 2'000'000, .rlim_max = normal.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = NotebookFile::write(large, path);
    setrlimit(RLIMIT_FSIZE, &normal);

    EXPECT_FALSE(written);
    EXPECT_EQ(NotebookFile::read(path), payload);
    EXPECT_EQ(files(), QStringList{"Buch.penvar"});
}

TEST_F(NotebookFileTest, ReadingNeitherCreatesNorChangesAFileThatIsNotOurs)
{
    EXPECT_FALSE(NotebookFile::read(path));
    EXPECT_EQ(files(), QStringList());

    const std::string ourNotebook =
        "CREATE TABLE notebooks(id,name,color,position); INSERT INTO notebooks VALUES(1,2,3,4);";
    for (const std::string& sql :
        {std::string(), std::string("CREATE TABLE theirs(x)"), ourNotebook + "CREATE TABLE notes(x)",
            ourNotebook
                + "CREATE VIEW Notes AS WITH RECURSIVE r(id) AS (SELECT 1 UNION ALL SELECT id FROM r) SELECT * FROM "
                  "r"}) {
        QFile::remove(path);
        alter(sql);
        const auto before = Files::read(path);
        EXPECT_FALSE(NotebookFile::read(path)) << sql;
        EXPECT_EQ(Files::read(path), before) << sql;
    }
}

TEST_F(NotebookFileTest, AnOlderFileIsMigratedAndOneWithoutALiveNotebookIsNothing)
{
    ASSERT_TRUE(NotebookFile::write(payload, path));
    alter("ALTER TABLE notes DROP COLUMN type; ALTER TABLE todos DROP COLUMN deleted; DROP TABLE attachments");
    EXPECT_EQ(NotebookFile::read(path), payload);
    alter("UPDATE notebooks SET deleted=1");
    EXPECT_FALSE(NotebookFile::read(path));
}

TEST_F(NotebookFileTest, AFileDamagedHalfWayGivesNothingRatherThanSomeOfItsNotes)
{
    payload.notes.last().body = QString(100'000, u'x');
    ASSERT_TRUE(NotebookFile::write(payload, path));
    QByteArray bytes = Files::read(path).value();
    ASSERT_TRUE(Files::write(path, bytes.replace(bytes.size() - 20'000, 10'000, QByteArray(10'000, '\xff'))));
    EXPECT_FALSE(NotebookFile::read(path));
}

} // namespace
} // namespace penvar
