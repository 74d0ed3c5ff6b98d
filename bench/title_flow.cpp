// The whole start of a player, from the first scene to the lobby, as the client program runs it:
// the local test server in-process on loopback, the guest sign-in and the popups answered by the
// client's own driver. Frames run unpaced (game time still advances 1/30 s a frame, so the video,
// the logo, the fades and the other deliberate waits cost no wall time); only transfers are waited
// for. A cold run starts from a fresh data folder (first start: every popup, the privacy consent
// too, every table fetched and cached, every cross-promotion icon downloaded); a warm run from a
// folder a run has used before. The baseline of both is one web request round trip over the same loopback through the
// same HTTP client and frame loop.
//
//   bench_title_flow [benchmark options]      (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Every iteration runs in a child process of its own, because the game's singletons live for one
// run; cold and warm runs alternate, so both see the same machine. Prints the frames and the
// milliseconds of the best cold and warm runs, the round trip, and the cold / warm ratio; exits
// with 1 when the cold run takes more than twice the warm one or a second or more.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "BenchReport.h"
#include "BenchMode.h"
#include "ChildRun.h"
#include "test_support/LobbyRun.h"
#include "test_support/StoreWrites.h"
#include "test_support/TempDir.h"
#include "ClientDriver.h"
#include "TestServer.h"
#include "engine/Engine.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace {

constexpr double kLimitMs = 1000.0;
constexpr double kColdOverWarmLimit = 2.0;
// The bytes a first start writes to the settings store (its file and its log), against the size
// the store is left at.
constexpr double kStoreWritesLimit = 4.0;
const int kRuns = benchmode::Count(5);
const int kRoundTrips = benchmode::Count(200, 20);

std::filesystem::path TestData() {
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "testdata";
}

struct Measure {
    bool ok = false;
    double ms = 0.0;
    long long frames = 0;
    // What the run wrote to the settings store, and the store's size once closed.
    uint64_t storeWritten = 0, logWritten = 0, logPeak = 0, storeSize = 0;
};

uint64_t StoreSize(const std::filesystem::path& dataDir) {
    uint64_t size = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec))
        if (entry.path().filename().string().starts_with("settings.db") && entry.is_regular_file())
            size += entry.file_size();
    return size;
}

// Each run in a process of its own (ChildRun.h).
Measure InChild(const std::function<Measure()>& body) { return benchchild::InChild<Measure>(body); }

Measure RunToLobby(const std::filesystem::path& dataDir) {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    storewrites::Install();
    storewrites::totals().reset();
    clientdriver::Options options = LobbyRunOptions(TestData(), dataDir);
    // A country that asks for the privacy consent, as the program's own run does on a machine
    // without a country in its locale: the first start answers that popup too.
    options.country = "DE";
    clientdriver::ClientDriver driver(std::move(options));
    const clientdriver::Result result = driver.Run();
    // The program's exit closes the settings store: its queued writes are committed and its log is
    // folded into the file. The child ends with _exit, which skips that, and would leave the next
    // warm run a store with a log that grows run after run to read back.
    platform::Settings::Close();
    if (!result.reached) std::fprintf(stderr, "bench_title_flow: %s\n", result.message.c_str());
    const storewrites::Totals& written = storewrites::totals();
    return {result.reached, result.wallMs, result.frames, written.all(), written.log, written.logPeak, StoreSize(dataDir)};
}

Measure LoopbackRoundTrip() {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    TempDir data;
    platform::Settings::Open(data.path() / "settings.db");
    testserver::TestServer server(TestData());
    if (!server.start(0)) return {};
    platform::Http& http = platform::Http::instance();
    eng::Engine& engine = eng::Engine::instance();
    // The server list as the client asks for it: a form POST, its reply handed over in a frame.
    auto once = [&] {
        bool answered = false, ok = false;
        http.PostParams(server.serverListUrl(), R"({"Seq":1,"MarketID":1})", [&](const platform::HttpResponse& r) {
            answered = true;
            ok = r.ok();
        });
        for (int frame = 0; frame < 1000 && !answered; ++frame) {
            engine.Step(1.f / 30.f);
            if (!answered) http.WaitForCompletion(std::chrono::milliseconds(33));
        }
        return ok;
    };
    if (!once()) return {};  // the connection is open before the clock starts
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRoundTrips; ++i)
        if (!once()) return {};
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    http.Reset();
    server.stop();
    return {true, ms / kRoundTrips, 0};
}

