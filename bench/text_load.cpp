// Loading one language's category texts against a bare JSON parse of the same bytes.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "BenchMode.h"
#include "data/text/TextData.h"
#include "platform/Log.h"

namespace {

constexpr int kTextsPerFile[3] = {12000, 6000, 3000};  // 21,000 texts, some ids repeated across files

// A text file like the shipped ones: one {"IDX", "Text"} object per text, ids spread over every
// category, texts of mixed length with markup, newlines and non-ASCII letters.
std::string MakeTextFile(int count, unsigned seed) {
    // The fragments go into the JSON string as they stand, so they must already be escaped: "\\n"
    // here writes a backslash and an n, which the parser turns into a newline. A bare quote would
    // end the string early.
    static const char* const fragments[] = {
        "Upgrade ", "your heroes ", "<color=#ffd200>", "</color>", "{0}", " / ", "\\n", "골드 ",
        "部隊 ", "Lv.{1} ", "gain ", "the reward ", "\\\"quoted\\\" ", "stage clear ", "", "x{0:N0}",
    };
    std::mt19937 rng(seed);
    std::string out = "[\n";
    for (int i = 0; i < count; ++i) {
        // Ids run from 0 to 65535 and are drawn independently, so one can repeat within a file
        // too.
        int id = static_cast<int>(rng() % 65536u);
        out += "  {\"IDX\": " + std::to_string(id) + ", \"Text\": \"";
        // 2 to 15 fragments, so texts differ in length.
        int words = 2 + static_cast<int>(rng() % 14u);
        for (int w = 0; w < words; ++w) out += fragments[rng() % (sizeof fragments / sizeof fragments[0])];
        out += "\"}";
        // JSON allows no comma after the last element.
        out += i + 1 < count ? ",\n" : "\n";
    }
    out += "]\n";
    return out;
}

// Built on the first call and then shared. Both benchmarks call it ahead of their timed loop, so
// making the texts is not measured.
const std::vector<std::string>& Files() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> f;
        for (int i = 0; i < 3; ++i) f.push_back(MakeTextFile(kTextsPerFile[i], 1234u + static_cast<unsigned>(i)));
        return f;
    }();
    return files;
}

void BM_BareParse(benchmark::State& state) {
    const auto& files = Files();
    size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& file : files) {
            // With exceptions off, malformed input would yield a discarded value instead of a
            // throw. Freeing the parsed tree falls inside the timed loop as well.
            auto value = nlohmann::ordered_json::parse(file.begin(), file.end(), nullptr, false);
            benchmark::DoNotOptimize(value);
        }
    }
    for (const std::string& file : files) bytes += file.size();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

void BM_TextLoad(benchmark::State& state) {
    const auto& files = Files();
    size_t filed = 0;
    for (auto _ : state) {
        TextData::InitTextData();
        // Restarted each round, so the counter shows one pass over the files, not a sum over the
        // iterations.
        filed = 0;
        for (const std::string& file : files) filed += TextData::LoadTextData(file);
        benchmark::DoNotOptimize(filed);
    }
    state.counters["texts"] = static_cast<double>(filed);
}
BENCHMARK(BM_TextLoad)->Unit(benchmark::kMillisecond);

// Keeps the per-iteration time of each benchmark for the ratio line.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregate rows such as mean or median are passed over; with repetitions, the last one
        // overwrites the earlier.
        for (const Run& run : runs)
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Values are in the unit each benchmark is registered with, milliseconds here. The ratio holds
    // only while both use the same unit.
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    argv = benchmode::WithShortRound(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto load = reporter.seconds.find("BM_TextLoad");
    auto bare = reporter.seconds.find("BM_BareParse");
    // A filter that leaves out either benchmark skips the ratio, and the exit code is still 0.
    if (load != reporter.seconds.end() && bare != reporter.seconds.end() && bare->second > 0) {
        size_t texts = 0;
        for (int n : kTextsPerFile) texts += static_cast<size_t>(n);
        std::printf("%zu texts in %zu bytes\n", texts, Files()[0].size() + Files()[1].size() + Files()[2].size());
        std::printf("text load / bare parse ratio: %.2fx\n", load->second / bare->second);
        benchreport::MainFigure("text load / bare parse", load->second / bare->second, "x");
    }
    return 0;
}
