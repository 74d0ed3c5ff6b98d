// The hero main screen's hero switch and its idle frames. The account holds 60 owned heroes of the
// fixture tables (those whose model the fixture expansion ships), in the hero list's card list; the screen opens on the first, then its next
// button is pressed 5 times round the list (each switch releases and loads a model, redraws the
// header and the stats tab), then the screen is held open for 300 frames in which nothing is
// touched, counted or loaded.
//
//   bench_hero_main          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Then the idle frame with the screen as opened (its hidden tabs built: skills, polishing, alchemy)
// against the same frame once those tabs are destroyed, in rounds that open the screen afresh and
// time both sides one after the other; each side keeps its cheapest round.
//
// Prints the time per switch, from the press to the new model in place (median, largest), the allocations of the idle frames (main
// thread, bench/support), and the idle frame's ratio to the one without hidden tabs with the
// components of both. Limits: median switch within 2 ms; 0 allocations per idle frame; the idle
// frame within 1.2x of the one without hidden tabs. Exits 1 past any (the time limits outside the
// short mode only), 2 when the screen does not open.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchReport.h"
#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "BenchTables.h"
#include "app/AssetManager.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/Unit_CardObj.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/WidgetLayouts.h"

namespace {

constexpr int kHeroes = 60;
const int kRounds = benchmode::Count(5, 1);
const int kIdleFrames = benchmode::Count(300, 30);
constexpr double kMaxMedianMs = 2.0;
constexpr double kMaxIdleAllocations = 0.0;
constexpr float kDt = 1.f / 30.f;
const int kHiddenRounds = benchmode::Count(7, 1);
const int kHiddenFrames = benchmode::Count(2000, 5);
constexpr double kMaxHiddenRatio = 1.2;

UI_UnitMain* OpenScreen() {
    UIManager::instance().addUIMenu(UI_InfoType::Unit_Main);
    eng::Engine::instance().RunFrames(2, kDt);
    return dynamic_cast<UI_UnitMain*>(UIManager::instance().FindUIBase(UI_InfoType::Unit_Main));
}

// The screen's model in place and its loads and texts settled.
void Settle(UI_UnitMain* screen) {
    eng::Engine::instance().RunUntil([&] { return !AssetManager::instance().assetLoading() && screen->m_UnitObj; }, 30, kDt);
    eng::Engine::instance().RunFrames(60, kDt);
}

// This thread's CPU time per frame over the frames.
double FrameMs(int frames) {
    const double t0 = benchclock::CpuMs();
    eng::Engine::instance().RunFrames(frames, kDt);
    return (benchclock::CpuMs() - t0) / frames;
}

// Every tab but the one shown, destroyed and forgotten by the screen (its calls skip a tab it has not).
void DestroyHiddenTabs(UI_UnitMain& screen) {
    for (size_t i = 0; i < screen.m_aTabObj.size(); ++i) {
        eng::Object* tab = screen.m_aTabObj[i].get();
        if (!tab || tab->activeSelf()) continue;
        eng::Object::Destroy(tab);
        screen.m_aTabObj[i] = nullptr;
        screen.m_aTab[i] = nullptr;
    }
    eng::Engine::instance().RunFrames(2, kDt);
}

struct HiddenFigures {
    double withHidden = 1e300, without = 1e300;  // ms per frame, cheapest round
    size_t components[2] = {}, walked[2] = {};   // [0] with the hidden tabs, [1] without
    bool opened = true;
};

HiddenFigures HiddenTabsAgainstNone(UI_UnitMain* screen) {
    HiddenFigures f;
    eng::detail::World& world = eng::Engine::instance().world();
    for (int round = 0; round < kHiddenRounds; ++round) {
        if (round > 0) {
            UIManager::instance().release_AllUI();
            screen = OpenScreen();
            if (!screen) {
                f.opened = false;
                return f;
            }
            Settle(screen);
        }
        f.components[0] = world.ComponentCount();
        f.walked[0] = world.UpdatePassCount();
        f.withHidden = std::min(f.withHidden, FrameMs(kHiddenFrames));
        DestroyHiddenTabs(*screen);
        f.components[1] = world.ComponentCount();
        f.walked[1] = world.UpdatePassCount();
        f.without = std::min(f.without, FrameMs(kHiddenFrames));
    }
    return f;
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;

    UserMain& account = UserMain::instance();
    account.playerLv(20);
    std::vector<Unit_CardObj*> cards;
    int id = 1;
    for (const auto& [tableId, row] : TableDataManager::instance().Dic_UnitTable) {
        if (int(cards.size()) == kHeroes) break;
        (void)row;
        UnitData hero(tableId, 1 + id % 7, 10 + id, 0, 1 + id % 12, nullptr, 0, 0, 0, nullptr);
        // Heroes whose model the fixture expansion ships.
        if (!std::filesystem::exists(benchtables::TestData() / "expansion" / "unitdata" / (std::to_string(hero.assetID()) + ".json")))
            continue;
        account.set_UnitData(tableId, std::move(hero));
        auto* card = eng::Object::Create("Card" + std::to_string(tableId))->AddComponent<Unit_CardObj>();
        card->m_Data = account.get_UnitData(tableId);
        card->m_bIsHave = true;
        GameData::m_aUnitList.push_back(card);
        cards.push_back(card);
        ++id;
    }
    if (cards.empty()) return 2;
    GameData::SelectedUnit = cards.front()->m_Data;
    UI_UnitMain* screen = OpenScreen();
    if (!screen || !screen->m_NextUnitButton) {
        std::fprintf(stderr, "hero main: the screen did not open\n");
        return 2;
    }
    tk::TouchItem* next = screen->m_NextUnitButton->GetComponent<tk::TouchItem>();

    std::vector<double> ms;
    int missingModels = 0;
    for (int round = 0; round < kRounds; ++round)
        for (size_t i = 0; i < cards.size(); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            next->FireClick();
            // The switch ends when the new model stands under the screen.
            eng::Engine::instance().RunUntil([&] { return !AssetManager::instance().assetLoading() && screen->m_UnitObj; },
                                             30, kDt);
            const auto t1 = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            if (!screen->m_UnitObj) ++missingModels;
        }
    // Let the last switch's loads and texts settle before the idle frames.
    eng::Engine::instance().RunFrames(60, kDt);
    unsigned long long allocations = 0;
    {
        benchalloc::Scope scope;
        eng::Engine::instance().RunFrames(kIdleFrames, kDt);
        allocations = scope.count();
    }
    const HiddenFigures hidden = HiddenTabsAgainstNone(screen);
    if (!hidden.opened) {
        std::fprintf(stderr, "hero main: the screen did not open again\n");
        return 2;
    }
    const double hiddenRatio = hidden.withHidden / hidden.without;
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double largest = ms.back();
    const double perFrame = double(allocations) / double(kIdleFrames);
    std::printf("hero main: %zu switches over %zu heroes, median %.3f ms, largest %.3f ms (limit: median %.1f ms)\n",
                ms.size(), cards.size(), median, largest, kMaxMedianMs);
    std::printf("hero main: %d idle frames, %.2f allocations per frame (limit %.0f)\n", kIdleFrames, perFrame,
                kMaxIdleAllocations);
    std::printf("hero main: idle frame %.2f us with its hidden tabs (%zu components, %zu in the update pass), "
                "%.2f us without (%zu, %zu): %.2fx (limit %.1fx)\n",
                hidden.withHidden * 1e3, hidden.components[0], hidden.walked[0], hidden.without * 1e3, hidden.components[1],
                hidden.walked[1], hiddenRatio, kMaxHiddenRatio);
    benchreport::MainFigure("switch, median", median, " ms", "<=", kMaxMedianMs);
    bool ok = true;
    if (!benchmode::TimeLimitMet(hiddenRatio <= kMaxHiddenRatio)) {
        std::printf("hero main: the idle frame pays for its hidden tabs\n");
        ok = false;
    }
    if (missingModels) {
        std::printf("hero main: %d switches ended without a model\n", missingModels);
        ok = false;
    }
    if (!benchmode::TimeLimitMet(median <= kMaxMedianMs)) {
        std::printf("hero main: median switch over the limit\n");
        ok = false;
    }
    if (perFrame > kMaxIdleAllocations) {
        std::printf("hero main: idle frames allocate\n");
        ok = false;
    }
    GameData::m_aUnitList.clear();
    GameData::SelectedUnit = nullptr;
    return ok ? 0 : 1;
}
