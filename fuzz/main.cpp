/*
 * Connects libFuzzer to one target from the table. LLVMFuzzerInitialize picks it by an environment
 * variable, and must run before any input, as target is null until then. Inputs then go straight
 * to the target or, when stretching is on, through a test of how its time grows.
 */
#include "Targets.h"
#include "support/Sandbox.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <ctime>

using namespace penvar;

namespace {

const Fuzz::Target* target = nullptr;

/// Repeats one piece of the input, a few bytes or a few lines. The same input always gives the same piece.
QByteArray stretched(const QByteArray& input, qsizetype length)
{
    if (input.isEmpty())
        return input;
    QRandomGenerator random(qChecksum(input));
    qsizetype start = random.bounded(input.size());
    qsizetype end = start + random.bounded(1, 9);
    if (random.bounded(2)) {
        // Widens the piece to 1 to 8 whole lines. After the last line break indexOf gives -1, so
        // the other operand of max moves the end on.
        start = input.lastIndexOf('\n', start) + 1;
        end = start;
        for (int lines = random.bounded(1, 9); lines > 0; --lines)
            end = std::max(end + 1, input.indexOf('\n', end) + 1);
    }
    const QByteArray piece = input.mid(start, end - start);
    // The piece is empty if start fell on a line break at the very end, hence the divisor of at
    // least 1.
    return input.first(start) + piece.repeated(length / std::max<qsizetype>(piece.size(), 1)) + input.mid(start);
}

double processorSeconds(const QByteArray& input)
{
    const std::clock_t start = std::clock();
    target->run(input);
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

/// A fuzzer's inputs are too short to show work that grows with the square of their length.
void expectLinearWork(const QByteArray& input)
{
    constexpr qsizetype length = 20'000;
    constexpr int growth = 8;
    constexpr double noise = 0.5;
    // Eight times the length may take 24 times as long, plus half a second. If the short input
    // takes 0.1 s the limit is 2.9 s, while quadratic work would need about 6.4 s.
    const double limit = 3 * growth * processorSeconds(stretched(input, length)) + noise;
    Fuzz::expect(processorSeconds(stretched(input, growth * length)) < limit, "the work grows as the input does");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string name = qgetenv("PENVAR_FUZZ_TARGET").toStdString();
    const auto named = std::ranges::find_if(Fuzz::targets, [&](const auto& known) { return known.name == name; });
    if (named == Fuzz::targets.end())
        qFatal("PENVAR_FUZZ_TARGET must name a folder of fuzz/seeds");
    target = &*named;
    static const Sandbox sandbox;
    static const QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    static const bool stretches = qEnvironmentVariableIntValue("PENVAR_FUZZ_STRETCH");
    const QByteArray input(data, qsizetype(size));
    if (stretches)
        expectLinearWork(input);
    else
        target->run(input);
    return 0;
}
