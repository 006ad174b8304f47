/*
 * Types, clicks, pastes and syncs in the source editor and compares the note's body with what the
 * same edits make of a plain string. Positions are UTF-16 units and count the same in the body and
 * in the editor's document. A very long line is spread over several blocks, and the separator
 * between two of them stands for one unit of the line, so positions still agree there. Many tests
 * therefore aim at such breaks, at characters of several units and at carets that a sync moves.
 * Where the breaks must be those of a freshly opened text, the body is emptied before it is set.
 */
#include "platform/Difference.h"
#include "platform/Text.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/LongLines.h"
#include "ui/editor/Pictures.h"
#include "ui/editor/VerbatimText.h"

#include <QClipboard>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace penvar {
namespace {

class SourceEditorTest : public EditorFixture {
protected:
    // Expects the editor to hold `line` already and leaves it that way after each key, by undoing.
    // `start` and `end` must enclose one whole character.
    void expectKeysToTakeItWhole(const QString& line, qsizetype start, qsizetype end, const std::string& label);
};

// Characters that a QTextDocument or a plain text conversion tends to change: it uses U+2029,
// U+FDD0 and U+FDD1 as its own separators, U+FFFC for embedded objects, and its toPlainText()
// turns U+00A0 into a space. The zero is appended as a QChar because it would end a string
// literal.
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
    // The whole note is compared, not its body alone, so that any other field written on the way
    // would show up too.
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
    // The paste leaves the caret between the two copies. Shift+Return puts a line feed there,
    // where a Qt text edit would by default insert U+2028.
    EXPECT_EQ(body(), "x" + awkward + "\nx" + awkward);
}

TEST_F(SourceEditorTest, RandomEditsAgreeWithAPlainStringAndUndoToTheStart)
{
    // Without the emoji every character here is one unit, so no random range can cut a surrogate
    // pair in half. A range may still part a CR from its LF.
    QString expected = awkward.repeated(5).remove("😀");
    const QString original = expected;
    syncBody(original);
    QRandomGenerator random(1);
    for (int round = 0; round < 200; ++round) {
        const qsizetype location = random.bounded(expected.size() + 1);
        // The bound keeps the range inside the text: at the very end, size - location + 1 is 1,
        // and the length can only be 0.
        const TextRange range{location, random.bounded(std::min<qsizetype>(12, expected.size() - location + 1))};
        const QString replacement = original.mid(random.bounded(original.size()), random.bounded(12));
        editor->apply({range, replacement, {location, 0}});
        // The replace() inside the assertion also updates `expected` for the next round; the macro
        // evaluates it once.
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
    // One press has to pass both CR and LF. If it stopped between them, the "2" would part the
    // pair.
    Ui::press(Qt::Key_Right);
    Ui::type("2");
    EXPECT_EQ(body(), "a1\r\n2b\r\nc\r\nd");
    Ui::press(Qt::Key_End);
    Ui::press(Qt::Key_Delete);
    Ui::press(Qt::Key_Down);
    Ui::press(Qt::Key_Home);
    Ui::press(Qt::Key_Backspace);
    // Delete took the line end after "b" and Backspace the one before "d", both units each time; a
    // single CR or LF left over would show here.
    EXPECT_EQ(body(), "a1\r\n2bcd");
}

TEST_F(SourceEditorTest, LeftAndRightStopAtTheSameBoundariesAfterAnEmojiAndFlags)
{
    const QList<QStringList> lines = {
        {"😀", "🇩🇪", "🇫", "y"},
        {"👦", "🇯🇵", "🇫🇷", "🇮", "y"},
        {"a", "🇩🇪", "🇫", "y"},
        {"👨‍👩‍👧‍👦", "🇩🇪", "🇫🇷", "🇮", "\r\n", "😀", "🇮🇹", "🇫"},
        {"👍🏽", "🇩🇪", "🇫🇷", "🇮🇹", "y"},
    };
    for (const QStringList& pieces : lines) {
        const QString line = pieces.join("");
        const std::string label = line.toStdString();
        // For the first line the pieces are 2, 4, 2 and 1 units long, which gives the boundaries
        // 0, 2, 6, 8 and 9.
        QList<qsizetype> boundaries{0};
        for (const QString& piece : pieces)
            boundaries.append(boundaries.last() + piece.size());
        syncBody(line);

        QList<qsizetype> rightStops{0};
        editor->select({});
        // Counts key presses instead of waiting for the end of the line, so a caret that sticks
        // gives a wrong list and not an endless loop.
        while (rightStops.size() < boundaries.size()) {
            Ui::press(Qt::Key_Right);
            rightStops.append(editor->selection().location);
        }
        EXPECT_EQ(rightStops, boundaries) << label;

        for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            QList<qsizetype> leftStops{line.size()};
            editor->select({line.size(), 0});
            while (leftStops.size() < boundaries.size()) {
                Ui::press(Qt::Key_Left, modifiers);
                // With Shift the anchor stays at the end of the line, so the moving end is read
                // from the cursor.
                leftStops.prepend(editor->textCursor().position());
            }
            EXPECT_EQ(leftStops, boundaries) << label << (modifiers ? " with Shift" : "");
        }

        // Typed where the caret stopped, two characters from the end.
        editor->select({line.size(), 0});
        Ui::press(Qt::Key_Left);
        Ui::press(Qt::Key_Left);
        Ui::type("|");
        // The end is the last boundary, and two steps to the left lead to the third from last. In
        // the first line that is 6, between the whole flag and the lone half of one.
        EXPECT_TRUE(body() == QString(line).insert(boundaries[boundaries.size() - 3], u'|')) << label;
    }
}

