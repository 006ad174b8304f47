#pragma once

#include "state/AppState.h"

namespace penvar {

/// One entry of the command palette.
struct PaletteItem {
    QString id;
    QString label;
    /// A command's shortcut, or a note's notebook.
    QString hint;
    bool isCommand = false;
    std::function<void()> action;
};

/// The commands and then the notes that match `AppState::query`. Everything here is observed. The search runs when
/// somebody asks, once for each query, and an entry is put together only when it is needed.
class SearchItems {
public:
    explicit SearchItems(AppState& state);

    QString query() const { return m_state.query(); }
    qsizetype count() const;
    PaletteItem at(qsizetype index) const;

    /// `AppState::searchSelection`, brought into the list. 0 when the list is empty.
    qsizetype selectedIndex() const;
    /// Goes round at both ends.
    void moveSelection(int step) const;
    /// Performs the entry, if there is one, and closes the palette.
    void run(qsizetype index) const;

private:
    struct Matches {
        QList<PaletteItem> commands;
        QStringList noteIDs;
    };

    Matches search() const;

    AppState& m_state;
    Computed<Matches> m_matches{[this] { return search(); }};
};

} // namespace penvar
