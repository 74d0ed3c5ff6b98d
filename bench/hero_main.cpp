// The hero main screen's hero switch and its idle frames. The account holds 60 owned heroes of the
// fixture tables (those whose model the fixture expansion ships), in the hero list's card list; the screen opens on the first, then its next
// button is pressed 5 times round the list (each switch releases and loads a model, redraws the
// header and the stats tab), then the screen is held open for 300 frames in which nothing is
// touched, counted or loaded.
//
//   bench_hero_main          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints the time per switch, from the press to the new model in place (median, largest), and the allocations of the idle frames (main
// thread, bench/support). Limits: median switch within 2 ms; 0 allocations per idle frame. Exits 1
// past either (the time limit outside the short mode only), 2 when the screen does not open.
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
#include "BenchMode.h"
#include "BenchScreens.h"
#include "BenchTables.h"
#include "app/AssetManager.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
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
    UIManager::instance().addUIMenu(UI_InfoType::Unit_Main);
    eng::Engine::instance().RunFrames(2, kDt);
    auto* screen = dynamic_cast<UI_UnitMain*>(UIManager::instance().FindUIBase(UI_InfoType::Unit_Main));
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
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double largest = ms.back();
    const double perFrame = double(allocations) / double(kIdleFrames);
    std::printf("hero main: %zu switches over %zu heroes, median %.3f ms, largest %.3f ms (limit: median %.1f ms)\n",
                ms.size(), cards.size(), median, largest, kMaxMedianMs);
    std::printf("hero main: %d idle frames, %.2f allocations per frame (limit %.0f)\n", kIdleFrames, perFrame,
                kMaxIdleAllocations);
    benchreport::MainFigure("switch, median", median, " ms", "<=", kMaxMedianMs);
    bool ok = true;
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
