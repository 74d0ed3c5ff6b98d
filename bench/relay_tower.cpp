// The relay tower screen (12) over a full tower: 30 floors of ten stages (an enemy room, a chest
// room and a holy place each), every enemy room holding a team of five, against the in-process
// local server on the fixture tables. The teams share eleven hero models of the fixture expansion,
// whose bundles the benchmark holds loaded (pooled), so a rebuild never waits on a file.
//   build   `make_Elba` rebuilding the whole tower (rooms, walls, camera, marker and panel) from the
//           manager's floors, timed alone;
//   frame   600 frames of the tower with its animators cycling: the camera stands on each enemy
//           room in turn for 60 frames (the tower draws only the rooms it shows, so every room's
//           five animators run in their turn), every model made beforehand;
//   alloc   the heap allocations of those frames in which nothing changed state (no animator
//           started another action or turned, no room was switched on or off, no model made).
// The same frames over the same tower with empty teams (the rooms without models) are the
// baseline the frame's ratio is printed against. Times are the main thread's own CPU clock.
//
//   bench_relay_tower          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Limits: build 30 ms (median), frame 1 ms (median), 0 allocations in frames without a state
// change. Exits 1 past any (the time limits outside the short mode only), 2 when the tower cannot
// be set up.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchReport.h"
#include "BenchScreens.h"
#include "BenchTables.h"
#include "TestServer.h"
#include "app/AssetManager.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/Json.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/relay/ElbaManager.h"
#include "modes/relay/screens/UIUnit_ElbaControl.h"
#include "modes/relay/screens/ElbaCamera.h"
#include "modes/relay/screens/ElbaRoomObj.h"
#include "modes/relay/screens/ElbaUI.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "player/heroes/UnitData.h"
#include "test_support/TempDir.h"
#include "ui/PopupBridge.h"
#include "ui/UIManager.h"

