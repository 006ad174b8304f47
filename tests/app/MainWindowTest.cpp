/*
 * Drives the main window with keys, clicks and resizes and checks the result in the application
 * state, on screen or on disk. Each test starts with a new state and a new window showing it, so
 * nothing carries over except process-wide settings, which the tests that change them put back.
 * Many changes reach the widgets only once events have run, hence the calls to settle and
 * waitUntil between an action and its check. Texts are looked up in German unless a test switches
 * the language.
 */
#include "app/MainWindow.h"

#include "app/QuietMoment.h"
#include "platform/Files.h"
#include "store/NotebookFile.h"
#include "support/TestState.h"
#include "support/Ui.h"
#include "ui/kit/ModalWindow.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QTest>

namespace penvar {
namespace {

constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

struct Window : testing::Test {
    // Has to stand before the window, which is built on this state and must be destroyed first.
    TestState app;
    std::unique_ptr<QWidget> window = Ui::show(new MainWindow(app.state()), {1240, 820});
};

TEST_F(Window, ShortcutsSwitchScreensAndColumns)
{
    // Ends on the notes screen, where the next step hides the note list.
    const std::tuple<Qt::Key, Qt::KeyboardModifiers, AppView> switches[] = {
        {Qt::Key_2, ctrl, AppView::tasks},
        {Qt::Key_3, ctrl, AppView::planner},
        {Qt::Key_4, ctrl, AppView::calendar},
        {Qt::Key_N, ctrl | Qt::ShiftModifier, AppView::tasks},
        {Qt::Key_Comma, ctrl, AppView::settings},
        {Qt::Key_1, ctrl, AppView::notes},
    };
    for (const auto& [key, modifiers, view] : switches) {
        Ui::press(key, modifiers);
        EXPECT_EQ(app->view(), view);
    }
    EXPECT_EQ(app->todos().size(), 8);

    Ui::press(Qt::Key_L, ctrl | Qt::AltModifier);
    EXPECT_TRUE(Ui::sees("Notizliste einblenden"));
    const QWidget* column = Ui::find("sidebarColumn");
    Ui::press(Qt::Key_S, ctrl | Qt::AltModifier);
    // The width is polled, as it need not reach its final value at once.
    EXPECT_TRUE(waitUntil([&] { return column->width() == 0; }));
    Ui::click("Navigation einblenden");
    EXPECT_TRUE(waitUntil([&] { return column->width() == 250; }));
}

TEST_F(Window, AChangeMadeUnaskedWaitsForTheFindBarThePaletteAndAPauseInTheTyping)
{
    using namespace std::chrono_literals;
    // The pause is shared by the whole process, so the old value returns when the test ends, also
    // after a failed assertion.
    const QScopedValueRollback shortPause(QuietMoment::pause, 300ms);
    // Far longer than the pause, which it would have run after were nothing busy.
    const auto ranAfterAWhile = [](const bool& ran) { return waitUntil([&] { return ran; }, 1s); };
    // Long enough for a busy machine to come round to it.
    const auto ranInTheEnd = [](const bool& ran) { return waitUntil([&] { return ran; }, 5s); };
    // ASSERT_TRUE returns from the function around it without a value, so these lambdas must
    // return void.
    const std::function<void()> busies[] = {
        [&] { ASSERT_TRUE(app->showFindBar()); },
        [&] { Ui::press(Qt::Key_K, ctrl); },
    };
    for (const auto& busy : busies) {
        busy();
        // The queued callback sets this flag through a reference, and each round has its own.
        bool ran = false;
        app->whenUndisturbed([&] { ran = true; });
        EXPECT_FALSE(ranAfterAWhile(ran));
        Ui::press(Qt::Key_Escape);
        // Escape ends what kept the window busy but is a key press itself, so the pause has only
        // just begun.
        EXPECT_FALSE(ran) << "the pause after the last key";
        EXPECT_TRUE(ranInTheEnd(ran));
    }
}

TEST_F(Window, TheKeyboardStartsInNoFieldAndStraysIntoNoneWhenItsScreenGoes)
{
    app->searchArmed = true;
    // Widgets that take typed text have this attribute set. A window without any focus widget
    // would crash here, so the test also relies on there being one.
    EXPECT_FALSE(window->focusWidget()->testAttribute(Qt::WA_InputMethodEnabled));
    Ui::press(Qt::Key_F, ctrl);
    Ui::type("Ziele");
    // The text was typed without clicking a field, so the count also shows that the shortcut moved
    // the keyboard into the find bar.
    EXPECT_EQ(app->findStatus(), "1/1");
    Ui::press(Qt::Key_K, ctrl);
    EXPECT_TRUE(app->cmdOpen());

    // The palette is still open and the find bar asked for again when the screen changes.
    // Afterwards neither may hold the keyboard.
    Ui::press(Qt::Key_F, ctrl);
    Ui::press(Qt::Key_2, ctrl);
    EXPECT_FALSE(window->focusWidget()->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(app->cmdOpen());
}

TEST_F(Window, EveryPlaceTheKeyboardReachesHasAName)
{
    for (const Qt::Key screen : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_Comma}) {
        Ui::press(screen, ctrl);
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            // TabFocus is a bit that the stronger focus policies contain as well, so the mask also
            // catches widgets that take clicks or the wheel. ADD_FAILURE lets the loop go on, and
            // one run lists all nameless widgets.
            if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) && widget->accessibleName().isEmpty())
                ADD_FAILURE() << widget->metaObject()->className() << " " << widget->objectName().toStdString();
        }
    }
}

