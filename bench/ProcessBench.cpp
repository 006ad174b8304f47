/*
 * Measures whole programs from outside, the application and a floor program, each as a process of
 * its own over a prepared store. A Session runs one program and returns its processor time, memory
 * and cost per key. ProcessFigures turns these into rows, and the first row to run does the
 * measuring for the others of its group. The objects at the end must live as long as the
 * benchmarks, because the registered bodies point back to them.
 */
#include "Figure.h"

#include "support/Desktop.h"
#include "support/TestState.h"

#include <QThread>

#include <ctime>
#include <unistd.h>

namespace penvar {

namespace {

struct Usage {
    // Processor time used until the program first comes to rest, not the time that passes on a
    // clock.
    double startMilliseconds;
    double mebibytes;
    double idleMillisecondsPerSecond;
    double keyMilliseconds;
};

enum class Program { penvar, floor };

// Covers all threads of the process, and time spent waiting does not count. 1 second and
// 250,000,000 nanoseconds give 1,250 ms.
double processorMilliseconds(const QProcess& process)
{
    clockid_t clock = 0;
    timespec time{};
    if (clock_getcpuclockid(pid_t(process.processId()), &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error("the program has ended");
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

double residentMebibytes(const QProcess& process)
{
    QFile statm(QString("/proc/%1/statm").arg(process.processId()));
    statm.open(QIODevice::ReadOnly);
    // The second field of statm is the resident size in pages. With pages of 4,096 bytes, 25,600
    // pages are 100 MiB.
    return statm.readAll().split(' ').value(1).toDouble() * sysconf(_SC_PAGESIZE) / (1 << 20);
}

/// The processor time so far, once a whole second has added next to none. That outlasts the save and preview delays.
double millisecondsWhenIdle(const QProcess& process)
{
    constexpr double blinkingCaret = 3;
    // Each second is compared with the one before it. Readings of 400, 900 and 902 ms return 902,
    // since the last second added only 2, less than the 3 allowed for a blinking caret.
    for (double before = processorMilliseconds(process);;) {
        QThread::sleep(1);
        const double now = processorMilliseconds(process);
        if (now - std::exchange(before, now) < blinkingCaret)
            return now;
    }
}

/// Starts a program under X over a store of `noteCount` notes, lets it rest, and types into its editor.
class Session {
public:
    Session(Program program, int noteCount, qsizetype bodySize)
        : m_program(program)
    {
        QDir().mkpath(QFileInfo(m_desktop.storePath()).path());
        // This connection is closed when the constructor ends, before a program opens the store.
        Database db(m_desktop.storePath());
        fillWithNotes(db, noteCount, bodySize);
    }

    Usage run()
    {
        const auto process = m_program == Program::penvar
            ? m_desktop.start()
            : m_desktop.start({m_desktop.storePath()}, QCoreApplication::applicationDirPath() + "/penvar_floor");
        Usage usage{.startMilliseconds = millisecondsWhenIdle(*process), .mebibytes = residentMebibytes(*process)};
        QThread::sleep(1);
        usage.idleMillisecondsPerSecond = processorMilliseconds(*process) - usage.startMilliseconds;

        constexpr QPoint inTheEditor(640, 420);
        // The number makes the text of each run unique. The runs of a session share one store, so
        // without it the check below could be met by what an earlier run had typed.
        const QString text = QString("Lauf %1: ein Satz, wie man ihn in einem Zug tippt. ").arg(++m_runs);
        m_desktop.click(inTheEditor);
        // Read after the click has been dealt with, so that only the typing is divided among the
        // characters.
        const double before = millisecondsWhenIdle(*process);
        m_desktop.xdotool({"type", "--delay", "80", text});
        usage.keyMilliseconds = (millisecondsWhenIdle(*process) - before) / text.size();

        if (m_program == Program::penvar && !m_desktop.storedNotes().first().body.contains(text))
            throw std::runtime_error("the typed text is not in the store");
        return usage;
    }

private:
    Program m_program;
    Desktop m_desktop;
    int m_runs = 0;
};

/// The rows of one program over one store. They share their runs: each repetition of a row takes the next one.
class ProcessFigures {
public:
    struct Targets {
        Target start, memory, key;
    };

    ProcessFigures(const std::string& name, Program program, int noteCount, qsizetype bodySize, const Targets& targets)
    {
        const auto add = [&](const std::string& row, const Target& target, double Usage::*figure, const char* unit) {
            // Each row keeps its own position in the shared runs, which is why the lambda is
            // mutable. Its five repetitions read runs 0 to 4, and the median is taken over those.
            // The measuring stands inside the body so that a group that is not selected starts no
            // program.
            const auto body = [=, this, next = size_t(0)](benchmark::State& state) mutable {
                for (auto _ : state) {
                    if (m_runs.empty())
                        measure(Session(program, noteCount, bodySize));
                }
                state.counters["value"] = m_runs[next++ % m_runs.size()].*figure;
                state.SetLabel(unit);
            };
            Figure(name + row, target, body, 1);
        };
        // Points a target at the same row of the other group: "process/10,000 notes, floor"
        // becomes "process/10,000 notes, floor: start". A target left empty becomes ": start",
        // which names no row, so it gets no verdict.
        const auto ofRow = [](Target target, const std::string& row) {
            target.of += row;
            return target;
        };
        add(": start", ofRow(targets.start, ": start"), &Usage::startMilliseconds, "ms");
        add(": memory", ofRow(targets.memory, ": memory"), &Usage::mebibytes, "MiB");
        add(": a key", ofRow(targets.key, ": a key"), &Usage::keyMilliseconds, "ms");
        if (program == Program::penvar)
            add(": an idle second", {.milliseconds = 0.1}, &Usage::idleMillisecondsPerSecond, "ms");
    }

private:
    void measure(Session&& session)
    {
        // As many runs as a figure has repetitions, so that no run is read twice or left out.
        for (int run = 0; run < 5; ++run)
            m_runs.push_back(session.run());
    }

    std::vector<Usage> m_runs;
};

const std::string many = "process/10,000 notes";
const std::string manyFloor = many + ", floor";
const std::string large = "process/one note of 1 MB";
const std::string largeFloor = large + ", floor";

// The floor's name must equal the one in the targets below, which is why both use the same
// constant.
ProcessFigures manyNotesFloor(manyFloor, Program::floor, 10'000, 2048, {});
ProcessFigures manyNotes(many, Program::penvar, 10'000, 2048,
    {.start = {.times = 2, .of = manyFloor},
        .memory = {.times = 1.5, .of = manyFloor},
        .key = {.times = 5, .of = manyFloor}});

ProcessFigures largeNoteFloor(largeFloor, Program::floor, 1, 1 << 20, {});
ProcessFigures largeNote(large, Program::penvar, 1, 1 << 20,
    {.start = {.times = 3, .of = largeFloor},
        .memory = {.times = 2, .of = largeFloor},
        .key = {.times = 5, .of = largeFloor}});

// "The same" for a key leaves a fifth for the noise between two runs.
ProcessFigures veryManyNotes("process/100,000 notes", Program::penvar, 100'000, 2048,
    {.start = {.times = 10, .of = many}, .key = {.times = 1.2, .of = many}});

} // namespace

} // namespace penvar
