/*
 * Registers figures with Google Benchmark and prints one table row for each, with its median and a
 * verdict on its target. Each Figure constructor stores its target under the figure's name and
 * registers the body under the same name. The reporter gathers the medians while the benchmarks
 * run and prints only at the end, when the floors that other figures refer to are known as well.
 */
#include "Figure.h"

#include <QString>

#include <cstdio>
#include <map>

namespace penvar {

namespace {

constexpr int repetitions = 5;

std::map<std::string, Target>& targets()
{
    // A local static exists from the first call on. Figures in other source files are constructed
    // before main in no fixed order, so a plain global map might not exist yet when they use it.
    static std::map<std::string, Target> all;
    return all;
}

class TableReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred)
                std::fprintf(stderr, "%s: %s\n", name.c_str(), run.error_message.c_str());
            // Repeated runs are also reported as aggregates. Only the median is kept; single runs
            // matter here just for their errors.
            if (run.aggregate_name != "median")
                continue;
            // A counter named "value" replaces the time, and the run's label is then its unit.
            const auto own = run.counters.find("value");
            m_results[name] = own == run.counters.end() ? Result{run.GetAdjustedRealTime(), "ms"}
                                                        : Result{own->second.value, run.report_label};
        }
    }

    void Finalize() override
    {
        std::printf("%-68s %14s  %s\n", "Figure", "Median", "Target");
        for (const auto& [name, result] : m_results) {
            std::printf("%-68s %10.2f %-3s  %s\n", name.c_str(), result.value, result.unit.c_str(),
                qUtf8Printable(verdict(targets().at(name), result.value)));
        }
    }

private:
    struct Result {
        double value;
        std::string unit;
    };

    // A time target comes first. Otherwise the value is divided by the floor's: 110 against a
    // floor of 50 with a factor of 2 gives "2 ×: MISSED (2.20 ×)". The verdict stays blank if no
    // result has the floor's name, as when the command line left the floor out.
    QString verdict(const Target& target, double value) const
    {
        const auto mark = [](bool reached) { return reached ? "reached" : "MISSED"; };
        if (target.milliseconds > 0)
            return QString("%1 ms: %2").arg(target.milliseconds).arg(mark(value <= target.milliseconds));
        const auto floor = m_results.find(target.of);
        if (floor == m_results.end())
            return {};
        const double ratio = value / floor->second.value;
        return QString("%1 ×: %2 (%3 ×)").arg(target.times).arg(mark(ratio <= target.times)).arg(ratio, 0, 'f', 2);
    }

    std::map<std::string, Result> m_results;
};

} // namespace

Figure::Figure(const std::string& name, const Target& target, const Body& body, int iterations)
{
    targets()[name] = target;
    auto* figure = benchmark::RegisterBenchmark(name.c_str(), body);
    // Real time includes waiting, which processor time would leave out.
    figure->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(repetitions);
    if (iterations > 0)
        figure->Iterations(iterations);
    else
        figure->MinTime(0.1);
}

void runFigures()
{
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

} // namespace penvar