TEST_F(Window, MenusFollowTheLanguage)
{
    // The action is fetched once and read again after the switch, so the menu has to be retitled
    // in place and not replaced.
    const QAction* goMenu = window->findChild<QMenuBar*>()->actions().last();
    EXPECT_EQ(goMenu->text(), "Gehe zu");
    app->language = AppLanguage::en;
    settle();
    EXPECT_EQ(goMenu->text(), "Go");
}

TEST_F(Window, OnlyTheSignedInOwnerHasTheBossKey)
{
    // The variable belongs to the process and would reach later tests if a failure skipped the
    // clean-up.
    const auto restore = qScopeGuard([] { qunsetenv("PENVAR_OWNER_EMAIL"); });
    // The cases share one window and nothing switches the boss mode off between them, so the one
    // that turns it on comes last. Its two addresses differ only in case, which must not matter.
    const struct {
        QByteArray owner;
        std::optional<QString> signedIn;
        bool offered;
    } cases[] = {
        {"", "", false},
        {"", std::nullopt, false},
        {"boss@example.org", "other@example.org", false},
        {"boss@example.org", "BOSS@example.org", true},
    };
    for (const auto& [owner, signedIn, offered] : cases) {
        qputenv("PENVAR_OWNER_EMAIL", owner);
        app->cloudEmail = signedIn;
        settle();
        Ui::press(Qt::Key_B, ctrl | Qt::ShiftModifier);
        EXPECT_EQ(app->bossMode(), offered);
    }
}

TEST_F(Window, TheCreateButtonOffersBothKindsOfNoteAndClosesTheSettings)
{
    Ui::click("+ NOTIZ");
    // The first click only opens the choice. The count is still the 5 notes that the state starts
    // with; the kind picked next decides what is created.
    EXPECT_EQ(app->notes.size(), 5);
    Ui::click("To-do-Liste");
    EXPECT_EQ(app->selectedNote()->type, NoteType::todo);

    // Gives the settings a screen to return to, which the last check expects.
    app->view = AppView::planner;
    Ui::click("settingsButton");
    EXPECT_FALSE(Ui::sees("noteListToggle"));
    Ui::click("SCHLIEẞEN");
    EXPECT_EQ(app->view(), AppView::planner);
}

