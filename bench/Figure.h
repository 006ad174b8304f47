#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace penvar {

/// What a figure has to reach: a time, or a multiple of another figure of the same run. Floors have no target.
struct Target {
    double milliseconds = 0;
    double times = 0;
    std::string of;
};

/// One row of the table that the benchmarks print. Declare it at namespace scope:
///
///     const Figure toggle("tasks/toggle one of 2,000", {.milliseconds = 8}, [](benchmark::State& state) {
///         TaskScreen screen(2000);
///         for (auto _ : state)
///             screen.toggle();
///     });
///
/// The row shows the median wall time of an iteration. A body that measures something else (memory, another process)
/// sets `state.counters["value"]` and names the unit with `state.SetLabel`.
struct Figure {
    using Body = std::function<void(benchmark::State&)>;

    /// With `iterations` at 0 the library chooses; give a number where the set-up is costly.
    Figure(const std::string& name, const Target& target, const Body& body, int iterations = 0);
};

/// Runs the figures that the command line selects and prints them beside their targets.
void runFigures();

} // namespace penvar
