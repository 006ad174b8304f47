/*
 * Drives the kit's controls with simulated clicks and keys and compares the result with the state
 * they are bound to. A widget test declares an Observed, a Binding or a counter, shows the control
 * over it in a window, and then reaches widgets by name or text. The state comes before the window
 * in each test, so it outlives the widgets that refer to it. The month grid is checked by its
 * computed values alone, without a window.
 */
#include "platform/Dates.h"
#include "support/CalendarSamples.h"
#include "support/Ui.h"
#include "ui/kit/ColumnResizer.h"
#include "ui/kit/DateTimeField.h"
#include "ui/kit/Kit.h"
#include "ui/kit/MonthGrid.h"
#include "ui/kit/NavItem.h"

using namespace penvar;
using testing::ElementsAre;

TEST(Controls, EachReportsAClickAndSpaceButLeavesItsValueToTheOwner)
{
    int presses = 0;
    const Action count = [&] { ++presses; };
    // Factories instead of finished views, so that a control is built only in the pass that shows
    // it.
    const std::function<View()> controls[]{
        [&] { return GradientButton("OK", count); },
        [&] { return TitlebarIconButton(QChar(0xE8B8), false, "Help", count); },
        [&] { return NavItem("doc.text", "Notes", "3", false, count); },
        [&] { return DrawerGroupHeader("Tags", false, count); },
        [&] { return NeonToggle(false, count).accessibleName("Glow"); },
        [&] { return TodoCheckbox(false, count).accessibleName("Done"); },
        [&] { return choiceChip("Today", false, count); },
    };
    for (const auto& control : controls) {
        presses = 0;
        // The line edit is the focus stop before the control: Tab moves from it into the control,
        // where Space then arrives.
        const auto window = Ui::show(column(View(new QLineEdit), control().name("control")).widget());
        Ui::click("control");
        Ui::press(Qt::Key_Tab);
        Ui::press(Qt::Key_Space);

        const auto* button = Ui::find<Button>("control");
        // One press comes from the click and one from Space. The count callback changes no value,
        // so the button must still be unchecked afterwards.
        EXPECT_EQ(presses, 2) << button->accessibleName().toStdString();
        EXPECT_FALSE(button->isChecked());
        EXPECT_FALSE(button->accessibleName().isEmpty());
    }
}

TEST(Controls, ASegmentReportsItsValueEvenWhenItIsSelected)
{
    QList<int> reported;
    // The setter only records, so the selection stays 1 even after "two" is clicked. The click on
    // "one" therefore hits the selected segment and must still be reported.
    const Binding<int> selection(1, [&](int value) { reported << value; });
    const auto window = Ui::show(column(Segmented(selection, {{1, "one"}, {2, "two"}})).widget());
    Ui::click("two");
    Ui::click("one");
    EXPECT_THAT(reported, ElementsAre(2, 1));
    EXPECT_TRUE(Ui::find<Button>("segment0")->isChecked());
}

TEST(Controls, TabStopsOnceInASegmentedControlAndTheArrowsChoose)
{
    Observed<int> selection{2};
    auto* after = new QLineEdit;
    const auto window =
        Ui::show(column(View(new QLineEdit), Segmented(selection, {{1, "one"}, {2, "two"}, {3, "three"}}), View(after))
                     .widget());
    Ui::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Ui::find("segment1"));
    // The first Right goes from 2 to 3; the second finds no further segment and stays there
    // instead of wrapping to 1.
    Ui::press(Qt::Key_Right);
    Ui::press(Qt::Key_Right);
    EXPECT_EQ(selection(), 3);
    EXPECT_EQ(QApplication::focusWidget(), Ui::find("segment2"));
    Ui::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    // Going back lands on the selected third segment, not the first, which is why a single Left
    // gives 2.
    Ui::press(Qt::Key_Backtab);
    Ui::press(Qt::Key_Left);
    EXPECT_EQ(selection(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Ui::find("segment1"));
}

TEST(Controls, InputsKeepEveryCharacterAndTheCaret)
{
    // Qt's toPlainText() turns a no-break space into a plain one, so a text area read that way
    // would fail here.
    Observed<QString> line{"ac"}, lines{"a\u00a0b"};
    const auto window =
        Ui::show(column(textField(line).name("line").boxed(), textArea(lines, 50).name("lines")).widget());
    Ui::find<QLineEdit>("line")->setFocus();
    // The caret stands between "a" and "c". Were the text set anew after "b", the caret would jump
    // to the end and "ü" would give "abcü".
    Ui::find<QLineEdit>("line")->setCursorPosition(1);
    Ui::type("b");
    Ui::type("ü");
    EXPECT_EQ(line(), "abüc");

    Ui::find("lines")->setFocus();
    Ui::type("x\n");
    EXPECT_EQ(lines(), "x\na\u00a0b");
}

