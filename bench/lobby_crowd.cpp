// A crowded lobby: the client runs to the real lobby as the client program does (fresh data folder,
// the local test server in-process, unpaced), and then 255 more players of twelve hero models come
// in one presence list. Timed on the wall clock around the step:
//   - the empty lobby frame: the mean of quiet frames before the crowd comes;
//   - the standing crowd's frame: the mean of quiet frames once all 255 stand (the same heroes and
//     plates as the walking frame, without the walk: the best baseline for it);
//   - the presence-sync frame with the models loaded: a second list sends every one of them to a
//     new end (every hero refreshed and sent walking in one frame);
//   - a walking frame: the mean of quiet frames while the crowd walks.
//
//   bench_lobby_crowd          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints the four times and the walking frame's ratios to the standing and the empty frame;
// exits 1 when the sync frame takes over 5 ms or a walking frame over twice the standing one (not
// judged in the short mode), 2 when the lobby is not reached or the crowd never stands and walks.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchReport.h"
#include "BenchMode.h"
#include "../tests/test_support/LobbyRun.h"
#include "../tests/test_support/TempDir.h"
#include "LobbyQuiet.h"
#include "ClientDriver.h"
#include "app/Main.h"
#include "engine/Object.h"
#include "net/LobbyManager.h"
#include "platform/Log.h"
#include "screens/lobby/LobbyUnit.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCrowd = 255;
constexpr int64_t kFirst = 800000;
// The fixture's hero models: heroes 1-8 and 10-12 bare, hero 2 in its skin 1.
constexpr std::pair<uint8_t, uint8_t> kModels[12] = {{1, 0}, {2, 0}, {3, 0}, {4, 0},  {5, 0},  {6, 0},
                                                     {7, 0}, {8, 0}, {10, 0}, {11, 0}, {12, 0}, {2, 1}};
constexpr long long kWarmFrames = 300;
const long long kEmptyFrames = benchmode::Count(300, 30);
const long long kWalkFrames = benchmode::Count(120, 20);  // the crowd walks 240 in 8 s: 240 frames
constexpr double kSyncLimitMs = 5.0;
constexpr double kWalkRatioLimit = 2.0;

std::filesystem::path TestData() {
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "testdata";
}

// The crowd in rows across the floor; `leg` 0 stands at the west edge, 1 walks east, 2 walks back.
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
        d.startPos = leg == 2 ? east : west;
        d.endPos = leg == 1 ? east : west;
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
    options.framesAfterReached = kWarmFrames + 2 * kEmptyFrames + 600 + kWalkFrames;

    enum class Phase { Warm, Empty, Loading, Stand, Sync, Walk, Done } phase = Phase::Warm;
    long long frames = 0, emptyCount = 0, standCount = 0, walkCount = 0;
    double emptyMs = 0.0, standMs = 0.0, walkMs = 0.0, syncMs = -1.0;
    int walkingAtStart = 0;
    bool syncFrame = false;
    LobbyQuiet quiet;
    Clock::time_point start;
    options.aroundStep = [&](bool before) {
        if (Main::instance().mainState != MainState::Menu) return;
        if (before) {
            // Quiet is judged before the list is applied: the sync frame's own list does not count.
            quiet.Before();
            if (phase == Phase::Sync) {
                ApplyCrowd(1);
                syncFrame = true;
            }
            start = Clock::now();
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const bool isQuiet = quiet.After();
        ++frames;
        // The socket's lists are the server's whole truth and drop the crowd; it comes back at once,
        // standing until the sync frame and walking on after it.
        const bool dropped = phase >= Phase::Loading && !LobbyManager::instance().lobbyUnitLst.count(kFirst);
        switch (phase) {
            case Phase::Warm:
                if (frames >= kWarmFrames) phase = Phase::Empty;
                break;
            case Phase::Empty:
                if (isQuiet) {
                    emptyMs += ms;
                    if (++emptyCount >= kEmptyFrames) {
                        ApplyCrowd(0);
                        phase = Phase::Loading;
                    }
                }
                break;
            case Phase::Loading:
                if (Heroes() == kCrowd) phase = Phase::Stand;
                break;
            case Phase::Stand:
                if (isQuiet && !dropped) {
                    standMs += ms;
                    if (++standCount >= kEmptyFrames) phase = Phase::Sync;
                }
                break;
            case Phase::Sync:
                if (syncFrame) {
                    syncFrame = false;
                    // A frame that also handled a packet (a list from the server) or whose heroes had
                    // to be made again is tried again.
                    int walking = 0;
                    if (!isQuiet || dropped || Heroes(&walking) < kCrowd || walking < kCrowd) break;
                    syncMs = ms;
                    walkingAtStart = walking;
                    phase = Phase::Walk;
                }
                break;
            case Phase::Walk:
                if (isQuiet && !dropped) {
                    walkMs += ms;
                    if (++walkCount >= kWalkFrames) phase = Phase::Done;
                }
                break;
            case Phase::Done: break;
        }
        if (dropped) ApplyCrowd(phase <= Phase::Sync ? 0 : 1);
    };
    clientdriver::ClientDriver driver(options);
    const clientdriver::Result result = driver.Run();
    if (!result.reached) {
        std::fprintf(stderr, "bench_lobby_crowd: %s\n", result.message.c_str());
        return 2;
    }
    if (syncMs < 0.0 || walkCount == 0 || emptyCount == 0 || standCount == 0 || walkingAtStart < kCrowd) {
        std::fprintf(stderr, "bench_lobby_crowd: the crowd did not stand and walk (stage %d, %d walking, %lld walking frames)\n",
                     int(phase), walkingAtStart, walkCount);
        return 2;
    }
    const double empty = emptyMs / double(emptyCount), stand = standMs / double(standCount),
                 walk = walkMs / double(walkCount);
    const double ratio = stand > 0.0 ? walk / stand : 0.0, toEmpty = empty > 0.0 ? walk / empty : 0.0;
    const bool syncOk = syncMs <= kSyncLimitMs, walkOk = ratio <= kWalkRatioLimit;
    std::printf("lobby crowd: %d players of 12 hero models, %d walking after the sync\n", kCrowd, walkingAtStart);
    std::printf("lobby crowd: empty lobby frame %.3f ms (mean of %lld)\n", empty, emptyCount);
    std::printf("lobby crowd: presence-sync frame, models loaded: %.3f ms (limit %.1f ms) %s\n", syncMs, kSyncLimitMs,
                syncOk ? "ok" : "OVER");
    std::printf("lobby crowd: standing crowd's frame %.3f ms (mean of %lld)\n", stand, standCount);
    std::printf("lobby crowd: walking frame %.3f ms (mean of %lld), %.2fx the standing crowd's frame (limit %.1fx) %s, "
                "%.1fx the empty lobby frame\n",
                walk, walkCount, ratio, kWalkRatioLimit, walkOk ? "ok" : "OVER", toEmpty);
    benchreport::MainFigure("walking frame / standing crowd's", ratio, "x", "<=", kWalkRatioLimit);
    return benchmode::TimeLimitMet(syncOk && walkOk) ? 0 : 1;
}
