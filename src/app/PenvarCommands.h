#pragma once

#include "state/AppState.h"
#include "ui/kit/Bound.h"

#include <QMenuBar>

namespace penvar {

/// The menu bar with its shortcuts. No command is ever disabled.
class PenvarCommands : public QMenuBar {
public:
    PenvarCommands(AppState& state, QWidget& window);

private:
    void addApplicationMenu();
    void addFileMenu();
    void addGoMenu();
    QMenu* menu(Caption title);
    Action goTo(AppView view);

    AppState& m_state;
    QWidget& m_window;
};

} // namespace penvar
