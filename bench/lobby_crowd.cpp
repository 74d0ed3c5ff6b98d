// A crowded lobby: the client runs to the real lobby as the client program does (fresh data folder,
// the local test server in-process, unpaced), and then 255 more players of twelve hero models come
// in one presence list. Timed on the main thread's CPU clock around the step:
//   - the empty lobby frame: the mean of quiet frames before the crowd comes;
//   - the standing crowd's frame: the mean of quiet frames while all 255 stand (the same heroes and
//     plates as the walking frame, without the walk: the best baseline for it);
//   - the presence-sync frame with the models loaded: a list that sends every one of them to a
//     new end (every hero refreshed and sent walking in one frame);
//   - a walking frame: the mean of quiet frames while the crowd walks.
// Standing and walking take turns over five rounds: the crowd stands, a list sends it across the
// floor, it walks, arrives and stands at the other side, and the next list sends it back. Each
// round's walking mean is set against the same round's standing mean, and the median of the
// rounds' ratios is judged.
//
//   bench_lobby_crowd          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints the four times and the walking frame's ratios to the standing and the empty frame;
// exits 1 when the first sync frame takes over 5 ms or a walking frame over twice the standing one
// (not judged in the short mode), 2 when the lobby is not reached or the crowd never stands and
// walks.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "BenchClock.h"
#include "BenchMode.h"
#include "test_support/LobbyRun.h"
#include "test_support/TempDir.h"
#include "LobbyQuiet.h"
#include "ClientDriver.h"
#include "app/Main.h"
#include "engine/Object.h"
#include "net/LobbyManager.h"
#include "platform/Log.h"
#include "screens/lobby/LobbyUnit.h"

namespace {

constexpr int kCrowd = 255;
constexpr int64_t kFirst = 800000;
// The fixture's hero models: heroes 1-8 and 10-12 bare, hero 2 in its skin 1.
constexpr std::pair<uint8_t, uint8_t> kModels[12] = {{1, 0}, {2, 0}, {3, 0}, {4, 0},  {5, 0},  {6, 0},
                                                     {7, 0}, {8, 0}, {10, 0}, {11, 0}, {12, 0}, {2, 1}};
constexpr long long kWarmFrames = 300;
const long long kEmptyFrames = benchmode::Count(300, 30);
const long long kWalkFrames = benchmode::Count(120, 20);  // of a leg's 200 at 30 a second: 200 frames
const long long kStandFrames = benchmode::Count(120, 20);
const int kRounds = benchmode::Count(5, 1);
constexpr double kSyncLimitMs = 5.0;
constexpr double kWalkRatioLimit = 2.0;

std::filesystem::path TestData() {
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "testdata";
}

// The crowd in rows across the floor; `leg` 0 stands at the west edge, 1 walks east, 2 walks back,
// 3 stands at the east edge.
void ApplyCrowd(int leg) {
    LobbyManager& lobby = LobbyManager::instance();
    for (int i = 0; i < kCrowd; ++i) {
        LobbyUnitData d;
        d.UserID = kFirst + i;
        d.NickName = "Crowd" + std::to_string(i);
        d.MonIdx = kModels[i % 12].first;
        d.SkinIdx = kModels[i % 12].second;
        d.m_nplayerLv = uint8_t(1 + i % 99);
        const float z = 20.f + float(i % 17) * 7.f, x = -120.f + float(i / 17) * 2.f;
        const eng::Vector3 west{x, -300.f, z}, east{x + 200.f, -300.f, z};
        d.startPos = leg >= 2 ? east : west;
        d.endPos = leg == 1 || leg == 3 ? east : west;
        lobby.lobbyUnitLst[d.UserID] = d;
        lobby.RemoveLst.erase(d.UserID);
    }
    lobby.ChangeFlag = true;
}

int Heroes(int* walking = nullptr) {
    int made = 0, run = 0;
    for (const LobbyUnit* u : eng::FindObjectsOfType<LobbyUnit>(false)) {
        if (u->unitdata.UserID < kFirst) continue;
        ++made;
        if (u->anistate == AniState::RUN) ++run;
    }
    if (walking) *walking = run;
    return made;
}

}  // namespace

