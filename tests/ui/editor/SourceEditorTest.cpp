#include "ui/editor/EditorFixture.h"
#include "ui/editor/LongLines.h"

#include <QClipboard>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace penvar {
namespace {

using SourceEditorTest = EditorFixture;

const QString awkward =
    QString("a\r\nb\rc\u00a0d\u2028e\u2029f\ufeff\ufffc😀\t") + QChar(0) + QChar(0xfdd0) + QChar(0xfdd1) + "\n";

TEST_F(SourceEditorTest, LookingAtANoteIsNoEdit)
{
    syncBody(awkward);
    const Note before = *state().selectedNote();
    state().selectedNoteID = otherNoteID();
    settle();
    state().selectedNoteID = before.id;
    state().editorFontSize = 20;
    state().appearance = Appearance::light;
    window->resize(500, 400);
    Ui::press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(*state().selectedNote(), before);
}

TEST_F(SourceEditorTest, EveryCharacterSurvivesTypingUndoAndTheClipboard)
{
    syncBody(awkward);
    Ui::type("x");
    EXPECT_EQ(body(), "x" + awkward);

    Ui::press(Qt::Key_A, Qt::ControlModifier);
    Ui::press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(body(), "");
    undo();
    EXPECT_EQ(body(), "x" + awkward);

    Ui::press(Qt::Key_Home, Qt::ControlModifier);
    Ui::press(Qt::Key_V, Qt::ControlModifier);
    Ui::press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(body(), "x" + awkward + "\nx" + awkward);
}

TEST_F(SourceEditorTest, RandomEditsAgreeWithAPlainStringAndUndoToTheStart)
{
    QString expected = awkward.repeated(5).remove("😀");
    const QString original = expected;
    syncBody(original);
    QRandomGenerator random(1);
    for (int round = 0; round < 200; ++round) {
        const qsizetype location = random.bounded(expected.size() + 1);
        const TextRange range{location, random.bounded(std::min<qsizetype>(12, expected.size() - location + 1))};
        const QString replacement = original.mid(random.bounded(original.size()), random.bounded(12));
        editor->apply({range, replacement, {location, 0}});
        ASSERT_EQ(body(), expected.replace(range.location, range.length, replacement));
    }
    while (editor->document()->isUndoAvailable())
        editor->undo();
    EXPECT_EQ(body(), original);
}

TEST_F(SourceEditorTest, TreatsCrLfAsOneLineEnd)
{
    syncBody("a\r\nb\r\nc\r\nd");
    Ui::press(Qt::Key_End);
    Ui::type("1");
    Ui::press(Qt::Key_Right);
    Ui::type("2");
    EXPECT_EQ(body(), "a1\r\n2b\r\nc\r\nd");
    Ui::press(Qt::Key_End);
    Ui::press(Qt::Key_Delete);
    Ui::press(Qt::Key_Down);
    Ui::press(Qt::Key_Home);
    Ui::press(Qt::Key_Backspace);
    EXPECT_EQ(body(), "a1\r\n2bcd");
}

TEST_F(SourceEditorTest, OnlyWhatAnInputMethodCommitsIsAnEdit)
{
    syncBody("ab");
    editor->select({1, 0});
    QInputMethodEvent composing("´", {});
    QApplication::sendEvent(editor, &composing);
    editor->grab();
    EXPECT_EQ(body(), "ab");

    QInputMethodEvent commit;
    commit.setCommitString("é");
    QApplication::sendEvent(editor, &commit);
    EXPECT_EQ(body(), "aéb");
}

TEST_F(SourceEditorTest, ShowsABodyThatASyncChangedWithoutEditingIt)
{
    Ui::press(Qt::Key_End, Qt::ControlModifier);
    Ui::type("mine");
    syncBody("theirs");
    const Note synced = *state().selectedNote();
    EXPECT_EQ(editor->toPlainText(), "theirs");
    EXPECT_EQ(editor->selection(), (TextRange{6, 0}));

    undo();
    EXPECT_EQ(*state().selectedNote(), synced);
    Ui::type("!");
    EXPECT_EQ(body(), "theirs!");
}

TEST_F(SourceEditorTest, AReloadLeavesAPendingEditAndItsUndoAlone)
{
    syncBody("a");
    setStoreWritable(false);
    Ui::type("b");
    state().reloadContentFromDB();
    settle();
    EXPECT_EQ(editor->toPlainText(), "ba");
    undo();
    EXPECT_EQ(body(), "a");
}

TEST_F(SourceEditorTest, NeitherUndoNorAQuickKeyCarriesTextIntoAnotherNote)
{
    const QString first = state().selectedNoteID();
    Ui::type("typed");
    state().selectedNoteID = otherNoteID();
    const QString other = body();
    undo();
    EXPECT_EQ(body(), other);

    state().selectedNoteID = first;
    const QString typed = body();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, {}, "x");
    QApplication::sendEvent(editor, &key);
    EXPECT_EQ(body(), "x" + typed);
}

TEST_F(SourceEditorTest, ReportsTheCaretAndRestoresItInANewEditor)
{
    syncBody("a\r\nb😀\u2028cd");
    editor->select({7, 2});
    EXPECT_EQ(editor->caret().line(), 2);
    EXPECT_EQ(editor->caret().col(), 5);
    EXPECT_EQ(state().editorSelectionLength(), 2);

    window.reset();
    EXPECT_EQ(state().editorTextView, nullptr);
    SetUp();
    EXPECT_EQ(editor->selection(), (TextRange{7, 0}));

    state().selectedNoteID = otherNoteID();
    settle();
    EXPECT_EQ(editor->caret().line(), 1);
    EXPECT_EQ(state().savedCaret(otherNoteID()), std::nullopt);
}

