#include "app/MainWindow.h"

#include "app/PenvarCommands.h"
#include "app/RootView.h"
#include "platform/Product.h"
#include "screens/decoy/BossPresenter.h"
#include "ui/kit/Alert.h"
#include "ui/kit/ModalWindow.h"
#include "ui/theme/Logo.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QScreen>

namespace penvar {

namespace {

constexpr QSize defaultSize{1240, 820};
constexpr QSize leastSize{720, 560};

} // namespace

MainWindow::MainWindow(AppState& state)
    : m_state(state)
{
    setObjectName("main");
    setWindowTitle(Product::name);
    setWindowIcon(QPixmap::fromImage(appIcon(128)));
    setMinimumSize(leastSize);
    // The window manager's frame comes on top, and is not known yet.
    constexpr QMargins frame{0, 40, 0, 0};
    resize(defaultSize.boundedTo(screen()->availableSize().shrunkBy(frame)));

    setCentralWidget(new RootView(state));
    setMenuBar(new PenvarCommands(state, *this));
    centralWidget()->setFocus();
    observe(this, [this] { showAlerts(); });
    m_state.whenUndisturbed = [this](Action change) { m_quietMoment.whenReached(std::move(change)); };
}

MainWindow::~MainWindow()
{
    m_state.whenUndisturbed = [](const Action& change) { change(); };
}

void MainWindow::openFiles(const QStringList& paths)
{
    // Without a sheet, a notebook file is shown before the next hand-over, whose text files then join it.
    if (const auto destination = m_state.takeFiles(paths, m_handedOverNotebook)) {
        if (destination->notebookID)
            m_handedOverNotebook = destination->notebookID;
        ModalWindow::whenNoneOpen(this, [this, shown = *destination] {
            m_handedOverNotebook.reset();
            m_state.showOpened(shown);
        });
    }
    bringToFront();
}

void MainWindow::bringToFront()
{
    // The decoy keeps the keyboard, and nothing of the program shows beside it.
    if (BossPresenter::isShown())
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    // A sheet in front keeps the keyboard.
    QWidget* front = ModalWindow::current() ? ModalWindow::current() : this;
    front->raise();
    front->activateWindow();
}

void MainWindow::paintEvent(QPaintEvent*)
{
    m_shown = true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_state.prepareToQuit() || m_quitWithoutSaving) {
        if (onClosed)
            onClosed();
        return;
    }
    event->ignore();
    const auto quit = [this] {
        m_quitWithoutSaving = true;
        close();
    };
    choose(this, {"Nicht alles ist gespeichert", "Not everything is saved"},
        {"Deine letzten Änderungen gehen verloren, wenn du Penvar jetzt beendest.",
            "Your latest changes will be lost if you quit Penvar now."},
        {{.title = {"Trotzdem beenden", "Quit anyway"}, .destructive = true, .action = quit}});
}

void MainWindow::showAlerts()
{
    if (!m_shown() || m_state.alerts().isEmpty() || m_openAlert)
        return;
    // Over a file dialog the alert would take its keyboard, and close with it unread.
    if (qobject_cast<QFileDialog*>(ModalWindow::current())) {
        ModalWindow::whenNoneOpen(this, [this] { untracked([this] { showAlerts(); }); });
        return;
    }
    const Alert first = m_state.alerts().first();
    m_state.dismissAlert();
    untracked([&] {
        alert(this, first.title, first.message);
        m_openAlert = ModalWindow::current()->findChild<QWidget*>("alert");
    });
    if (m_openAlert) {
        connect(m_openAlert, &QObject::destroyed, this, [this] {
            QMetaObject::invokeMethod(
                this, [this] { untracked([this] { showAlerts(); }); }, Qt::QueuedConnection);
        });
    }
}

} // namespace penvar