TEST_F(Window, TheTitleBarFitsTheNarrowestWindow)
{
    // The request is far too small on purpose: the window stops at its minimum, 720 by 560, as
    // checked below.
    window->resize(1, 1);
    for (const AppView view : allCases<AppView>()) {
        app->view = view;
        const QWidget* titleRow = Ui::find("createButton")->parentWidget();
        // The row is measured on every screen, since its contents may differ between them.
        EXPECT_LE(titleRow->minimumSizeHint().width(), 720);
    }
    EXPECT_EQ(window->size(), QSize(720, 560));
    // At the minimum width the note list gives way while the navigation stays.
    EXPECT_FALSE(app->autoHideNav());
    EXPECT_TRUE(app->autoHideNoteList());
}

TEST_F(Window, TheSidebarWidthIsLimitedAndStoredWhenTheDragEnds)
{
    QWidget* handle = Ui::find("sidebarResizer");
    QTest::mousePress(handle, Qt::LeftButton, {}, {5, 100});
    // The pointer moves 300 to the right, which would make the column 250 + 300 = 550 wide. The
    // limit keeps it at 440.
    QTest::mouseMove(handle, {305, 100});
    EXPECT_EQ(Ui::find("sidebarColumn")->width(), 440);
    // During the drag only the column changes; the setting follows on release.
    EXPECT_EQ(app->sidebarWidth(), 250);
    QTest::mouseRelease(handle, Qt::LeftButton);

    // The window goes before the state it uses is restarted. What is read afterwards can only come
    // from storage.
    window.reset();
    app.restart();
    EXPECT_EQ(app->sidebarWidth(), 440);
}

TEST_F(Window, WideColumnsGiveWayInANarrowWindowAndComeBack)
{
    // Together the columns want 1000. That leaves 240 for the notes at a width of 1240, nothing at
    // 1000 and less than nothing at 720, so they have to shrink.
    app->sidebarWidth = 440;
    app->noteListWidth = 560;
    for (const int width : {1240, 1000, 720}) {
        window->resize(width, 560);
        const QWidget* screen = Ui::find("notesView");
        // The right edge of the notes must meet the window's: further right it would be cut off,
        // further left it would leave a gap.
        EXPECT_EQ(screen->mapTo(window.get(), QPoint(screen->width(), 0)).x(), width);
        EXPECT_GE(screen->width(), screen->minimumSizeHint().width());
    }
    // The chosen widths return because shrinking has not overwritten them.
    window->resize(1600, 560);
    EXPECT_EQ(Ui::find("sidebarColumn")->width(), 440);
    EXPECT_EQ(Ui::find("noteListColumn")->width(), 560);
}

TEST_F(Window, SavingANotebookAsksAboutTheNameWithItsExtension)
{
    const QString path = app.folder.filePath("Buch.txt.penvar");
    ASSERT_TRUE(Files::write(path, "precious"));
    Ui::press(Qt::Key_S, ctrl | Qt::ShiftModifier);
    EXPECT_EQ(Ui::find<QLineEdit>("fileNameEdit")->text(), "Arbeit.penvar");
    // The extension is appended, not exchanged: "Buch.txt" becomes "Buch.txt.penvar", which
    // exists. Asking about the bare name would find no file and overwrite this one unasked.
    Ui::chooseFile(app.folder.filePath("Buch.txt"));
    // Until the question is answered the old content has to stay.
    EXPECT_EQ(Files::read(path), "precious");
    Ui::click("Ersetzen");
    EXPECT_EQ(NotebookFile::read(path).value().notes.size(), 3);

    // The shortcut goes to the active window, so the main window is made active again after the
    // dialogs.
    window->activateWindow();
    settle();
    Ui::press(Qt::Key_O, ctrl);
    Ui::chooseFile(path);
    // The 3 notes of the file join the 5 that were there.
    EXPECT_EQ(app->notes.size(), 8);
}

