#include "platform/Files.h"
#include "store/NotebookFile.h"
#include "support/Desktop.h"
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

    bool storesNote(const QString& title) const
    {
        return std::ranges::count(desktop.storedNotes(), title, &Note::title) == 1;
    }

    QString selectedTitle() const
    {
        const QList<Note> notes = desktop.storedNotes();
        const auto selected = std::ranges::find(notes, desktop.storedSetting("selectedNoteID").toString(), &Note::id);
        return selected == notes.end() ? QString() : selected->title;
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
    ASSERT_TRUE(waitUntil([&] { return storesNote("klein"); }));
    EXPECT_FALSE(losesKeyboard(dialog));
    EXPECT_NE(selectedTitle(), "klein") << "the note waits for the dialog";
    desktop.type("sen.penvar");
    desktop.press("Return");
    EXPECT_TRUE(waitUntil([&] { return storesNote(note.title); })) << "the path typed on opens the notebook";
    EXPECT_TRUE(waitUntil([&] { return selectedTitle() == "klein"; })) << selectedTitle().toStdString();

    ASSERT_EQ(activeWindow(), mainWindow);
    desktop.press("ctrl+o");
    const QString next = windowInFront();
    ASSERT_FALSE(next.isEmpty());
    EXPECT_EQ(desktop.launch({desktop.home.filePath("kurz.md")})->result(), 0);
    ASSERT_TRUE(waitUntil([&] { return storesNote("kurz"); }));
    EXPECT_FALSE(losesKeyboard(next));
    desktop.press("Escape");
    EXPECT_TRUE(waitUntil([&] { return activeWindow() == mainWindow; })) << "the dialog takes Escape";
    EXPECT_TRUE(waitUntil([&] { return selectedTitle() == "kurz"; })) << selectedTitle().toStdString();
}

} // namespace
} // namespace penvar
