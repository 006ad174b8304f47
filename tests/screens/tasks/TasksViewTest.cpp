/*
 * Tests the task list through clicks and keys on a shown TasksView, then the painting of a single
 * card and the translation of due texts without a window. The list has one TaskRows widget for
 * each group, named "tasks " plus the group's raw value, and a test reaches a row through its
 * painted rectangle. Edits run through the sheet into the app state, where the tests read them
 * back.
 */
#include "screens/tasks/TasksView.h"

#include "screens/tasks/TaskCard.h"
#include "screens/tasks/TaskRows.h"
#include "support/TestState.h"
#include "support/Ui.h"
#include "ui/kit/ModalWindow.h"
#include "ui/theme/Theme.h"

#include <QPainter>

using namespace penvar;

namespace {

class Tasks : public testing::Test {
protected:
    static TaskRows* today() { return Ui::find<TaskRows>("tasks Heute"); }
    // Needs at least one task. The tests use it as row 0 of today(), so the sample tasks must
    // begin with the group Heute.
    Todo first() { return app->groupedTodos().first().items.first(); }
    void openFirst() { Ui::click(today(), today()->rowRect(0).center()); }

    TestState app;
    const std::unique_ptr<QWidget> window = Ui::show(new TasksView(app.state()));
};

} // namespace

TEST_F(Tasks, TheCheckboxAndSpaceToggleATaskWithoutOpeningIt)
{
    const bool before = first().done;
    // The checkbox is a part of the painted row and not a widget, so its place is computed from
    // the row's rectangle.
    Ui::click(today(), TaskCard::checkboxRect(today()->rowRect(0)).center());
    EXPECT_NE(first().done, before);
    EXPECT_TRUE(Ui::sees(QString("%1 von 8 erledigt").arg(app->doneCount())));

    today()->setFocus();
    Ui::press(Qt::Key_Space);
    EXPECT_EQ(first().done, before);
    EXPECT_EQ(ModalWindow::current(), nullptr);
}

TEST_F(Tasks, UpAndDownWalkOnIntoTheNextGroup)
{
    const QList<TodoSection> sections = app->groupedTodos();
    ASSERT_GE(sections.size(), 2);
    today()->setFocus();
    // With n tasks in the group, n - 1 presses reach its last row and the nth has to move the
    // focus into the next group.
    for (qsizetype i = 0; i < sections[0].items.size(); ++i)
        Ui::press(Qt::Key_Down);
    auto* next = Ui::find<TaskRows>("tasks " + rawValue(sections[1].group));
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(next->accessibleName(), sections[1].items.first().text);

    Ui::press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), today());
    EXPECT_EQ(today()->accessibleName(), sections[0].items.last().text);
    // Starting on the last of n rows, n - 1 presses reach the first. The nth has nowhere to go and
    // must leave focus and row as they are.
    for (qsizetype i = 0; i < sections[0].items.size(); ++i)
        Ui::press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), today());
    EXPECT_EQ(today()->accessibleName(), sections[0].items.first().text);
}

TEST_F(Tasks, ARequestCreatesATaskFromTheSheet)
{
    // Setting the request opens the sheet. It has to be reset afterwards, which the last line of
    // this test checks.
    app->requestNewTodo = true;
    Ui::enter("text", "  ");
    EXPECT_FALSE(Ui::find("save")->isEnabled());
    Ui::enter("text", " Milch kaufen ");
    Ui::enter("tag", " haus ");
    Ui::click("Hoch");
    Ui::click("Übermorgen");
    Ui::click("hidePreview");
    Ui::click("save");

    // The id is generated, so it is taken from the stored task. The fields not named here are
    // compared with their defaults.
    const Todo stored = app->db.loadTodos()->last();
    EXPECT_EQ(stored,
        (Todo{.id = stored.id,
            .text = "Milch kaufen",
            .group = TodoGroup::uebermorgen,
            .prio = Priority::hoch,
            .tag = "haus",
            .hidePreview = true}));
    EXPECT_TRUE(Ui::sees("tasks Übermorgen"));
    EXPECT_FALSE(app->requestNewTodo());
}

