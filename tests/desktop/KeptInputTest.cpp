#include "platform/Files.h"
#include "store/Database.h"
#include "store/NotebookFile.h"
#include "support/Desktop.h"
#include "support/SignedIn.h"
#include "support/TestState.h"
#include "support/Wait.h"

namespace penvar {
namespace {

using namespace std::chrono_literals;

/// What the program does by itself, while the user types into a sheet or a dialog of the real window.
struct KeptInput : testing::Test {
    void start()
    {
        program = desktop.start();
        mainWindow = activeWindow();
    }

    /// While the focus moves, for a moment no window has it.
    QString activeWindow() { return desktop.xdotool({"getactivewindow"}); }

    /// Waits for a window other than the main window to have the keyboard, and gives it.
    QString windowInFront()
    {
        QString front;
        const bool appeared = waitUntil([&] { return !(front = activeWindow()).isEmpty() && front != mainWindow; });
        return appeared ? front : QString();
    }

    /// Whether another window takes the keyboard from `window` within a while.
    bool losesKeyboard(const QString& window)
    {
        return waitUntil([&] { return activeWindow() != window; }, 2s);
    }

    /// Ctrl+O, again should the window still be busy with what the dialog before it left: gives the dialog.
    QString openDialog()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            desktop.press("ctrl+o");
            QString front;
            if (waitUntil([&] { return !(front = activeWindow()).isEmpty() && front != mainWindow; }, 10s))
                return front;
        }
        return {};
    }

    Desktop desktop;
    std::unique_ptr<ChildProcess> program;
    QString mainWindow;
};

TEST_F(KeptInput, AFileDialogKeepsTheKeyboardThroughAHandOverWhoseNoteIsShownOnceItHasClosed)
{
    const QString notebook = desktop.home.filePath("Reisen.penvar");
    const Note note{.id = "rom", .title = "Rom", .notebookID = "nb-reisen", .updated = 1, .body = "Tag 1"};
    ASSERT_TRUE(NotebookFile::write({.notebook = {"nb-reisen", "Reisen", "22e6ff"}, .notes = {note}}, notebook));
    for (const QString name : {"klein", "kurz"})
        ASSERT_TRUE(Files::write(desktop.home.filePath(name + ".md"), name.toUtf8()));
    start();

    desktop.press("ctrl+o");
    const QString dialog = windowInFront();
    ASSERT_FALSE(dialog.isEmpty());
    // Half a name, so that the field offers to complete it.
    desktop.type(desktop.home.filePath("Rei"));
    EXPECT_EQ(desktop.launch({desktop.home.filePath("klein.md")})->result(), 0);
    ASSERT_TRUE(waitUntil([&] { return desktop.storesNote("klein"); }));
    EXPECT_FALSE(losesKeyboard(dialog));
    EXPECT_NE(desktop.selectedNoteTitle(), "klein") << "the note waits for the dialog";
    desktop.type("sen.penvar");
    desktop.press("Return");
    EXPECT_TRUE(waitUntil([&] { return desktop.storesNote(note.title); })) << "the path typed on opens the notebook";
    EXPECT_TRUE(waitUntil([&] { return desktop.selectedNoteTitle() == "klein"; }))
        << desktop.selectedNoteTitle().toStdString();

    ASSERT_EQ(activeWindow(), mainWindow);
    const QString next = openDialog();
    ASSERT_FALSE(next.isEmpty());
    EXPECT_EQ(desktop.launch({desktop.home.filePath("kurz.md")})->result(), 0);
    ASSERT_TRUE(waitUntil([&] { return desktop.storesNote("kurz"); }));
    EXPECT_FALSE(losesKeyboard(next));
    desktop.press("Escape");
    EXPECT_TRUE(waitUntil([&] { return activeWindow() == mainWindow; })) << "the dialog takes Escape";
    EXPECT_TRUE(waitUntil([&] { return desktop.selectedNoteTitle() == "kurz"; }))
        << desktop.selectedNoteTitle().toStdString();
}

/// Signed in to an account of the stand-in service with as many notes, `unencrypted` as `signIn` takes it.
struct KeptInputOnline : KeptInput {
    KeptInputOnline(const QString& unencrypted, int notes)
    {
        signIn(desktop, bus, cloud, email, "token", unencrypted,
            [notes](Database& store) { fillWithNotes(store, notes); });
    }

    StandInCloud cloud;
    SessionBus bus{desktop.environment};
    const QString email = "anna@penvar.example";
};

/// Signed in to an account that has no vault, and whose owner has not chosen whether to sync without one: the first
/// sync of each start leads to the settings, which offer to set one up.
struct KeptInputSignedIn : KeptInputOnline {
    KeptInputSignedIn()
        : KeptInputOnline("0", 1)
    {
        cloud.fault = [](const CloudService::Request& request) {
            return request.path.contains("/sync") ? StandInCloud::Fault::heldAnswer : StandInCloud::Fault::none;
        };
    }

