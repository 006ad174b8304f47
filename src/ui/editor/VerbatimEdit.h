#pragma once

#include "state/EditorBridge.h"
#include "ui/editor/SourceView.h"

#include <QElapsedTimer>
#include <QKeySequence>
#include <QTextCursor>

namespace penvar {

/// The text of the source editor. It never changes a character that the user did not edit: line ends, no-break spaces
/// and control characters pass through loading, copying, pasting and undo as they are.
class VerbatimEdit : public SourceView, public EditorBridge {
public:
    explicit VerbatimEdit(QWidget* parent = nullptr);

    QString text() const override { return m_text; }
    TextRange selection() const override;
    void showMatch(TextRange range) override;
    void apply(const TextEdit& edit) override;
    bool isFocused() const override { return window()->focusWidget() == this; }
    void takeFocus() override { setFocus(); }

    /// The range is clamped to the text.
    void select(TextRange range);

    struct Place {
        int line = 1;
        int column = 1;
    };
    /// Both count from 1, the column in whole characters as the user sees them, and only a line feed ends a line.
    Place placeOf(qsizetype position) const;

protected:
    // Neither is an edit, and both clear the undo history, which would bring the other text back.
    /// Shows a text from its start.
    void openText(const QString& text);
    /// Shows another version of the text, keeping the place in it. The caret and the selection move through the
    /// difference as if it had been typed. Says whether the text was another; the same text changes nothing.
    bool updateText(const QString& text);

    virtual void edited() = 0;
    virtual void selectionMoved() = 0;

    QTextCursor cursorFor(TextRange range) const;

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    /// Qt's word keys, which a long line's breaks would stop.
    struct WordAction {
        QKeySequence::StandardKey key;
        QTextCursor::MoveOperation move;
        bool keepsAnchor;
        bool deletes;
    };
    static const WordAction* wordActionFor(const QKeyEvent& event);
    /// Whether the cursor stands at the break of a long line between two letters of a word.
    bool isBreakInsideWord(const QTextCursor& cursor) const;
    void moveByWord(QTextCursor& cursor, QTextCursor::MoveOperation move, QTextCursor::MoveMode mode) const;
    void selectWholeWord();

    void load(TextRange range, const QString& replacement, const QString& result);
    void takeOverChange(int position, int added);
    void keepCaretOutOfCharacter();
    qsizetype firstStop(qsizetype from, qsizetype to, TextRange character) const;
    bool splitsCharacter(qsizetype position) const;
    /// The whole character that `position` lies inside of.
    TextRange characterAround(qsizetype position) const;

    /// The document's text. Each edit is spliced in, so that no key has to read the document.
    QString m_text;
    /// As many as the document has blocks after the first, unless a long line is broken into several.
    qsizetype m_lineFeeds = 0;
    bool m_isLoading = false;
    bool m_hasUnannouncedEdit = false;
    /// Set while a word key moves the caret.
    bool m_isSteppingForward = false;
    /// Where the caret stood before Left or Right, and -1 while any other key moves it.
    qsizetype m_stepStart = -1;
    /// For the third click, which selects a line.
    QElapsedTimer m_sinceDoubleClick;
    /// Ends the connections before the base classes go, which still emit when they lose the focus.
    QObject m_connections;
};

} // namespace penvar
