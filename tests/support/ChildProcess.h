#pragma once

#include <QProcess>

namespace penvar {

/// Another program, which never outlives the test: it is ended with this object, or when the test crashes.
class ChildProcess : public QProcess {
public:
    ChildProcess(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~ChildProcess() override;

    /// Our own program, which is built beside the tests.
    static QString penvar();

    /// Waits for the next line on standard output.
    QString nextLine();
    /// Waits for the end. A process that was killed by a signal gives -1.
    int result();
    void sendSignal(int number);
};

} // namespace penvar