    bool storesTask(const QString& text) const
    {
        const auto todos = Database(desktop.storePath(), Database::Mode::readOnly).loadTodos();
        return todos && std::ranges::count(*todos, text, &Todo::text) == 1;
    }
};

TEST_F(KeptInputSignedIn, TheFirstSyncLeavesAnOpenSheetWithItsTextAndTheEncryptionIsOfferedAfterwards)
{
    start();
    desktop.press("ctrl+2");
    // The title bar's button for a new task.
    desktop.click({1160, 50});
    const QString sheet = windowInFront();
    ASSERT_FALSE(sheet.isEmpty());
    desktop.type("Aufgabe nach");

    ASSERT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
    cloud.fault = {};
    cloud.releaseAnswers();
    EXPECT_FALSE(losesKeyboard(sheet)) << "the sync has ended, and the sheet is still open";
    desktop.type(" der Anmeldung");
    // Its button "Anlegen".
    desktop.click({368, 499});
    EXPECT_TRUE(waitUntil([&] { return storesTask("Aufgabe nach der Anmeldung"); }));

    ASSERT_TRUE(waitUntil([&] { return activeWindow() == mainWindow; }));
    EXPECT_FALSE(windowInFront().isEmpty()) << "the choice of encryption is offered once the sheet has closed";
}

TEST_F(KeptInputSignedIn, TheFirstSyncLeavesTheTypingInANoteAloneAndTheEncryptionIsOfferedOnceTheUserPauses)
{
    start();
    desktop.press("ctrl+n");
    QString typed;
    for (int word = 0; word < 12; ++word) {
        if (word == 3) {
            ASSERT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
            cloud.fault = {};
            cloud.releaseAnswers();
        }
        const QString next = QString(" Wort%1").arg(word);
        desktop.type(next);
        typed += next;
        EXPECT_FALSE(losesKeyboard(mainWindow)) << "while the user types, after " << word;
    }
    EXPECT_TRUE(waitUntil([&] {
        const QList<Note> notes = desktop.storedNotes();
        return std::ranges::any_of(notes, [&](const Note& note) { return note.body.endsWith(typed); });
    })) << "every key reached the note";
    EXPECT_FALSE(windowInFront().isEmpty()) << "the choice of encryption is offered once the user has paused";
}

TEST_F(KeptInputSignedIn, TheEncryptionIsOfferedOnlyOnceThePaletteIsClosed)
{
    start();
    desktop.press("ctrl+k");
    desktop.type("Notiz");
    ASSERT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
    cloud.fault = {};
    cloud.releaseAnswers();
    EXPECT_FALSE(waitUntil([&] { return activeWindow() != mainWindow; }, 6s)) << "the palette keeps the keyboard";
    desktop.press("Escape");
    EXPECT_FALSE(windowInFront().isEmpty()) << "the choice of encryption is offered once the palette has closed";
}

/// Signed in to an account that syncs in the clear, where another device's changes are put straight into the service.
struct KeptInputSynced : KeptInputOnline {
    KeptInputSynced()
        : KeptInputOnline("1", 2)
    {
    }

    /// Whether the store holds what the service holds, with nothing left to send.
    bool inStep()
    {
        Database store(desktop.storePath(), Database::Mode::readOnly);
        return store.meta(MetaKey::cloudCursor) == QString::number(cloud.accounts[email].cursor())
            && store.dirtyCloudRecords().value_or(QList<CloudRecord>{{}}).isEmpty();
    }
};

TEST_F(KeptInputSynced, KeysTypedAfterASyncTookTheOpenNoteAwayChangeNoOtherNote)
{
    start();
    desktop.press("ctrl+n");
    desktop.type("Wochennotiz");
    ASSERT_TRUE(waitUntil([&] {
        const QList<Note> notes = desktop.storedNotes();
        return std::ranges::any_of(notes, [](const Note& note) { return note.body.endsWith("Wochennotiz"); })
            && inStep();
    }));
    const QList<Note> before = desktop.storedNotes();
    const Note open = *std::ranges::find_if(before, [](const Note& note) { return note.body.endsWith("Wochennotiz"); });

    // The other device deletes it while the user pauses, and the program finds that at its next poll.
    const QJsonObject deletion{{"kind", "note"}, {"id", open.id}, {"updated", double(open.updated + 60)},
        {"deleted", true}, {"data", QJsonObject()}};
    ASSERT_TRUE(cloud.accounts[email].store(deletion));
    ASSERT_TRUE(waitUntil([&] { return desktop.storedNotes().size() == before.size() - 1; }, 60s));
    desktop.type("CCC");
    QList<Note> others = before;
    others.removeIf([&](const Note& note) { return note.id == open.id; });
    EXPECT_FALSE(waitUntil([&] { return desktop.storedNotes() != others; }, 3s)) << "no note took the keys";
}

} // namespace
} // namespace penvar
