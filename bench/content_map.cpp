// The heap allocations of the content map's frames: the client runs to the lobby as the client
// program does (fresh data folder, the local test server in-process), unpaced, opens the content
// map with the lobby's dungeon button and then idles on it, and then holds a press on the draw
// building (which opens nothing) so that the picking's pressed object and its shrink run every
// frame. A frame counts when the content map is the top screen with its plates placed, no popup,
// and nothing in flight from its step's start to its end (bench/support/LobbyQuiet.h); the first
// second on the map is its warm-up (the plates pin themselves for a second after each placement).
//
//   bench_content_map          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Then the capture stage screen (150) in a fresh game with the fixture tables: a ranking reply of
// 1,000 rows in each week drawn (the reply handled and one frame), timed on the main thread's CPU
// clock (median of runs), and the heap allocations of its frames between its once-a-second
// refreshes of the time text.
//
// Prints the counted idle and held frames and the allocations per frame of each against the limit
// (0), and the capture reply's time against its limit (100 ms) with the allocations of its quiet
// frames (limit 0); exits 1 above any (the time limit outside the short mode), 2 when the map is
// not reached or (in the full run) a kind of frame was never counted.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AllocCounter.h"
#include "BenchClock.h"
#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "ClientDriver.h"
#include "LobbyQuiet.h"
#include "test_support/LobbyRun.h"
#include "test_support/TempDir.h"
#include "app/Main.h"
#include "app/TimeManager.h"
#include "player/records/GameData.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/map/MapInfo.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "screens/lobby/Dungeon_UIBtn.h"
#include "engine/Input.h"
#include "platform/Log.h"
#include "screens/stages/UI_CaptureStgInfo.h"
#include "screens/stages/UI_DungeonMain.h"
#include "social/guild/GuildManager.h"
#include "toolkit/Layouts.h"
#include "ui/PopupBridge.h"
#include "ui/UIManager.h"

namespace {

using benchclock::CpuMs;

constexpr long long kWarmFrames = 30;
constexpr double kLimit = 0.0;
const int kIdleSeconds = benchmode::Count(30, 5);
const int kHoldSeconds = benchmode::Count(20, 3);

std::filesystem::path TestData() {
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "testdata";
}

constexpr double kMaxCaptureReplyMs = 100.0;
constexpr int kCaptureRows = 1000;
const int kCaptureRuns = benchmode::Count(7, 2);
const int kCaptureFrames = benchmode::Count(150, 70);

// The capture world's ranking reply with `rows` guilds in each week.
JsonValue CaptureReply(int rows) {
    JsonValue week = JsonValue::array(), last = JsonValue::array();
    for (int i = 0; i < rows; ++i) {
        week.push_back({i + 1, 1000 + i, rows - i, "Guild " + std::to_string(i)});
        last.push_back({i + 1, 5000 + i, rows - i, "Old guild " + std::to_string(i)});
    }
    return {{"ResultCode", 0}, {"OcptGudIdx", 1000}, {"AdBlkCo", 120}, {"MyOcptRkVw", 3}, {"MyStgClrCnt", 998},
            {"OcptCnt", 0}, {"RsOcptCnt", 1}, {"OcptRkLst", {{"Data", week}}}, {"LastOcptRkLst", {{"Data", last}}}};
}

// The capture case; its exit code (0, 1 past a limit, 2 when the screen cannot be made).
int CaptureCase() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    GameData::SelectStage = StageData(32837);
    GuildManager::instance().captureResetTime = TimeManager::GameNow() + eng::TimeSpan(2, 0, 0, 0);
    eng::Object* o = tk::Layouts::Instantiate(UI_CaptureStgInfo::kLayout);
    auto* screen = o ? o->GetComponent<UI_CaptureStgInfo>() : nullptr;
    if (!screen) {
        std::fprintf(stderr, "bench_content_map: the capture stage screen was not made\n");
        return 2;
    }
    screen->m_StageData = GameData::SelectStage;
    const JsonValue reply = CaptureReply(kCaptureRows);
    std::vector<double> runs;
    for (int i = 0; i < kCaptureRuns; ++i) {
        const double t0 = CpuMs();
        screen->Receive_OcptRkLst(reply);
        eng::Engine::instance().RunFrames(1, 1.f / 30.f);
        runs.push_back(CpuMs() - t0);
    }
    std::sort(runs.begin(), runs.end());
    const double median = runs[runs.size() / 2];
    const size_t drawn = screen->m_CurrentWeekRankListItem.size() + screen->m_PreWeekRankListItem.size();
    // Frames between the refreshes: a refresh is the frame after which the wait starts over.
    long long quiet = 0, refreshes = 0;
    unsigned long long allocations = 0;
    for (int f = 0; f < kCaptureFrames; ++f) {
        const float before = screen->m_fWaitRunTime;
        benchalloc::Scope scope;
        eng::Engine::instance().RunFrames(1, 1.f / 30.f);
        const unsigned long long n = scope.count();
        if (screen->m_fWaitRunTime < before) {
            ++refreshes;
            continue;
        }
        ++quiet;
        allocations += n;
    }
    std::printf("capture stage, %d rows a week: %zu rows drawn, median %.2f ms of %d runs, largest %.2f ms (%.2f of the %.0f ms limit)\n",
                kCaptureRows, drawn, median, kCaptureRuns, runs.back(), median / kMaxCaptureReplyMs, kMaxCaptureReplyMs);
    std::printf("capture stage, frames between refreshes: %lld frames (%lld refreshes), allocations per frame: %.3f (limit 0)\n",
                quiet, refreshes, quiet ? double(allocations) / double(quiet) : 0.0);
    eng::Object::Destroy(o);
    if (drawn != size_t(2 * kCaptureRows) || refreshes == 0 || quiet == 0) {
        std::fprintf(stderr, "bench_content_map: the capture screen drew %zu rows and refreshed %lld times\n", drawn, refreshes);
        return 2;
    }
    benchreport::MainFigure("capture reply drawn, median", median, " ms", "<=", kMaxCaptureReplyMs);
    int code = 0;
    if (!benchmode::TimeLimitMet(median <= kMaxCaptureReplyMs)) {
        std::printf("capture stage: the reply drawn over the limit\n");
        code = 1;
    }
    if (allocations != 0) {
        std::printf("capture stage: frames between refreshes allocate\n");
        code = 1;
    }
    return code;
}

