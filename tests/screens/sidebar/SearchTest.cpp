/*
 * Checks the search palette, first the list of hits behind it and then its behaviour in the main
 * window. The list reads the query and the notes from the state, so the first test needs no window
 * and changes only that state. The others open the palette by its shortcut and type into the
 * field. Its rest condition, closed, unfocused and empty, is what running a command or pressing
 * Escape must lead back to.
 */
#include "app/MainWindow.h"
#include "screens/sidebar/SearchItems.h"
#include "support/TestState.h"
#include "support/Ui.h"
#include "ui/kit/PaintedItems.h"

#include <QScrollBar>

namespace penvar {
namespace {

TEST(SearchItems, FindsCommandsAndThenNotesByAllTheirWords)
{
    TestState app;
    const QString work = app->notebooks().first().id;
    // The second note has no title and names a notebook that does not exist; it must be found all
    // the same.
    app->notes.assign({
        {{.id = "x", .title = "X", .notebookID = work, .tags = {"a", "b"}, .body = "Y\nDunkel"}},
        {{.id = "stray", .notebookID = "gone", .body = "Grüße"}},
    });
    const SearchItems items(app.state());
    // A query is matched as one run of text, without regard to case: "NEW note" finds a command,
    // "note new" nothing. Spaces around it are dropped, but a line break counts when other text is
    // there. So "y\n" matches inside the first note, whose body goes on after it, and "dunkel\n"
    // fails at that body's end.
    const std::pair<QString, QString> cases[] = {
        {" \t", "c1 c2 c3 c4 c6 c5 p-x p-stray"},
        {"Befehl", "c1 c2 c3 c4 c6 c5"},
        {"notiz", "c1 p-x p-stray"},
        {"dunkel", "c4 p-x"},
        {"\u00a0NEW note ", "c1"},
        {"note new", ""},
        {"ÖFFNEN", "c3"},
        {"notiz x arbeit a b y\n", "p-x"},
        {"dunkel\n", ""},
        {"—  GRÜ", "p-stray"},
    };
    for (const auto& [query, expected] : cases) {
        app->query = query;
        QStringList ids;
        for (qsizetype index = 0; index < items.count(); ++index)
            ids << items.at(index).id;
        EXPECT_EQ(ids.join(' '), expected) << query.toStdString();
    }

    // The query stays the same while the title changes, so hits found earlier must not be kept
    // past a change to the notes.
    app->query = QString("zebra");
    EXPECT_EQ(items.count(), 0);
    app->updateNoteTitle("x", "Zebra");
    ASSERT_EQ(items.count(), 1);
    EXPECT_EQ(items.at(0).hint, "Arbeit");
}

struct Search : testing::Test {
    // A line break at the end of the query acts as Return and runs the selected row.
    void open(const QString& query = {})
    {
        Ui::press(Qt::Key_K, Qt::ControlModifier);
        Ui::type(query);
    }

    bool isAtRest() { return !Ui::sees("palette") && !field->hasFocus() && field->text().isEmpty(); }

