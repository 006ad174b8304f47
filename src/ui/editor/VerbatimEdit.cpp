#include "ui/editor/VerbatimEdit.h"

#include "platform/Difference.h"
#include "platform/Text.h"
#include "ui/editor/VerbatimText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStringBuilder>
#include <QTextBlock>

namespace penvar {

VerbatimEdit::VerbatimEdit(QWidget* parent)
    : SourceView(parent)
{
    const auto announceSelection = [this] {
        if (!m_isLoading)
            selectionMoved();
    };
    connect(document(), &QTextDocument::contentsChange, &m_connections,
        [this](int position, int, int added) { takeOverChange(position, added); });
    connect(this, &QTextEdit::textChanged, &m_connections, [this] {
        if (std::exchange(m_hasUnannouncedEdit, false)) {
            edited();
            selectionMoved();
        }
    });
    connect(this, &QTextEdit::cursorPositionChanged, &m_connections, [this] { keepCaretOutOfCharacter(); });
    connect(this, &QTextEdit::cursorPositionChanged, &m_connections, announceSelection);
    connect(this, &QTextEdit::selectionChanged, &m_connections, announceSelection);
}

TextRange VerbatimEdit::selection() const
{
    const QTextCursor cursor = textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void VerbatimEdit::showMatch(TextRange range)
{
    select(range);
    indicateSelection();
}

void VerbatimEdit::apply(const TextEdit& edit)
{
    // The document merges an insertion with the typing next to it, unless it counts as saved in between.
    document()->setModified(false);
    QTextCursor cursor = cursorFor(edit.range);
    VerbatimText::insert(cursor, edit.replacement);
    document()->setModified(false);
    select(edit.selection);
    revealCaret();
}

void VerbatimEdit::select(TextRange range)
{
    setTextCursor(cursorFor(range));
}

VerbatimEdit::Place VerbatimEdit::placeOf(qsizetype position) const
{
    QTextBlock lineStart = document()->findBlock(int(position));
    while (VerbatimText::brokenAfter(lineStart.previous()))
        lineStart = lineStart.previous();
    const QStringView before = QStringView(m_text).first(lineStart.position());
    const QStringView after = QStringView(m_text).sliced(lineStart.position());
    // Only where a long line is broken does a block not begin a line, and then the shorter side is counted.
    qsizetype lineFeeds = lineStart.blockNumber();
    if (document()->blockCount() - 1 != m_lineFeeds)
        lineFeeds = before.size() < after.size() ? before.count(u'\n') : m_lineFeeds - after.count(u'\n');
    const QStringView inLine = QStringView(m_text).sliced(lineStart.position(), position - lineStart.position());
    return {int(lineFeeds) + 1, int(Text::graphemeCount(inLine)) + 1};
}

void VerbatimEdit::openText(const QString& text)
{
    {
        // Far quicker than removing a long text block by block.
        const QScopedValueRollback loading(m_isLoading, true);
        clear();
    }
    load({}, text, text);
    select({});
    verticalScrollBar()->setValue(0);
    selectionMoved();
}

/// Replaces only what differs, which keeps the layout of the rest.
bool VerbatimEdit::updateText(const QString& text)
{
    if (text.isSharedWith(m_text) || text == m_text)
        return false;
    const Difference change = differenceInCharacters(m_text, text);
    const QTextCursor before = textCursor();
    const SelectionEnds moved = selectionThrough(change, {before.anchor(), before.position()});
    keepingPlace([&] {
        load({change.start, change.removed}, text.mid(change.start, change.added), text);
        QTextCursor after(document());
        after.setPosition(int(moved.anchor));
        after.setPosition(int(moved.position), QTextCursor::KeepAnchor);
        setTextCursor(after);
    });
    selectionMoved();
    return true;
}

void VerbatimEdit::keyPressEvent(QKeyEvent* event)
{
    const TextRange before = selection();
    if (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator)) {
        // Left to Qt, the new separator would take the format of the character before, which may remember another.
        QTextCursor cursor = textCursor();
        VerbatimText::insert(cursor, "\n");
    } else if (event->key() == Qt::Key_Backspace && before.length == 0 && splitsCharacter(before.location - 1)) {
        cursorFor(characterAround(before.location - 1)).removeSelectedText();
    } else if (event->matches(QKeySequence::Delete) && before.length == 0 && splitsCharacter(before.location + 1)) {
        cursorFor(characterAround(before.location + 1)).removeSelectedText();
    } else if (const WordAction* action = wordActionFor(*event)) {
        const QScopedValueRollback direction(
            m_isSteppingForward, action->move == QTextCursor::NextWord || action->move == QTextCursor::WordRight);
        QTextCursor cursor = textCursor();
        if (!action->deletes || !cursor.hasSelection())
            moveByWord(cursor, action->move, action->keepsAnchor ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        if (action->deletes)
            cursor.removeSelectedText();
        setTextCursor(cursor);
    } else {
        const bool stepsOverCharacter = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
        const QScopedValueRollback start(m_stepStart, stepsOverCharacter ? qsizetype(textCursor().position()) : -1);
        SourceView::keyPressEvent(event);
    }
    if (selection() != before && !event->matches(QKeySequence::SelectAll))
        revealCaret();
}

void VerbatimEdit::mousePressEvent(QMouseEvent* event)
{
    const bool isThirdClick = m_sinceDoubleClick.isValid()
        && !m_sinceDoubleClick.hasExpired(QApplication::doubleClickInterval()) && event->button() == Qt::LeftButton;
    SourceView::mousePressEvent(event);
    // Qt selects the block and its separator, which is only part of a line that is broken.
    const QTextCursor cursor = textCursor();
    const QTextBlock block = document()->findBlock(cursor.selectionStart());
    const int blockEnd = block.position() + block.length() - 1;
    const bool selectsBlock = cursor.selectionStart() == block.position()
        && (cursor.selectionEnd() == blockEnd || cursor.selectionEnd() == blockEnd + 1);
    if (!isThirdClick || !selectsBlock)
        return;
    QTextBlock first = block;
    while (VerbatimText::brokenAfter(first.previous()))
        first = first.previous();
    QTextBlock last = block;
    while (VerbatimText::brokenAfter(last))
        last = last.next();
    const int lineEnd = last.position() + last.length() - 1;
    QTextCursor line(document());
    line.setPosition(first.position());
    line.setPosition(
        cursor.selectionEnd() == blockEnd ? lineEnd : std::min(lineEnd + 1, document()->characterCount() - 1),
        QTextCursor::KeepAnchor);
    setTextCursor(line);
}

void VerbatimEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    SourceView::mouseDoubleClickEvent(event);
    m_sinceDoubleClick.start();
    selectWholeWord();
}

QMimeData* VerbatimEdit::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(m_text.mid(selection().location, selection().length));
    return data;
}

void VerbatimEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || source->text().isEmpty())
        return;
    QTextCursor cursor = textCursor();
    VerbatimText::insert(cursor, source->text());
    ensureCursorVisible();
}

void VerbatimEdit::load(TextRange range, const QString& replacement, const QString& result)
{
    const QScopedValueRollback loading(m_isLoading, true);
    QTextCursor cursor = cursorFor(range);
    setUndoRedoEnabled(false);
    VerbatimText::insert(cursor, replacement);
    setUndoRedoEnabled(true);
    m_text = result;
    m_lineFeeds = result.count(u'\n');
}

/// The document also announces changes that leave the text as it is, and may count its closing separator among them.
void VerbatimEdit::takeOverChange(int position, int added)
{
    if (m_isLoading)
        return;
    const QTextCursor changed = cursorFor({position, added});
    const QString replacement = VerbatimText::selected(changed);
    const qsizetype start = changed.selectionStart();
    const qsizetype end = m_text.size() - (document()->characterCount() - 1 - changed.selectionEnd());
    const QStringView old = m_text;
    if (old.sliced(start, end - start) == replacement)
        return;
    m_lineFeeds += replacement.count(u'\n') - old.sliced(start, end - start).count(u'\n');
    m_text = old.first(start) % replacement % old.sliced(end);
    m_hasUnannouncedEdit = true;
}

const VerbatimEdit::WordAction* VerbatimEdit::wordActionFor(const QKeyEvent& event)
{
    static constexpr WordAction actions[] = {
        {QKeySequence::MoveToPreviousWord, QTextCursor::WordLeft, false, false},
        {QKeySequence::MoveToNextWord, QTextCursor::WordRight, false, false},
        {QKeySequence::SelectPreviousWord, QTextCursor::WordLeft, true, false},
        {QKeySequence::SelectNextWord, QTextCursor::WordRight, true, false},
        {QKeySequence::DeleteStartOfWord, QTextCursor::PreviousWord, true, true},
        {QKeySequence::DeleteEndOfWord, QTextCursor::NextWord, true, true},
    };
    const auto action = std::ranges::find_if(actions, [&](const WordAction& a) { return event.matches(a.key); });
    return action == std::end(actions) ? nullptr : action;
}

namespace {

/// A word longer than a block is followed over so many blocks at most, since each is laid out.
constexpr int mostBlocksOfAWord = 64;

} // namespace