TEST_F(Tasks, ASheetWhoseWriteFailsStaysOpenAndCanTryAgain)
{
    const QList<Todo> before = app->todos();
    openFirst();
    Ui::enter("text", "geändert");
    app.setStoreWritable(false);
    // Neither button may close the sheet or change the list in memory while the store refuses
    // writes. The typed text has to survive both attempts, since the later save stores it.
    for (const char* button : {"save", "delete"}) {
        Ui::click(button);
        EXPECT_TRUE(Ui::sees("error"));
        EXPECT_EQ(app->todos(), before);
    }
    app.setStoreWritable(true);
    Ui::click("save");
    EXPECT_EQ(first().text, "geändert");
    EXPECT_EQ(ModalWindow::current(), nullptr);
}

TEST_F(Tasks, DeletingTheLastTaskInvitesTheFirst)
{
    while (!app->todos().isEmpty()) {
        // Looked up again for each deletion, because the first task belongs to another group once
        // its own group is empty.
        auto* rows = Ui::find<TaskRows>("tasks " + rawValue(first().group));
        Ui::rightClick(rows, rows->rowRect(0).center());
        Ui::click("Löschen");
    }
    Ui::click("Erste Aufgabe anlegen");
    EXPECT_TRUE(Ui::sees("Neue Aufgabe"));
    EXPECT_FALSE(Ui::sees("delete"));
}

TEST_F(Tasks, ALongTitleMakesItsRowTaller)
{
    const int before = today()->rowRect(0).height();
    Todo todo = first();
    // 400 characters cannot fit on one line, and the margin of 20 pixels asks for more than a
    // rounding difference.
    todo.text = QString("lang ").repeated(80);
    ASSERT_TRUE(app->updateTodo(todo));
    EXPECT_GT(today()->rowRect(0).height(), before + 20);
}

TEST(TaskCardTag, IsDrawnOnlyWhenThereIsOne)
{
    // Adds up the differences of the three channels to allow for smoothed edges: 20 + 20 + 19 = 59
    // still counts as near, 20 in each channel does not.
    const auto isNear = [](const QColor& seen, const QColor& wanted) {
        return std::abs(seen.red() - wanted.red()) + std::abs(seen.green() - wanted.green())
            + std::abs(seen.blue() - wanted.blue())
            < 60;
    };
    // The tag is the only part of a card drawn in the theme's cyan.
    const auto cyanPixels = [&](const QString& tag) {
        QImage card(420, 72, QImage::Format_ARGB32);
        card.fill(theme().surface);
        QPainter painter(&card);
        TaskCard().paint(painter, card.rect(), {.text = "Milch kaufen", .tag = tag});
        painter.end();
        int count = 0;
        for (int y = 0; y < card.height(); ++y) {
            for (int x = 0; x < card.width(); ++x)
                count += isNear(card.pixelColor(x, y), theme().cyan);
        }
        return count;
    };
    EXPECT_GT(cyanPixels("haus"), 0);
    for (const QString none : {"", " "})
        EXPECT_EQ(cyanPixels(none), 0) << "no bare # for '" << none.toStdString() << "'";
}

TEST(DueText, IsTranslatedOnlyWhereItIsAKnownShortForm)
{
    EXPECT_EQ(localizedDue("Mo"), "Mo");
    LocState::effective = Loc::en;
    // The match depends on case and on the space: "heute" and "KW30" come back as they are, while
    // "Heute" and "KW 30" are translated.
    for (const auto& [due, shown] :
        {std::pair("Heute", "Today"), {"heute", "heute"}, {"So", "Sun"}, {"KW 30", "W 30"}, {"KW30", "KW30"}})
        EXPECT_EQ(localizedDue(due), shown);
}
