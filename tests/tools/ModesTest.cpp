/*
 * Checks how findMode picks a mode from the command line, then runs the store, calendar and
 * snapshot modes as a user would. The runs are judged by exit status, printed lines and the files
 * they write or must leave alone. Several tests provoke a failure on purpose, to show that it
 * reaches the exit status.
 */
#include "tools/Modes.h"

#include "platform/Files.h"
#include "support/ModeRun.h"

#include <QImage>

namespace penvar {
namespace {

using testing::Each;
using testing::Truly;

TEST(Modes, TheFirstFlagOfTheTableThatHasItsArgumentsWins)
{
    const QList<Mode> modes{{"--one", 1}, {"--none", 0}, {"--two", 2}};
    // The order of the table counts, not that of the command line: "--none --one a b" gives "--one
    // a", and the surplus "b" is dropped. In "stray --none --one", the second flag lacks its
    // argument, so "--none" wins. Flags must match exactly, and arguments are taken as they come,
    // even when one looks like a flag.
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"--one", ""},
        {"--ONE a --one=a", ""},
        {"--two a", ""},
        {"--none --one a b", "--one a"},
        {"stray --none --one", "--none"},
        {"--two a --two b c", "--two a --two"},
    };
    for (const auto& [commandLine, expected] : cases) {
        const auto request = findMode(("penvar " + commandLine).split(u' '), modes);
        EXPECT_EQ(request ? (QStringList{request->mode.flag} + request->arguments).join(u' ') : "", expected);
    }
}

TEST_F(ModeRun, TheStoreTestReplacesItsFileAndPrintsItsSixLines)
{
    environment.remove("XDG_RUNTIME_DIR");
    // The old file is no database, so the mode can only succeed by replacing it.
    ASSERT_TRUE(Files::write(output.filePath("test.db"), "from an earlier run"));
    EXPECT_EQ(run({"--dbtest", output.filePath("test.db")}), 0);
    // The notes per reopened notebook, 3 + 1 + 1, add up to the 5 in the line of counts.
    EXPECT_EQ(lines,
        (QStringList{R"(seeded notebooks: ["Arbeit", "Persönlich", "Ideen", "Archiv"])", "added 'Testbuch'",
            R"(REOPENED notebooks: ["Arbeit=3", "Persönlich=1", "Ideen=1", "Archiv=0", "Testbuch=0"])",
            "counts — notes: 5 todos: 8 events: 8", "renamed present: true", "after delete, Testbuch gone: true"}));
}

TEST_F(ModeRun, TheStoreTestFailsWithoutAStoreAndRemovesNothingOfTheUsers)
{
    // The folder "missing" does not exist, so no store can be opened in it.
    EXPECT_EQ(run({"--dbtest", output.filePath("missing/test.db")}), 1);
    EXPECT_TRUE(lines.contains("seeded notebooks: []"));

    const QString baseDir = home.filePath(".local/share/Penvar");
    // The link reaches the user's folder under another name, so comparing the paths as text would
    // not recognise it.
    ASSERT_TRUE(Files::makePrivateFolder(baseDir) && Files::write(baseDir + "/Zuduro.penvar", "mine")
        && QFile::link(baseDir, output.filePath("link")));
    // The folder, the link to it and the store behind the link must each be refused with the
    // content unchanged.
    for (const QString& path : {baseDir, output.filePath("link"), output.filePath("link/Zuduro.penvar")}) {
        EXPECT_EQ(run({"--dbtest", path}), 1);
        EXPECT_EQ(Files::read(output.filePath("link/Zuduro.penvar")), "mine");
    }
}

TEST_F(ModeRun, TheCalendarTestPassesAndWouldSayIfItDidNot)
{
    // One zone has summer time and the other has none, and the result must be the same in both.
    for (const char* zone : {"Europe/Berlin", "UTC"}) {
        environment.insert("TZ", zone);
        EXPECT_EQ(run({"--icaltest"}), 0);
        // value gives an empty string when there are fewer lines, so a short output fails the
        // comparison and does not crash the test.
        EXPECT_EQ(lines.value(45), "iCalTest: 45 passed, 0 failed");
    }
    // Summer time begins in late July here, which lets a fifth Friday into the four weeks that the test counts.
    environment.insert("TZ", "AAA-1BBB,J200,J300");
    EXPECT_EQ(run({"--icaltest"}), 1);
    EXPECT_TRUE(lines.contains("  FAIL EXDATE removes one occurrence"));
}

TEST_F(ModeRun, SnapshotWritesTwelveDifferentPicturesAndLeavesNothingElse)
{
    ASSERT_EQ(run({"--snapshot", output.filePath("new/folder")}), 0);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.first(), "rendered neon-de-01-notizen -> " + output.filePath("new/folder/neon-de-01-notizen.png"));

    QList<QImage> pictures;
    for (const QString& line : lines) {
        // Everything after the first arrow is the path of the picture.
        const QImage picture(line.section(" -> ", 1));
        // A file that is missing or unreadable gives a null image, whose size is empty, so this
        // also checks that the picture exists.
        EXPECT_EQ(picture.size(), QSize(1440, 900));
        // Comparing with all earlier pictures catches a screen that was rendered twice under
        // different names.
        EXPECT_FALSE(pictures.contains(picture)) << line.toStdString();
        pictures.append(picture);
    }
    // The font library may keep a cache.
    EXPECT_EQ(QDir(home.path()).entryList({"penvar*", ".config", ".local"}, QDir::Dirs | QDir::Hidden), QStringList());
}

TEST_F(ModeRun, APictureThatCannotBeWrittenIsAFailure)
{
    // A plain file stands where the folder should be, so no picture can be saved below it.
    ASSERT_TRUE(Files::write(output.filePath("file"), ""));
    EXPECT_EQ(run({"--snapshot", output.filePath("file")}), 1);
    // The mode goes on after a failure and reports all twelve pictures.
    EXPECT_EQ(lines.size(), 12);
    EXPECT_THAT(lines, Each(Truly([](const QString& line) { return line.startsWith("FAILED "); })));
}

} // namespace
} // namespace penvar
