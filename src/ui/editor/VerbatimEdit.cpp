#include "ui/editor/VerbatimEdit.h"

#include "ui/editor/Difference.h"
#include "ui/editor/VerbatimText.h"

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
    connect(this, &QTextEdit::cursorPositionChanged, &m_connections, [this] { keepCaretOutOfLineEnd(); });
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
    return {int(lineFeeds) + 1, int(position) - lineStart.position() + 1};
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
void VerbatimEdit::updateText(const QString& text)
{
    if (text.isSharedWith(m_text) || text == m_text)
        return;
    const Difference change = differenceOf(m_text, text);
    const TextRange caret = selection();
    keepingPlace([&] {
        load({change.start, change.removed}, text.mid(change.start, change.added), text);
        select(caret);
    });
    selectionMoved();
}

void VerbatimEdit::keyPressEvent(QKeyEvent* event)
{
    const TextRange before = selection();
    if (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator)) {
        // Left to Qt, the new separator would take the format of the character before, which may remember another.
        QTextCursor cursor = textCursor();
        VerbatimText::insert(cursor, "\n");
    } else if (event->key() == Qt::Key_Backspace && before.length == 0 && splitsLineEnd(before.location - 1)) {
        cursorFor({before.location - 2, 2}).removeSelectedText();
    } else if (event->matches(QKeySequence::Delete) && before.length == 0 && splitsLineEnd(before.location + 1)) {
        cursorFor({before.location, 2}).removeSelectedText();
    } else {
        const QScopedValueRollback direction(m_isSteppingForward, event->key() == Qt::Key_Right);
        SourceView::keyPressEvent(event);
    }
    if (selection() != before && !event->matches(QKeySequence::SelectAll))
        revealCaret();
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

/// To the writer CR LF is one line end, and nothing is typed into the middle of it.
void VerbatimEdit::keepCaretOutOfLineEnd()
{
    QTextCursor cursor = textCursor();
    if (m_isLoading || !splitsLineEnd(cursor.position()))
        return;
    const auto mode = cursor.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    cursor.setPosition(cursor.position() + (m_isSteppingForward ? 1 : -1), mode);
    setTextCursor(cursor);
}

bool VerbatimEdit::splitsLineEnd(qsizetype position) const
{
    return position > 0 && QStringView(m_text).mid(position - 1).startsWith(u"\r\n");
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