TEST_F(SourceEditorTest, OnlyWhatAnInputMethodCommitsIsAnEdit)
{
    syncBody("ab");
    editor->select({1, 0});
    QInputMethodEvent composing("´", {});
    QApplication::sendEvent(editor, &composing);
    // Painting with the composed text in place must not carry it into the body either.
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
    // The undo after the sync may bring back neither "mine" nor the old body, and it may not mark
    // the note as edited.
    EXPECT_EQ(*state().selectedNote(), synced);
    Ui::type("!");
    EXPECT_EQ(body(), "theirs!");
}

TEST_F(SourceEditorTest, BackspaceAfterACharacterThatASyncChangedRemovesItWhole)
{
    // Each change keeps half of a surrogate pair of the text before it.
    const struct {
        // The emoji 😀 and 😃 share their first unit, 😀 and 🨀 their second. A comparison unit by
        // unit finds only the other half changed, and an edit of that half alone would leave the
        // editor with a divided pair.
        QString before, after;
    } cases[] = {
        {"Emoji 😀 Ende", "Emoji 😃 Ende"},
        {"Emoji 😀 Ende", "Emoji 🨀 Ende"},
        {"Emoji 😀😃 Ende", "Emoji 😃 Ende"},
    };
    for (const auto& [before, after] : cases) {
        syncBody(before);
        syncBody(after);
        const qsizetype start = after.indexOf(u' ') + 1;
        const qsizetype end = after.lastIndexOf(u' ');
        editor->select({end, 0});
        Ui::press(Qt::Key_Backspace);
        state().flushNotePersist();
        // Read back from the store after the flush, so that the check covers what was saved and
        // not just what the editor shows.
        EXPECT_TRUE(state().db.loadNotes()->constFirst().body == QString(after).remove(start, end - start))
            << after.toStdString();
    }
}

/// A text with its caret written as "|" and, where something is selected, its anchor as "^".
struct Marked {
    QString text;
    SelectionEnds ends;
};

// The text must contain a "|". Positions count without the marks: "ab^cd|e" has its caret at 5
// until the "^" before it goes, which makes it 4, with the anchor at 2. A "^" behind the caret
// moves nothing.
Marked unmarked(QString text)
{
    qsizetype position = text.indexOf(u'|');
    text.remove(position, 1);
    qsizetype anchor = text.indexOf(u'^');
    if (anchor < 0)
        anchor = position;
    else if (text.remove(anchor, 1); anchor < position)
        --position;
    return {text, {anchor, position}};
}

QString marked(const Marked& unmarked)
{
    const auto [anchor, position] = unmarked.ends;
    QString text = unmarked.text;
    // The later mark goes in first, so that the index of the earlier one still holds. Equal ends
    // get a "|" alone.
    text.insert(std::max(anchor, position), anchor > position ? u'^' : u'|');
    if (anchor != position)
        text.insert(std::min(anchor, position), anchor < position ? u'^' : u'|');
    return text;
}

/// What typing "Z" at the marks gives.
QString typedOver(const Marked& at)
{
    const auto [anchor, position] = at.ends;
    // With equal ends the length is 0 and the "Z" is inserted.
    return QString(at.text).replace(std::min(anchor, position), std::abs(anchor - position), "Z");
}

