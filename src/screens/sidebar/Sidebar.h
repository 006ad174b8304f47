#pragma once

#include "state/AppState.h"
#include "ui/kit/View.h"

namespace penvar {

/// The navigation column: the screens, the notebooks, the calendars, the tags and the cloud account.
/// It owns the dialogs that its rows open, so that they outlast a row that a sync replaces.
class Sidebar : public QWidget {
public:
    explicit Sidebar(AppState& state);

private:
    View screens();
    View notebooks();
    View calendars();

    void addNotebook();
    void deleteNotebook(const Notebook& notebook);
    void renameCalendar(const QString& id, const QString& title);

    AppState& m_state;
    Observed<bool> m_booksExpanded{true};
    Observed<bool> m_calsExpanded{true};
    Observed<bool> m_tagsExpanded{true};
    /// The delete sheet's "Don't ask again", which starts unticked at each question.
    Observed<bool> m_dontAskDeleteNotebook{false};
};

} // namespace penvar
