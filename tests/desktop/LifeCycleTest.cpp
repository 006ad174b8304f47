/*
 * Takes the real program through first runs, hand-overs, signals, quits and restarts, and judges
 * it from outside by its exit results and its store. A second start made with launch() passes its
 * file to the running program and ends with a result of its own. The tests read the store right
 * after such a result of 0, without polling, so they rely on the file having been dealt with by
 * then.
 */
#include "platform/Files.h"
#include "store/NotebookFile.h"
#include "support/Desktop.h"
#include "support/TestState.h"
#include "support/Wait.h"

#include <csignal>

namespace penvar {
namespace {

TEST(LifeCycle, FirstRunNewNotesASecondStartWithAFileQuitAndRestart)
{
    Desktop desktop;
    auto program = desktop.start();
    EXPECT_EQ(desktop.xdotool({"getactivewindow", "getwindowname"}), "Penvar");
    EXPECT_EQ(desktop.storedNotes().size(), 5);
    // Without the execute bit on the folder, other users cannot reach the files in it, whatever
    // modes those have.
    EXPECT_FALSE(QFile::permissions(QFileInfo(desktop.storePath()).path()) & (QFile::ExeGroup | QFile::ExeOther));

    desktop.press("ctrl+n");
    desktop.press("ctrl+n");
    desktop.press("ctrl+j");
    // The skin key was pressed last, so its stored setting is taken as the sign that both new
    // notes are in the store too: 5 + 2 = 7.
    ASSERT_TRUE(waitUntil([&] { return desktop.storedSetting("skin") == "macOS"; }));
    EXPECT_EQ(desktop.storedNotes().size(), 7);

    const QString file = desktop.home.filePath("Einkauf für heute.md");
    ASSERT_TRUE(Files::write(file, "Äpfel"));
    EXPECT_EQ(desktop.launch({QDir::current().relativeFilePath(file)})->result(), 0);
    // Kept in a local, because `imported` points into it and is still used after the restart.
    const QList<Note> notes = desktop.storedNotes();
    const auto imported = std::ranges::find(notes, "Einkauf für heute", &Note::title);
    ASSERT_NE(imported, notes.end());
    EXPECT_EQ(imported->body, "Äpfel");

    desktop.press("ctrl+q");
    EXPECT_EQ(program->result(), 0) << program->readAllStandardError().toStdString();

    program = desktop.start();
    desktop.press("ctrl+j");
    // The same key now leads on from "macOS", which shows that the restarted program had read the
    // stored skin.
    EXPECT_TRUE(waitUntil([&] { return desktop.storedSetting("skin") == "Neon"; }));
    EXPECT_EQ(desktop.storedSetting("selectedNoteID"), imported->id);
    EXPECT_EQ(desktop.storedNotes(), notes);
}

TEST(LifeCycle, ANotebookFileOpensAsANotebookAndTheStoreItselfIsNotCopied)
{
    Desktop desktop;
    const QString file = desktop.home.filePath("Reisen.penvar");
    const Note note{.id = "rom", .title = "Rom", .notebookID = "nb-reisen", .updated = 1, .body = "Tag 1"};
    ASSERT_TRUE(NotebookFile::write({.notebook = {"nb-reisen", "Reisen", "22e6ff"}, .notes = {note}}, file));

    // The store's own path is handed in as a second file. The 5 notes of the first run and the
    // notebook's 1 make 6, so the store added none.
    const auto program = desktop.start({file, desktop.storePath()});
    EXPECT_EQ(desktop.storedNotes().size(), 6);
    EXPECT_EQ(desktop.storedNotes().first(), note);
}

TEST(LifeCycle, ASecondStartHandsOverAFileTooLargeForANoteAndTheProgramGoesOn)
{
    Desktop desktop;
    const auto program = desktop.start();
    QFile huge(desktop.home.filePath("huge.log"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(20) << 30));
    const QString small = desktop.home.filePath("small.md");
    ASSERT_TRUE(Files::write(small, "klein"));

    EXPECT_EQ(desktop.launch({huge.fileName()})->result(), 0);
    EXPECT_EQ(desktop.launch({small})->result(), 0);
    EXPECT_EQ(program->state(), QProcess::Running);
    const QList<Note> notes = desktop.storedNotes();
    // 5 notes from the first run and small.md make 6: the huge file left no note, although its
    // hand-over ended with 0 as well.
    EXPECT_EQ(notes.size(), 6);
    EXPECT_EQ(notes.first().title, "small");
}

TEST(LifeCycle, ASecondStartThatGaveUpWaitingHasItsFileNeverOpened)
{
    Desktop desktop;
    const auto program = desktop.start();
    const QString late = desktop.home.filePath("late.md");
    const QString next = desktop.home.filePath("next.md");
    ASSERT_TRUE(Files::write(late, "too late") && Files::write(next, "in time"));

    // A stopped process still exists but runs no code, so the second start meets a program that is
    // there and silent.
    program->sendSignal(SIGSTOP);
    const auto gaveUp = desktop.launch({late});
    EXPECT_EQ(gaveUp->result(), 1);
    EXPECT_TRUE(gaveUp->readAllStandardOutput().contains("does not answer"));
    program->sendSignal(SIGCONT);

    // This later hand-over gives the resumed program its chance to come across the abandoned one
    // before "late" is counted.
    EXPECT_EQ(desktop.launch({next})->result(), 0);
    const QList<Note> notes = desktop.storedNotes();
    EXPECT_EQ(notes.first().title, "next");
    EXPECT_EQ(std::ranges::count(notes, "late", &Note::title), 0);
}

TEST(LifeCycle, SignalsEndTheProgramInGoodOrderAndAKilledOneBlocksNoLaterStart)
{
    Desktop desktop;
    const QString file = desktop.home.filePath("note.md");
    ASSERT_TRUE(Files::write(file, "text"));
    // SIGKILL comes first, so the next round has to start over whatever the killed program left
    // behind. It cannot be caught, hence -1, while the other three lead to an orderly end with 0.
    for (const int number : {SIGKILL, SIGTERM, SIGINT, SIGHUP}) {
        const auto program = desktop.start({file, "--snapshot"});
        program->sendSignal(number);
        EXPECT_EQ(program->result(), number == SIGKILL ? -1 : 0) << program->readAllStandardError().toStdString();
    }
    // 5 notes from the first run, and one import of the file in each of the four rounds.
    EXPECT_EQ(desktop.storedNotes().size(), 9);
}

TEST(LifeCycle, ANoteOfOneLineTooLongForALayoutOpensAtThisStartAndTheNext)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "built with the sanitizers, the program takes minutes over such a note";
#endif
    // Such a note is larger than a text file may be, but it may come from another device or an older version.
    Desktop desktop;
    // 30 characters repeated 5 million times: one line of 150 million characters.
    const QString line = QString(R"({"key":"value","list":[1,2,3]})").repeated(5'000'000);
    Files::makePrivateFolder(QFileInfo(desktop.storePath()).path());
    {
        // The inner scope closes this connection before the program opens the store.
        Database store(desktop.storePath());
        fillWithNotes(store, 1);
        const Note note{
            .id = "protokoll", .title = "Protokoll", .notebookID = "nb-arbeit", .updated = 2e9, .body = line};
        ASSERT_TRUE(store.upsertNote(note, -1));
    }
    // On a busy machine a note of this size takes a while.
    constexpr auto patience = std::chrono::minutes(2);
    auto program = desktop.start({}, ChildProcess::penvar(), patience);
    desktop.click({640, 420});
    desktop.press("ctrl+End");
    desktop.type("!");
    // value(0) gives an empty note for an empty list, so a poll that finds nothing just fails and
    // is repeated.
    EXPECT_TRUE(waitUntil([&] { return desktop.storedNotes().value(0).body == line + "!"; }, patience));
    desktop.press("ctrl+q");
    EXPECT_EQ(program->result(), 0) << program->readAllStandardError().toStdString();

    // The long note is the selected one, so the start below has to open it again.
    EXPECT_EQ(desktop.storedSetting("selectedNoteID"), "protokoll");
    program = desktop.start({}, ChildProcess::penvar(), patience);
    desktop.press("ctrl+q");
    EXPECT_EQ(program->result(), 0) << program->readAllStandardError().toStdString();
}

} // namespace
} // namespace penvar
