/*
 * Starts the program, or passes its files to an instance that is already running. runApplication
 * sets up Qt and the base folder and then claims the instance; only the first one goes on to
 * showWindow, which loads the state, shows the window and runs the event loop.
 */
#include "app/Application.h"

#include "app/MainWindow.h"
#include "platform/Files.h"
#include "platform/KeyringSecretStore.h"
#include "platform/Log.h"
#include "platform/Product.h"
#include "platform/SingleInstance.h"
#include "platform/Termination.h"
#include "ui/kit/Style.h"

#include <QApplication>
#include <QFileInfo>

#include <csignal>

namespace penvar {

namespace {

QStringList filesToOpen()
{
    // Leaves out the program's name and anything with a leading dash. The paths are made absolute
    // because they may be opened by an instance with another working directory.
    QStringList paths;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        if (!argument.startsWith(u'-'))
            paths.append(QFileInfo(argument).absoluteFilePath());
    }
    return paths;
}

int showWindow(const QString& baseDir, SingleInstance& instance)
{
    const auto leave = [] { QApplication::exit(EXIT_SUCCESS); };
    // The order of declaration matters: the window refers to the state, and the state to secrets
    // and defaults, so they must be destroyed in reverse.
    KeyringSecretStore secrets;
    UserDefaults defaults(UserDefaults::standardPath());
    AppState state(baseDir, secrets, defaults);
    onTerminationSignal(&state, leave);
    state.loadOrSeed();
    state.openFiles(filesToOpen());

    setTheme(state.theme());
    installStyle();
    MainWindow window(state);
    window.onClosed = leave;
    window.show();
    instance.onHandOver = [&window](const QStringList& paths) { window.openFiles(paths); };

    const int exitCode = QApplication::exec();
    // A normal exit still counts as a failure if the state could not be prepared for it.
    return state.prepareToQuit() ? exitCode : EXIT_FAILURE;
}

} // namespace

int runApplication(int argc, char** argv)
{
    // A log line that nobody reads any more must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    const QApplication application(argc, argv);
    QApplication::setApplicationName(Product::name);
    QApplication::setDesktopFileName("penvar");
    // The end comes through onClosed or a termination signal instead, which both call leave.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString baseDir = AppState::standardBaseDir();
    Files::makePrivateFolder(baseDir);
    SingleInstance instance(baseDir);
    switch (instance.claim(filesToOpen())) {
    case SingleInstance::Role::first: return showWindow(baseDir, instance);
    case SingleInstance::Role::handedOver: return EXIT_SUCCESS;
    case SingleInstance::Role::unanswered: break;
    }
    const QStringList paths = filesToOpen();
    printLine("[app] another instance is using " + baseDir + " and does not answer"
        + (paths.isEmpty() ? QString() : ". Not opened: " + paths.join(", ")));
    return EXIT_FAILURE;
}

} // namespace penvar
