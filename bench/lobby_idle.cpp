// The heap allocations of an idle lobby frame: the client runs to the lobby as the client program
// does (fresh data folder, the local test server in-process, the driver answering the first-start
// popups), unpaced, and then keeps stepping the lobby. A frame is idle when no request is sent or
// delivered in it (nothing is in flight before or after its step); the allocations of the main
// thread inside the step are counted (bench/support) over the idle frames after a warm-up.
//
//   bench_lobby_idle          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints the idle frames counted, the allocations per idle frame and the limit (0); exits 1 above
// it, 2 when the lobby is not reached.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchMode.h"
#include "../tests/test_support/TempDir.h"
#include "AllocCounter.h"
#include "ClientDriver.h"
#include "app/Main.h"
#include "net/NetManager.h"
#include "platform/Http.h"
#include "platform/Log.h"

namespace {

constexpr long long kWarmFrames = 300;    // the lobby's first requests and first-frame work
const long long kCountedFrames = benchmode::Count(3000, 300);  // 100 s of game time (10 s in the short mode)
constexpr double kLimit = 0.0;

std::filesystem::path TestData() {
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "testdata";
}

}  // namespace

int main() {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    TempDir data;
    clientdriver::Options options;
    options.resDir = TestData() / "res";
    options.testDataDir = TestData();
    options.dataDir = data.path();
    options.language = "en";
    options.country = "US";
    options.until = MainState::Menu;
    options.paced = false;
    options.timeoutSeconds = 60.0;
    options.framesAfterReached = kWarmFrames + kCountedFrames;
    options.out = [](std::string_view) {};

    long long lobbyFrames = 0, idleFrames = 0, busyFrames = 0;
    unsigned long long allocations = 0;
    bool quietBefore = false;
    options.aroundStep = [&](bool before) {
        if (Main::instance().mainState != MainState::Menu) return;
        const bool quiet = platform::Http::instance().PendingCount() == 0 && !NetManager::instance().bConnecting;
        if (before) {
            quietBefore = quiet;
            if (lobbyFrames >= kWarmFrames) {
                benchalloc::ResetAllocations();
                benchalloc::StartCounting(true);
            }
            return;
        }
        benchalloc::StopCounting();
        if (lobbyFrames++ < kWarmFrames) return;
        if (quietBefore && quiet) {
            ++idleFrames;
            allocations += benchalloc::Allocations();
        } else {
            ++busyFrames;
        }
    };
    clientdriver::ClientDriver driver(options);
    const clientdriver::Result result = driver.Run();
    if (!result.reached) {
        std::fprintf(stderr, "bench_lobby_idle: %s\n", result.message.c_str());
        return 2;
    }
    if (idleFrames == 0) {
        std::fprintf(stderr, "bench_lobby_idle: no idle lobby frame in %lld\n", lobbyFrames);
        return 2;
    }
    const double perFrame = double(allocations) / double(idleFrames);
    std::printf("lobby: %lld idle frames counted after %lld warm-up frames (%lld with a request in flight)\n",
                idleFrames, kWarmFrames, busyFrames);
    std::printf("allocations per idle lobby frame (main thread): %.3f (limit %.0f) %s\n", perFrame, kLimit,
                perFrame > kLimit ? "OVER" : "ok");
    return perFrame > kLimit ? 1 : 0;
}