/// Another device changes the text before, around or inside the caret or the selection, and the user goes on.
const struct CaretThroughChange {
    // `before` and `after` carry marks, `changed` is the plain text that the sync brings. Text
    // inserted right at a caret lands behind it, and text inserted at either end of a selection
    // stays outside. A caret that would end up inside a character moves to its end, as with a skin
    // tone added to the emoji before it. Two insertions around "cd" count as one change that
    // replaces it, so that selection collapses.
    QString before, changed, after;
} caretsThroughChanges[] = {
    {"Einkaufen: Milch, Brot|", "Einkaufen (Samstag): Milch, Brot", "Einkaufen (Samstag): Milch, Brot|"},
    {"Gruß 👋 Tom|", "Gruß 👋🏽 Tom", "Gruß 👋🏽 Tom|"},
    {"Gruß 👋| Tom", "Gruß 👋🏽 Tom", "Gruß 👋🏽| Tom"},
    {"Hallo W|elt", "👨‍👩‍👧‍👦 Hallo Welt", "👨‍👩‍👧‍👦 Hallo W|elt"},
    {"Vor 👍| nach", "Vor 👍🏽 nach", "Vor 👍🏽| nach"},
    {"Café| ok", "Cafe\u0323\u0301 ok", "Cafe\u0323\u0301| ok"},
    {"Herz ❤️| da", "Herz ❤ da", "Herz ❤| da"},
    {"Gruß 👋 Tom\nZeile zwei 🇩🇪|", "🇫🇷 Gruß 👋 Tom\nZeile zwei 🇩🇪", "🇫🇷 Gruß 👋 Tom\nZeile zwei 🇩🇪|"},
    {"eins\nzwei\ndr|ei", "eins und mehr\nzwei\ndrei", "eins und mehr\nzwei\ndr|ei"},
    // The caret's line goes, and the caret with it to where the line was.
    {"eins\nzw|ei\ndrei", "eins\ndrei", "eins\n|drei"},
    {"ab|cd", "abXYcd", "ab|XYcd"},
    {"Kurz| und lang", "Kurz und länger", "Kurz| und länger"},
    {"Kurz un|d lang", "Kurz ohne lang", "Kurz ohne| lang"},
    // A selection keeps its anchor, and loses what the change replaced.
    {"Einkaufen: Milch, |Brot^", "Einkaufen (Samstag): Milch, Brot", "Einkaufen (Samstag): Milch, |Brot^"},
    {"Zeile eins ist lang\nzwei\n^Treffer|", "Zeile eins\nzwei\nTreffer", "Zeile eins\nzwei\n^Treffer|"},
    {"Ein ^langer| Satz", "Ein kurzer Satz", "Ein kurz^er| Satz"},
    {"^Ein lan|ger Satz", "Ein kurzer Satz", "^Ein |kurzer Satz"},
    {"Ein |lange^r Satz", "Ein kurzer Satz", "Ein kurz|e^r Satz"},
    {"Ein l^an|ger Satz", "Ein kurzer Satz", "Ein kurz|er Satz"},
    {"ab^cd|e", "abXcdYe", "abXcdY|e"},
    {"ab^cd|e", "abXcde", "abX^cd|e"},
    {"ab^cd|e", "abcdXe", "ab^cd|Xe"},
    {"^😀🇩🇪| Ende", "😃🇩🇪 Ende", "😃^🇩🇪| Ende"},
};