TEST(Controls, AColumnResizerClampsFromTheStartOfTheDragAndCommitsOnce)
{
    Observed<double> width{250};
    int commits = 0;
    const auto window = Ui::show(row(column().width([&] { return int(width()); }).name("column"), spacer()).widget());
    auto* handle = new ColumnResizer(Ui::find("column"), width, {200, 300, 240}, [&] { ++commits; });
    const auto send = [&](QEvent::Type type, qreal x) {
        // Only the global position varies while the local one stays at zero, so the drag distance
        // has to come from the global x.
        QMouseEvent event(type, QPointF(), QPointF(x, 0), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, 500);
    send(QEvent::MouseButtonRelease, 500);
    EXPECT_EQ(commits, 0);

    send(QEvent::MouseButtonPress, 500);
    // Width is the starting 250 plus the distance from 500: 700 gives 450, cut to 300; 560 gives
    // 310, also cut; 520 gives 270. Adding each step to the clamped width would instead yield 300
    // - 140 = 160 at 560.
    for (const auto& [x, expected] : {std::pair(700, 300), {560, 300}, {520, 270}}) {
        send(QEvent::MouseMove, x);
        EXPECT_EQ(width(), expected);
    }
    send(QEvent::MouseButtonRelease, 520);
    EXPECT_EQ(commits, 1);

    // A double click sets the width to 240 and commits by itself, with no release needed.
    send(QEvent::MouseButtonDblClick, 0);
    EXPECT_EQ(width(), 240);
    EXPECT_EQ(commits, 2);
}

TEST(MonthGrid, ShowsFiveOrSixWeeksFromAMonday)
{
    // February 2021 fills exactly four weeks from a Monday, yet five are shown. February 2026
    // starts on a Sunday: 6 leading days + 28 = 34, five weeks. March 2026 does too, but 6 + 31 =
    // 37 needs six.
    const std::tuple<QDate, QDate, int> cases[]{
        {{2021, 2, 10}, {2021, 2, 1}, 5}, {{2026, 2, 28}, {2026, 1, 26}, 5}, {{2026, 3, 1}, {2026, 2, 23}, 6}};
    for (const auto& [day, firstShown, weeks] : cases) {
        EXPECT_EQ(MonthGrid(day).firstShown, firstShown);
        EXPECT_EQ(MonthGrid(day).weeks, weeks);
    }
}

TEST(DateTimeField, APickKeepsTheTimeAndAStepCarriesIntoTheNextMonth)
{
    Observed<Timestamp> date{Dates::at({2026, 3, 10}, {23, 40, 15})};
    const auto window = Ui::show(column(DateTimeField(date, true)).widget());
    Ui::click("10. März 2026, 23:40");

    // Across the change to summer time.
    Ui::click("2026-03-31");
    EXPECT_EQ(date(), Dates::at({2026, 3, 31}, {23, 40, 15}));
    // 23:40 plus an hour is 00:40 on 1 April, and the minute step takes off five. The seconds stay
    // at 15 throughout.
    Ui::click("hourUp");
    Ui::click("minuteDown");
    EXPECT_EQ(date(), Dates::at({2026, 4, 1}, {0, 35, 15}));
    EXPECT_TRUE(Ui::sees("April 2026"));

    // Paging changes only the month on view; the date remains 1 April, as the field's text shows
    // after Escape.
    Ui::click("previous");
    EXPECT_TRUE(Ui::sees("März 2026"));
    Ui::press(Qt::Key_Escape);
    EXPECT_TRUE(Ui::sees("1. Apr. 2026, 00:35"));
}

TEST(DateTimeField, APickOntoAChangeOfTheClockKeepsTheMinutes)
{
    // Both the text and the instant are compared, because 02:30 on 31 October occurs twice in
    // Berlin and only UTC tells which one was taken.
    const struct {
        const char* zone;
        QDateTime chosen;
        QDate picked;
        const char* shown;
        const char* utc;
    } cases[] = {
        // A time that the clock skips moves on by the skip, and one that it shows twice is the first.
        {"Europe/Berlin", {{2027, 3, 27}, {2, 30}}, {2027, 3, 28}, "28. März 2027, 03:30", "2027-03-28T01:30:00Z"},
        {"Europe/Berlin", {{2027, 3, 27}, {2, 0}}, {2027, 3, 28}, "28. März 2027, 03:00", "2027-03-28T01:00:00Z"},
        {"Europe/Berlin", {{2027, 10, 30}, {2, 30}}, {2027, 10, 31}, "31. Okt. 2027, 02:30", "2027-10-31T00:30:00Z"},
        {"Australia/Lord_Howe", {{2027, 10, 2}, {2, 15}}, {2027, 10, 3}, "3. Okt. 2027, 02:45", "2027-10-02T15:45:00Z"},
    };
    for (const auto& [zone, chosen, picked, shown, utc] : cases) {
        // Must precede the start date, which is converted in this zone. Only the date and time
        // parts of the chosen value are used, since the table was built before the override.
        const TimeZoneOverride inZone(zone);
        Observed<Timestamp> date{Dates::at(chosen.date(), chosen.time())};
        const auto window = Ui::show(column(DateTimeField(date, true).name("starts")).widget());
        Ui::click("starts");
        Ui::click(picked.toString(Qt::ISODate));
        Ui::press(Qt::Key_Escape);
        EXPECT_TRUE(Ui::sees(shown)) << shown;
        EXPECT_EQ(date(), Dates::timestamp(QDateTime::fromString(utc, Qt::ISODate))) << shown;
    }
}
