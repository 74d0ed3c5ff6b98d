// The heap allocations of an idle lobby frame: the client runs to the lobby as the client program
// does (fresh data folder, the local test server in-process, the driver answering the first-start
// popups), unpaced, and then keeps stepping the lobby. A frame is idle when no request is sent or
// delivered in it (nothing is in flight before or after its step); the allocations of the main
// thread inside the step and the driver's work of the frame are counted (bench/support) over the
// idle frames after a warm-up. Two cases, each in a process of its own (the game's singletons are
// made once a process): the run to the lobby alone, and a play script waiting in the lobby
// ("wait 10" lines).
//
//   bench_lobby_idle          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints, per case, the idle frames counted, the allocations per idle frame and the limit (0);
// exits 1 above it, 2 when the lobby is not reached.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchMode.h"
#include "../tests/test_support/LobbyRun.h"
#include "../tests/test_support/TempDir.h"
#include "AllocCounter.h"
#include "LobbyQuiet.h"
#include "ClientDriver.h"
#include "app/Main.h"
#include "net/NetManager.h"
#include "platform/Http.h"
#include "platform/Log.h"

namespace {

constexpr long long kWarmFrames = 300;    // the lobby's first requests and first-frame work
const long long kCountedFrames = benchmode::Count(3000, 300);  // 100 s of game time (10 s in the short mode)
constexpr double kLimit = 0.0;
// The scripted case: its lines (300 frames each) wait out the warm-up and the counted frames.
const int kScriptWaits = static_cast<int>((kWarmFrames + kCountedFrames) / 300) + 1;

std::filesystem::path TestData() {
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "testdata";
}

int RunCase(bool scripted) {
    const char* name = scripted ? "lobby with a script waiting" : "lobby";
    TempDir data;
    clientdriver::Options options = LobbyRunOptions(TestData(), data.path());
    if (scripted) {
        options.until.reset();
        options.play = data.path() / "idle.txt";
        std::ofstream script(options.play);
        script << "wait state Menu\n";
        for (int i = 0; i < kScriptWaits; ++i) script << "wait 10\n";
    } else {
        options.framesAfterReached = kWarmFrames + kCountedFrames;
    }

    long long lobbyFrames = 0, idleFrames = 0, busyFrames = 0;
    unsigned long long allocations = 0;
    LobbyQuiet quiet;
    options.aroundStep = [&](bool before) {
        if (Main::instance().mainState != MainState::Menu) return;
        if (before) {
            quiet.Before();
            if (lobbyFrames >= kWarmFrames) {
                benchalloc::ResetAllocations();
                benchalloc::StartCounting(true);
            }
            return;
        }
        benchalloc::StopCounting();
        if (lobbyFrames++ < kWarmFrames) return;
        if (quiet.After()) {
            ++idleFrames;
            allocations += benchalloc::Allocations();
        } else {
            ++busyFrames;
        }
    };
    clientdriver::ClientDriver driver(options);
    const clientdriver::Result result = driver.Run();
    if (!result.reached) {
        std::fprintf(stderr, "bench_lobby_idle (%s): %s\n", name, result.message.c_str());
        return 2;
    }
    if (idleFrames == 0) {
        std::fprintf(stderr, "bench_lobby_idle (%s): no idle lobby frame in %lld\n", name, lobbyFrames);
        return 2;
    }
    const double perFrame = double(allocations) / double(idleFrames);
    std::printf("%s: %lld idle frames counted after %lld warm-up frames (%lld with a request in flight)\n", name,
                idleFrames, kWarmFrames, busyFrames);
    std::printf("%s: allocations per idle lobby frame (main thread): %.3f (limit %.0f) %s\n", name, perFrame, kLimit,
                perFrame > kLimit ? "OVER" : "ok");
    return perFrame > kLimit ? 1 : 0;
}

}  // namespace

int main() {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    int worst = 0;
    for (bool scripted : {false, true}) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            const int code = RunCase(scripted);
            std::fflush(nullptr);
            _exit(code);
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid) return 2;
        worst = std::max(worst, WIFEXITED(status) ? WEXITSTATUS(status) : 2);
    }
    return worst;
}
