/*
 * Lays out small view trees in a shown window and compares the resulting widget geometry with
 * exact pixels. Blocks of fixed size serve as content, and placeOf looks them up by the name they
 * were given. The last two tests change observed or global state, so they call settle before
 * reading the outcome.
 */
#include "support/Ui.h"
#include "ui/kit/Kit.h"

#include <QScreen>

using namespace penvar;

namespace {

View block(const QString& name, int width, int height = 10)
{
    return shape(width, height, {}).name(name);
}

// The rectangle is relative to the parent widget, not to the screen.
QRect placeOf(const QString& name)
{
    return Ui::find(name)->geometry();
}

} // namespace

TEST(Layout, SpareRoomGoesToExpandingWidgetsBeforeSpacers)
{
    const auto window = Ui::show(
        row({.spacing = 10}, block("a", 50), spacer(), block("b", 20).fillWidth().maxWidth(200), spacer()).widget(),
        {400, 30});
    EXPECT_EQ(placeOf("a"), QRect(0, 10, 50, 10));
    // 400 less 50, less b's full 200, less three gaps of 10 leaves 120, so each spacer gets 60 and
    // b starts at 50 + 10 + 60 + 10 = 130.
    EXPECT_EQ(placeOf("b"), QRect(130, 10, 200, 10));
}

TEST(Layout, TextGivesWayAndWrapsWhileControlsKeepTheirSize)
{
    const QString longText = QString("Wort ").repeated(30);
    const auto window = Ui::show(column(row(label(longText).wrap().name("text"), spacer(), block("control", 60)),
                                     row(label(longText).name("cut"), block("other", 60)), block("below", 10))
                                     .widget(),
        {300, 400});
    // QRect::right() is left + width - 1, so 299 is the edge of a 300 wide window.
    EXPECT_EQ(placeOf("control").right(), 299);
    EXPECT_EQ(placeOf("control").width(), 60);
    EXPECT_GE(placeOf("text").height(), 4 * placeOf("cut").height());
    EXPECT_EQ(placeOf("other").right(), 299);
    EXPECT_EQ(placeOf("below").top(), placeOf("text").height() + placeOf("cut").height() + 16);
}

TEST(Layout, AFlowBreaksOnlyWhenTheNextItemDoesNotFit)
{
    const auto window = Ui::show(
        flow(7, {block("a", 40), block("b", 53, 20), block("c", 1), block("wide", 150), block("d", 5)}).widget(),
        {100, 200});
    // 40 + 7 + 53 fills the 100 exactly and still fits. c drops below the taller b, to 20 + 7 =
    // 27.
    EXPECT_EQ(placeOf("b").topLeft(), QPoint(47, 0));
    EXPECT_EQ(placeOf("c").topLeft(), QPoint(0, 27));
    EXPECT_EQ(placeOf("wide"), QRect(0, 44, 150, 10));
    EXPECT_EQ(placeOf("d").topLeft(), QPoint(0, 61));
}

TEST(Layout, AListKeepsTheViewsOfUnchangedElements)
{
    Observed<QStringList> names{{"a", "b"}};
    const auto window = Ui::show(each(
        column(), [&] { return names(); },
        [](const QString& name) {
            return label(name);
        }).widget());
    const QPointer<QWidget> a = Ui::find("a"), b = Ui::find("b");

    names = {"c", "b", "b"};
    settle();
    EXPECT_FALSE(a);
    ASSERT_TRUE(b);
    // The kept pointer is used because two views now bear the name b: the duplicate gets a view of
    // its own.
    EXPECT_LT(placeOf("c").top(), b->y());
    EXPECT_EQ(window->layout()->count(), 3);
}

TEST(Layout, ThemeAndLanguageReachAViewThatKnowsNeither)
{
    const auto window = Ui::show(row(label({"Aufgaben", "Tasks"}).name("text")).background(&Theme::canvas).widget());
    const int germanWidth = placeOf("text").width();

    LocState::effective = Loc::en;
    setTheme(Theme(Appearance::light));
    settle();
    EXPECT_EQ(Ui::find<Label>("text")->text(), "Tasks");
    EXPECT_LT(placeOf("text").width(), germanWidth);
    // What is on the screen, not what a fresh paint would give.
    EXPECT_EQ(window->screen()->grabWindow(window->winId()).toImage().pixelColor(300, 5), theme().canvas);
}
