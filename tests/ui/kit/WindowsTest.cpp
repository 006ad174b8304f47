/*
 * Drives modal sheets, choices, prompts, a context menu and window dragging through simulated keys
 * and clicks. The Windows fixture supplies one owner window per test, and its present helper puts
 * a named sheet over it. ModalWindow::current() being null is the sign that nothing modal is left
 * open. Callbacks write into locals of the test, which show what ran and in which order.
 */
#include "support/Ui.h"
#include "ui/kit/Alert.h"
#include "ui/kit/BackgroundDrag.h"
#include "ui/kit/Kit.h"
#include "ui/kit/ModalWindow.h"
#include "ui/kit/Sheet.h"

#include <QTest>

using namespace penvar;
using testing::ElementsAre;

namespace {

class Windows : public testing::Test {
protected:
    // Returns the sheet's content as a QPointer, which turns null once the widget is destroyed, so
    // a test may hold it beyond the sheet's life.
    QPointer<QWidget> present(const QString& title, Caption error = {})
    {
        const View content = sheet({300, 0}, sheetTitle(title), {errorLine(error)}, {cancelButton()});
        ModalWindow::present(window.get(), content);
        return content.widget();
    }

    const std::unique_ptr<QWidget> window = Ui::show(new QWidget, {700, 500});
};

} // namespace

TEST_F(Windows, ANewSheetReplacesTheOldOneWhoseLateDismissClosesNothing)
{
    const auto first = present("first");
    present("second");
    // A dismiss names the content it is meant for, so one for a replaced sheet must not touch the
    // sheet that is open now.
    ModalWindow::dismiss(first);
    EXPECT_TRUE(Ui::sees("second"));
    EXPECT_FALSE(first);

    present("first");
    EXPECT_TRUE(Ui::sees("first"));
    Ui::press(Qt::Key_Escape);
    EXPECT_EQ(ModalWindow::current(), nullptr);
}

TEST_F(Windows, ASheetStaysCentredAsItGrows)
{
    Observed<QString> error;
    const auto content = present("sheet", error);
    settle();
    const int before = content->window()->height();

    error = QString("Fehler ").repeated(40);
    settle();
    EXPECT_GT(content->window()->height(), before + 60);
    EXPECT_LE((content->window()->geometry().center() - window->geometry().center()).manhattanLength(), 6);
    // Closes the sheet while the local it reads its error from still exists; the fixture's window
    // outlives the test body.
    Ui::click("cancel");
}

TEST_F(Windows, AChoiceOpensOverItsSheetAndLeavesItOpen)
{
    const auto content = present("sheet");
    int chosen = 0;
    const auto ask = [&] { choose(content, "Which?", {}, {{.title = "This", .action = [&] { ++chosen; }}}); };
    ask();
    Ui::press(Qt::Key_Escape);
    // Escape closed the choice alone without running its action, so chosen is still 0 and the
    // sheet can be asked from again.
    ask();
    Ui::click("This");
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(Ui::sees("sheet"));

    ask();
    // Dismissing the sheet while a choice is open over it has to take both away.
    ModalWindow::dismiss(content);
    EXPECT_EQ(ModalWindow::current(), nullptr);
}

TEST_F(Windows, ASheetGoesWithItsOwner)
{
    auto screen = std::make_unique<QWidget>(window.get());
    ModalWindow::present(screen.get(), label("sheet"));
    screen.reset();
    EXPECT_FALSE(Ui::sees("sheet"));
}

TEST_F(Windows, TheDeleteSheetLeavesItsFlagToTheOwnerAndReturnConfirms)
{
    Observed<bool> dontAskAgain{false};
    QStringList calls;
    const auto ask = [&] {
        ModalWindow::present(window.get(),
            new ConfirmDeleteSheet(
                "Title", "Text", dontAskAgain, [&] { calls << "cancel"; }, [&] { calls << "delete"; }));
    };
    ask();
    Ui::click("dontAskAgain");
    EXPECT_TRUE(dontAskAgain.peek());
    Ui::press(Qt::Key_Escape);
    ask();
    EXPECT_TRUE(Ui::find<QAbstractButton>("dontAskAgain")->isChecked());
    Ui::click("cancel");
    EXPECT_TRUE(dontAskAgain.peek());
    ask();
    Ui::press(Qt::Key_Return);
    // Of the two closings without deletion, by Escape and by the button, just one reports
    // "cancel".
    EXPECT_THAT(calls, ElementsAre("cancel", "delete"));
    EXPECT_EQ(ModalWindow::current(), nullptr);

    QString name;
    prompt(window.get(), {.text = "old", .confirmTitle = "OK", .onConfirm = [&](const QString& text) { name = text; }});
    settle();
    // The result is "new" and not "oldnew" because typing replaces the preset text; the line break
    // confirms.
    Ui::type("new\n");
    EXPECT_EQ(name, "new");
    EXPECT_EQ(ModalWindow::current(), nullptr);
}

TEST_F(Windows, AMenuIsBuiltAtEachOpeningAndHasOneSubmenu)
{
    QStringList ran;
    const auto item = [&](const QString& title) {
        // The title is captured by value because the action runs long after this call's parameter
        // is gone.
        return UBItem{.title = title, .action = [&, title] { ran << title; }};
    };
    View(window.get()).menu([&] {
        UBItem off = item("off");
        off.disabled = true;
        return QList{item(QString("ran %1").arg(ran.size())), off, {.title = "more", .submenu = {{item("inner")}}}};
    });

    Ui::rightClick(window.get());
    Ui::click("off");
    // The click on the disabled item neither ran it nor closed the menu, so "more" can still be
    // reached. The submenu then takes the place of the outer items, the second click on "more"
    // leads back and the third opens it again.
    Ui::click("more");
    EXPECT_FALSE(Ui::sees("off"));
    Ui::click("more");
    Ui::click("more");
    Ui::click("inner");
    EXPECT_FALSE(Ui::sees("menu"));

    Ui::click(window.get(), {}, Qt::ControlModifier);
    // Down selects the first item. Its title was built at this opening, when ran held one entry,
    // hence "ran 1" and not "ran 0".
    Ui::press(Qt::Key_Down);
    Ui::press(Qt::Key_Return);
    EXPECT_THAT(ran, ElementsAre("inner", "ran 1"));
}

TEST(BackgroundDrag, AWindowMovesOnlyOnceThePointerHasTravelled)
{
    int moves = 0;
    const auto window = Ui::show(new QWidget, {300, 200});
    moveByBackground(window.get(), [&] { ++moves; });
    const QPoint start(100, 100);

    QTest::mouseClick(window.get(), Qt::LeftButton, {}, start);
    // The button is already released, so even a long move must not count.
    QTest::mouseMove(window.get(), start + QPoint(40, 0));
    EXPECT_EQ(moves, 0);

    QTest::mousePress(window.get(), Qt::LeftButton, {}, start);
    QTest::mouseMove(window.get(), start + QPoint(1, 0));
    EXPECT_EQ(moves, 0);
    QTest::mouseMove(window.get(), start + QPoint(40, 0));
    // The drag has begun by now; further travel under the same press must not call back again.
    QTest::mouseMove(window.get(), start + QPoint(80, 0));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, start + QPoint(80, 0));
    EXPECT_EQ(moves, 1);
}
