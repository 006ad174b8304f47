#pragma once

#include "state/AppState.h"
#include "ui/kit/View.h"

#include <QWidget>

namespace penvar {

/// What fills the window: the title bar over the navigation column and the current screen.
/// While it lives, the state's theme is the one in force.
class RootView : public QWidget {
public:
    explicit RootView(AppState& state);

private:
    View screen(AppView view);
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    AppState& m_state;
    /// Until then the search field turns the focus away, so that the palette does not open by itself at the start.
    Delay m_searchArming{std::chrono::milliseconds(700), [this] { m_state.searchArmed = true; }};
};

} // namespace penvar
