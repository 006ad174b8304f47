#pragma once

#include "ui/kit/View.h"

class QLineEdit;

namespace penvar {

class AppState;
class AttachmentActions;
class NoteActions;

/// Above the editor: the open note's notebook and title, the mode switch, the menu of further actions and the toolbar.
class EditorHeader : public QWidget {
public:
    EditorHeader(AppState& state, NoteActions& actions, AttachmentActions& attachments);

    /// Gives the keyboard to the title, with all of it selected.
    void editTitle();

private:
    QString captionText() const;
    View captionButton();
    View titleField();
    View actionsButton();
    View actionsMenu();

    AppState& m_state;
    NoteActions& m_actions;
    AttachmentActions& m_attachments;
    /// Every key dates the note anew, but this changes once a minute at most.
    Observed<QString> m_caption;
    QLineEdit* m_title = nullptr;
};

} // namespace penvar
