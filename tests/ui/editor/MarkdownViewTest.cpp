/*
 * Checks the Markdown preview at three levels: the pictures that the view draws, the rows that a
 * text is cut into, and the parser that delivers rows later. The view tests compare grabbed images
 * with each other instead of with stored ones, so they need no reference files. The row tests hold
 * an updated set of rows against one built from nothing, and the parser test looks at what is
 * handed over after several texts in quick succession.
 */
#include "ui/editor/MarkdownView.h"

#include "platform/Observed.h"
#include "platform/Text.h"
#include "support/TestState.h"
#include "support/Ui.h"

#include <QRandomGenerator>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace penvar {
namespace {

class Preview : public testing::Test {
protected:
    // Settles first, so that a changed text or theme has reached the view. Only the viewport is
    // grabbed: the scroll bar beside it changes with the length of the text even where the visible
    // rows do not.
    QImage picture()
    {
        settle();
        return view->viewport()->grab().toImage();
    }

    QImage pictureOf(const QString& text)
    {
        markdown = text;
        return picture();
    }

    QScrollBar& bar() { return *view->verticalScrollBar(); }

    Observed<QString> markdown;
    Observed<Theme> look{Theme()};
    MarkdownView* view = new MarkdownView({.markdown = [this] { return markdown(); },
        .theme = [this] { return look(); },
        .padding = {34, 10, 34, 44},
        .scrolls = true});
    std::unique_ptr<QWidget> window = Ui::show(view, {500, 400});
};

TEST_F(Preview, EachKindOfMarkupLooksDifferent)
{
    QList<QImage> pictures;
    for (const char* text : {"", "a", "**a**", "*a*", "`a`", "[a](b)", "# a", "## a", "### a", "> a", "```\na", "- a",
             "1. a", "- [ ] a", "- [x] a", "| a\n---", "---"}) {
        const QImage image = pictureOf(text);
        // Each picture is compared with all earlier ones, so every pair of samples is covered, the
        // empty text included.
        EXPECT_FALSE(pictures.contains(image)) << text;
        pictures << image;
    }
}

TEST_F(Preview, FollowsItsOwnTheme)
{
    look = Theme(Appearance::light);
    // The point (1, 1) lies inside the padding of 34 and 10, where nothing but the background is
    // drawn.
    EXPECT_EQ(pictureOf("a").pixelColor(1, 1), look().canvas);
}

TEST_F(Preview, AnEditOutOfSightLeavesThePictureAsItIs)
{
    const QString text = sampleBody(1, 100'000);
    pictureOf(text);
    bar().setValue(bar().maximum() / 2);
    const QImage before = picture();
    // Lines added above move the visible rows down in the document, so the view has to move its
    // scroll position by the same amount for the picture to stay.
    EXPECT_EQ(pictureOf("# New\n\nlines above\n\n" + text), before);
    EXPECT_EQ(pictureOf(markdown() + "\n\nand below"), before);
}

TEST_F(Preview, ScrollsSmoothlyThroughRowsThatWereOnlyEstimated)
{
    // Wide letters need far more lines than average ones.
    QString text;
    for (int index = 0; index < 300; ++index)
        text += QString::number(index) + QString(" WWWWWWWW").repeated(20) + "\n\n";
    pictureOf(text + "end");
    Ui::press(Qt::Key_End);
    QImage before = picture();
    EXPECT_EQ(bar().value(), bar().maximum());
    for (int step = 0; step < 10; ++step) {
        bar().setValue(bar().value() - 100);
        const QImage after = picture();
        // After a scroll of 100 pixels, what was at the top of a 400 pixel view is 100 lower, and
        // 300 rows of pixels are common to both pictures. A row whose real height differed from
        // its estimate without a correction would shift them. The right edge is left out of the
        // comparison.
        ASSERT_EQ(after.copy(0, 100, 450, 300), before.copy(0, 0, 450, 300));
        before = after;
    }
}

TEST_F(Preview, DrawsHostileTextToItsEnd)
{
    QString staircase;
    for (int depth = 0; depth < 200; ++depth)
        staircase += QString(depth, ' ') + "- a\n";
    // Taken before any text is set, as the picture of a view that draws nothing.
    const QImage empty = picture();
    for (const QString& text : {QString(50'000, '['), QString("*a").repeated(25'000), "```\n" + QString(50'000, '\n'),
             QString(50'000, '|') + "\n---", "| a | b\n---\n| c |" + QString(50'000, 'd'), staircase}) {
        pictureOf(text);
        bar().setValue(bar().maximum());
        EXPECT_NE(picture(), empty) << text.left(10).toStdString();
    }
}

TEST_F(Preview, ALargeTextThatIsEditedWhileItIsParsedEndsAsIfItWereParsedAtOnce)
{
    const QImage blank = picture();
    pictureOf(sampleBody(2, 5 << 20));
    // The keys come one by one after a text of 5 << 20, so that edits arrive while earlier parsing
    // may still be going on.
    for (const QChar key : QString("\n\nzuletzt **getippt**")) {
        markdown = markdown() + key;
        settle();
    }
    // Declared before the second window, whose view reads it by reference, and so destroyed after
    // it.
    Observed<QString> atOnce{markdown()};
    auto* other = new MarkdownView({.markdown = [&] { return atOnce(); },
        .theme = [this] { return look(); },
        .padding = {34, 10, 34, 44},
        .scrolls = true});
    const auto otherWindow = Ui::show(other, {500, 400});
    const auto end = [](MarkdownView* shown) {
        shown->verticalScrollBar()->setValue(shown->verticalScrollBar()->maximum());
        settle();
        return shown->viewport()->grab().toImage();
    };
    // Two views that have drawn nothing yet would be equal too, hence the comparison with the
    // blank picture. The end is sought again on each try, because the maximum grows as rows
    // arrive.
    EXPECT_TRUE(waitUntil([&] { return end(view) != blank && end(view) == end(other); }));
}

// Rows of a text parsed in one go by a fresh object, the measure for rows that came about through
// edits.
std::vector<PreviewRow> rowsOf(const QString& markdown)
{
    PreviewRows rows;
    rows.setMarkdown(markdown);
    return rows.all();
}

TEST(PreviewRows, AreTheSameAfterAnyEditAsForTheWholeText)
{
    const QStringList pieces{
        "\n", "\n", "\n\n", "\r\n", "a", " ", "  ", "# ", "- ", "1. ", "> ", "|", "---", "```", "*", "\u00a0"};
    QRandomGenerator random(1);
    QString text;
    PreviewRows rows;
    for (int round = 0; round < 5000; ++round) {
        // Below 120 units a round removes at most one, above that up to 11, so the text grows to
        // about 120 and hovers there. In a text that short, random edits often hit the borders
        // between blocks.
        const qsizetype removed = random.bounded(text.size() < 120 ? 2 : 12);
        text.replace(random.bounded(text.size() + 1), removed, pieces[random.bounded(pieces.size())]);
        rows.setMarkdown(text);
        ASSERT_TRUE(rows.all() == rowsOf(text)) << text.toStdString();
    }
}

TEST(PreviewRows, CutsLongTextIntoPiecesBetweenWholeCharactersWithoutLosingAnyOfIt)
{
    const QList<QString> characters = {"😀x", "🇩🇪🇫🇷", "😀🇩🇪", "👨\u200d👩\u200d👧", "e\u0301"};
    // Shifted, so that the length at which a piece is cut falls on each unit of a character in turn.
    QList<std::pair<std::string, QString>> texts;
    for (const QString& character : characters) {
        for (const qsizetype shift : {0, 1, 2, 3})
            texts.append({character.toStdString() + " shifted " + std::to_string(shift),
                QString(shift, u'x') + character.repeated(8000 / character.size())});
    }
    for (const auto& [label, text] : texts) {
        QSet<qsizetype> boundaries{0};
        // The assignment inside the call is what moves the loop on; each step adds the end of one
        // more character.
        for (qsizetype at = 0; at < text.size();)
            boundaries.insert(at = Text::nextGrapheme(text, at));

        QString joined;
        const auto rows = rowsOf("**" + text + "**");
        for (const PreviewRow& row : rows) {
            // The asterisks are gone from the runs, and every piece has to carry the bold style
            // itself, not just the first.
            const MDInlineRun& run = row.cells[0][0];
            EXPECT_EQ(run.style, MDInlineStyle::bold) << label;
            joined += run.text;
            EXPECT_TRUE(boundaries.contains(joined.size())) << label << " cut at " << joined.size();
        }
        EXPECT_GT(rows.size(), 1u) << label;
        EXPECT_EQ(joined, text) << label;
    }
}

TEST(PreviewParser, HandsOverTheRowsOfTheNewestTextAlone)
{
    PreviewPage page(PreviewStyle(Theme(), 15));
    PreviewParser parser(page, [] {});
    // The first is still being parsed when the others come.
    for (const QString& text : {sampleBody(0, 1 << 20), sampleBody(1, 1 << 20), QString("# Zuletzt")})
        parser.parse(text);
    QList<std::vector<PreviewRow>> handedOver;
    ASSERT_TRUE(waitUntil([&] {
        parser.take([&](PreviewRows& rows, const Difference& change) {
            // Copied before the page gets the rows, since swapRows takes them by a reference that
            // it may change.
            handedOver.append(rows.all());
            (void)page.swapRows(rows, change, 0);
        });
        return !parser.isBusy();
    }));
    // One delivery for three texts: the rows of the two long ones are dropped, not handed over
    // first and replaced.
    ASSERT_EQ(handedOver.size(), 1);
    EXPECT_TRUE(handedOver[0] == rowsOf("# Zuletzt"));
}

} // namespace
} // namespace penvar
