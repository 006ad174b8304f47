/*
 * Checks Markdown commands as they come from the state, the toolbar buttons, the keyboard panel
 * and the dialogs. Each path ends in the body of the open note, which the tests compare as a
 * string together with focus, undo and the visibility of the panel or dialog. Every test starts
 * from the body "word".
 */
#include "ui/editor/EditorFixture.h"
#include "ui/editor/FormatPanel.h"

namespace penvar {
namespace {

class Formatting : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The tests find buttons by their English labels.
        state().language = AppLanguage::en;
        syncBody("word");
    }

    void togglePanel() { Ui::press(Qt::Key_L, Qt::ControlModifier); }
};

TEST_F(Formatting, ACommandIsOneUndoStepOfItsOwn)
{
    Ui::type("a");
    state().insertMarkdown(MarkdownFormat::checkbox);
    Ui::type("b");
    // The caret stood after "a", so the command begins a new line and leaves the caret behind the
    // marker, where "b" lands. The two undos then take back "b" and the whole marker, but not the
    // "a" typed before it.
    EXPECT_EQ(body(), "a\n- [ ] bword");
    undo();
    EXPECT_EQ(body(), "a\n- [ ] word");
    undo();
    EXPECT_EQ(body(), "aword");

    editor->select({1, 4});
    state().insertMarkdown(MarkdownFormat::bold);
    undo();
    EXPECT_EQ(body(), "aword");
}

TEST_F(Formatting, RepeatsOnlyInTheFocusedEditorAndDoesNothingWithoutOne)
{
    editor->select({0, 4});
    Ui::click("Italic");
    state().repeatLastMarkdown();
    // This is italic applied twice, one asterisk on each side per run, and not a bold command.
    EXPECT_EQ(body(), "**word**");

    Ui::find("title")->setFocus();
    state().repeatLastMarkdown();
    editor->hide();
    state().insertMarkdown(MarkdownFormat::code);
    EXPECT_EQ(body(), "**word**");
    // The code command found no visible editor, so it may not be remembered as the last format
    // either.
    EXPECT_EQ(state().lastMarkdownFormat(), MarkdownFormat::italic);
}

TEST_F(Formatting, ThePanelSkipsWhatWouldReplaceTheSelection)
{
    editor->select({0, 4});
    togglePanel();
    Ui::press(Qt::Key_Up);
    EXPECT_EQ(Ui::find<FormatPanel>("formatPanel")->highlighted(), MarkdownFormat::quote);
    // A modifier key pressed alone must leave the panel open, or the letters after it would be
    // typed over the selection.
    Ui::press(Qt::Key_Shift);
    Ui::type("kkl");
    Ui::press(Qt::Key_Return);
    EXPECT_EQ(body(), "### word");
    EXPECT_FALSE(Ui::sees("formatPanel"));
}

TEST_F(Formatting, ThePanelClosesWithoutFormatting)
{
    const std::function<void()> ways[] = {
        [&] { togglePanel(); },
        [&] { Ui::press(Qt::Key_Escape); },
        [&] { Ui::type("a"); },
        [&] { Ui::click(editor->viewport(), QPoint(700, 400)); },
        [&] { state().selectedNoteID = otherNoteID(); },
    };
    const QString id = state().selectedNoteID();
    for (const auto& close : ways) {
        togglePanel();
        ASSERT_TRUE(Ui::sees("formatPanel"));
        close();
        settle();
        EXPECT_FALSE(Ui::sees("formatPanel"));
    }
    // The last way left another note open, and body() reads the open one. Of the five ways only
    // the typed "a" may have changed the text.
    state().selectedNoteID = id;
    EXPECT_EQ(body(), "aword");
}

TEST_F(Formatting, ThePanelGoesAboveACaretAtTheBottom)
{
    // The line feeds push the caret to the bottom and the 95 letters push it to the right, so the
    // card has to keep clear of the caret and still fit into the window.
    syncBody(QString(100, '\n') + QString(95, 'x'));
    Ui::press(Qt::Key_End, Qt::ControlModifier);
    togglePanel();
    const QRect card = Ui::find<FormatPanel>("formatPanel")->card();
    EXPECT_LT(card.bottom(), editor->mapTo(window.get(), editor->cursorRect().topLeft()).y());
    EXPECT_TRUE(window->rect().contains(card));
}

TEST_F(Formatting, ASelectionDisablesTheButtonsThatWouldReplaceIt)
{
    editor->select({0, 4});
    settle();
    for (const char* name : {"Link", "List", "Checkbox / task"})
        EXPECT_FALSE(Ui::find(name)->isEnabled()) << name;
    Ui::click("Heading");
    Ui::click("Heading 2");
    EXPECT_EQ(body(), "## word");
}

TEST_F(Formatting, TheLinkDialogNeedsAnAddress)
{
    editor->select({2, 0});
    Ui::click("Link");
    Ui::type(" ");
    Ui::press(Qt::Key_Return);
    // A blank is no address: Return did nothing and the button stays disabled.
    EXPECT_FALSE(Ui::find("insert")->isEnabled());

    Ui::type("x");
    Ui::enter("description", "Docs");
    for (const Qt::KeyboardModifiers modifiers : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        Ui::press(Qt::Key_Return, modifiers);
    EXPECT_TRUE(Ui::sees("insert"));
    Ui::press(Qt::Key_Return);
    EXPECT_FALSE(Ui::sees("insert"));
    // Typed without a click in between, so it also shows that the focus is back in the editor with
    // the caret behind the link.
    Ui::type("!");
    EXPECT_EQ(body(), "wo[Docs](https://x)!rd");
}

TEST_F(Formatting, TheListDialogInsertsTheChosenDepthOnALineOfItsOwn)
{
    editor->select({4, 0});
    Ui::click("List");
    const int height = Ui::find("insert")->window()->height();
    Ui::click("4");
    EXPECT_GT(Ui::find("insert")->window()->height(), height);
    Ui::press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(body(), "word");
    Ui::press(Qt::Key_Return);
    // The caret was at the end of "word", so a line feed is put before the list.
    EXPECT_EQ(body(), "word\n- Item\n  - Sub-item\n    - Detail\n      - Level 4\n- Item");
}

} // namespace
} // namespace penvar
