#pragma once
// The console report plus every counter of each measured run by benchmark name, which a
// benchmark's main reads after the runs to print its ratios and test its limits.
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchMode.h"

class CounterReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations <= 0 || run.run_type != Run::RT_Iteration) continue;
            for (const auto& [key, counter] : run.counters) values[run.benchmark_name()][key] = counter;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::map<std::string, double>> values;
};

// Runs the benchmarks the command line selects with a counter reporter; false when the command
// line holds an argument the benchmark library does not know (it has said which).
inline bool RunBenchmarks(int& argc, char** argv, CounterReporter& reporter) {
    argv = benchmode::WithShortRound(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}
