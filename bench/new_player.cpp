// The new player's road as the client program plays it with --new-player: a fresh guest account
// from the first scene through the first lobby's tutorial, the lost first battle and its hints, the
// first hero pick, the first boss and the event picture, back to the lobby, then stages 1-1 and
// 1-2. Frames run unpaced (game time still advances 1/30 s a frame); only transfers are waited for.
//
//   bench_new_player            (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Three runs (one in the short mode), each in a child process of its own because the game's
// singletons live for one run. Prints each run's wall time and frames; exits with 1 when a run does
// not reach its end, takes more than 60 s, or prints other tutorial key lines than the first run.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "BenchReport.h"
#include "BenchMode.h"
#include "ChildRun.h"
#include "ClientDriver.h"
#include "platform/Log.h"
#include "test_support/TestData.h"

namespace {

constexpr double kLimitMs = 60000.0;
const int kRuns = benchmode::Count(3);

struct Measure {
    bool ok = false;
    double ms = 0.0;
    long long frames = 0;
    // The tutorial key lines ("tuto: start <key>", "tuto: end <key>"), hashed in order, and how many.
    std::uint64_t keyHash = 14695981039346656037ull;
    int keyLines = 0;
};

void Fold(Measure& m, std::string_view line) {
    for (unsigned char c : line) {
        m.keyHash ^= c;
        m.keyHash *= 1099511628211ull;
    }
    m.keyHash ^= '\n';
    m.keyHash *= 1099511628211ull;
    ++m.keyLines;
}

Measure Road() {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    Measure m;
    clientdriver::Options options;
    options.resDir = TestDataDir() / "res";
    options.testDataDir = TestDataDir();
    options.newPlayer = true;
    options.language = "en";
    options.country = "US";
    options.paced = false;
    options.trace = true;
    options.timeoutSeconds = 300.0;
    options.out = [&m](std::string_view line) {
        if (line.rfind("tuto: start ", 0) == 0 || line.rfind("tuto: end ", 0) == 0) Fold(m, line);
    };
    clientdriver::ClientDriver driver(std::move(options));
    const clientdriver::Result result = driver.Run();
    if (!result.reached) std::fprintf(stderr, "bench_new_player: %s\n", result.message.c_str());
    m.ok = result.reached && result.exitCode == 0;
    m.ms = result.wallMs;
    m.frames = result.frames;
    return m;
}

}  // namespace

int main() {
    int failures = 0;
    double slowest = 0.0;
    Measure first;
    for (int run = 1; run <= kRuns; ++run) {
        const Measure m = benchchild::InChild<Measure>(Road);
        if (!m.ok) {
            std::printf("run %d: the road did not reach its end\n", run);
            ++failures;
            continue;
        }
        std::printf("run %d: %lld frames, %.1f ms wall (limit %.0f ms), %d tutorial key lines\n", run, m.frames, m.ms,
                    kLimitMs, m.keyLines);
        slowest = std::max(slowest, m.ms);
        if (!benchmode::TimeLimitMet(m.ms <= kLimitMs)) {
            std::printf("run %d: over the limit\n", run);
            ++failures;
        }
        if (!first.ok) {
            first = m;
        } else if (m.keyHash != first.keyHash || m.keyLines != first.keyLines) {
            std::printf("run %d: its tutorial key lines differ from run 1's\n", run);
            ++failures;
        }
    }
    if (first.ok && first.keyLines == 0) {
        std::printf("no tutorial key line was printed: the road played no tutorial\n");
        ++failures;
    }
    benchreport::MainFigure("slowest run", slowest, " ms", "<=", kLimitMs);
    return failures == 0 ? 0 : 1;
}
