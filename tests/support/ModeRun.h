#pragma once

#include "platform/TemporaryFolder.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

namespace penvar {

/// Runs the real program with a home and a temporary folder of its own, and a display that does not exist.
/// Whatever the outcome, a mode reports on standard output alone.
struct ModeRun : testing::Test {
    int run(const QStringList& arguments)
    {
        environment.insert("HOME", home.path());
        environment.insert("TMPDIR", home.path());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        ChildProcess program(ChildProcess::penvar(), arguments, environment);
        const int result = program.result();
        lines = QString(program.readAll()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(program.readAllStandardError().toStdString(), "");
        return result;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    TemporaryFolder home;
    TemporaryFolder output;
    QStringList lines;
};

} // namespace penvar