TEST_F(Window, ATextFileHandedOverAfterANotebookFileJoinsThatNotebookAlsoUnderASheet)
{
    for (const bool underSheet : {false, true}) {
        // A different name in each round keeps the first round's notebook from satisfying the
        // second.
        const QString name = underSheet ? "Rom" : "Paris";
        const QString notebookFile = app.folder.filePath(name + ".penvar");
        const QString textFile = app.folder.filePath(name + " Tag 1.md");
        const Note note{.id = name.toLower(), .title = name, .notebookID = "nb-" + name, .updated = 1, .body = "Plan"};
        ASSERT_TRUE(NotebookFile::write({.notebook = {"nb-" + name, name, "22e6ff"}, .notes = {note}}, notebookFile)
            && Files::write(textFile, "Museum"));
        if (underSheet) {
            Ui::press(Qt::Key_2, ctrl);
            app->requestNewTodo = true;
            settle();
            ASSERT_TRUE(ModalWindow::current());
        }

        auto& main = static_cast<MainWindow&>(*window);
        // The two calls follow each other with no events run in between, so the text file arrives
        // before the window has had time to settle on the notebook.
        main.openFiles({notebookFile});
        main.openFiles({textFile});
        // The imported note is expected at the front of the notes.
        const Note* text = app->notes.find(app->notes.firstID());
        ASSERT_EQ(text->title, name + " Tag 1");
        EXPECT_EQ(text->notebookID, "nb-" + name) << underSheet;
        if (underSheet)
            Ui::press(Qt::Key_Escape);
        settle();
        // The selection is checked only once the sheet is closed and events have run.
        EXPECT_EQ(app->selectedNotebookID(), "nb-" + name) << underSheet;
        EXPECT_EQ(app->selectedNoteID(), text->id) << underSheet;
        // Being selected is not enough: the note also has to pass the list's current filter.
        EXPECT_TRUE(app->filteredNoteIDs().contains(text->id)) << underSheet;
    }
}

TEST_F(Window, AnEditThatCannotBeSavedIsReportedAndHoldsUpQuitting)
{
    app.setStoreWritable(false);
    app->updateSelectedBody("precious");
    // Forces the pending save now, so that it fails here and not at some later time.
    app->flushNotePersist();
    EXPECT_TRUE(Ui::sees("Die Notiz konnte nicht gespeichert werden"));
    Ui::click("ok");

    // The first attempt is turned down because the edit is still unsaved. The window closes only
    // after the explicit choice to quit anyway.
    EXPECT_FALSE(window->close());
    Ui::click("Trotzdem beenden");
    EXPECT_FALSE(window->isVisible());
}

// Both alerts are raised before any events run, so the second has to wait in line. One is
// dismissed with its button, the other with Escape.
TEST_F(Window, AlertsComeOneAtATime)
{
    app->raiseAlert({.title = "Erste", .message = "eins"});
    app->raiseAlert({.title = "Zweite", .message = "zwei"});
    settle();
    EXPECT_TRUE(Ui::sees("Erste"));
    EXPECT_FALSE(Ui::sees("Zweite"));
    Ui::click("ok");
    settle();
    EXPECT_FALSE(Ui::sees("Erste"));
    EXPECT_TRUE(Ui::sees("Zweite"));
    Ui::press(Qt::Key_Escape);
    settle();
    EXPECT_FALSE(Ui::sees("Zweite"));
}

TEST_F(Window, AnAlertWaitsForAnOpenFileDialogRatherThanTakeItsKeyboardAndCloseWithIt)
{
    Ui::press(Qt::Key_O, ctrl);
    // Kept to show later that the same dialog is still in front after the alert was raised.
    QWidget* dialog = ModalWindow::current();
    ASSERT_TRUE(dialog);
    app->raiseAlert({.title = "Nicht geöffnet", .message = "zu groß"});
    settle();
    EXPECT_FALSE(Ui::sees("Nicht geöffnet"));
    EXPECT_EQ(ModalWindow::current(), dialog);

    // This one key closes the dialog only. The alert appears afterwards and needs an answer of its
    // own.
    Ui::press(Qt::Key_Escape);
    settle();
    EXPECT_TRUE(Ui::sees("Nicht geöffnet"));
    Ui::click("ok");
}

} // namespace
} // namespace penvar