namespace {

constexpr float kDt = 1.f / 30.f;
constexpr int kStages = 10;
constexpr int kTeam = 5;
constexpr int kFloors = 3 * kStages;
constexpr int kModels = 11;
constexpr double kMaxBuildMs = 30.0;
constexpr double kMaxFrameMs = 1.0;
const int kBuilds = benchmode::Count(15, 2);
const int kFramesPerRoom = benchmode::Count(60, 6);

using benchclock::CpuMs;
using benchclock::Median;

double Largest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

double Load() {
    double avg[1] = {0.0};
    return getloadavg(avg, 1) == 1 ? avg[0] : -1.0;
}

struct Hero {
    int32_t tableId;
    std::string asset;
};

// The first heroes of the fixture tables whose model the fixture expansion ships.
std::vector<Hero> ShippedHeroes() {
    std::vector<Hero> out;
    for (const auto& [tableId, row] : TableDataManager::instance().Dic_UnitTable) {
        (void)row;
        const UnitData hero(tableId, 1, 1, 0, 1, nullptr, 0, 0, 0, nullptr);
        const std::string asset = std::to_string(hero.assetID());
        if (!std::filesystem::exists(benchtables::TestData() / "expansion" / "unitdata" / (asset + ".json"))) continue;
        out.push_back({tableId, asset});
        if (out.size() == size_t(kModels)) break;
    }
    return out;
}

// Ten stages of three floors on stage 1, two resets left; `teams` false leaves every team empty.
JsonValue Tower(const std::vector<Hero>& heroes, bool teams) {
    JsonValue stages = JsonValue::array();
    for (int s = 1; s <= kStages; ++s) {
        JsonValue team = JsonValue::array();
        for (int k = 0; teams && k < kTeam; ++k)
            team.push_back({{"MonIdx", heroes[size_t((s * kTeam + k) % int(heroes.size()))].tableId},
                            {"EvIdx", 1},
                            {"PmtRare", 0},
                            {"MonLv", s * 5},
                            {"TrdCnt", 0},
                            {"SkLv", {1, 1, 1, 1}},
                            {"ApySknNum", 0},
                            {"EquiGrds", 0},
                            {"EquiRefs", 0},
                            {"PmtMtrGrds", 0}});
        stages.push_back({{"ElbaIdx", s},   {"ComFlg", 0},        {"DrGo", 1200 * s}, {"SntmLoc", 2 + s % 2},
                          {"NkNm", "Rival" + std::to_string(s)},   {"UserLv", 20 + s}, {"RepMonIdx", heroes[0].tableId},
                          {"BdIdx", 1},     {"PartMonLst", team}});
    }
    JsonValue enemies = JsonValue::array();
    for (int k = 0; teams && k < kTeam; ++k) enemies.push_back({0, 0, 0, 0, 0, 0, 0, 10000});
    return {{"ResultCode", 0},   {"RelayDgnRst", 2},       {"ElbaIdx", 1}, {"ElbaRsTm", "2027-01-01 05:00:00"},
            {"ElbaLst", stages}, {"MonStatus", JsonValue::array()}, {"ElbaMonStatus", enemies}};
}

bool Connect(testserver::TestServer& server) {
    URLData::setBaseURL(server.serverListUrl());
    bool listed = false;
    NetManager::instance().InitNet(1, [&listed] { listed = true; });
    for (int i = 0; i < 600 && !listed; ++i) {
        eng::Engine::instance().Step(kDt);
        platform::Http::instance().WaitForCompletion(std::chrono::milliseconds(5));
    }
    if (!listed) return false;
    URLData::WebServerURL = URLData::serverData.WebUrl;
    return true;
}

// The monster floors (1, 4, 7 ...): the first floor of each stage.
int32_t EnemyFloor(int room) { return 1 + 3 * room; }

std::vector<UIUnit_ElbaControl*> Animators(const ElbaUI& screen) {
    std::vector<UIUnit_ElbaControl*> out;
    for (const auto& room : screen.elbaRoomList())
        if (ElbaRoomObj* r = room.get(); r && r->unitCon())
            for (const auto& a : r->unitCon()->uiUnitElbaConList())
                if (UIUnit_ElbaControl* c = a.get()) out.push_back(c);
    return out;
}

int LiveModels(const ElbaUI& screen) {
    int n = 0;
    for (const auto& room : screen.elbaRoomList())
        if (ElbaRoomObj* r = room.get(); r && r->unitCon()) n += r->unitCon()->liveModels();
    return n;
}

// Shows each enemy room until its team is made, then the current floor again.
bool MakeEveryModel(ElbaUI& screen, int wanted) {
    ElbaCamera* cam = screen.m_ElbaCamera.get();
    if (!cam) return false;
    for (int room = 0; room < kStages; ++room) {
        cam->set_Floor(EnemyFloor(room), false);
        eng::Engine::instance().RunUntil(
            [&] {
                ElbaRoomObj* r = screen.elbaRoomList()[size_t(3 * room)].get();
                return r && r->unitCon() && r->unitCon()->bLoadCom() && !AssetManager::instance().assetLoading();
            },
            300, kDt);
    }
    cam->set_Floor(1, false);
    eng::Engine::instance().RunFrames(2, kDt);
    return LiveModels(screen) == wanted;
}

struct FrameRun {
    std::vector<double> ms;
    unsigned long long quietAllocations = 0;
    int quietFrames = 0, changes = 0;
    // Animators that ran in their room's turn: their clock moved, their action changed or their
    // clip played.
    int stepped = 0;
};

// The state every frame is compared on: each animator's action and facing, each room's switch and
// the models alive.
struct Look {
    std::vector<int> states;
    std::vector<bool> rooms;
    int models = 0;
    void Take(const ElbaUI& screen, const std::vector<UIUnit_ElbaControl*>& animators) {
        states.clear();
        for (const UIUnit_ElbaControl* a : animators)
            states.push_back(int(a->elbaMonState()) * 4 + int(a->rotateState()));
        rooms.clear();
        for (const auto& room : screen.elbaRoomList()) rooms.push_back(room.get() && room->object()->activeSelf());
        models = LiveModels(screen);
    }
    bool operator==(const Look&) const = default;
};

FrameRun RunFrames(ElbaUI& screen) {
    FrameRun run;
    ElbaCamera* cam = screen.m_ElbaCamera.get();
    const std::vector<UIUnit_ElbaControl*> animators = Animators(screen);
    Look before, after;
    before.states.reserve(animators.size());
    after.states.reserve(animators.size());
    run.ms.reserve(size_t(kStages * kFramesPerRoom));
    std::vector<float> clocks(animators.size());
    std::vector<bool> stepped(animators.size(), false);
    for (int room = 0; room < kStages; ++room) {
        if (cam) cam->set_Floor(EnemyFloor(room), false);
        for (size_t i = 0; i < animators.size(); ++i) clocks[i] = animators[i]->runTime();
        for (int f = 0; f < kFramesPerRoom; ++f) {
            before.Take(screen, animators);
            unsigned long long allocations = 0;
            const double t0 = CpuMs();
            {
                benchalloc::Scope counting;
                eng::Engine::instance().RunFrames(1, kDt);
                allocations = counting.count();
            }
            run.ms.push_back(CpuMs() - t0);
            after.Take(screen, animators);
            if (before == after) {
                ++run.quietFrames;
                run.quietAllocations += allocations;
            } else {
                ++run.changes;
            }
            for (size_t i = 0; i < animators.size(); ++i)
                if (animators[i]->runTime() != clocks[i] || before.states[i] != after.states[i] ||
                    (animators[i]->ani() && animators[i]->ani()->isPlaying()))
                    stepped[i] = true;
        }
    }
    run.stepped = int(std::count(stepped.begin(), stepped.end(), true));
    if (cam) cam->set_Floor(1, false);
    eng::Engine::instance().RunFrames(2, kDt);
    return run;
}

}  // namespace

