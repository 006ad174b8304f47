/*
 * Checks that NotebookFile::write leaves either the complete new file or the old one, and that
 * NotebookFile::read gives a whole payload or nothing without touching the disk. The fixture
 * supplies a folder, a path and a sample payload; alter() changes the file through SQL behind
 * NotebookFile's back, and files() shows whether anything was left beside it. Unwritable guards a
 * file during a read, so that an attempt to write to it cannot succeed unnoticed.
 */
#include "store/NotebookFile.h"

#include "platform/Files.h"
#include "platform/TemporaryFolder.h"
#include "store/SeedData.h"

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace penvar {
namespace {

/// Keeps the file from being written, by the superuser too, while it lives.
class Unwritable {
public:
    explicit Unwritable(QString path)
        : m_path(std::move(path))
    {
        // The permissions have to change first, since an immutable file refuses that too. The
        // destructor goes the opposite way for the same reason.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        setImmutable(true);
    }
    ~Unwritable()
    {
        setImmutable(false);
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }

private:
    /// Where the file system has no such flag, the permissions have to do.
    void setImmutable(bool immutable) const
    {
        // Reading access is enough to change the flags, and it is the one kind of access that the
        // constructor leaves open for the destructor.
        const int file = open(QFile::encodeName(m_path), O_RDONLY);
        int flags = 0;
        // The present flags are read first so that only the immutable bit changes and the file
        // keeps its others.
        if (file >= 0 && ioctl(file, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            // The call also fails for a user without the privilege to set this flag. Ordinary
            // permissions bind such a user, so the result does not matter.
            ioctl(file, FS_IOC_SETFLAGS, &flags);
        }
        if (file >= 0)
            close(file);
    }

    QString m_path;
};

struct NotebookFileTest : testing::Test {
    // The connection is a temporary and is gone before the next statement of the test looks at the
    // file.
    void alter(const std::string& sql) { ASSERT_TRUE(Connection(path, Connection::Access::readWriteCreate).exec(sql)); }
    // Hidden files are included so that a leftover temporary file with a leading dot is noticed as
    // well.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    TemporaryFolder folder;
    QString path = folder.filePath("Buch.penvar");
    NotebookFile::Payload payload{SeedData::notebooks()[1], SeedData::notes(), SeedData::todos(), SeedData::events()};
};

TEST_F(NotebookFileTest, WritingReplacesTheOldFileWithOneSelfContainedFile)
{
    ASSERT_TRUE(NotebookFile::write({.notebook = SeedData::notebooks()[0], .notes = {{.id = "old"}}}, path));
    // SQLite takes a file of this name for the log of the database beside it. One left from the
    // old file must not end up next to the new one.
    ASSERT_TRUE(Files::write(path + "-wal", "stale"));
    ASSERT_TRUE(NotebookFile::write(payload, path));
    EXPECT_EQ(NotebookFile::read(path), payload);
    EXPECT_EQ(files(), QStringList{"Buch.penvar"});
}

TEST_F(NotebookFileTest, AWriteThatRunsOutOfSpaceLeavesTheOldFile)
{
    ASSERT_TRUE(NotebookFile::write(payload, path));
    NotebookFile::Payload large = payload;
    // At 4,000,000 characters the body alone is larger than the 2,000,000 bytes that a file may
    // have below.
    large.notes[0].body = QString(4'000'000, u'x');

    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    // Only the soft limit drops. With the hard limit unchanged, the normal value can be restored
    // without special rights.
    const rlimit small{.rlim_cur = 2'000'000, .rlim_max = normal.rlim_max};
    // The signal would end the test program by default. When it is ignored, the write fails with
    // an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked later, because the limit holds for the whole process and has
    // to be lifted before anything else writes a file.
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

    // A usable notebook row makes sure that the last two files are refused for their notes and not
    // for a lacking notebook.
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

TEST_F(NotebookFileTest, ReadingLeavesTheFileAndItsFolderAsTheyWere)
{
    const auto olderFormat = [this] {
        // SQLite allows NULL in a TEXT primary key, and both NULL and '' are expected as an empty
        // id. Of the four events only weekday 2 is usable: 7, NULL and 'Mo' are dropped and make
        // up the 3 in leftOut.
        alter(R"(
            CREATE TABLE notebooks(id TEXT PRIMARY KEY, name TEXT NOT NULL, color TEXT NOT NULL, position INTEGER NOT NULL);
            CREATE TABLE notes(id TEXT PRIMARY KEY, title TEXT NOT NULL, notebook_id TEXT, tags TEXT, body TEXT,
                created REAL, updated REAL, position INTEGER);
            CREATE TABLE todos(id TEXT PRIMARY KEY, text TEXT, done INTEGER, grp TEXT, due TEXT, prio TEXT, tag TEXT,
                position INTEGER);
            CREATE TABLE events(id TEXT PRIMARY KEY, weekday INTEGER, time TEXT, title TEXT, color TEXT, position INTEGER);
            INSERT INTO notebooks VALUES('nb-reise', 'Reise', '22e6ff', 0);
            INSERT INTO notes VALUES('alt', 'Alt', 'nb-reise', 'a,b', 'Text', 1, 2, 0), (NULL, 'Ohne', 'nb-reise', '',
                'x', 3, 4, 1), ('', 'Leer', 'nb-reise', '', 'y', 5, 6, 2);
            INSERT INTO todos VALUES(NULL, 'Packen', 0, 'Heute', '', 'Hoch', '', 0);
            INSERT INTO events VALUES('ev-a', 2, '10:00', 'Zug', 'ff2d78', 0), ('ev-b', 7, '', 'Nie', '', 1),
                ('ev-c', NULL, '', 'Auch nie', '', 2), ('ev-d', 'Mo', '', 'Ebenso', '', 3))");
        return NotebookFile::Payload{.notebook = {"nb-reise", "Reise", "22e6ff", 0},
            .notes = {{"alt", "Alt", "nb-reise", {"a", "b"}, 1, 2, "Text"}, {"", "Ohne", "nb-reise", {}, 3, 4, "x"},
                {"", "Leer", "nb-reise", {}, 5, 6, "y"}},
            .todos = {{.id = "", .text = "Packen", .group = TodoGroup::heute, .prio = Priority::hoch}},
            .events = {{"ev-a", 2, "10:00", "Zug", "ff2d78"}},
            .leftOut = 3};
    };
    const auto withALog = [this] {
        EXPECT_TRUE(NotebookFile::write(payload, path));
        // The file stays marked for WAL after the connection has closed. Opening such a file
        // normally puts -wal and -shm files beside it, even for reading.
        alter("PRAGMA journal_mode=WAL");
        return payload;
    };

    // What another program that still has the file open wrote last is in the log alone.
    std::unique_ptr<Connection> writer;
    const auto stillOpen = [&] {
        NotebookFile::Payload expected = withALog();
        writer = std::make_unique<Connection>(path, Connection::Access::readWriteCreate);
        // Without automatic checkpoints the change is not copied from the log into the main file.
        EXPECT_TRUE(writer->exec("PRAGMA wal_autocheckpoint=0; UPDATE notes SET body='newer' WHERE id='leseliste'"));
        expected.notes[3].body = "newer";
        return expected;
    };

    for (const auto& make : {std::function(olderFormat), std::function(withALog), std::function(stillOpen)}) {
        // Closes the writer of an earlier round before its file is removed.
        writer.reset();
        QFile::remove(path);
        const NotebookFile::Payload expected = make();
        // Ends with each round, so the file can be removed again in the next one. An immutable
        // file could not be.
        const Unwritable unwritable(path);
        // Taken after make(), so the log files of a writer that is still open belong to the
        // expected state.
        const QStringList before = files();
        const auto bytes = Files::read(path);
        const QDateTime modified = QFileInfo(path).lastModified();

        EXPECT_EQ(NotebookFile::read(path), expected);
        EXPECT_EQ(files(), before);
        EXPECT_EQ(Files::read(path), bytes);
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    }
}

TEST_F(NotebookFileTest, AFileWithoutALiveNotebookIsNothing)
{
    ASSERT_TRUE(NotebookFile::write(payload, path));
    // The row is still there but marked as deleted, which has to count the same as no notebook.
    alter("UPDATE notebooks SET deleted=1");
    EXPECT_FALSE(NotebookFile::read(path));
}

TEST_F(NotebookFileTest, AFileDamagedHalfWayGivesNothingRatherThanSomeOfItsNotes)
{
    payload.notes.last().body = QString(100'000, u'x');
    ASSERT_TRUE(NotebookFile::write(payload, path));
    QByteArray bytes = Files::read(path).value();
    // Overwrites 10,000 bytes from 20,000 before the end and keeps the length: in a file of
    // 150,000 bytes, 130,000 to 139,999. The start with the schema stays intact, so the damage
    // shows only once the content is read.
    ASSERT_TRUE(Files::write(path, bytes.replace(bytes.size() - 20'000, 10'000, QByteArray(10'000, '\xff'))));
    EXPECT_FALSE(NotebookFile::read(path));
}

} // namespace
} // namespace penvar
