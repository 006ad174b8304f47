/*
 * Drives the real program with key presses, clicks and window properties, and checks how the boss
 * key's full-screen decoy takes the keyboard and gives it back. The fixture prepares a signed-in
 * account; start() then launches the program, notes the main window's id and waits for a first
 * request to the service. From there the tests alternate between showDecoy(), which waits for the
 * decoy to have the keyboard, and escapeTo(), which closes the window in front and waits for the
 * one expected behind it. What the program kept is read from its store while it runs.
 */
#include "platform/Files.h"
#include "platform/Product.h"
#include "store/Database.h"
#include "store/NotebookFile.h"
#include "support/Desktop.h"
#include "support/SignedIn.h"
#include "support/TestState.h"
#include "support/Wait.h"

namespace penvar {
namespace {

using namespace std::chrono_literals;

/// The program, signed in with the owner's account, which offers the boss key.
struct DecoyWindow : testing::Test {
    DecoyWindow()
    {
        // The "1" lets the account sync in the clear, and the store starts with one note.
        signIn(desktop, bus, cloud, owner, "token", "1", [](Database& store) { fillWithNotes(store, 1); });
        desktop.environment.insert(Product::ownerEmailVariable, owner);
        // The boss key is offered once the account has been read, which the program's first request shows.
        cloud.fault = [&](const CloudService::Request&) {
            // The fault hook serves as a probe here: it records that a request came and lets it
            // pass unharmed.
            hasAsked = true;
            return StandInCloud::Fault::none;
        };
    }

    // Called by the test body, so that a test can put files into the home folder first. An ASSERT
    // also needs a function that returns void, which rules out the constructor.
    void start()
    {
        program = desktop.start();
        mainWindow = activeWindow();
        ASSERT_TRUE(waitUntil([&] { return hasAsked; }));
    }

    /// While the focus moves, for a moment no window has it.
    QString activeWindow() { return desktop.xdotool({"getactivewindow"}); }

    QString property(const QString& window, const QString& name)
    {
        ChildProcess properties("xprop", {"-id", window, name}, desktop.environment);
        properties.result();
        return properties.readAll();
    }

    /// The window manager marks the decoy full-screen once it has taken it on.
    bool isDecoy(const QString& window)
    {
        // Without an id there is no window to ask about, so a moment without focus counts as "not
        // yet".
        return !window.isEmpty() && property(window, "_NET_WM_STATE").contains("_NET_WM_STATE_FULLSCREEN");
    }

    /// Presses the boss key, and gives the decoy once it has the keyboard.
    QString showDecoy()
    {
        desktop.press("ctrl+shift+b");
        QString decoy;
        // The id is assigned inside the condition, so `decoy` is the very window that passed.
        // After a timeout it may hold the main window's id, hence the empty string instead.
        return waitUntil([&] { return isDecoy(decoy = activeWindow()); }) ? decoy : QString();
    }

    /// Waits for a window other than the main window and the decoy to have the keyboard, and gives it.
    QString windowInFront(const QString& decoy = {})
    {
        QString front;
        const bool appeared =
            waitUntil([&] { return !(front = activeWindow()).isEmpty() && front != mainWindow && front != decoy; });
        return appeared ? front : QString();
    }

    bool storesTask(const QString& text) const
    {
        // A fresh connection at each poll sees what the program has committed since. Exactly one
        // match counts, so a task saved twice fails like a missing one.
        const auto todos = Database(desktop.storePath(), Database::Mode::readOnly).loadTodos();
        return todos && std::ranges::count(*todos, text, &Todo::text) == 1;
    }

    /// Escape closes the window in front, and `window` has the keyboard again.
    bool escapeTo(const QString& window)
    {
        // Pressed once, outside the polling: a repeated Escape could reach `window` itself and
        // close that too.
        desktop.press("Escape");
        return waitUntil([&] { return activeWindow() == window; });
    }

