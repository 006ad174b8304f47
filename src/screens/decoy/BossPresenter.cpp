#include "screens/decoy/BossPresenter.h"

#include "screens/decoy/SpreadsheetDecoy.h"
#include "screens/decoy/TransporterPanel.h"
#include "state/AppState.h"
#include "ui/kit/Dynamic.h"
#include "ui/kit/ModalWindow.h"
#include "ui/kit/WindowLists.h"

#include <QApplication>
#include <QScreen>

namespace penvar {

namespace {

class BossWindow : public QWidget {
public:
    static inline QPointer<BossWindow> shown;
    /// The window that had the keyboard before the decoy, and gets it back: left to itself, a window manager may give
    /// it to the main window instead of the sheet or the dialog that was in front.
    static inline QPointer<QWidget> covered;
    /// The field of the main window that had the keyboard, which the boss key took from it.
    static inline QPointer<QWidget> field;

    BossWindow(AppState& state, QWidget* mainWindow)
        : QWidget(mainWindow, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
        , m_state(state)
    {
        setObjectName("decoy");
        // Modal, so that no key reaches the hidden window and no open sheet keeps Escape from this one.
        setWindowModality(Qt::ApplicationModal);
        setPalette(Qt::black);
        View(new BossScreen(state)).attachTo(this);
        setScreen(mainWindow->screen());
        setGeometry(mainWindow->screen()->geometry());
        // A second "Penvar" in the taskbar or the window switcher would give the decoy away, and so would the program
        // on the next desktop.
        keepOutOfWindowLists(*this);
        showOnEveryDesktop(*this);
    }

private:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QKeyCombination keys = event->keyCombination();
        const bool isBossKey = keys == (Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_B);
        // A boss key that is still held down must not take the decoy away again. On X11 a repeat is a release and a
        // press at the same time, which Qt does not always recognise.
        const bool repeats = event->isAutoRepeat() || event->timestamp() == m_lastRelease;
        if (keys == QKeyCombination(Qt::Key_Escape) || (isBossKey && !repeats))
            close();
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_B)
            m_lastRelease = event->timestamp();
    }

    void closeEvent(QCloseEvent*) override { m_state.bossMode = false; }

    AppState& m_state;
    std::optional<quint64> m_lastRelease;
};

} // namespace

BossScreen::BossScreen(AppState& state)
{
    const auto decoy = [&state](BossStyle style) -> QWidget* {
        if (style == BossStyle::lcars)
            return new TransporterPanel(state);
        return new SpreadsheetDecoy;
    };
    rebuild([&state] { return state.bossStyle(); }, decoy).attachTo(this);
}

void BossPresenter::present(AppState& state, QWidget* mainWindow)
{
    // A decoy in place of another covers what that one did.
    // A sheet or a dialog that is open takes the keyboard back, whichever window had it.
    QWidget* front = ModalWindow::current() ? ModalWindow::current() : QApplication::activeWindow();
    const QPointer<QWidget> covered = BossWindow::shown ? BossWindow::covered.get() : front;
    const QPointer<QWidget> field = std::exchange(BossWindow::field, nullptr);
    dismiss();
    // A menu or a popover would stay in front, and take the keys.
    ModalWindow::closePopups();
    BossWindow::covered = covered;
    BossWindow::field = field;
    BossWindow::shown = new BossWindow(state, mainWindow);
    ModalWindow::waitBehind(BossWindow::shown);
    BossWindow::shown->showFullScreen();
    BossWindow::shown->activateWindow();
}

void BossPresenter::takeKeyboard(QWidget& window)
{
    BossWindow::field = window.focusWidget();
    if (BossWindow::field)
        BossWindow::field->clearFocus();
}

bool BossPresenter::isShown()
{
    return BossWindow::shown;
}

void BossPresenter::dismiss()
{
    QWidget* window = std::exchange(BossWindow::shown, nullptr);
    if (!window)
        return;
    discard(window);
    if (QWidget* covered = std::exchange(BossWindow::covered, nullptr); covered && covered->isVisible())
        covered->activateWindow();
    // Once its window is active again. A palette that closed with the field's focus opens again with it.
    if (QWidget* field = std::exchange(BossWindow::field, nullptr); field && field->isVisible())
        field->setFocus(Qt::OtherFocusReason);
}

} // namespace penvar
