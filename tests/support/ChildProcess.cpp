/*
 * Starts a program for a test and turns a failed start, silence or a missing end into an
 * exception, so that no step waits forever.
 */
#include "support/ChildProcess.h"

#include "support/Wait.h"

#include <QCoreApplication>

#include <csignal>
#include <sys/prctl.h>

namespace penvar {

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    setProcessEnvironment(environment);
    // Runs in the child before the program starts; the kernel then kills the child when its parent
    // dies.
    setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    start(program, arguments);
    if (!waitForStarted())
        throw std::runtime_error("cannot start " + program.toStdString());
}

ChildProcess::~ChildProcess()
{
    constexpr int graceMilliseconds = 5000;
    terminate();
    // If the time runs out, QProcess's own destructor kills the program.
    waitForFinished(graceMilliseconds);
}

QString ChildProcess::penvar()
{
    return QCoreApplication::applicationDirPath() + "/" PENVAR_PROGRAM;
}

QString ChildProcess::nextLine()
{
    // A line left by an ended program still counts.
    if (!waitUntil([this] { return canReadLine() || state() == NotRunning; }) || !canReadLine())
        throw std::runtime_error(program().toStdString() + " says nothing: " + readAllStandardError().toStdString());
    return readLine().trimmed();
}

int ChildProcess::result()
{
    if (!waitUntil([this] { return state() == NotRunning; }, std::chrono::minutes(3)))
        throw std::runtime_error(program().toStdString() + " does not end");
    return exitStatus() == NormalExit ? exitCode() : -1;
}

void ChildProcess::sendSignal(int number)
{
    // Without a process the id is 0, and kill() would signal the test's own process group.
    if (state() == Running)
        ::kill(static_cast<pid_t>(processId()), number);
}

} // namespace penvar