TEST_F(SourceEditorTest, TheCaretAndTheSelectionMoveThroughAChangeFromAnotherDeviceAsIfItHadBeenTyped)
{
    for (const auto& [before, changed, after] : caretsThroughChanges) {
        const std::string label = before.toStdString() + " → " + changed.toStdString();
        const Marked start = unmarked(before);
        syncBody(start.text);
        QTextCursor cursor = editor->textCursor();
        // Set through a cursor, because a range of location and length could not say which end is
        // the anchor.
        cursor.setPosition(int(start.ends.anchor));
        cursor.setPosition(int(start.ends.position), QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        syncBody(changed);
        const QTextCursor moved = editor->textCursor();
        EXPECT_EQ(marked({editor->text(), {moved.anchor(), moved.position()}}), after) << label;
        Ui::type("Z");
        state().flushNotePersist();
        EXPECT_EQ(state().db.loadNotes()->constFirst().body, typedOver(unmarked(after))) << label;
    }
}

TEST_F(SourceEditorTest, ATextFieldKeepsItsCaretAndSelectionThroughAChangeFromOutside)
{
    auto* field = Ui::find<QLineEdit>("title");
    field->setFocus();
    for (const auto& [before, changed, after] : caretsThroughChanges) {
        // A line edit holds a single line, so the examples with line feeds do not apply to it.
        if (before.contains(u'\n'))
            continue;
        const std::string label = before.toStdString() + " → " + changed.toStdString();
        const Marked start = unmarked(before);
        title = start.text;
        settle();
        // The length is negative where the caret stands before the anchor, which makes the line
        // edit select backwards.
        field->setSelection(int(start.ends.anchor), int(start.ends.position - start.ends.anchor));
        title = changed;
        settle();
        const qsizetype position = field->cursorPosition();
        // A line edit reports its selection without a direction, so the anchor is whichever end
        // the cursor is not at.
        const qsizetype anchor = !field->hasSelectedText() ? position
            : position == field->selectionStart()          ? field->selectionEnd()
                                                           : field->selectionStart();
        EXPECT_EQ(marked({field->text(), {anchor, position}}), after) << label;
        Ui::type("Z");
        EXPECT_EQ(title(), typedOver(unmarked(after))) << label;
    }
}

TEST_F(SourceEditorTest, TheFindBarsMatchesAreThoseOfTheTextThatAnotherDeviceChanged)
{
    syncBody("x Treffer y Treffer");
    state().findQuery = "Treffer";
    ASSERT_TRUE(state().showFindBar());
    ASSERT_EQ(state().findStatus(), "1/2");
    syncBody("Treffer neu: x Treffer y Treffer");
    EXPECT_EQ(state().findStatus(), "2/3");
    // The new beginning is 13 units long and brings a match of its own. The current match moves
    // from 2 to 15 and becomes the second of three, instead of the first place in the list staying
    // current.
    EXPECT_EQ(editor->selection(), (TextRange{15, 7}));
    EXPECT_EQ(state().findMatches()[state().findIndex()], editor->selection());
    state().findNext();
    EXPECT_EQ(editor->selection(), (TextRange{25, 7}));
}

TEST_F(SourceEditorTest, AReloadLeavesAPendingEditAndItsUndoAlone)
{
    syncBody("a");
    // Keeps the typed "b" from being saved, so the store still has "a" when the content is loaded
    // again. The unsaved edit has to win over it.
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
    // Sent straight to the editor with no settle() after the change of note, so the key arrives
    // before the editor had time to catch up. It must act on the note that is now open.
    QApplication::sendEvent(editor, &key);
    EXPECT_EQ(body(), "x" + typed);
}

TEST_F(SourceEditorTest, ReportsTheCaretAndRestoresItInANewEditor)
{
    // The column counts characters as the user sees them.
    syncBody("👨‍👩‍👧‍👦🇩🇪😀\ne\u0301x");
    editor->select({17, 0});
    // The family takes 11 units, the flag 4 and the emoji 2, so 17 is the end of the first line.
    // Three characters stand before it, and columns count from 1.
    EXPECT_EQ(editor->caret().col(), 4);
    editor->select({20, 0});
    EXPECT_EQ(editor->caret().col(), 2);

    syncBody("a\r\nb😀\u2028cd");
    editor->select({7, 2});
    EXPECT_EQ(editor->caret().line(), 2);
    // The caret is reported at the start of the selection: "b", the emoji and U+2028 come before
    // it. U+2028 counts as a character of the line and does not begin a new one.
    EXPECT_EQ(editor->caret().col(), 4);
    EXPECT_EQ(state().editorSelectionLength(), 2);

    window.reset();
    EXPECT_EQ(state().editorTextView, nullptr);
    SetUp();
    // A second editor on the same state takes up the saved position, but not the two selected
    // units.
    EXPECT_EQ(editor->selection(), (TextRange{7, 0}));

    state().selectedNoteID = otherNoteID();
    settle();
    EXPECT_EQ(editor->caret().line(), 1);
    // Merely opening a note and standing at its start saves no caret for it.
    EXPECT_EQ(state().savedCaret(otherNoteID()), std::nullopt);
}

TEST_F(SourceEditorTest, KeepsThePlaceInALongTextWhoseWrappingIsOnlyEstimated)
{
    // Words of this length wrap into far more lines than their characters fill.
    syncBody(((QString(55, 'x') + ' ').repeated(8) + '\n').repeated(500));
    const auto seesCaret = [&] {
        // Painting lays out the visible lines, after which the caret's rectangle is a real one and
        // no longer rests on estimates.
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
    // Ten steps of 30 upwards must move the caret down by exactly 300. Rows measured on the way,
    // whose height differs from the estimate, would otherwise make the text jump.
    EXPECT_EQ(editor->cursorRect().top(), caretTop + 300);

    editor->showMatch({100'000, 3});
    window->resize(600, 700);
    state().editorFontSize = 22;
    settle();
    // The new width and font wrap every line anew, so keeping the old scroll value would show
    // another part of the text.
    EXPECT_TRUE(seesCaret());
}

TEST_F(SourceEditorTest, AClickBetweenTwoLinesLandsUnderThePointer)
{
    syncBody("first line\nsecond line");
    editor->select({3, 0});
    // One pixel below the caret's rectangle, in the gap between the lines; the click must neither
    // pick the second line nor shift the column.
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
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both texts on a failure. The other
    // tests with long lines do the same.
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
        // The line number counts line feeds alone: neither a break inside a long line nor a lone
        // CR, U+2028 or U+2029 adds one.
        EXPECT_EQ(editor->caret().line(), text.count(u'\n') + 1) << label;
        Ui::type("!");
        EXPECT_TRUE(body() == text + "!") << label;

        Ui::press(Qt::Key_A, Qt::ControlModifier);
        Ui::press(Qt::Key_C, Qt::ControlModifier);
        Ui::press(Qt::Key_Home, Qt::ControlModifier);
        Ui::press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(body() == text + "!" + text + "!") << label;
        // The first undo takes back the whole paste and the second the "!", however many blocks
        // the pasted text was spread over.
        undo();
        undo();
        EXPECT_TRUE(body() == text) << label;
    }
}

TEST_F(SourceEditorTest, EditsAroundTheBreaksOfALongLineAgreeWithAPlainString)
{
    // With its line feeds removed the text is one single line, so every block after the first
    // begins at a break that the editor made.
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
        // The breaks are noted once and not updated, while the edits shift the text. Each edit
        // starts up to 4 units to either side of a noted place, clamped to the text as it is by
        // then.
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
    // The first line feed happens to join the CR to a CR LF; nothing is converted or added for it.
    EXPECT_EQ(body(), "a\r\n\nb");

    // An empty block takes the format of the separator before it, which here remembers an "x".
    const QString line(3 * LongLines::longestBlock, 'x');
    syncBody(line);
    const QTextBlock second = editor->document()->firstBlock().next();
    // A block's length includes its separator, which here stands for an "x" of the line and must
    // survive the Delete.
    const TextRange secondText{second.position(), second.length() - 1};
    editor->select(secondText);
    Ui::press(Qt::Key_Delete);
    Ui::press(Qt::Key_Return);
    EXPECT_TRUE(body() == line.first(secondText.location) + '\n' + line.sliced(secondText.end()));
}

/// Whether the document holds half of a surrogate pair anywhere, which Qt would draw as a replacement character.
bool holdsAHalfPair(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (qsizetype at = 0; at < text.size(); ++at) {
            // A complete pair is skipped as a whole, so what the next branch meets is a high unit
            // without its low one or a low one on its own. Separators are not part of block.text()
            // and are not looked at.
            if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
                ++at;
            else if (text[at].isSurrogate())
                return true;
        }
    }
    return false;
}

/// A key at either end of a character that a break divides, and the text that it leaves.
struct KeyAtCharacter {
    const char* name;
    qsizetype caret;
    Qt::Key key;
    // Empty for the keys that remove something, whose effect shows without typing.
    QString typed;
    QString expected;
};

// Delete and Right start before the character, Backspace and Left behind it, so each has to cross
// it completely. The "x" typed after an arrow key shows in the text where the caret stopped.
QList<KeyAtCharacter> keysAtCharacter(const QString& text, qsizetype start, qsizetype end)
{
    const QString withoutIt = QString(text).remove(start, end - start);
    return {
        {"Delete", start, Qt::Key_Delete, {}, withoutIt},
        {"Backspace", end, Qt::Key_Backspace, {}, withoutIt},
        {"Right and type", start, Qt::Key_Right, "x", QString(text).insert(end, "x")},
        {"Left and type", end, Qt::Key_Left, "x", QString(text).insert(start, "x")},
    };
}

/// Types each key of `keysAtCharacter` at the character from `start` to `end` of the line that the editor holds.
void SourceEditorTest::expectKeysToTakeItWhole(
    const QString& line, qsizetype start, qsizetype end, const std::string& label)
{
    for (const KeyAtCharacter& example : keysAtCharacter(line, start, end)) {
        editor->select({example.caret, 0});
        Ui::press(example.key);
        Ui::type(example.typed);
        EXPECT_TRUE(body() == example.expected) << label << " " << example.name;
        // Undo brings the blocks back as they were, which a text loaded again would break elsewhere.
        while (body() != line && editor->document()->isUndoAvailable())
            undo();
    }
}

TEST_F(SourceEditorTest, ALineOfEmojiIsEditedInWholeCharactersAtItsBreaks)
{
    // Nowhere near the bound is there a character that is not half of a pair.
    const QString line = QString("😀").repeated(2500) + "QZ" + QString("😀").repeated(4000);
    const QString text = "Emoji\n" + line + "\nEnde";
    syncBody(text);
    ASSERT_FALSE(holdsAHalfPair(*editor->document()));
    // Block 0 is "Emoji", block 1 the first part of the long line and block 2 what follows its
    // first break.
    const QTextBlock afterBreak = editor->document()->findBlockByNumber(2);
    ASSERT_TRUE(VerbatimText::brokenAfter(afterBreak.previous()));
    const qsizetype breakAt = afterBreak.position() - 1;
    // Where the pair at the break begins, and where it ends.
    const qsizetype before = text[breakAt].isLowSurrogate() ? breakAt - 1 : breakAt;
    const qsizetype after = before + 2;

    editor->select({text.indexOf("QZ") + 2, 0});
    // Walks on until two emoji past the break. After every step the unit before the caret must be
    // the second of a pair.
    for (qsizetype step = 0; editor->selection().location < after + 4; ++step) {
        Ui::press(Qt::Key_Right);
        ASSERT_TRUE(text[editor->selection().location - 1].isLowSurrogate()) << step;
    }
    for (qsizetype step = 0; editor->selection().location > before - 4; ++step) {
        Ui::press(Qt::Key_Left);
        ASSERT_FALSE(text[editor->selection().location].isLowSurrogate()) << step;
    }

    for (const KeyAtCharacter& example : keysAtCharacter(text, before, after)) {
        syncBody(text);
        editor->select({example.caret, 0});
        Ui::press(example.key);
        Ui::type(example.typed);
        EXPECT_TRUE(body() == example.expected) << example.name;
        EXPECT_FALSE(holdsAHalfPair(*editor->document())) << example.name;
        state().flushNotePersist();
        EXPECT_TRUE(state().db.loadNotes()->constFirst().body == example.expected) << example.name;
    }

    // A pasted emoji that overfills a block.
    const QString full = QString(LongLines::longestBlock - 3, 'a') + "XYZ";
    syncBody(full + QString(5000, 'b'));
    editor->select({full.size(), 0});
    const int blocks = editor->document()->blockCount();
    QApplication::clipboard()->setText("😀");
    Ui::press(Qt::Key_V, Qt::ControlModifier);
    Ui::type("Q");
    EXPECT_TRUE(body() == full + "😀Q" + QString(5000, 'b'));
    EXPECT_FALSE(holdsAHalfPair(*editor->document()));
    // Its block grows instead.
    EXPECT_EQ(editor->document()->blockCount(), blocks);
}

TEST_F(SourceEditorTest, AWordLongerThanABlockIsOneWordToTheWordKeys)
{
    const auto lineWith = [](qsizetype letters) { return "vor " + QString("wort").repeated(letters / 4) + " nach"; };
    // Two and a half blocks of letters, so the word itself has to be broken.
    const QString line = lineWith(5 * LongLines::longestBlock / 2);
    syncBody(line);
    const qsizetype atBreak = editor->document()->firstBlock().next().position();
    ASSERT_TRUE(VerbatimText::brokenAfter(editor->document()->firstBlock())->isLetter());

    // Where a key took the caret, or the far end of what it removed: from the word's start when it went left, else
    // from its end.
    const auto reached = [&](const QString& text, qsizetype caret, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // Emptied first, so that the text is broken as when it is opened and not where the
        // previous key's edit left it.
        syncBody({});
        syncBody(text);
        editor->select({caret, 0});
        Ui::press(key, modifiers);
        const qsizetype removed = text.size() - body().size();
        const qsizetype position = editor->textCursor().position();
        // Where text behind the caret was removed, the caret has not moved and the far end is what
        // was removed beyond it. From caret 20 in the short line, 24 removed units reach 44, the
        // word's end, which gives ('e', 0).
        const qsizetype far = removed > 0 && position == caret ? caret + removed : position;
        const qsizetype wordStart = 4;
        const qsizetype wordEnd = text.size() - 5;
        return far <= caret ? std::pair('s', far - wordStart) : std::pair('e', far - wordEnd);
    };
    const QString shortLine = lineWith(40);
    const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {{Qt::Key_Backspace, Qt::ControlModifier},
        {Qt::Key_Delete, Qt::ControlModifier}, {Qt::Key_Left, Qt::ControlModifier},
        {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}};
    for (const auto& [key, modifiers] : keys) {
        for (const qsizetype offset : {-1, 0, 1}) {
            // Distances from the word's own start or end do not depend on its length, so the short
            // word, which fits into one block, shows what each key should do in the long one.
            EXPECT_EQ(reached(line, atBreak + offset, key, modifiers), reached(shortLine, 20, key, modifiers))
                << QKeySequence(key | modifiers).toString().toStdString() << " at " << offset;
        }
    }

    syncBody({});
    syncBody(line);
    editor->select({atBreak + 2, 0});
    QTest::mouseDClick(editor->viewport(), Qt::LeftButton, {}, editor->cursorRect().center());
    // "vor " takes 4 units and " nach" 5, which leaves the size less 9 for the word.
    EXPECT_EQ(editor->selection(), (TextRange{4, line.size() - 9}));
}

TEST_F(SourceEditorTest, ACharacterOfSeveralUnitsAtABreakIsDrawnSteppedOverAndRemovedWhole)
{
    // Each after a lead-in that makes the bound fall inside a character.
    // Laying out a block of emoji takes Qt a while, so each kind is here once: pairs, joined ones, marks, and one
    // longer than a break looks at closely.
    const QList<std::pair<QString, QString>> characters = {{"x", "🇩🇪🇫🇷"}, {"x", "👨\u200d👩\u200d👧"},
        {"x", "1\ufe0f\u20e3"}, {"bbbbbb", "👨🏻\u200d👩🏽\u200d👧🏿\u200d👦🏼"}};
    for (const auto& [leadIn, character] : characters) {
        // A hundred repetitions more than fill a block, so there is a break whatever the lead-in.
        const QString line = leadIn + character.repeated(LongLines::longestBlock / character.size() + 100);
        const std::string label = character.toStdString();
        syncBody({});
        syncBody(line);
        const QTextBlock first = editor->document()->firstBlock();
        const qsizetype separator = first.length() - 1;
        // The unit that the separator stands for is the last one of its character, so the
        // character ends right behind the break and begins some units before it.
        ASSERT_TRUE(Text::isGraphemeBoundary(line, separator + 1)) << label;
        const qsizetype start = Text::previousGrapheme(line, separator + 1);
        const qsizetype end = separator + 1;
        ASSERT_GT(end - start, 2) << label;
        // The block's own text lacks the end of this character, so the whole of it has to be
        // available for drawing.
        EXPECT_TRUE(VerbatimText::characterBrokenAfter(first) == line.sliced(start, end - start)) << label;

        editor->select({start, 0});
        Ui::press(Qt::Key_Right);
        EXPECT_EQ(editor->selection().location, end) << label;
        Ui::press(Qt::Key_Left);
        EXPECT_EQ(editor->selection().location, start) << label;
        Ui::press(Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(editor->selection(), (TextRange{start, end - start})) << label;

        expectKeysToTakeItWhole(line, start, end, label);
    }
}

TEST_F(SourceEditorTest, AFlagAfterAnEmojiIsOneCharacterAtABreakAsInTheMiddleOfALine)
{
    const QString flag = "🇩🇪";
    // The bound of the first block falls into the families, and the best break before it is next to the flag.
    const QString atBreak = QString("e\u0301").repeated(1000) + "QQMARK" + "e\u0301\u0302"
        + QString("e\u0301").repeated(3085) + "😀" + flag + QString("👨‍👩‍👧‍👦").repeated(800);
    for (const QString& line : {atBreak, "a😀" + flag + "b"}) {
        const std::string label = Text::prefix(line, 3).toStdString();
        syncBody({});
        syncBody(line);
        const qsizetype start = line.indexOf(flag);
        const qsizetype end = start + flag.size();
        const QTextBlock first = editor->document()->firstBlock();
        if (line == atBreak) {
            // Makes sure that the example still tests a break: the first separator has to be
            // within 4 units of the flag.
            ASSERT_LE(std::abs(first.length() - 1 - start), 4);
        }

        // It is drawn whole: inside one block, or as the character drawn at the block's break.
        const QTextBlock block = editor->document()->findBlock(int(start));
        const qsizetype separator = block.position() + block.length() - 1;
        EXPECT_TRUE(end <= separator || VerbatimText::characterBrokenAfter(block) == flag) << label;

        editor->select({start, 0});
        Ui::press(Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(editor->selection(), (TextRange{start, end - start})) << label;
        Ui::press(Qt::Key_Backspace);
        EXPECT_TRUE(body() == QString(line).remove(start, end - start)) << label;
        // The helper that follows expects the unchanged line.
        undo();

        expectKeysToTakeItWhole(line, start, end, label);
    }
}

TEST(LongLines, ALineOfCharactersMadeOfSeveralUnitsBreaksWhereOneEnds)
{
    struct Case {
        const char* name;
        QString line;
        // Whether the unit or pair that the separator stands for is a character by itself. That is
        // so where the line has plain emoji to break at; elsewhere the separator takes just the
        // end of a longer character.
        bool separatorIsWhole;
    };
    const QString tonedFamily = "👨🏻‍👩🏽‍👧🏿‍👦🏼";
    const QString markedLetter =
        "a" + QString::fromUtf16(u"\u0301\u0302\u0303\u0304\u0306\u0307\u0308\u030a\u030b\u030c\u0323\u0328");
    // Eight pairs and seven joiners make 23 units, the longest character here, which the 24
    // lead-ins from 0 to 23 cover.
    const QString eightPeople = QStringList(8, "🧑").join(QChar(0x200d));
    const QList<Case> cases = {
        {"flags", QString("🇩🇪").repeated(6000), false},
        {"flags after a lone letter", "🇩" + QString("🇩🇪").repeated(6000), false},
        {"flags after emoji", QString("😀🇩🇪").repeated(3000), true},
        {"skin tones", QString("👍🏽").repeated(6000), false},
        {"a family", QString("👨‍👩‍👧").repeated(3000), false},
        {"keycaps", QString("1️⃣").repeated(8000), false},
        {"letters with a mark", QString("é").repeated(12000), false},
        {"letters with a mark and emoji", QString("é😀").repeated(6000), true},
        {"syllables of jamo", QString("각").repeated(8000), false},
        {"a family with skin tones", tonedFamily.repeated(1500), false},
        {"a letter with twelve marks", markedLetter.repeated(2000), false},
        {"eight people joined", eightPeople.repeated(1200), false},
    };
    for (const Case& example : cases) {
        // Lead-ins of every length up to that of the longest character, so that the bound falls on each of its units.
        for (qsizetype leadIn = 0; leadIn < 24; ++leadIn) {
            const QString line = QString(leadIn, u'b') + example.line;
            const std::vector<qsizetype> breaks = LongLines::blockBreaks(line, 0);
            ASSERT_GE(breaks.size(), 2) << example.name;
            for (const qsizetype at : breaks) {
                // A separator on the second unit of a pair counts from the pair's first unit.
                const qsizetype separatorStart = line[at].isLowSurrogate() ? at - 1 : at;
                EXPECT_TRUE(Text::isGraphemeBoundary(line, at + 1))
                    << example.name << " after " << leadIn << " at " << at;
                EXPECT_EQ(Text::isGraphemeBoundary(line, separatorStart), example.separatorIsWhole)
                    << example.name << " after " << leadIn << " at " << at;
            }
        }
    }
}

TEST(LongLines, ALineOfPicturesBreaksLongBeforeTheBoundOfLetters)
{
    const LongLines::IsPicture everySymbol = [](char32_t) { return true; };
    // A flag, a skin tone and a family are each drawn as one picture, like a single emoji.
    for (const QString character : {"😀", "🇩🇪", "👍🏽", "👨‍👩‍👧"}) {
        // One unit for the watch and one repetition fewer than would fill a block, so by length
        // alone the line needs no break.
        const QString line = QString("⌚") + character.repeated(LongLines::longestBlock / character.size() - 1);
        const std::string label = character.toStdString();
        EXPECT_TRUE(LongLines::blockBreaks(line, 0).empty()) << label;

        const std::vector<qsizetype> breaks = LongLines::blockBreaks(line, 0, everySymbol);
        // A picture weighs its units plus pictureWeight once, however many code points it is made
        // of, and a block holds as many as fit into longestBlock.
        const qsizetype perBlock = LongLines::longestBlock / (character.size() + LongLines::pictureWeight);
        ASSERT_GE(breaks.size(), 2) << label;
        for (qsizetype block = 0; block < qsizetype(breaks.size()); ++block) {
            // After the watch, which is a picture of one unit.
            const qsizetype first = block == 0 ? 1 : breaks[block - 1] + 1;
            // The watch takes one of the places in the first block.
            const qsizetype held = block == 0 ? perBlock - 1 : perBlock;
            EXPECT_EQ(breaks[block], first + held * character.size() - 1) << label << " block " << block;
        }
        EXPECT_EQ(LongLines::weightOf(line, everySymbol),
            line.size() + LongLines::pictureWeight * (1 + (line.size() - 1) / character.size()))
            << label;
    }

    const LongLines::IsPicture pictures = picturesOf(QFont("monospace"));
    // The real test for a font goes by single code points: half a flag counts as a picture, while
    // letters, Chinese characters and arrows do not.
    for (const char32_t scalar : {U'🇩', U'👍', U'⌚'})
        EXPECT_TRUE(pictures(scalar)) << QString::fromUcs4(&scalar, 1).toStdString();
    for (const char32_t scalar : {U'a', U'中', U'→'})
        EXPECT_FALSE(pictures(scalar)) << QString::fromUcs4(&scalar, 1).toStdString();
}

TEST_F(SourceEditorTest, WordsAndLinesGoOnAcrossTheBreaksOfALongLine)
{
    QStringList words;
    for (int word = 0; word < 6000; ++word)
        words.append(QString("w%1").arg(word, 5, 10, QChar('0')));
    const QString line = words.join(u' ');
    const QString text = "Wörter\n" + line + "\nEnde";
    syncBody(text);
    const QTextBlock afterBreak = editor->document()->findBlockByNumber(2);
    ASSERT_EQ(VerbatimText::brokenAfter(afterBreak.previous()), QChar(u' '));

    // Each key does at the break what it does at the same place of a word in the middle of a block.
    const qsizetype atBreak = afterBreak.position();
    // 700 units are 100 words, so this is the same place in a word, but well inside a block.
    const qsizetype inBlock = atBreak - 700;
    const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {{Qt::Key_Backspace, Qt::ControlModifier},
        {Qt::Key_Delete, Qt::ControlModifier}, {Qt::Key_Left, Qt::ControlModifier},
        {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}};
    for (const auto& [key, modifiers] : keys) {
        // With 7 units from word to word, these are the start of the word before the break, its
        // end just before the broken space, and the start of the next word.
        for (const qsizetype offset : {-7, -1, 0}) {
            const auto result = [&](qsizetype caret) {
                // Edited text is broken where the edit leaves it, so each key starts from the text as it was opened.
                syncBody({});
                syncBody(text);
                editor->select({caret + offset, 0});
                Ui::press(key, modifiers);
                const TextRange range = editor->selection();
                // Counted from the caret's base, so that the results at the two places can be
                // equal.
                return std::tuple(text.size() - body().size(), range.location - caret, range.length);
            };
            EXPECT_EQ(result(atBreak), result(inBlock))
                << QKeySequence(key | modifiers).toString().toStdString() << " at " << offset;
        }
    }

    syncBody(text);
    syncBody(text);
    editor->select({atBreak + 3, 0});
    const QPoint point = editor->cursorRect().center();
    QTest::mouseDClick(editor->viewport(), Qt::LeftButton, {}, point);
    // A press right after a double click at the same point makes a triple click, which selects the
    // line. It has to take in all blocks of the long line, not the one under the pointer alone.
    QTest::mousePress(editor->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(editor->viewport(), Qt::LeftButton, {}, point);
    // As in any other line, its line feed too.
    EXPECT_EQ(editor->selection(), (TextRange{text.indexOf(line), line.size() + 1}));
}

} // namespace
} // namespace penvar
