/*
 * Drives the planner through its week view and its entry sheet, over a clock fixed to one Sunday.
 * The first test follows a single entry from creation through a refused write and a move to its
 * deletion, comparing the widgets with what is stored. The second resizes the window across the
 * widths where the layout changes.
 */
#include "screens/planner/PlannerView.h"

#include "platform/Dates.h"
#include "support/TestState.h"
#include "support/Ui.h"

#include <QScrollBar>

using namespace penvar;

namespace {

class Planner : public testing::Test {
protected:
    Planner()
    {
        // The clock is set before the view is built, so the first week it lays out is already this
        // one.
        app.now = Dates::at({2026, 7, 5}, {12, 0}); // A Sunday, in a week that began in June.
        window = Ui::show(new PlannerView(app.state()), {1000, 700});
    }

    TestState app;
    std::unique_ptr<QWidget> window;
};

} // namespace

TEST_F(Planner, AnEntryIsCreatedForTodayMovedAndDeleted)
{
    EXPECT_TRUE(Ui::find("day0")->isAncestorOf(Ui::find("29")));
    app->requestNewPlanner = true;
    Ui::enter("title", " Lauftreff ");
    Ui::click("#3ddc84");
    // The swatches are one stop for Tab, and the arrows choose among them.
    Ui::find("time")->setFocus();
    Ui::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Ui::find("#3ddc84"));
    Ui::press(Qt::Key_Right);
    Ui::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Ui::find("cancel"));
    Ui::click("save");
    const PlannerEvent stored = app->db.loadEvents()->last();
    // Days count from Monday as 0, so Sunday is 6. The time was left empty and is stored as a
    // dash, the title is trimmed, and the colour is the one the right arrow moved to.
    EXPECT_EQ(stored, (PlannerEvent{stored.id, 6, "—", "Lauftreff", "6a7098"}));
    EXPECT_TRUE(stored.id.startsWith("ev-"));

    Ui::click("Lauftreff");
    Ui::click("Mi");
    // Neither button may change the list while the store refuses writes. The sheet stays open with
    // the move to "Mi" in it, so the later save still applies it.
    const QList<PlannerEvent> before = app->events();
    app.setStoreWritable(false);
    for (const char* button : {"save", "delete"}) {
        Ui::click(button);
        EXPECT_TRUE(Ui::sees("error")) << button;
        EXPECT_EQ(app->events(), before) << button;
    }
    app.setStoreWritable(true);
    Ui::click("save");
    EXPECT_TRUE(Ui::find("day2")->isAncestorOf(Ui::find("Lauftreff")));

    Ui::rightClick(Ui::find("Lauftreff"));
    Ui::click("Löschen");
    EXPECT_FALSE(Ui::sees("Lauftreff"));
}

TEST_F(Planner, EveryDayCanBeReachedAtEveryWidth)
{
    const QScrollBar* sideways = window->findChild<QScrollArea*>()->horizontalScrollBar();
    // The grid needs 902 pixels: at 760 it scrolls by the missing 142, at 902 not at all. One
    // pixel below 760 the days no longer share a row, and nothing scrolls sideways.
    for (const auto& [width, isGrid, scrollRange] : {std::tuple(759, false, 0), {760, true, 142}, {902, true, 0}}) {
        window->resize(width, 700);
        EXPECT_EQ(Ui::find("day6")->y() == Ui::find("day0")->y(), isGrid) << width;
        EXPECT_EQ(sideways->maximum(), scrollRange) << width;
    }
}
