#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace BenchSupport {

// The console table as usual, then one line per pair: the median time of a run as a multiple of
// its baseline's in the same process (below 1 means faster), and the difference in microseconds.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        // The median when repetitions ran, else the single run.
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                times_[run.run_name.function_name] = Seconds(run);
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times_[run.run_name.function_name] = Seconds(run);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [ours, baseline] : pairs_) {
            const auto a = times_.find(ours);
            const auto b = times_.find(baseline);
            if (a == times_.end() || b == times_.end() || b->second <= 0) continue;
            std::printf("%s / %s time ratio: %.2f (%+.2f us)\n", ours.c_str(), baseline.c_str(), a->second / b->second,
                        (a->second - b->second) * 1e6);
        }
    }

private:
    static double Seconds(const Run& run) {
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> times_;
};

// Runs the registered benchmarks with the command line's options and prints each pair's time
// ratio after them; the program's exit code.
inline int RunWithRatios(int& argc, char** argv, std::vector<std::pair<std::string, std::string>> pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace BenchSupport
