#pragma once

#include "app/QuietMoment.h"
#include "state/AppState.h"

#include <QMainWindow>
#include <QPointer>

namespace penvar {

/// The one window: the menu bar over the root view. It also shows the state's alerts.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(AppState& state);
    ~MainWindow() override;

    /// Takes files that a second start hands over, and comes to the front. The last is shown once no sheet is open:
    /// its screen would take the place of the sheet's owner, and the sheet would close with what was typed into it.
    void openFiles(const QStringList& paths);
    void bringToFront();

    /// Called when the window has been closed, with everything saved or knowingly given up.
    std::function<void()> onClosed;

private:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showAlerts();

    AppState& m_state;
    QuietMoment m_quietMoment{m_state};
    /// Alerts wait for the first paint, when the window manager has placed the window that they are centred over.
    Observed<bool> m_shown;
    /// The notebook that files handed over wait to show, which the text files handed over after them join.
    std::optional<QString> m_handedOverNotebook;
    /// One alert at a time: the next waits until this one has closed.
    QPointer<QWidget> m_openAlert;
    bool m_quitWithoutSaving = false;
};

} // namespace penvar
