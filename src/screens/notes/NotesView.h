#pragma once

#include "screens/notes/AttachmentActions.h"
#include "screens/notes/NoteActions.h"

namespace penvar {

class EditorHeader;
class SlidingColumn;

/// The notes screen: the list of notes, and beside it the open note.
class NotesView : public QWidget {
public:
    explicit NotesView(AppState& state);

private:
    SlidingColumn* noteListColumn();
    View editorPane();
    QString listTitle() const;
    qsizetype listCount() const;

    AppState& m_state;
    NoteActions m_actions;
    AttachmentActions m_attachments;
    EditorHeader* m_header = nullptr;
};

} // namespace penvar