int main() {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    TempDir data;
    clientdriver::Options options = LobbyRunOptions(TestData(), data.path());

    enum class Phase { Warm, Empty, Loading, Stand, Sync, Walk, Arrive, Done } phase = Phase::Warm;
    long long frames = 0, emptyCount = 0, standCount = 0, walkCount = 0;
    double emptyMs = 0.0, standMs = 0.0, walkMs = 0.0, syncMs = -1.0;
    std::vector<double> standMeans, walkMeans;
    int walkingAtStart = 0, round = 0;
    // The list the crowd is on now: standing west, walking east, walking back, standing east.
    int leg = 0;
    bool syncFrame = false;
    LobbyQuiet quiet;
    double startCpu = 0.0;
    options.framesAfterReached = kWarmFrames + 2 * kEmptyFrames + 600 + kRounds * (kStandFrames + 600);
    options.aroundStep = [&](bool before) {
        if (Main::instance().mainState != MainState::Menu) return;
        if (before) {
            // Quiet is judged before the list is applied: the sync frame's own list does not count.
            quiet.Before();
            if (phase == Phase::Sync) {
                // From the west edge the crowd walks east, from the east edge back.
                leg = leg == 0 || leg == 1 ? 1 : 2;
                ApplyCrowd(leg);
                syncFrame = true;
            }
            startCpu = benchclock::CpuMs();
            return;
        }
        const double ms = benchclock::CpuMs() - startCpu;
        const bool isQuiet = quiet.After();
        ++frames;
        // The socket's lists are the server's whole truth and drop the crowd; it comes back at once
        // on the list it was on.
        const bool dropped = phase >= Phase::Loading && !LobbyManager::instance().lobbyUnitLst.count(kFirst);
        // Looked up only outside the timed phases: a walk over every object evicts what the next
        // frame would find in the cache.
        int walking = 0;
        const bool look = phase == Phase::Loading || phase == Phase::Sync || phase == Phase::Arrive;
        const int made = look ? Heroes(&walking) : 0;
        switch (phase) {
            case Phase::Warm:
                if (frames >= kWarmFrames) phase = Phase::Empty;
                break;
            case Phase::Empty:
                if (isQuiet) {
                    emptyMs += ms;
                    if (++emptyCount >= kEmptyFrames) {
                        ApplyCrowd(leg);
                        phase = Phase::Loading;
                    }
                }
                break;
            case Phase::Loading:
                if (made == kCrowd && walking == 0) phase = Phase::Stand;
                break;
            case Phase::Stand:
                if (isQuiet && !dropped) {
                    standMs += ms;
                    if (++standCount >= kStandFrames) {
                        standMeans.push_back(standMs / double(standCount));
                        phase = Phase::Sync;
                    }
                }
                break;
            case Phase::Sync:
                if (syncFrame) {
                    syncFrame = false;
                    // A frame that also handled a packet (a list from the server) or whose heroes had
                    // to be made again is tried again.
                    if (!isQuiet || dropped || made < kCrowd || walking < kCrowd) break;
                    if (syncMs < 0.0) {
                        syncMs = ms;
                        walkingAtStart = walking;
                    }
                    walkMs = 0.0;
                    walkCount = 0;
                    phase = Phase::Walk;
                }
                break;
            case Phase::Walk:
                if (isQuiet && !dropped) {
                    walkMs += ms;
                    if (++walkCount >= kWalkFrames) {
                        walkMeans.push_back(walkMs / double(walkCount));
                        phase = Phase::Arrive;
                    }
                }
                break;
            case Phase::Arrive:
                if (made == kCrowd && walking == 0) {
                    // Standing at the end of the leg: the list says so, so a drop brings them back there.
                    leg = leg == 1 ? 3 : 0;
                    ApplyCrowd(leg);
                    standMs = 0.0;
                    standCount = 0;
                    phase = ++round >= kRounds ? Phase::Done : Phase::Stand;
                }
                break;
            case Phase::Done: break;
        }
        if (dropped) ApplyCrowd(leg);
    };
    clientdriver::ClientDriver driver(options);
    const clientdriver::Result result = driver.Run();
    if (!result.reached) {
        std::fprintf(stderr, "bench_lobby_crowd: %s\n", result.message.c_str());
        return 2;
    }
    if (syncMs < 0.0 || walkMeans.empty() || standMeans.size() < walkMeans.size() || emptyCount == 0 ||
        walkingAtStart < kCrowd) {
        std::fprintf(stderr, "bench_lobby_crowd: the crowd did not stand and walk (stage %d, %d walking, %zu walks)\n",
                     int(phase), walkingAtStart, walkMeans.size());
        return 2;
    }
    std::vector<double> ratios;
    for (size_t r = 0; r < walkMeans.size(); ++r) ratios.push_back(walkMeans[r] / std::max(standMeans[r], 1e-9));
    const double empty = emptyMs / double(emptyCount), stand = benchclock::Median(standMeans),
                 walk = benchclock::Median(walkMeans);
    const double ratio = benchclock::Median(ratios), toEmpty = empty > 0.0 ? walk / empty : 0.0;
    const bool syncOk = syncMs <= kSyncLimitMs, walkOk = ratio <= kWalkRatioLimit;
    std::printf("lobby crowd: %d players of 12 hero models, %d walking after the sync\n", kCrowd, walkingAtStart);
    std::printf("lobby crowd: empty lobby frame %.3f ms (mean of %lld)\n", empty, emptyCount);
    std::printf("lobby crowd: presence-sync frame, models loaded: %.3f ms (limit %.1f ms) %s\n", syncMs, kSyncLimitMs,
                syncOk ? "ok" : "OVER");
    std::printf("lobby crowd: %zu rounds of %lld standing and %lld walking frames\n", walkMeans.size(), kStandFrames,
                kWalkFrames);
    for (size_t r = 0; r < walkMeans.size(); ++r)
        std::printf("lobby crowd: round %zu: standing %.3f ms, walking %.3f ms, %.2fx\n", r + 1, standMeans[r], walkMeans[r],
                    ratios[r]);
    std::printf("lobby crowd: standing crowd's frame %.3f ms, walking frame %.3f ms (medians of the rounds' means)\n",
                stand, walk);
    std::printf("lobby crowd: walking / standing %.2fx, median of the rounds (limit %.1fx) %s, %.1fx the empty lobby "
                "frame\n",
                ratio, kWalkRatioLimit, walkOk ? "ok" : "OVER", toEmpty);
    benchreport::MainFigure("walking frame / standing crowd's", ratio, "x", "<=", kWalkRatioLimit);
    return benchmode::TimeLimitMet(syncOk && walkOk) ? 0 : 1;
}
