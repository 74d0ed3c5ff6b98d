// A whole stage battle, headless: stage 69 of the fixture world (three rounds, five monsters at
// each round's start, the boss among round 3's) against a party of five with auto on, whose
// attacks travel by the delivery resources the client ships, stepped at 1/30 s of game time from
// its load state until the result state has opened its screen. Two
// cases on the same seeds and clock:
//   battle     the battle alone: the HUD screen closed once the load state has opened it, and the
//              low-effects option on (no hit effects, no fades);
//   presented  the HUD and the effects on (low-effects option off), as a player sees it.
// Printed per case: frames simulated per second of this thread's CPU time (one core) and the
// multiple of real time, heap allocations per frame (mean and largest; main thread, the battle's
// frames only), the allocations of the quiet frames, the end state and the trace hash; then the
// route of states, the presented case's frame time as a ratio to the battle case's, and the
// battle frame against the idle floor: the same world once the first round's fight is on, with
// every unit's own frame switched off (what the engine costs for those objects).
// A quiet frame makes and releases nothing: no object or component comes or goes (so no unit,
// delivery or effect), no cast asks for its ready effect, no skill command is built, nothing is
// traced but AI state changes (no hit, death, spawn, delivery, buff or control), no sound plays,
// no asset is fetched and the state and its sub-step stay.
// Limits (the program exits 1 past any): the battle case runs at least 10,000 frames per second
// (best of three); its quiet frames allocate nothing; it gives the same trace hash on three runs
// in this process and on a run in a second process (this program started again with --child);
// the presented case gives that hash too (presentation draws from its own random stream); the
// party clears the stage (state 14).
//
// The short mode (BenchMode.h) plays two battle runs and shortens the idle case.
//
//   bench_battle_stage            (fixtures: $RPG_TESTDATA_DIR, else the source tree's testdata/)
//   bench_battle_stage --child battle|presented   one run, prints "hash <16 hex digits>"
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "test_support/FixtureWorld.h"
#include "test_support/StageLoop.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"
#include "AllocCounter.h"
#include "BenchReport.h"
#include "BenchMode.h"
#include "CommandCount.h"
#include "EffectCounts.h"
#include "StageWorld.h"
#include "app/AssetManager.h"
#include "app/Main.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/StageManager.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "data/context/GameContext.h"
#include "data/rows/HeroTables.h"
#include "data/rows/StageData.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/Json.h"
#include "engine/Audio.h"
#include "engine/Bundles.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "modes/raid/RaidManager.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "platform/Files.h"
#include "platform/HugePageHeap.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "ui/UIManager.h"

