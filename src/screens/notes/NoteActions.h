#pragma once

#include "ui/kit/UltrabeamMenu.h"

namespace penvar {

class AppState;

/// What the card's menu and the editor's header do with a note. An id that names no note does nothing.
class NoteActions {
public:
    /// Sheets and dialogs open over `screen`. `editTitle` gives the keyboard to the open note's title.
    NoteActions(AppState& state, QWidget* screen, Action editTitle);

    void open(const QString& id);
    void rename(const QString& id);
    void share(const QString& id);
    /// Asks first, unless the user has turned that off.
    void requestDelete(const QString& id);

    QList<UBItem> cardMenu(const QString& id);
    /// One entry for each notebook, which moves the note there.
    std::vector<UBItem> notebookItems(const QString& id);

private:
    AppState& m_state;
    QWidget* m_screen;
    Action m_editTitle;
    /// The delete sheet's "Don't ask again", which starts unticked at each question.
    Observed<bool> m_dontAskDeleteNote{false};
};

} // namespace penvar
