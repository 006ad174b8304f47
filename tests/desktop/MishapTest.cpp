/*
 * Kills the real program at awkward moments, or makes its store fail, and then checks what the
 * store holds. Tests of large batches watch the write-ahead log grow, kill the program in the
 * middle of the write and start it again to see it recover. The tests of a locked store and a full
 * disk wait for the program's own report of a failed step before they remove the obstacle, so the
 * failure has really happened. kill() also checks the database file itself.
 */
#include "cloud/CloudKeychain.h"
#include "platform/Files.h"
#include "store/NotebookFile.h"
#include "support/Desktop.h"
#include "support/SessionBus.h"
#include "support/StandInCloud.h"
#include "support/TestState.h"
#include "support/Wait.h"

#include <csignal>
#include <sys/resource.h>

namespace penvar {
namespace {

/// What the real program leaves behind when it is killed, or when its store lets it down.
struct Mishap : testing::Test {
    // Some tests put older files or a store of their own into this folder before the program first
    // runs.
    Mishap() { Files::makePrivateFolder(baseDir); }

    void kill()
    {
        program->sendSignal(SIGKILL);
        // Waits until the process is gone, so the check below looks at a store that it no longer
        // changes.
        EXPECT_EQ(program->result(), -1);
        Connection store(desktop.storePath(), Connection::Access::readOnly);
        // SQLite answers with the single row "ok" or with a row for each problem, so comparing the
        // whole list shows the problems when it fails.
        EXPECT_EQ(
            store.query("PRAGMA integrity_check", {}, [](const Row& row) { return row.text(0); }), QStringList{"ok"});
    }

    /// A batch of `manyNotes` is on its way into the store from here on, and has most of it still to go.
    void killDuringLargeWrite()
    {
        // The batch comes to about 200 x 100,000 = 20 million bytes, so a log just past 1 million
        // holds roughly a twentieth of it.
        ASSERT_TRUE(waitUntil([&] { return QFileInfo(desktop.storePath() + "-wal").size() > 1'000'000; }));
        kill();
    }

    void startWriting()
    {
        program = desktop.start();
        desktop.press("ctrl+n");
        // Once the bare heading is stored, the newest note is the one being typed into, and later
        // text can be compared against it.
        ASSERT_TRUE(waitUntil([&] { return newestBody() == heading; }));
    }

    QString newestBody() { return desktop.storedNotes().value(0).body; }