namespace {

using S = BattleState;
constexpr int32_t kStage = 69;
constexpr float kStep = 1.f / 30.f;
constexpr int kMaxFrames = 30 * 60 * 15;  // a stage of three rounds ends well within this
constexpr double kMinFramesPerSecond = 10000.0;
const int kRunsInProcess = benchmode::Count(3, 2);
constexpr int32_t kBattleSeed = 7;
constexpr int32_t kPresentationSeed = 1;
constexpr int64_t kStartTicks = 639'000'000'000'000'000;
// The party that clears the stage: heroes of level 30, at their own pace.
constexpr int32_t kHeroLevel = 30;
const std::vector<int32_t> kParty = {1, 2, 3, 5, 7};

enum class Case { Battle, Presented, Idle };
const char* CaseName(Case c) { return c == Case::Battle ? "battle" : c == Case::Presented ? "presented" : "idle"; }
// The idle case: the battle case until this many frames into the first round's fight, then every
// unit's own frame switched off for the frames timed.
constexpr int kIdleAfterFightFrames = 30;
const int kIdleFrames = benchmode::Count(600, 60);

struct Outcome {
    bool ok = false;
    std::string error;
    uint64_t hash = 0;
    int frames = 0;
    double cpuSeconds = 0.0;
    unsigned long long allocations = 0, largest = 0;
    int quietFrames = 0;
    unsigned long long quietAllocations = 0;
    int quietFramesAllocating = 0;
    std::vector<S> ends;  // the states the battle passed, Init left out
    S last = S::Init;
    double rate() const { return cpuSeconds > 0.0 ? frames / cpuSeconds : 0.0; }
};

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The world a stage battle starts from: the shared stage world with the party's heroes, and the
// start reply's monster list.
bool SetUpWorld(const TempDir& dir, std::string& error) {
    if (!stageworld::SetUp(dir, kStage, {1, 2, 3, 5, 7}, kHeroLevel, error)) return false;
    const std::string text =
        FixtureWorld::ReadText(TestDataDir() / "server" / ("StgStart_" + std::to_string(kStage) + ".json"));
    JsonValue reply;
    if (!JsonParse(text, reply)) {
        error = "no start reply for stage " + std::to_string(kStage);
        return false;
    }
    StageManager::instance().load_StageData(reply["Data"]["WvLst"]);
    GameData::bBattleAuto = true;
    GameData::nSpeedUp = 1;
    return true;
}

void TearDownWorld() { stageworld::TearDown(); }

Outcome Play(Case c) {
    Outcome out;
    TempDir dir;
    if (!SetUpWorld(dir, out.error)) {
        TearDownWorld();
        return out;
    }
    Main::instance().setLowModeOption(c != Case::Presented);
    BattleManager& bm = BattleManager::instance();
    const benchfx::EffectCounts effects;
    const benchskill::CommandCount commands;
    // Trace lines that tell of something made or released: every kind but the AI's state
    // changes, the clock and a delivery's reseed.
    int64_t makingLines = 0;
    // What the frame starts from, for telling a quiet one.
    struct Before {
        uint64_t made, freed;
        int fetches;
        size_t sounds;
        int64_t lines;
        uint64_t commands;
        size_t states;
        BattleManager::EffectState step;
        uint64_t readyEffects;
    } before{};
    double cpu0 = ThreadCpuSeconds();
    int fightFrames = 0;
    StagePlay play;
    play.stage = kStage;
    play.party = kParty;
    play.clock = eng::DateTime(kStartTicks);
    play.seed = kBattleSeed;
    play.presentationSeed = kPresentationSeed;
    play.sink = [&makingLines](std::string_view line) {
        const std::string_view kind = line.substr(0, line.find(' '));
        if (kind != "ai" && kind != "ai@" && kind != "clock" && kind != "reseed") ++makingLines;
    };
    play.maxFrames = kMaxFrames;
    play.loaded = [&] {
        if (c != Case::Presented) UIManager::instance().release_AllUI();  // the HUD the load state opened
        cpu0 = ThreadCpuSeconds();
    };
    play.beforeFrame = [&](int) {
        if (c == Case::Idle && bm.battleState == S::Battle && ++fightFrames == kIdleAfterFightFrames + 1) {
            for (auto* list : {&UnitManager::instance().heroUnitList, &UnitManager::instance().monUnitList})
                for (auto& u : *list) u->m_bUpdateOn = false;
            out.frames = 0;
            cpu0 = ThreadCpuSeconds();
        }
        before = {eng::detail::TrackedMade(), eng::detail::TrackedFreed(), eng::BundleStore::instance().totalFetches(),
                  eng::AudioLog::entries().size(), makingLines, commands.built, bm.states().size(),
                  bm.m_EffectState, effects.readyEffects};
        benchalloc::ResetAllocations();
        benchalloc::StartCounting();
    };
    play.afterFrame = [&](int) {
        benchalloc::StopCounting();
        const unsigned long long n = benchalloc::Allocations();
        ++out.frames;
        out.allocations += n;
        out.largest = std::max(out.largest, n);
        const bool quiet = before.made == eng::detail::TrackedMade() && before.freed == eng::detail::TrackedFreed() &&
                           before.fetches == eng::BundleStore::instance().totalFetches() &&
                           before.sounds == eng::AudioLog::entries().size() && before.lines == makingLines &&
                           before.commands == commands.built && before.states == bm.states().size() &&
                           before.step == bm.m_EffectState && before.readyEffects == effects.readyEffects;
        if (quiet) {
            ++out.quietFrames;
            out.quietAllocations += n;
            if (n) ++out.quietFramesAllocating;
        }
    };
    play.stop = [&](int) { return c == Case::Idle && fightFrames > kIdleAfterFightFrames && out.frames >= kIdleFrames; };
    const StageOutcome played = PlayStage(play);
    out.cpuSeconds = ThreadCpuSeconds() - cpu0;
    out.hash = played.hash;
    out.ends = played.route;
    out.last = played.end;
    out.ok = true;
    bm.set_BattleState(S::ReleaseBattle);
    TearDownWorld();
    return out;
}

std::string Route(const std::vector<S>& states) {
    std::string r;
    for (S s : states) r += (r.empty() ? "" : " ") + std::to_string(int32_t(s));
    return r;
}

// This program again with --child, its one run's hash read from its output.
bool HashInChild(const char* self, Case c, uint64_t& hash) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl("/proc/self/exe", self, "--child", CaseName(c), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const size_t at = text.rfind("hash ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return false;
    return std::sscanf(text.c_str() + at, "hash %" SCNx64, &hash) == 1;
}

void Print(Case c, const Outcome& o) {
    std::printf("%-9s %6d frames, %.0f frames/s on one core (%.0fx real time), allocations per frame mean %.2f largest %llu;"
                " %d quiet frames, %llu allocations in them (%d frames); end state %d; hash %016" PRIx64 "\n",
                CaseName(c), o.frames, o.rate(), o.rate() * kStep, o.frames ? double(o.allocations) / o.frames : 0.0,
                o.largest, o.quietFrames, o.quietAllocations, o.quietFramesAllocating, int32_t(o.last), o.hash);
}

}  // namespace

int main(int argc, char** argv) {
    // As the client program starts: a battle's objects on huge pages.
    platform::HugePageHeap::Start();
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    // The audio log tells a frame that plays a sound from a quiet one.
    eng::AudioLog::Keep(true);
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        const Case c = std::strcmp(argv[2], "presented") == 0 ? Case::Presented : Case::Battle;
        const Outcome o = Play(c);
        if (!o.ok) {
            std::fprintf(stderr, "%s\n", o.error.c_str());
            return 1;
        }
        std::printf("hash %016" PRIx64 "\n", o.hash);
        return 0;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--child battle|presented]\n", argv[0]);
        return 2;
    }

    bool failed = false;
    std::vector<Outcome> runs;
    for (int i = 0; i < kRunsInProcess; ++i) {
        runs.push_back(Play(Case::Battle));
        if (!runs.back().ok) {
            std::printf("the battle did not start: %s\n", runs.back().error.c_str());
            return 1;
        }
        Print(Case::Battle, runs.back());
    }
    const Outcome presented = Play(Case::Presented);
    if (!presented.ok) {
        std::printf("the presented battle did not start: %s\n", presented.error.c_str());
        return 1;
    }
    Print(Case::Presented, presented);
    const Outcome& best = *std::max_element(runs.begin(), runs.end(),
                                            [](const Outcome& a, const Outcome& b) { return a.rate() < b.rate(); });
    std::printf("route: %s\n", Route(best.ends).c_str());

    const bool cleared = best.last == S::Clear;
    std::printf("the party clears the stage (state 14): %s\n", cleared ? "ok" : "NO");
    failed |= !cleared;

    const bool fast = best.rate() >= kMinFramesPerSecond;
    std::printf("rate limit %.0f frames/s (battle case, best of %d): %.0f %s%s\n", kMinFramesPerSecond,
                kRunsInProcess, best.rate(), fast ? "ok" : "UNDER", benchmode::Short() ? " (short mode: not judged)" : "");
    failed |= !benchmode::TimeLimitMet(fast);
    benchreport::MainFigure("battle case frames/s", best.rate(), "", ">=", kMinFramesPerSecond);
    std::printf("a battle frame costs %.1f us on one core\n", best.rate() > 0.0 ? 1e6 / best.rate() : 0.0);

    const Outcome idle = Play(Case::Idle);
    if (idle.ok && idle.rate() > 0.0 && best.rate() > 0.0)
        std::printf("idle floor (the same world, every unit's own frame off, %d frames): %.1f us a frame; the battle "
                    "frame is %.2fx it\n",
                    idle.frames, 1e6 / idle.rate(), idle.rate() / best.rate());
    else
        std::printf("the idle case did not run: %s\n", idle.error.c_str());

    if (best.rate() > 0.0)
        std::printf("presented / battle: %.2fx the frame time (%.0f against %.0f frames/s)\n",
                    best.rate() / std::max(presented.rate(), 1e-9), presented.rate(), best.rate());

    unsigned long long quiet = 0;
    for (const Outcome& o : runs) quiet += o.quietAllocations;
    std::printf("allocation limit 0 in a frame that makes nothing (battle case, %d runs): %llu %s\n", kRunsInProcess,
                quiet, quiet == 0 ? "ok" : "OVER");
    failed |= quiet != 0;

    bool same = true;
    for (const Outcome& o : runs) same &= o.hash == runs[0].hash && o.frames == runs[0].frames;
    std::printf("same hash over %d runs in this process: %s\n", kRunsInProcess, same ? "ok" : "DIFFERENT");
    failed |= !same;

    uint64_t child = 0;
    const bool childRan = HashInChild(argv[0], Case::Battle, child);
    const bool childSame = childRan && child == runs[0].hash;
    std::printf("same hash in a second process: %s (%016" PRIx64 ")\n",
                !childRan ? "FAILED TO RUN" : childSame ? "ok" : "DIFFERENT", child);
    failed |= !childSame;

    const bool presentedSame = presented.hash == runs[0].hash;
    std::printf("same hash with the HUD and effects on: %s\n", presentedSame ? "ok" : "DIFFERENT");
    failed |= !presentedSame;
    return failed ? 1 : 0;
}