int main() {
    TempDir dir;
    platform::DataFolder::SetRoot(dir.path() / "data");
    if (!benchscreens::OpenScreenWorld()) return 2;
    popupbridge::AttachManager(eng::Object::Create("PopUpManager"));
    platform::Settings::Open(dir.path() / "settings.db");
    const std::vector<Hero> heroes = ShippedHeroes();
    if (heroes.size() < size_t(kTeam)) {
        std::fprintf(stderr, "relay tower: only %zu heroes of the fixture tables have a shipped model\n", heroes.size());
        return 2;
    }
    // The pool: each model's bundle held for the whole run.
    for (const Hero& h : heroes) AssetManager::instance().LoadUnit(h.asset, [](const std::string&) {});
    eng::Engine::instance().RunUntil([] { return !AssetManager::instance().assetLoading(); }, 600, kDt);

    testserver::TestServer server(dir.path());
    if (!server.start(0)) {
        std::fprintf(stderr, "relay tower: the local server does not start\n");
        return 2;
    }
    const JsonValue full = Tower(heroes, true), empty = Tower(heroes, false);
    server.setReply("ElbaEnter", JsonDump(JsonValue{{"Data", full}}));
    if (!Connect(server)) {
        std::fprintf(stderr, "relay tower: no server list\n");
        return 2;
    }
    UIManager& ui = UIManager::instance();
    ui.addUIMenu(UI_InfoType::ElbaUI);
    for (int i = 0; i < 600 && NetManager::instance().IsPending(NetRequest::ElbaEnter); ++i) {
        eng::Engine::instance().Step(kDt);
        platform::Http::instance().WaitForCompletion(std::chrono::milliseconds(5));
    }
    auto* screen = dynamic_cast<ElbaUI*>(ui.FindUIBase(UI_InfoType::ElbaUI));
    if (!screen || screen->elbaRoomList().size() != size_t(kFloors)) {
        std::fprintf(stderr, "relay tower: the tower did not open with %d floors (%zu)\n", kFloors,
                     screen ? screen->elbaRoomList().size() : size_t(0));
        return 2;
    }
    eng::Engine::instance().RunFrames(2, kDt);

    // ---- the build
    std::vector<double> builds;
    for (int i = 0; i < kBuilds; ++i) {
        const double t0 = CpuMs();
        screen->make_Elba();
        builds.push_back(CpuMs() - t0);
        eng::Engine::instance().RunFrames(1, kDt);
    }
    if (screen->elbaRoomList().size() != size_t(kFloors)) return 2;

    // ---- the frames, and the same frames without models
    if (!MakeEveryModel(*screen, kStages * kTeam)) {
        std::fprintf(stderr, "relay tower: %d of the %d models were made\n", LiveModels(*screen), kStages * kTeam);
        return 2;
    }
    const FrameRun frames = RunFrames(*screen);
    const bool allCycling = frames.stepped == kStages * kTeam && LiveModels(*screen) == kStages * kTeam;
    screen->Receive_ElbaUI(empty);
    eng::Engine::instance().RunFrames(2, kDt);
    if (screen->elbaRoomList().size() != size_t(kFloors) || LiveModels(*screen) != 0) return 2;
    const FrameRun baseline = RunFrames(*screen);

    const double load = Load();
    const double buildMedian = Median(builds), frameMedian = Median(frames.ms), baseMedian = Median(baseline.ms);
    const double ratio = frameMedian / std::max(baseMedian, 1e-9);
    std::printf("relay tower: %d floors, %d enemy rooms of %d models (%zu model bundles pooled)\n", kFloors, kStages, kTeam,
                heroes.size());
    std::printf("relay tower: make_Elba over %d builds, median %.3f ms, largest %.3f ms (limit %.0f ms); load %.2f\n", kBuilds,
                buildMedian, Largest(builds), kMaxBuildMs, load);
    std::printf("relay tower: %zu frames with %d of %d animators cycling, median %.4f ms, largest %.4f ms (limit %.1f ms); "
                "%d frames with a state change\n",
                frames.ms.size(), frames.stepped, kStages * kTeam, frameMedian, Largest(frames.ms), kMaxFrameMs, frames.changes);
    std::printf("relay tower: the same frames with empty teams, median %.4f ms, largest %.4f ms: %.2fx\n", baseMedian,
                Largest(baseline.ms), ratio);
    std::printf("relay tower: %llu allocations over %d frames without a state change (limit 0)\n", frames.quietAllocations,
                frames.quietFrames);
    benchreport::MainFigure("frame with 50 animators, median", frameMedian, " ms", "<=", kMaxFrameMs);

    bool ok = true;
    if (!benchmode::TimeLimitMet(buildMedian <= kMaxBuildMs)) {
        std::printf("relay tower: the build is over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(frameMedian <= kMaxFrameMs)) {
        std::printf("relay tower: the frame is over the limit\n");
        ok = false;
    }
    if (frames.quietAllocations != 0 || frames.quietFrames == 0) {
        std::printf("relay tower: frames without a state change allocate\n");
        ok = false;
    }
    if (!allCycling) {
        std::printf("relay tower: the animators did not all cycle\n");
        ok = false;
    }
    ui.release_AllUI();
    eng::Engine::instance().RunFrames(1, kDt);
    return ok ? 0 : 1;
}