TEST_F(SourceEditorTest, KeepsThePlaceInALongTextWhoseWrappingIsOnlyEstimated)
{
    // Words of this length wrap into far more lines than their characters fill.
    syncBody(((QString(55, 'x') + ' ').repeated(8) + '\n').repeated(500));
    const auto seesCaret = [&] {
        editor->grab();
        return editor->viewport()->rect().contains(editor->cursorRect());
    };
    Ui::press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(seesCaret());
    editor->showMatch({100'000, 3});
    EXPECT_TRUE(seesCaret());

    const int caretTop = editor->cursorRect().top();
    for (int step = 0; step < 10; ++step)
        editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->value() - 30);
    EXPECT_EQ(editor->cursorRect().top(), caretTop + 300);

    editor->showMatch({100'000, 3});
    window->resize(600, 700);
    state().editorFontSize = 22;
    settle();
    EXPECT_TRUE(seesCaret());
}

TEST_F(SourceEditorTest, AClickBetweenTwoLinesLandsUnderThePointer)
{
    syncBody("first line\nsecond line");
    editor->select({3, 0});
    Ui::click(editor->viewport(), editor->cursorRect().bottomLeft() + QPoint(1, 1));
    EXPECT_EQ(editor->selection(), (TextRange{3, 0}));
}

TEST_F(SourceEditorTest, OpensAndEditsANoteOfOneLineTooLongForALayout)
{
    // Beyond about 128 million characters, one block of the document cannot be laid out.
    const QString line = QString(R"({"key":"value","list":[1,2,3]})").repeated(5'000'000);
    syncBody(line);
    Ui::press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(editor->caret().line(), 1);
    EXPECT_EQ(editor->caret().col(), line.size() + 1);
    Ui::type("!");
    state().flushNotePersist();
    EXPECT_EQ(state().db.loadNotes()->constFirst().body.size(), line.size() + 1);
    EXPECT_TRUE(body() == line + "!");
}

TEST_F(SourceEditorTest, LongLinesOfEveryShapeComeBackAsTheyWere)
{
    constexpr qsizetype longer = 3 * LongLines::longestBlock;
    const QString words = QString("ein Wort, noch eins; ").repeated(longer / 20);
    const QList<QString> texts = {
        QString(longer, 'x'),
        words + "\r\n" + words + "\r\n",
        QString("\n") + words.first(LongLines::longestBlock - 1) + "\r\n" + words,
        QString("a\rb").repeated(longer / 3),
        QString("a\u2029b\u2028").repeated(longer / 4),
        QString("😀").repeated(longer / 2),
        QString("e\u0301").repeated(longer / 2),
        QString("\ufdd0x\ufdd1\ufeff").repeated(longer / 4),
        QString(QChar(0)).repeated(longer),
    };
    for (const QString& text : texts) {
        syncBody(text);
        const std::string label = text.first(12).toStdString();
        Ui::press(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(editor->caret().line(), text.count(u'\n') + 1) << label;
        Ui::type("!");
        EXPECT_TRUE(body() == text + "!") << label;

        Ui::press(Qt::Key_A, Qt::ControlModifier);
        Ui::press(Qt::Key_C, Qt::ControlModifier);
        Ui::press(Qt::Key_Home, Qt::ControlModifier);
        Ui::press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(body() == text + "!" + text + "!") << label;
        undo();
        undo();
        EXPECT_TRUE(body() == text) << label;
    }
}

TEST_F(SourceEditorTest, EditsAroundTheBreaksOfALongLineAgreeWithAPlainString)
{
    const QString original = (QString(LongLines::longestBlock - 3, 'x') + QString(awkward).remove(u'\n')).repeated(3);
    QString expected = original;
    syncBody(original);
    QList<qsizetype> breaks;
    for (QTextBlock block = editor->document()->begin().next(); block.isValid(); block = block.next())
        breaks.append(block.position() - 1);
    ASSERT_GE(breaks.size(), 3);

    const QList<QString> replacements = {"", "y", "\r\n", "😀", awkward, QString(LongLines::longestBlock + 9, 'z')};
    QRandomGenerator random(2);
    for (int round = 0; round < 120; ++round) {
        const qsizetype near = breaks[random.bounded(breaks.size())] + random.bounded(-4, 5);
        const qsizetype location = std::clamp<qsizetype>(near, 0, expected.size());
        const TextRange range{location, std::min<qsizetype>(random.bounded(8), expected.size() - location)};
        const QString& replacement = replacements[random.bounded(replacements.size())];
        editor->apply({range, replacement, {location, 0}});
        ASSERT_TRUE(body() == expected.replace(range.location, range.length, replacement)) << round;
    }
    while (editor->document()->isUndoAvailable())
        editor->undo();
    EXPECT_TRUE(body() == original);
}

TEST_F(SourceEditorTest, EnterTypesALineFeedWhateverStandsBeforeIt)
{
    syncBody("a\rb");
    editor->select({2, 0});
    Ui::press(Qt::Key_Return);
    Ui::press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(body(), "a\r\n\nb");

    // An empty block takes the format of the separator before it, which here remembers an "x".
    const QString line(3 * LongLines::longestBlock, 'x');
    syncBody(line);
    const QTextBlock second = editor->document()->firstBlock().next();
    const TextRange secondText{second.position(), second.length() - 1};
    editor->select(secondText);
    Ui::press(Qt::Key_Delete);
    Ui::press(Qt::Key_Return);
    EXPECT_TRUE(body() == line.first(secondText.location) + '\n' + line.sliced(secondText.end()));
}

} // namespace
} // namespace penvar
