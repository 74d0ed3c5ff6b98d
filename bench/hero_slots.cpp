// The hero main screen's refresh on a hero whose six material slots are each crafted from recipes
// five deep, three sub-materials a step (tables of its own, added to the fixture tables): the
// account holds only the bottom materials, so every slot's plan and cost walk the whole tree. The
// screen's refreshValue runs 1,000 times; each run's all-equip plan is timed apart as well.
//
//   bench_hero_slots          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints the times of check_AllEquip and of the refresh (median, largest) and their ratio to the
// limits. Limits: check_AllEquip median within 0.2 ms, the refresh median within 2 ms on one core.
// Exits 1 past either (outside the short mode), 2 when the screen does not open or plans nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "BenchTables.h"
#include "data/context/GameContext.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"
#include "test_support/BuiltRow.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/WidgetLayouts.h"

namespace {

const int kRuns = benchmode::Count(1000, 3);
constexpr int kDepth = 5;
constexpr int kWidth = 3;
constexpr double kMaxPlanMs = 0.2;
constexpr double kMaxRefreshMs = 2.0;
constexpr float kDt = 1.f / 30.f;

// Material of slot s, step d (0 = the slot's own), branch j. Ids above the fixture's.
int MatId(int slot, int depth, int branch) { return 4000 + slot * 100 + depth * 10 + branch; }

void AddRow(int id, const std::vector<int>& subs) {
    std::string text = "[" + std::to_string(id) + ", 2, 1, 1, 1, 1, 1";
    for (int j = 0; j < 3; ++j) {
        const bool has = size_t(j) < subs.size();
        text += ", " + std::to_string(has ? subs[size_t(j)] : 0) + ", " + std::to_string(has ? 1 : 0);
    }
    text += ", 100, 1, \"M" + std::to_string(id) + "\"]";
    Built<UpgradeUnitMatTableData> row(text);
    TableDataManager::instance().Dic_UpgradeUnitMatTableData.set(id, row.row);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;

    UserMain& account = UserMain::instance();
    account.playerLv(20);
    account.updateSeverPoint(MoneyType::Gold, 1000000000);
    for (int s = 0; s < 6; ++s)
        for (int d = 0; d <= kDepth; ++d)
            for (int j = 0; j < (d == 0 ? 1 : kWidth); ++j) {
                std::vector<int> subs;
                if (d < kDepth)
                    for (int k = 0; k < kWidth; ++k) subs.push_back(MatId(s, d + 1, k));
                AddRow(MatId(s, d, j), subs);
                // Only the bottom step is held: every step above is crafted.
                if (d == kDepth) account.set_UpdateUpgradeUnitMat(MatId(s, d, j), 100000);
            }
    account.set_UnitData(1, UnitData(1, 3, 20, 0, 2, nullptr, 0, 0, 0, nullptr));
    UnitData* hero = account.get_UnitData(1);
    for (int s = 0; s < 6; ++s) hero->upgradeUnitMat()[size_t(s)].emplace(MatId(s, 0, 0), UpgradeMatState::None, 1);
    hero->check_ActiveAction();

    GameData::SelectedUnit = hero;
    UIManager::instance().addUIMenu(UI_InfoType::Unit_Main);
    eng::Engine::instance().RunFrames(2, kDt);
    auto* screen = dynamic_cast<UI_UnitMain*>(UIManager::instance().FindUIBase(UI_InfoType::Unit_Main));
    if (!screen || !screen->check_AllEquip() || screen->allEquipSlotList.size() != 6) {
        std::fprintf(stderr, "hero slots: the screen did not open or plans fewer than six slots\n");
        return 2;
    }
    std::vector<double> plan, refresh;
    for (int i = 0; i < kRuns; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        screen->check_AllEquip();
        const auto t1 = std::chrono::steady_clock::now();
        screen->refreshValue();
        const auto t2 = std::chrono::steady_clock::now();
        plan.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        refresh.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const double planMedian = Median(plan), refreshMedian = Median(refresh);
    const double planMax = *std::max_element(plan.begin(), plan.end());
    const double refreshMax = *std::max_element(refresh.begin(), refresh.end());
    std::printf("hero slots: check_AllEquip over %d runs, median %.4f ms, largest %.4f ms (%.2f of the %.1f ms limit)\n", kRuns,
                planMedian, planMax, planMedian / kMaxPlanMs, kMaxPlanMs);
    std::printf("hero slots: refreshValue over %d runs, median %.4f ms, largest %.4f ms (%.2f of the %.1f ms limit)\n", kRuns,
                refreshMedian, refreshMax, refreshMedian / kMaxRefreshMs, kMaxRefreshMs);
    benchreport::MainFigure("refresh, median", refreshMedian, " ms", "<=", kMaxRefreshMs);
    bool ok = true;
    if (!benchmode::TimeLimitMet(planMedian <= kMaxPlanMs)) {
        std::printf("hero slots: check_AllEquip median over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(refreshMedian <= kMaxRefreshMs)) {
        std::printf("hero slots: refresh median over the limit\n");
        ok = false;
    }
    UIManager::instance().release_UI();
    GameData::SelectedUnit = nullptr;
    return ok ? 0 : 1;
}
