/*
 * Runs the find bar on a fake editor. The app reads text and selection through the bridge and
 * reports a match by showMatch(), which the fake keeps as its selection, so each step starts from
 * the last match.
 */
#include "support/TestState.h"

namespace penvar {
namespace {

struct FakeEditor final : EditorBridge {
    QString text() const override { return content; }
    TextRange selection() const override { return selected; }
    void showMatch(TextRange range) override { selected = range; }
    void apply(const TextEdit&) override {}
    bool isFocused() const override { return false; }
    void takeFocus() override {}

    QString content = "note NOTE\nNote";
    TextRange selected;
};

struct FindInNote : testing::Test {
    FindInNote() { app->editorTextView = &editor; }

    // Declared before app and so destroyed after it, which keeps the app's pointer valid.
    FakeEditor editor;
    TestState app;
};

TEST_F(FindInNote, StartsFromTheSelectionAndWrapsAround)
{
    // The matches start at 0, 5 and 10. From the second, two steps forward pass the third and wrap
    // to the first; one step back wraps to the third.
    editor.selected = {5, 4};
    ASSERT_TRUE(app->showFindBar());
    EXPECT_EQ(app->findQuery(), "NOTE");
    EXPECT_EQ(app->findStatus(), "2/3");
    app->findNext();
    app->findNext();
    EXPECT_EQ(editor.selected, (TextRange{0, 4}));
    app->findPrev();
    EXPECT_EQ(app->findStatus(), "3/3");

    app->closeFindBar();
    // These five characters run across the line break, so they do not become the query.
    editor.selected = {7, 5};
    ASSERT_TRUE(app->showFindBar());
    EXPECT_EQ(app->findQuery(), "NOTE");
    app->findQuery = "absent";
    EXPECT_EQ(app->findStatus(), "0 Treffer");
}

TEST_F(FindInNote, SearchesNeitherWhileHiddenNorWithoutAnEditor)
{
    app->findQuery = "note";
    EXPECT_TRUE(app->findMatches().isEmpty());
    app->editorTextView = nullptr;
    EXPECT_FALSE(app->showFindBar());
    EXPECT_FALSE(app->findVisible());
}

TEST_F(FindInNote, SteppingAfterAnEditUsesTheNewText)
{
    app->findQuery = "note";
    ASSERT_TRUE(app->showFindBar());
    // The app is not told of this change; findNext() has to read the text again.
    editor.content = "a note";
    editor.selected = {};
    app->findNext();
    EXPECT_EQ(editor.selected, (TextRange{2, 4}));
    EXPECT_EQ(app->findStatus(), "1/1");
}

} // namespace
} // namespace penvar