    // The order matters: `bus` is built from the desktop's environment, and `program` is destroyed
    // before the bus, the service and the desktop that it uses.
    Desktop desktop;
    StandInCloud cloud;
    SessionBus bus{desktop.environment};
    const QString owner = "boss@penvar.example";
    bool hasAsked = false;
    std::unique_ptr<ChildProcess> program;
    QString mainWindow;
};

TEST_F(DecoyWindow, StaysOutOfTheWindowListsAndOnEveryDesktop)
{
    start();
    const QString decoy = showDecoy();
    ASSERT_FALSE(decoy.isEmpty());
    // A window switcher offers a modal window even when it asks to be left out, so that mark must go soon after.
    QString shown;
    EXPECT_TRUE(waitUntil([&] { return !(shown = property(decoy, "_NET_WM_STATE")).contains("_NET_WM_STATE_MODAL"); }))
        << shown.toStdString();
    // `shown` still holds the last text read above, so both marks are checked in the state that no
    // longer has the modal one.
    for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
        EXPECT_TRUE(shown.contains(state)) << state << " is missing from " << shown.toStdString();

    // The window manager hints use 0xFFFFFFFF, 4294967295 in decimal, for a window that is on all
    // desktops.
    EXPECT_TRUE(waitUntil([&] { return property(decoy, "_NET_WM_DESKTOP").endsWith("= 4294967295\n"); }))
        << property(decoy, "_NET_WM_DESKTOP").toStdString();
    // Tests the effect as well as the hint: after the switch, a window tied to the first desktop
    // would no longer be viewable.
    desktop.xdotool({"set_desktop", "1"});
    ASSERT_TRUE(waitUntil([&] { return desktop.xdotool({"get_desktop"}) == "1"; }));
    ChildProcess mapping("xwininfo", {"-id", decoy}, desktop.environment);
    mapping.result();
    EXPECT_TRUE(mapping.readAll().contains("Map State: IsViewable"));
}

TEST_F(DecoyWindow, HidesAnOpenMenuAndADialogWhoseTextIsThereAfterwards)
{
    const QString file = desktop.home.filePath("Reisen.penvar");
    const Note note{.id = "rom", .title = "Rom", .notebookID = "nb-reisen", .updated = 1, .body = "Tag 1"};
    ASSERT_TRUE(NotebookFile::write({.notebook = {"nb-reisen", "Reisen", "22e6ff"}, .notes = {note}}, file));
    start();

    // The menu bar's first menu.
    desktop.click({20, 10});
    EXPECT_FALSE(showDecoy().isEmpty()) << "from an open menu";
    EXPECT_TRUE(escapeTo(mainWindow));

    desktop.press("ctrl+o");
    QString dialog;
    ASSERT_TRUE(waitUntil([&] { return !(dialog = activeWindow()).isEmpty() && dialog != mainWindow; }));
    desktop.type(file);
    EXPECT_FALSE(showDecoy().isEmpty()) << "from a dialog";
    // Had these keys reached the dialog, its path would end in "Reisen.penvarqz" and Return would
    // not open the notebook.
    desktop.type("qz");
    ASSERT_TRUE(escapeTo(dialog));
    desktop.press("Return");
    EXPECT_TRUE(waitUntil([&] { return std::ranges::count(desktop.storedNotes(), note.body, &Note::body) == 1; }))
        << "the path typed before is still there, and nothing typed over the decoy has reached it";
}

TEST_F(DecoyWindow, AnAlertThatComesMeanwhileWaitsForTheDecoyToGo)
{
    start();
    const QString decoy = showDecoy();
    ASSERT_FALSE(decoy.isEmpty());
    QFile huge(desktop.home.filePath("huge.log"));
    // Resizing gives the file its 20 GiB without writing any content. The cast is needed because
    // 20 << 30 does not fit an int.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(20) << 30));
    EXPECT_EQ(desktop.launch({huge.fileName()})->result(), 0);
    // When all goes well this takes the full 2 s, since it waits for a change that must not come.
    EXPECT_FALSE(waitUntil([&] { return activeWindow() != decoy; }, 2s)) << "the decoy keeps the keyboard";

    desktop.press("Escape");
    QString alert;
    EXPECT_TRUE(waitUntil([&] { return !(alert = activeWindow()).isEmpty() && alert != decoy && alert != mainWindow; }))
        << "the alert shows once the decoy has gone";
    EXPECT_TRUE(escapeTo(mainWindow)) << "and its own Escape closes it";
}

TEST_F(DecoyWindow, FilesHandedOverMeanwhileLeaveAnOpenSheetWithItsTextAndTheDecoyGivesItTheKeyboardBack)
{
    const QString text = desktop.home.filePath("klein.md");
    const QString notebook = desktop.home.filePath("Reisen.penvar");
    const Note note{.id = "rom", .title = "Rom", .notebookID = "nb-reisen", .updated = 1, .body = "Tag 1"};
    ASSERT_TRUE(Files::write(text, "klein")
        && NotebookFile::write({.notebook = {"nb-reisen", "Reisen", "22e6ff"}, .notes = {note}}, notebook));
    start();
    desktop.press("ctrl+2");
    // The title bar's button for a new task.
    desktop.click({1160, 50});
    const QString sheet = windowInFront();
    ASSERT_FALSE(sheet.isEmpty());
    desktop.type("Wichtige Aufgabe");

    EXPECT_EQ(desktop.launch({text})->result(), 0);
    EXPECT_TRUE(waitUntil([&] { return desktop.storesNote("klein"); }));
    const QString decoy = showDecoy();
    ASSERT_FALSE(decoy.isEmpty());
    // The first file arrived with just the sheet open; this one arrives with the decoy over the
    // sheet.
    EXPECT_EQ(desktop.launch({notebook})->result(), 0);
    EXPECT_TRUE(waitUntil([&] { return desktop.storesNote("Rom"); }));
    ASSERT_TRUE(escapeTo(sheet));
    desktop.type(" mit viel Text");
    // The notebook is already stored here, so this tells storing a note from showing it.
    EXPECT_NE(desktop.selectedNoteTitle(), note.title) << "the last file is shown once the sheet has closed";
    // Its button "Anlegen".
    desktop.click({368, 499});
    EXPECT_TRUE(waitUntil([&] { return storesTask("Wichtige Aufgabe mit viel Text"); }));
    EXPECT_TRUE(waitUntil([&] { return desktop.selectedNoteTitle() == note.title; }))
        << desktop.selectedNoteTitle().toStdString();
}

TEST_F(DecoyWindow, GivesTheKeyboardBackToTheEditorThatItWasTakenFrom)
{
    start();
    desktop.press("ctrl+n");
    desktop.type("Vor dem Chef");
    ASSERT_FALSE(showDecoy().isEmpty());
    desktop.type("nichts");
    ASSERT_TRUE(escapeTo(mainWindow));
    desktop.type(", danach");
    EXPECT_TRUE(waitUntil([&] {
        const QList<Note> notes = desktop.storedNotes();
        // A key that slipped past the decoy would leave "Vor dem Chefnichts, danach". Only the end
        // is compared, because a new note begins with a heading.
        return std::ranges::any_of(notes, [](const Note& note) { return note.body.endsWith("Vor dem Chef, danach"); });
    })) << "the typing goes on where it was, and the decoy took what was typed over it";
}

TEST_F(DecoyWindow, EndsADragUnderWayAtTheWidthShownAndTheNextDragStartsThere)
{
    start();
    // The right edge of the note list, 300 wide beside the navigation's 250.
    desktop.xdotool({"mousemove", "--window", mainWindow, "552", "400", "mousedown", "1"});
    desktop.xdotool({"mousemove_relative", "--", "60", "0"});
    ASSERT_FALSE(showDecoy().isEmpty());
    // The button is released over the decoy, so the main window cannot count on seeing the release
    // to end its drag.
    desktop.xdotool({"mouseup", "1"});
    ASSERT_TRUE(escapeTo(mainWindow));
    // 300 wide plus the 60 moved before the decoy came.
    EXPECT_TRUE(waitUntil([&] { return desktop.storedSetting("noteListWidth") == 360; }))
        << desktop.storedSetting("noteListWidth").toDouble();

    // The edge is now at 250 + 360 = 610, so the grip is 2 beyond it as before. A drag that
    // started from the old width would end at 290 and not at 350.
    desktop.xdotool({"mousemove", "--window", mainWindow, "612", "400", "mousedown", "1"});
    desktop.xdotool({"mousemove_relative", "--", "-10", "0"});
    desktop.xdotool({"mouseup", "1"});
    EXPECT_TRUE(waitUntil([&] { return desktop.storedSetting("noteListWidth") == 350; }))
        << desktop.storedSetting("noteListWidth").toDouble();
}

} // namespace
} // namespace penvar