struct Best {
    double ms = 0.0;
    long long frames = 0;
    void take(const Measure& m) {
        if (ms == 0.0 || m.ms < ms) {
            ms = m.ms;
            frames = m.frames;
        }
    }
};

Best g_cold, g_warm;
Measure g_firstStart;  // the first cold run's store figures
double g_roundTripMs = 0.0;

void BM_LoopbackRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        const Measure m = InChild(LoopbackRoundTrip);
        if (!m.ok) {
            state.SkipWithError("the loopback round trip failed");
            return;
        }
        state.SetIterationTime(m.ms / 1000.0);
        if (g_roundTripMs == 0.0 || m.ms < g_roundTripMs) g_roundTripMs = m.ms;
    }
}
BENCHMARK(BM_LoopbackRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kRuns);

// Each iteration is one cold run (its own fresh folder) and one warm run (a folder used by a run
// before), timed as the two together; the counters keep each.
void BM_TitleFlowToLobby(benchmark::State& state) {
    TempDir used;
    if (!InChild([&] { return RunToLobby(used.path()); }).ok) {
        state.SkipWithError("the first run did not reach the lobby");
        return;
    }
    for (auto _ : state) {
        TempDir fresh;
        const Measure cold = InChild([&] { return RunToLobby(fresh.path()); });
        const Measure warm = InChild([&] { return RunToLobby(used.path()); });
        if (!cold.ok || !warm.ok) {
            state.SkipWithError("the run did not reach the lobby");
            return;
        }
        state.SetIterationTime((cold.ms + warm.ms) / 1000.0);
        g_cold.take(cold);
        g_warm.take(warm);
        if (!g_firstStart.ok) g_firstStart = cold;
        state.counters["cold_ms"] = cold.ms;
        state.counters["warm_ms"] = warm.ms;
        state.counters["cold_frames"] = double(cold.frames);
        state.counters["warm_frames"] = double(warm.frames);
    }
}
BENCHMARK(BM_TitleFlowToLobby)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);

}  // namespace

int main(int argc, char** argv) {
    argv = benchmode::WithShortRound(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_cold.ms <= 0.0 || g_warm.ms <= 0.0) return g_roundTripMs > 0.0 ? 0 : 2;
    std::printf("cold run to the lobby (fresh data folder): %lld frames, %.1f ms (limit %.0f ms)\n", g_cold.frames,
                g_cold.ms, kLimitMs);
    std::printf("warm run to the lobby (used data folder): %lld frames, %.1f ms\n", g_warm.frames, g_warm.ms);
    const double ratio = g_cold.ms / g_warm.ms;
    std::printf("cold / warm ratio: %.2fx (limit %.1fx)\n", ratio, kColdOverWarmLimit);
    if (g_roundTripMs > 0.0) {
        std::printf("loopback request round trip: %.3f ms\n", g_roundTripMs);
        std::printf("cold run / round trip ratio: %.0fx\n", g_cold.ms / g_roundTripMs);
    }
    const Measure& first = g_firstStart;
    const double writesRatio = first.storeSize ? double(first.storeWritten) / double(first.storeSize) : 0.0;
    std::printf("first start: %.0f KB written to the settings store (%.0f KB of it to the log, which peaked at %.0f KB; "
                "the checkpoint bound %.0f KB), %.2fx the store's final %.0f KB (limit %.1fx) %s\n",
                double(first.storeWritten) / 1024.0, double(first.logWritten) / 1024.0, double(first.logPeak) / 1024.0,
                double(platform::Settings::kLogCheckpointBytes) / 1024.0, writesRatio, double(first.storeSize) / 1024.0,
                kStoreWritesLimit, writesRatio <= kStoreWritesLimit ? "ok" : "OVER");
    benchreport::MainFigure("cold / warm run", ratio, "x", "<=", kColdOverWarmLimit);
    const bool ok = g_cold.ms < kLimitMs && ratio <= kColdOverWarmLimit;
    // Bytes, not time: judged in the short mode too.
    const bool writesOk = first.storeSize > 0 && writesRatio <= kStoreWritesLimit;
    std::printf("%s%s\n", ok ? "ok" : "OVER", benchmode::Short() ? " (short mode: not judged)" : "");
    return benchmode::TimeLimitMet(ok) && writesOk ? 0 : 1;
}