bool VerbatimEdit::isBreakInsideWord(const QTextCursor& cursor) const
{
    const qsizetype position = cursor.position();
    const QTextBlock block = cursor.block();
    const bool isBreak = (cursor.atBlockEnd() && VerbatimText::brokenAfter(block))
        || (cursor.atBlockStart() && VerbatimText::brokenAfter(block.previous()));
    return isBreak && position > 0 && position < m_text.size() && m_text[position - 1].isLetterOrNumber()
        && m_text[position].isLetterOrNumber();
}

/// Qt stops at the end of a block, as at the end of a line. Where a long line was broken, that is the middle of the
/// line: a word never ends at a break at a space, and goes on over a break between two of its letters.
void VerbatimEdit::moveByWord(QTextCursor& cursor, QTextCursor::MoveOperation move, QTextCursor::MoveMode mode) const
{
    cursor.movePosition(move, mode);
    const auto broken = VerbatimText::brokenAfter(cursor.block());
    if (cursor.atBlockEnd() && broken && broken->isSpace()) {
        cursor.movePosition(move, mode);
        return;
    }
    for (int crossed = 0; crossed < mostBlocksOfAWord && isBreakInsideWord(cursor); ++crossed)
        cursor.movePosition(move, mode);
}

/// Qt selects the part of a word that lies in the block.
void VerbatimEdit::selectWholeWord()
{
    QTextCursor start = textCursor();
    QTextCursor end = textCursor();
    if (!start.hasSelection())
        return;
    start.setPosition(start.selectionStart());
    end.setPosition(end.selectionEnd());
    for (int crossed = 0; crossed < mostBlocksOfAWord && isBreakInsideWord(start); ++crossed) {
        start.setPosition(start.position() - 1);
        start.movePosition(QTextCursor::StartOfWord);
    }
    for (int crossed = 0; crossed < mostBlocksOfAWord && isBreakInsideWord(end); ++crossed) {
        end.setPosition(end.position() + 1);
        end.movePosition(QTextCursor::EndOfWord);
    }
    setTextCursor(cursorFor({start.position(), end.position() - start.position()}));
}

/// To the writer CR LF is one line end, and a surrogate pair or a flag one character, and nothing is typed into the
/// middle of either. Within a block Qt sees to characters itself, except that it parts a flag after an emoji, but it
/// cannot where a long line was broken inside one.
void VerbatimEdit::keepCaretOutOfCharacter()
{
    QTextCursor cursor = textCursor();
    if (m_isLoading || !splitsCharacter(cursor.position()))
        return;
    const auto mode = cursor.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    const TextRange character = characterAround(cursor.position());
    if (m_stepStart >= 0)
        cursor.setPosition(int(firstStop(m_stepStart, cursor.position(), character)), mode);
    else
        cursor.setPosition(int(m_isSteppingForward ? character.end() : character.location), mode);
    setTextCursor(cursor);
}

/// Where Qt miscounts flag letters, one step from `from` may pass the end of a whole character and stop at `to`,
/// inside the next one. The caret stops at the first end that it passed.
qsizetype VerbatimEdit::firstStop(qsizetype from, qsizetype to, TextRange character) const
{
    const qsizetype farEnd = to > from ? character.end() : character.location;
    const qsizetype step = to > from ? 1 : -1;
    qsizetype at = from + step;
    while (at != farEnd && !Text::isGraphemeBoundary(m_text, at))
        at += step;
    return at;
}

bool VerbatimEdit::splitsCharacter(qsizetype position) const
{
    if (position <= 0 || position >= m_text.size())
        return false;
    if (m_text[position - 1] == u'\r' && m_text[position] == u'\n')
        return true;
    // Qt loses count of the letters of flags after an emoji, and would stop between the two of one flag.
    const bool isAtFlagLetter = Text::isFlagLetter(Text::scalarAt(m_text, position))
        || Text::isFlagLetter(Text::scalarAt(m_text, position - 1));
    if (isAtFlagLetter && !Text::isGraphemeBoundary(m_text, position))
        return true;
    // A character broken after a block ends with its separator, and its other units are the block's last.
    const QTextBlock block = document()->findBlock(int(position));
    const qsizetype separator = block.position() + block.length() - 1;
    return separator - position + 1 < VerbatimText::characterBrokenAfter(block).size();
}

TextRange VerbatimEdit::characterAround(qsizetype position) const
{
    qsizetype start = position;
    qsizetype end = position;
    while (splitsCharacter(start))
        --start;
    while (splitsCharacter(end))
        ++end;
    return {start, end - start};
}

QTextCursor VerbatimEdit::cursorFor(TextRange range) const
{
    const auto clamped = [this](qsizetype position) {
        return int(std::clamp<qsizetype>(position, 0, document()->characterCount() - 1));
    };
    QTextCursor cursor(document());
    cursor.setPosition(clamped(range.location));
    cursor.setPosition(clamped(range.end()), QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace penvar
