// The tutorial's costs: reading a long script against a bare parse of the same bytes, and a lobby
// frame with a tutorial running (the arrow bobbing at its target, a long tagged line typing) against
// the idle lobby frame. The client runs to the lobby as the client program does (fresh data folder,
// the local test server in-process), unpaced. Idle and tutorial stretches take turns over several
// rounds (the tutorial starts and ends in each), every frame timed on the main thread's CPU clock;
// each round's median tutorial frame is set against the same round's median idle frame, and the
// median of the rounds' ratios is judged. The allocations are counted in the tutorial frames that
// reveal no character and change no step.
//
//   bench_tutorial_frames          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints each ratio and its limit; exits 1 past a limit, 2 when the lobby is not reached.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support/LobbyRun.h"
#include "test_support/TempDir.h"
#include "AllocCounter.h"
#include "LobbyQuiet.h"
#include "BenchReport.h"
#include "BenchClock.h"
#include "BenchMode.h"
#include "ClientDriver.h"
#include "app/Main.h"
#include <nlohmann/json.hpp>

#include "data/wire/Json.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/lobby/tutorial/UITalkManager.h"
#include "toolkit/TouchItem.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScriptRows = 5000;
const int kLoadRounds = benchmode::Count(20, 1);
constexpr double kLoadLimit = 3.0;
constexpr long long kWarmFrames = 300;
// Each round: an idle stretch, the tutorial starting and its arrow's glide (0.7 s) settling, a
// tutorial stretch, then the tutorial ending and its objects going.
const int kRounds = benchmode::Count(15, 1);
constexpr long long kIdleFrames = 150;
constexpr long long kSettleFrames = 30;
constexpr long long kTutoFrames = 150;
constexpr long long kRestFrames = 10;
constexpr long long kCycle = kIdleFrames + kSettleFrames + kTutoFrames + kRestFrames;
constexpr double kFrameLimit = 1.5;
constexpr unsigned long long kAllocLimit = 0;
constexpr int kTarget = 900;

std::filesystem::path TestData() {
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "testdata";
}

// A script of every common kind, the numbers written both ways.
std::string LongScript() {
    std::string s = "[";
    for (int i = 0; i < kScriptRows; ++i) {
        if (i) s += ",\n";
        switch (i % 5) {
            case 0: s += R"({"Kind":5,"Start":"","Update":"","End":"","Idx":"","Text":"BENCH_)" + std::to_string(i) + "\"}"; break;
            case 1: s += R"({"Kind":"1","Start":"7","Update":"","End":"","Idx":10001,"Text":"A line of the guide, <color=#ff0>tagged</color>."})"; break;
            case 2: s += R"({"Kind":3,"Start":"","Update":35,"End":"9058","Idx":"","Text":"57"})"; break;
            case 3: s += R"({"Kind":6,"Start":"","Update":"","End":"","Idx":"","Text":"0.5"})"; break;
            default: s += R"({"Kind":4,"Start":"","Update":"","End":"","Idx":""})"; break;
        }
    }
    return s + "]";
}

double BestSeconds(int rounds, const auto& fn) {
    double best = 1e30;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = Clock::now();
        fn();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

// What one read of the thread's CPU clock costs (it is a system call), taken off each frame's time:
// beside a frame of a microsecond or two it would pull every ratio toward one.
double ClockCost() {
    std::vector<double> reads;
    for (int i = 0; i < 2001; ++i) {
        const double a = benchclock::CpuMs();
        reads.push_back((benchclock::CpuMs() - a) * 1e-3);
    }
    return benchclock::Median(reads);
}

std::string LongTaggedLine() {
    std::string s;
    for (int i = 0; i < 12; ++i) s += "The guide says <color=#00ff24>something</color> worth reading. ";
    return s;
}

}  // namespace

