/*
 * Shows a split view of three plain panes in a window of 1000 by 600 and checks the panes'
 * geometry and the fractions handed back. The fixture plays the owner: its callbacks give the view
 * the mode and the fractions, and the commit callback stores what a finished drag reports and
 * counts the calls.
 */
#include "ui/editor/EditorSplitView.h"

#include "platform/Observed.h"
#include "support/Ui.h"

#include <QTest>
#include <gtest/gtest.h>

namespace penvar {
namespace {

class EditorSplit : public testing::Test {
protected:
    // Nothing may be committed while the button is down, and one commit must follow its release.
    // The exchange sets the count back to 0 for the next drag.
    void drag(const QString& name, QPoint distance)
    {
        QWidget* divider = Ui::find(name);
        QTest::mousePress(divider, Qt::LeftButton);
        QTest::mouseMove(divider, divider->rect().center() + distance);
        EXPECT_EQ(commits, 0);
        QTest::mouseRelease(divider, Qt::LeftButton);
        EXPECT_EQ(std::exchange(commits, 0), 1);
    }

    Observed<EditorMode> mode{EditorMode::split};
    double hFraction = 0.5;
    double vFraction = 0.3;
    int commits = 0;
    QWidget* source = new QWidget;
    QWidget* preview = new QWidget;
    QWidget* cheat = new QWidget;
    // Declared after the panes, because members are initialised in order and this one reads their
    // pointers.
    std::unique_ptr<QWidget> split = Ui::show(new EditorSplitView({.mode = [this] { return mode(); },
                                                  .cheatVisible = [] { return true; },
                                                  .hFraction = [this] { return hFraction; },
                                                  .vFraction = [this] { return vFraction; },
                                                  .source = source,
                                                  .preview = preview,
                                                  .cheat = cheat,
                                                  .commit =
                                                      [this](auto h, auto v) {
                                                          // A fraction that arrives without a value keeps the
                                                          // one held here, so dragging one divider can leave
                                                          // the other's alone.
                                                          hFraction = h.value_or(hFraction);
                                                          vFraction = v.value_or(vFraction);
                                                          ++commits;
                                                      }}),
        {1000, 600});
};

TEST_F(EditorSplit, ArrangesThePanesOfEachMode)
{
    // Half of 1000 goes to the source, 8 to the divider and 492 to the rest. Below, 0.3 of 600 is
    // 180, of which the divider takes 8 and the cheat pane 172.
    EXPECT_EQ(source->geometry(), QRect(0, 0, 500, 600));
    EXPECT_EQ(preview->geometry(), QRect(508, 0, 492, 420));
    EXPECT_EQ(cheat->geometry(), QRect(508, 428, 492, 172));

    mode = EditorMode::preview;
    settle();
    EXPECT_FALSE(source->isVisible());
    EXPECT_EQ(preview->geometry(), QRect(0, 0, 1000, 420));

    mode = EditorMode::source;
    settle();
    EXPECT_FALSE(preview->isVisible() || cheat->isVisible());
    EXPECT_EQ(source->geometry(), split->rect());
}

TEST_F(EditorSplit, ADragStopsAtTheLimitsAndIsCommittedOnce)
{
    // 500 + 450 would be 950, but the source stops at 780, which is 0.78 of the width.
    drag("sourceDivider", {450, 0});
    EXPECT_EQ(source->width(), 780);
    EXPECT_DOUBLE_EQ(hFraction, 0.78);
    EXPECT_DOUBLE_EQ(vFraction, 0.3);

    drag("cheatDivider", {0, -400});
    EXPECT_EQ(preview->height(), 120);
    EXPECT_DOUBLE_EQ(vFraction, 0.6);
}

} // namespace
} // namespace penvar
