#pragma once

#include <QStringList>

#include <functional>
#include <optional>

namespace penvar {

/// A self-test or renderer that a command-line flag runs in place of the window.
struct Mode {
    QString flag;
    qsizetype argumentCount = 0;
    /// Gets the arguments that follow the flag. The process exits with 0 when it returns true, and with 1 otherwise.
    std::function<bool(const QStringList&)> run;
    /// Whether the last argument is a password.
    bool endsWithSecret = false;
};

struct ModeRequest {
    Mode mode;
    QStringList arguments;
    qsizetype flagIndex = 0;
};

/// In the order in which their flags are tested.
QList<Mode> allModes();

/// The first of the modes whose flag, where it first stands, is followed by enough arguments.
std::optional<ModeRequest> findMode(const QStringList& commandLine, const QList<Mode>& modes = allModes());

/// Overwrites the mode's password in the process's own arguments, which every user of the machine can read.
void blankSecret(const ModeRequest& request, char** argv);

/// Runs the mode in an application of its own that needs no display, and gives the exit code.
int runMode(const ModeRequest& request);

} // namespace penvar