    TestState app;
    std::unique_ptr<QWidget> window = Ui::show(new MainWindow(app.state()), {1240, 820});
    QLineEdit* field = Ui::find<QLineEdit>("search");
};

TEST_F(Search, ReturnRunsEachCommand)
{
    // Counted beforehand, because a new note shows itself only as one more than this.
    const qsizetype notes = app->notes.size();
    // One window runs them all, each starting from the view the last one left. The queries are
    // English although the interface is German.
    const std::pair<QString, std::function<bool()>> commands[] = {
        {"new task", [&] { return app->view() == AppView::tasks; }},
        {"planner", [&] { return app->view() == AppView::planner; }},
        {"settings", [&] { return app->view() == AppView::settings; }},
        {"new note", [&] { return app->view() == AppView::notes && app->notes.size() == notes + 1; }},
        {"dark", [&] { return app->appearance() == Appearance::light; }},
        {"skin", [&] { return app->skin() == Skin::macOS; }},
    };
    for (const auto& [query, hasRun] : commands) {
        open(query + "\n");
        EXPECT_TRUE(hasRun() && isAtRest()) << query.toStdString();
    }
}

TEST_F(Search, ArrowsGoRoundAndTypingStartsAtTheTop)
{
    open("befehl");
    Ui::press(Qt::Key_Up);
    // "befehl" matches the six commands, rows 0 to 5, so going up from the first leads to the
    // last.
    EXPECT_EQ(app->searchSelection(), 5);
    Ui::press(Qt::Key_Down);
    EXPECT_EQ(app->searchSelection(), 0);
    // Far beyond the list, this counts as its last row, 5, and Up then gives 4.
    app->searchSelection = 70;
    Ui::press(Qt::Key_Up);
    EXPECT_EQ(app->searchSelection(), 4);
    Ui::type(" neue");
    EXPECT_EQ(app->searchSelection(), 0);

    Ui::type("xyz");
    // Without hits there is no row to move to or to run, so even Return leaves the palette open.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return})
        Ui::press(key);
    EXPECT_TRUE(Ui::sees("palette"));
    Ui::press(Qt::Key_Escape);
    EXPECT_TRUE(isAtRest());
}

TEST_F(Search, AClickRunsItsOwnRowAndKeepsTheNotebook)
{
    const QString notebook = app->notebooks().last().id;
    app->selectedNotebookID = notebook;
    app->view = AppView::tasks;
    open("notiz");
    auto* rows = Ui::find<PaintedItems>("paletteRows");
    // Row 0 is the command for a new note, which also matches "notiz", so row 3 is the third note,
    // with index 2.
    Ui::click(rows, rows->itemRect(3).center());
    EXPECT_EQ(app->selectedNoteID(), app->notes.ids()[2]);
    EXPECT_EQ(app->view(), AppView::notes);
    EXPECT_EQ(app->selectedNotebookID(), notebook);
    EXPECT_TRUE(isAtRest());
}

TEST_F(Search, TheFocusOpensThePaletteOnceArmedAndLosingItKeepsTheQuery)
{
    ASSERT_TRUE(waitUntil([&] { return app->searchArmed(); }));
    // Disarmed, the field gets the click but neither keeps the focus nor opens the palette.
    app->searchArmed = false;
    Ui::click(field);
    EXPECT_TRUE(isAtRest());

    open("road");
    EXPECT_TRUE(Ui::sees("palette"));
    Ui::find("navTasks")->setFocus();
    EXPECT_FALSE(Ui::sees("palette"));
    // Leaving the field closed the palette but not the search: one click brings it back with the
    // query still in it.
    Ui::click(field);
    EXPECT_TRUE(Ui::sees("palette"));
    EXPECT_EQ(field->text(), "road");
}

TEST_F(Search, TheDropdownHangsUnderTheBarAtAnyWidth)
{
    open();
    const QWidget* bar = Ui::find("searchBar");
    for (const int width : {1240, 900, 720}) {
        window->resize(width, 600);
        const QWidget* card = Ui::find("palette");
        // The bottom right of a QRect is its last pixel inside, so 7 further down leaves six free
        // rows between the bar and the card.
        EXPECT_EQ(card->geometry().topRight(), bar->mapTo(window.get(), bar->rect().bottomRight()) + QPoint(0, 7));
        EXPECT_TRUE(window->rect().contains(card->geometry()));
    }
}

TEST_F(Search, TheHighlightStaysInViewAndAReloadKeepsThePlace)
{
    fillWithNotes(app->db, 1000, 80);
    // The notes were written straight to the database, so the state has to read them in.
    app->reloadContentFromDB();
    open();
    auto* rows = Ui::find<PaintedItems>("paletteRows");
    QScrollBar* position = Ui::find("palette")->findChild<QScrollArea*>()->verticalScrollBar();
    // Up from the first row leads round to the last, which lies far below the visible part until
    // the palette scrolls to it.
    Ui::press(Qt::Key_Up);
    EXPECT_TRUE(rows->visibleRegion().boundingRect().contains(rows->itemRect(rows->count() - 1)));

    position->setValue(500);
    app->updateNoteTitle("note-3", "Changed");
    app->reloadContentFromDB();
    // Lets any delayed rebuilding of the rows run first, as that is what could move the position.
    settle();
    EXPECT_EQ(position->value(), 500);
    // A new query gives a new list, which starts at the top again.
    Ui::type("n");
    EXPECT_EQ(position->value(), 0);
}

} // namespace
} // namespace penvar
