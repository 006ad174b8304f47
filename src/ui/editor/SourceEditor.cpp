#include "ui/editor/SourceEditor.h"

#include "state/AppState.h"
#include "ui/editor/FormatPanel.h"
#include "ui/kit/View.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

namespace penvar {

SourceEditor::SourceEditor(AppState& state, QWidget* parent)
    : VerbatimEdit(parent)
    , m_state(state)
{
    setObjectName("sourceEditor");
    View(this).accessibleName({"Markdown-Quelltext", "Markdown source"});
    const auto savedCaret = state.savedCaret(state.selectedNoteID.peek());
    watch(
        this, [&state] { return state.editorFontSize(); }, [this](double size) { setFontSize(size); });
    observe(this, [this] {
        const QString id = m_state.selectedNoteID();
        const Note* note = m_state.selectedNote();
        untracked([&] { showNote(id, note ? note->body : QString()); });
    });

    // Another note is shown because a sync took this one away; what the user types next was meant for the old one.
    onChange(
        this, [&state] { return state.selectedNoteTakenAway(); },
        [this] {
            if (hasFocus())
                window()->setFocus();
        });

    if (savedCaret) {
        select({*savedCaret, 0});
        QTimer::singleShot(0, this, [this] {
            setFocus();
            revealCaret();
        });
    }
}

SourceEditor::~SourceEditor()
{
    withdraw();
}

void SourceEditor::showNote(const QString& id, const QString& body)
{
    if (id == m_noteID) {
        if (updateText(body))
            m_state.followFindMatches();
        return;
    }
    if (m_panel)
        m_panel->close();
    // Some input methods commit what they hold when they are reset. That is still an edit of the old note's text.
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    m_noteID = id;
    openText(body);
}

void SourceEditor::edited()
{
    if (m_noteID == m_state.selectedNoteID.peek())
        m_state.updateSelectedBody(text());
}

void SourceEditor::selectionMoved()
{
    const TextRange range = selection();
    const Place place = placeOf(range.location);
    m_caret.line = place.line;
    m_caret.col = place.column;
    m_state.editorSelectionLength = range.length;
    m_state.editorCaretLocation = range.location;
    m_state.editorCaretNoteID = m_noteID;
}

bool SourceEditor::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show: m_state.editorTextView = this; break;
    case QEvent::Hide:
        if (!event->spontaneous())
            withdraw();
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::InputMethod: {
        // A key can follow the choice of another note within one turn of the event loop. It must not edit the old
        // text, which would then be saved as the new note's.
        const QPointer alive(this);
        flushObservers();
        if (!alive)
            return true;
        break;
    }
    default: break;
    }
    return VerbatimEdit::event(event);
}

void SourceEditor::keyPressEvent(QKeyEvent* event)
{
    if (FormatPanel::isToggle(*event))
        openFormatPanel();
    else
        VerbatimEdit::keyPressEvent(event);
}

void SourceEditor::withdraw()
{
    if (m_state.editorTextView == this)
        m_state.editorTextView = nullptr;
}

void SourceEditor::openFormatPanel()
{
    revealCaret();
    const QRect caret = cursorRect(cursorFor({selection().location, 0}));
    const QPoint inView(caret.left(), std::clamp(caret.top(), 0, viewport()->height()));
    m_panel = new FormatPanel(*this, {viewport()->mapTo(window(), inView), caret.size()}, selection().length > 0,
        [this](MarkdownFormat format) { m_state.insertMarkdown(format); });
}

} // namespace penvar