int main() {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);

    // ---- the lobby frames ----
    TempDir data;
    clientdriver::Options options = LobbyRunOptions(TestData(), data.path());
    options.timeoutSeconds = 180.0;
    options.framesAfterReached = kWarmFrames + kRounds * kCycle;

    long long lobbyFrames = 0, idleCounted = 0, tutoCounted = 0, quietCounted = 0, notPlaying = 0, stillPlaying = 0;
    std::vector<double> idleTimes, tutoTimes, roundRatios, idleMedians, tutoMedians;
    unsigned long long quietAllocs = 0;
    double startCpu = 0.0;
    LobbyQuiet quiet;
    int textBefore = 0, stepBefore = 0;
    bool targetAdded = false;
    auto typed = [] {
        UITalkManager* talk = UITalkManager::live();
        UITalkbox* box = talk ? talk->talkBox.get() : nullptr;
        return box ? box->TextIndex : -1;
    };
    const double clockCost = ClockCost();
    options.aroundStep = [&](bool before) {
        if (Main::instance().mainState != MainState::Menu) return;
        const long long cycleFrame = lobbyFrames < kWarmFrames ? -1 : (lobbyFrames - kWarmFrames) % kCycle;
        const bool idlePhase = cycleFrame >= 0 && cycleFrame < kIdleFrames;
        const bool tutoPhase = cycleFrame >= kIdleFrames + kSettleFrames && cycleFrame < kIdleFrames + kSettleFrames + kTutoFrames;
        if (before) {
            TutoManager& tuto = TutoManager::instance();
            if (cycleFrame == kIdleFrames) {
                // The tutorial starts: the arrow points at a lobby control, the guide starts a long line.
                if (!targetAdded) {
                    tuto.ParseScript("[{\"Kind\":5,\"Start\":\"\",\"Update\":\"\",\"End\":\"\",\"Idx\":\"\",\"Text\":\"BENCH\"},"
                                     "{\"Kind\":3,\"Start\":\"\",\"Update\":\"\",\"End\":\"\",\"Idx\":\"\",\"Text\":\"900\"},"
                                     "{\"Kind\":4,\"Start\":\"\",\"Update\":\"\",\"End\":\"\",\"Idx\":\"\"}]");
                    eng::Object* target = eng::Object::Create("BenchTarget");
                    target->transform().setPosition({-2000.f, 120.f, -10.f});
                    target->AddComponent<tk::TouchItem>();
                    tuto.BtnAdd(kTarget, target);
                    targetAdded = true;
                }
                tuto.TutoStoryStartCheck("BENCH");
                UITalkManager::instance().Add(LongTaggedLine(), 10001);
            } else if (cycleFrame == kIdleFrames + kSettleFrames + kTutoFrames) {
                // The tutorial ends; its arrow, cover and talk box go before the next idle stretch.
                tuto.TutoEnd();
            }
            quiet.Before();
            textBefore = typed();
            stepBefore = TutoManager::live() ? TutoManager::live()->TutoNowIndex : -1;
            benchalloc::ResetAllocations();
            benchalloc::StartCounting(true);
            startCpu = benchclock::CpuMs();
            return;
        }
        const double took = (benchclock::CpuMs() - startCpu) * 1e-3 - clockCost;
        benchalloc::StopCounting();
        ++lobbyFrames;
        const bool playing = TutoManager::live() && TutoManager::live()->IsPlay();
        if (idlePhase && playing) ++stillPlaying;
        if (tutoPhase && !playing) ++notPlaying;
        if (quiet.After()) {
            if (idlePhase) {
                ++idleCounted;
                idleTimes.push_back(took);
            } else if (tutoPhase) {
                ++tutoCounted;
                tutoTimes.push_back(took);
                const int stepNow = TutoManager::live() ? TutoManager::live()->TutoNowIndex : -1;
                if (typed() == textBefore && stepNow == stepBefore) {
                    ++quietCounted;
                    quietAllocs += benchalloc::Allocations();
                }
            }
        }
        if (cycleFrame == kCycle - 1 && !idleTimes.empty() && !tutoTimes.empty()) {
            // The round ends: its tutorial frames against its own idle frames.
            const double idleMedian = benchclock::Median(idleTimes), tutoMedian = benchclock::Median(tutoTimes);
            idleMedians.push_back(idleMedian);
            tutoMedians.push_back(tutoMedian);
            roundRatios.push_back(tutoMedian / idleMedian);
            idleTimes.clear();
            tutoTimes.clear();
        }
    };
    clientdriver::ClientDriver driver(options);
    const clientdriver::Result result = driver.Run();
    if (!result.reached || roundRatios.empty() || quietCounted == 0) {
        std::fprintf(stderr, "bench_tutorial_frames: lobby not reached or no frames counted (%s)\n",
                     result.message.c_str());
        return 2;
    }
    if (notPlaying > 0 || stillPlaying > 0) {
        std::fprintf(stderr, "bench_tutorial_frames: the tutorial stopped during a tutorial stretch (%lld frames) or "
                     "ran on into an idle one (%lld)\n", notPlaying, stillPlaying);
        return 2;
    }
    const double idleFrame = benchclock::Median(idleMedians);
    const double tutoFrame = benchclock::Median(tutoMedians);
    const double frameRatio = benchclock::Median(roundRatios);
    const double allocsPerQuiet = double(quietAllocs) / double(quietCounted);

    // ---- the script ----
    const std::string script = LongScript();
    const double bare = BestSeconds(kLoadRounds, [&] {
        JsonValue v;
        JsonParseBounded(script, v, kReplyJsonLimits);
    });
    double load = 0.0;
    {
        eng::Object* host = eng::Object::Create("BenchTuto");
        TutoManager* tuto = host->AddComponent<TutoManager>();
        load = BestSeconds(kLoadRounds, [&] { tuto->ParseScript(script); });
        if (tuto->TutoDataList.size() != std::size_t(kScriptRows)) {
            std::fprintf(stderr, "bench_tutorial_frames: %zu rows read of %d\n", tuto->TutoDataList.size(), kScriptRows);
            return 2;
        }
        eng::Object::DestroyImmediate(host);
    }
    const double loadRatio = load / bare;

    bool over = false;
    auto line = [&](const char* what, double value, double limit, bool timed) {
        const bool bad = value > limit && !(timed && benchmode::Short());
        over = over || bad;
        std::printf("%s: %.3f (limit %.3g) %s\n", what, value, limit, bad ? "OVER" : "ok");
    };
    std::printf("script of %d rows: read %.3f ms, bare parse %.3f ms (best of %d)\n", kScriptRows, load * 1e3, bare * 1e3,
                kLoadRounds);
    line("script read / bare parse", loadRatio, kLoadLimit, true);
    std::printf("lobby frame on the main thread's CPU clock (the clock's own %.2f us taken off): idle %.2f us, "
                "tutorial %.2f us (medians of %d rounds' medians; %lld and %lld frames in all)\n",
                clockCost * 1e6, idleFrame * 1e6, tutoFrame * 1e6, int(roundRatios.size()), idleCounted, tutoCounted);
    std::printf("rounds' ratios:");
    for (double r : roundRatios) std::printf(" %.3f", r);
    std::printf("\n");
    line("tutorial frame / idle frame", frameRatio, kFrameLimit, true);
    benchreport::MainFigure("tutorial frame / idle frame", frameRatio, "x", "<=", kFrameLimit);
    std::printf("tutorial frames revealing nothing and keeping the step: %lld\n", quietCounted);
    line("allocations per such frame (main thread)", allocsPerQuiet, double(kAllocLimit), false);
    return over ? 1 : 0;
}