    static QList<Note> manyNotes()
    {
        QList<Note> notes;
        for (int index = 0; index < manyCount; ++index)
            notes.append({.id = QString("many-%1").arg(index), .body = QString(100'000, u'\n')});
        return notes;
    }

    static constexpr int manyCount = 200;
    static constexpr int firstRunCount = 5;
    static inline const QString heading = "# Neue Notiz\n\n";
    Desktop desktop;
    const QString baseDir = QFileInfo(desktop.storePath()).path();
    std::unique_ptr<ChildProcess> program;
};

TEST_F(Mishap, KilledWhileTypingItKeepsAllButTheLastMoments)
{
    startWriting();
    const QString endless = QString("one word after the other ").repeated(200);
    // 25 characters x 200 are 5,000 keys, at 50 ms each about 250 s, so the typing is still going
    // on when the kill comes.
    const ChildProcess typist("xdotool", {"type", "--delay", "50", endless}, desktop.environment);
    QString saved;
    ASSERT_TRUE(waitUntil([&] { return (saved = newestBody()).contains("other"); }));
    kill();

    program = desktop.start();
    // More may have been saved between the last poll and the kill, so `saved` need only be the
    // beginning.
    EXPECT_TRUE(newestBody().startsWith(saved));
}

TEST_F(Mishap, KilledWhileOpeningANotebookItHasAllOfItOrNone)
{
    const QString path = desktop.home.filePath("large.penvar");
    ASSERT_TRUE(NotebookFile::write({.notebook = {.id = "large"}, .notes = manyNotes()}, path));
    program = desktop.start();
    desktop.press("ctrl+o");
    ASSERT_TRUE(waitUntil([&] { return desktop.xdotool({"getwindowfocus", "getwindowname"}) == "Notizbuch öffnen"; }));
    desktop.type(path);
    desktop.press("Return");
    killDuringLargeWrite();

    const qsizetype notebooks = Database(desktop.storePath()).loadNotebooks().value().size();
    // Either the first run's 4 notebooks and 5 notes, or 5 and 205. Comparing them as a pair also
    // catches a notebook that came without its notes.
    EXPECT_THAT(std::pair(notebooks, desktop.storedNotes().size()),
        testing::AnyOf(testing::Pair(4, firstRunCount), testing::Pair(5, firstRunCount + manyCount)));
}

TEST_F(Mishap, KilledWhileTakingOverOlderFilesItTakesThemAtTheNextStart)
{
    Files::makePrivateFolder(baseDir + "/Notes");
    for (const Note& note : manyNotes())
        ASSERT_TRUE(Files::write(baseDir + "/Notes/" + note.id + ".md", note.body.toUtf8()));
    program = desktop.launch();
    killDuringLargeWrite();

    program = desktop.start();
    // Exactly 200: the interrupted first attempt left no duplicates, and no first-run notes were
    // added.
    EXPECT_EQ(desktop.storedNotes().size(), manyCount);
}

TEST_F(Mishap, KilledWhileSyncingItCatchesUpAtTheNextStart)
{
    StandInCloud cloud;
    cloud.sessions["token"] = "ada";
    CloudService::Account& account = cloud.accounts["ada"];
    for (const Note& note : manyNotes())
        account.store({{"kind", "note"}, {"id", note.id}, {"updated", 1}, {"data", QJsonObject{{"body", note.body}}}});
    {
        Database store(desktop.storePath());
        fillWithNotes(store, 1);
        ASSERT_TRUE(store.setMeta(MetaKey::cloudBaseURL, cloud.url()) && store.setMeta(MetaKey::cloudEmail, "ada")
            && store.setMeta(MetaKey::cloudUnencrypted, "1"));
    }
    SessionBus bus(desktop.environment);
    bus.startKeyring();
    bus.putSecret(CloudKeychain::token, "token");
    desktop.environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());

    program = desktop.launch();
    killDuringLargeWrite();

    // Once more, after the service has taken the upload and before it has said so.
    cloud.fault = [](const CloudService::Request& request) {
        // Matches the upload of the one local note. The service has stored it while the program,
        // killed before the answer, cannot know that.
        return request.body.contains("note-0") ? StandInCloud::Fault::heldAnswer : StandInCloud::Fault::none;
    };
    program = desktop.launch();
    ASSERT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
    kill();

    cloud.fault = {};
    program = desktop.launch();
    Database store(desktop.storePath(), Database::Mode::readOnly);
    // The cursor reaches the service's own once the program has caught up with its changes.
    ASSERT_TRUE(waitUntil([&] { return store.meta(MetaKey::cloudCursor) == QString::number(account.cursor()); }));
    EXPECT_TRUE(store.dirtyCloudRecords().value().isEmpty());
    const QList<Note> notes = desktop.storedNotes();
    // 200 notes from the service and the local one. A repeated upload that counted as a new note
    // would make it 202.
    EXPECT_EQ(notes.size(), manyCount + 1);
    // Bodies are compared inside EXPECT_TRUE, which keeps texts of 100,000 characters out of a
    // failure message.
    for (const Note& note : notes)
        EXPECT_TRUE(account.record("note", note.id)["data"].toObject()["body"] == note.body) << note.id.toStdString();
    EXPECT_EQ(store.loadNoteRow("note-0").value().note.body, sampleBody(0));
}

TEST_F(Mishap, TextTypedWhileTheStoreIsLockedIsSavedOnceItIsFree)
{
    startWriting();
    Database otherProgram(desktop.storePath());
    // The program may still be writing the new note when the lock is first asked for; take it once it is free.
    ASSERT_TRUE(waitUntil([&] {
        // The body runs while this connection holds the lock, so the "x" cannot be saved yet.
        // Returning true ends the transaction and frees the store.
        return otherProgram.transaction([&] {
            desktop.type("x");
            // Letting go before the failure is reported could allow the first attempt to succeed,
            // and the retry would go untested.
            while (!program->nextLine().startsWith("[db] step failed")) {
            }
            return true;
        });
    }));
    EXPECT_TRUE(waitUntil([&] { return newestBody() == heading + 'x'; }));
}

TEST_F(Mishap, TextTypedWhileTheDiskIsFullIsSavedOnceThereIsRoom)
{
    // The program inherits this, and then meets a limit on the size of its files as it would a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // Has to follow the line above, since a program inherits ignored signals when it starts. By
    // default SIGXFSZ would end it; ignored, the write fails with an error instead.
    startWriting();
    const auto limitFiles = [&](rlim_t size) {
        // Only the soft limit is lowered. With the hard limit left open, it can be raised again
        // below.
        const rlimit limit{.rlim_cur = size, .rlim_max = RLIM_INFINITY};
        ASSERT_EQ(prlimit(pid_t(program->processId()), RLIMIT_FSIZE, &limit, nullptr), 0);
    };
    // Room for a part of the next write.
    limitFiles(QFileInfo(desktop.storePath() + "-wal").size() + 100);
    // The log takes whole pages of at least 512 bytes, so 100 bytes of room cut the write short.
    desktop.type("x");
    while (!program->nextLine().startsWith("[db] step failed")) {
    }
    // The unfinished write must not show: readers still get the last committed text.
    EXPECT_EQ(newestBody(), heading);

    limitFiles(RLIM_INFINITY);
    EXPECT_TRUE(waitUntil([&] { return newestBody() == heading + 'x'; }));
    // Used here for its integrity check, after a write that broke off half way.
    kill();
}

TEST_F(Mishap, AStoreThatIsDamagedHalfWayIsLeftAsItIs)
{
    {
        Database store(desktop.storePath());
        fillWithNotes(store, 200);
    }
    QByteArray bytes = Files::read(desktop.storePath()).value();
    // replace() changes `bytes` itself, so the comparison at the end is with the damaged content.
    // The length stays the same, and the beginning of the file with its header is untouched.
    ASSERT_TRUE(Files::write(desktop.storePath(), bytes.replace(bytes.size() / 2, 10'000, QByteArray(10'000, '\xff'))));

    program = desktop.start();
    program->sendSignal(SIGTERM);
    // An orderly end with 0 shows that the program neither crashed nor hung over the damage.
    EXPECT_EQ(program->result(), 0);
    EXPECT_TRUE(Files::read(desktop.storePath()) == bytes);
}

} // namespace
} // namespace penvar