struct Tally {
    long long frames = 0;
    unsigned long long allocations = 0;
    double perFrame() const { return frames ? double(allocations) / double(frames) : 0.0; }
};

}  // namespace

int main() {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    TempDir data;
    // The fixtures without the scripted lobby players: their packets arrive on the wall clock and
    // would leave no frame quiet on a busy machine; the map's own frames are what is measured.
    const std::filesystem::path fixtures = data.path() / "testdata";
    std::filesystem::copy(TestData(), fixtures, std::filesystem::copy_options::recursive);
    std::ofstream(fixtures / "server" / "socket" / "players.json") << R"({"stepSeconds": 1.0, "players": []})";
    clientdriver::Options options = LobbyRunOptions(fixtures, data.path());
    options.until.reset();
    options.timeoutSeconds = 120.0;
    options.play = data.path() / "content_map.txt";
    {
        std::ofstream script(options.play);
        script << "wait state Menu\nwait 2\ntap m_DungeonBtn\nwait screen DungeonMainUI\nwait "
               << kIdleSeconds + kHoldSeconds + 2 << "\n";
    }
    Tally idle, held;
    long long onMap = 0;
    bool counting = false;
    LobbyQuiet quiet;
    auto mapSettled = [] {
        const UIBase* top = UIManager::instance().NowUiBase();
        const auto* map = dynamic_cast<const UI_DungeonMain*>(top);
        return map && !map->loadPending() && !map->buttons().empty() && popupbridge::PopupCount() == 0 &&
               !UIManager::instance().GetLoadingUIActive();
    };
    // The held press on the draw building, fed a frame at a time from the end of the idle seconds on.
    const long long pressAt = kWarmFrames + kIdleSeconds * 30LL, releaseAt = pressAt + kHoldSeconds * 30LL;
    auto feedPress = [&] {
        eng::Input& input = eng::Input::instance();
        if (onMap < pressAt || onMap > releaseAt || input.queuedFrames() > 0) return;
        eng::Object* map = CastleManager::instance().get_mapObj();
        auto* pos = map ? map->GetComponent<DungeonMapPosData>() : nullptr;
        if (!pos || pos->DungeonObjPos.size() <= size_t(DungeonMapType::DrawItem) || !eng::Camera::main()) return;
        eng::Object* building = pos->DungeonObjPos[size_t(DungeonMapType::DrawItem)].get();
        const eng::Vector3 p = eng::Camera::main()->WorldToScreenPoint(building->transform().position() + eng::Vector3{0.f, 10.f, 0.f});
        const eng::Vector2 at{p.x, p.y};
        if (onMap == pressAt) input.Press(at);
        else if (onMap == releaseAt) input.Release(at);
        else input.Move(at);
    };
    options.aroundStep = [&](bool before) {
        if (Main::instance().mainState != MainState::Menu) return;
        if (before) {
            if (mapSettled()) feedPress();
            counting = mapSettled() && onMap >= kWarmFrames;
            quiet.Before();
            if (counting) {
                benchalloc::ResetAllocations();
                benchalloc::StartCounting(true);
            }
            return;
        }
        benchalloc::StopCounting();
        if (mapSettled()) ++onMap;
        if (!counting || !quiet.After()) return;
        const eng::Input& input = eng::Input::instance();
        // The press and release frames start and end the shrink; the frames between hold it.
        if (input.GetMouseButtonDown() || input.GetMouseButtonUp()) return;
        const UI_DungeonMain* map = dynamic_cast<const UI_DungeonMain*>(UIManager::instance().NowUiBase());
        Tally& t = input.GetMouseButton() && map && map->selectedObject() ? held : idle;
        ++t.frames;
        t.allocations += benchalloc::Allocations();
    };
    clientdriver::ClientDriver driver(options);
    const clientdriver::Result result = driver.Run();
    if (!result.reached) {
        std::fprintf(stderr, "bench_content_map: %s\n", result.message.c_str());
        return 2;
    }
    if (idle.frames == 0 || held.frames == 0) {
        std::fprintf(stderr, "bench_content_map: counted %lld idle and %lld held frames (%lld on the map)\n", idle.frames,
                     held.frames, onMap);
        // The short run's few seconds can pass entirely while the socket is busy (a reconnect on a
        // loaded machine): nothing was measured, which the full run never accepts.
        if (benchmode::Short() && onMap > 0) {
            std::printf("content map: no quiet frame of each kind in the short run; nothing judged\n");
            return CaptureCase();
        }
        return 2;
    }
    int code = 0;
    for (const auto& [name, t] : {std::pair<const char*, const Tally&>{"idle", idle}, {"building held (picking on)", held}}) {
        const bool over = t.perFrame() > kLimit;
        std::printf("content map, %s: %lld frames, allocations per frame (main thread): %.3f (limit %.0f) %s\n", name,
                    t.frames, t.perFrame(), kLimit, over ? "OVER" : "ok");
        if (over) code = 1;
    }
    return std::max(code, CaptureCase());
}
