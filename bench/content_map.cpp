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
// Prints the counted idle and held frames and the allocations per frame of each against the limit
// (0); exits 1 above it, 2 when the map is not reached or (in the full run) a kind of frame was
// never counted.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AllocCounter.h"
#include "BenchMode.h"
#include "ClientDriver.h"
#include "LobbyQuiet.h"
#include "../tests/test_support/LobbyRun.h"
#include "../tests/test_support/TempDir.h"
#include "app/Main.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/map/MapInfo.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "screens/lobby/Dungeon_UIBtn.h"
#include "engine/Input.h"
#include "platform/Log.h"
#include "screens/stages/UI_DungeonMain.h"
#include "ui/PopupBridge.h"
#include "ui/UIManager.h"

namespace {

constexpr long long kWarmFrames = 30;
constexpr double kLimit = 0.0;
const int kIdleSeconds = benchmode::Count(30, 5);
const int kHoldSeconds = benchmode::Count(20, 3);

std::filesystem::path TestData() {
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "testdata";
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
            return 0;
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
    return code;
}
