// The skills tab's frames. Hero 13 of the fixture tables, given seven skill slots and level 200,
// stands on the hero main screen's skills tab with seven rows; the price table holds 200 entries
// and the account 100 skill points, so each row's maximum level-up walks up to 100 levels. The
// gold total is changed before each timed frame, so that frame recomputes every row's maximum;
// then frames in which neither total changes are counted for allocations, leaving out the frames
// of the 0.5 s skill-point refresh (its countdown text is formatted anew).
//
//   bench_skills_tab          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints the changed frame's time (median, largest) beside what the same maximum costs when every
// price walks its levels one by one (the baseline the row's closed sum replaces), and the
// allocations of the unchanged frames. Limits: median changed frame within 2 ms; 0 allocations
// per unchanged frame. Exits 1 past either (the time limit outside the short mode only), 2 when
// the tab does not open.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/UI_UnitSkill.h"
#include "screens/heroes/Unit_SkillObj.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

constexpr int kHero = 13;
constexpr int kPriceEntries = 200;
constexpr int kSkillPoints = 100;
const int kChangedFrames = benchmode::Count(200, 3);
const int kUnchangedFrames = benchmode::Count(300, 30);
constexpr double kMaxMedianMs = 2.0;
constexpr double kMaxAllocations = 0.0;
constexpr float kDt = 1.f / 30.f;

// The maximum of one row with every price summed step by step, as a loop over each level below
// the shifted one for every entry would.
long long SteppedMaximum(const Unit_SkillObj& row) {
    const auto& table = TableDataManager::instance().Dic_SkillUpPrice;
    long long total = 0;
    for (int i = 0; i < kSkillPoints; ++i) {
        if (!row.check_SkillLvUp(row.m_nSkillLv + i)) break;
        const int n = row.m_nSkillLv + i + 100 - (row.m_Data ? row.m_Data->maxSkillLv : 100);
        for (const auto& [k, v] : table)
            for (int step = 0; step < n; ++step)
                if (step >= k) total += v;
    }
    return total;
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;

    TableDataManager& tables = TableDataManager::instance();
    UnitTableData* unitRow = tables.Dic_UnitTable.find(kHero);
    if (!unitRow) return 2;
    // Seven rows: the hero's own skills (its Sub_Add slot given another of them) again in the
    // last slots.
    auto& skills = unitRow->aSkill;
    skills = {131, 132, 134, 134, 131, 132, 134};
    tables.Dic_SkillUpPrice.clear();
    for (int k = 0; k < kPriceEntries; ++k) tables.Dic_SkillUpPrice[k] = 1 + k % 7;

    UserMain& account = UserMain::instance();
    account.playerLv(20);
    account.updateSeverPoint(MoneyType::SkPo, kSkillPoints);
    account.updateSeverPoint(MoneyType::Gold, 1'000'000'000);
    account.set_UnitData(kHero, UnitData(kHero, 3, 200, 0, 3, std::make_shared<std::vector<int32_t>>(7, 1), 0, 0, 0, nullptr));
    GameData::SelectedUnit = account.get_UnitData(kHero);
    UIManager::instance().addUIMenu(UI_InfoType::Unit_Main);
    eng::Engine::instance().RunFrames(2, kDt);
    auto* screen = dynamic_cast<UI_UnitMain*>(UIManager::instance().FindUIBase(UI_InfoType::Unit_Main));
    if (!screen) return 2;
    screen->Select_Tab(UI_UnitMain::UnitSkill);
    auto* tab = dynamic_cast<UI_UnitSkill*>(screen->m_aTab[1]);
    if (!tab || tab->m_SkillList.size() != 7) {
        std::fprintf(stderr, "skills tab: the tab did not open with seven rows\n");
        return 2;
    }
    eng::Engine::instance().RunFrames(30, kDt);

    std::vector<double> ms;
    for (int f = 0; f < kChangedFrames; ++f) {
        account.updateSeverPoint(MoneyType::Gold, 1'000'000'000 + f + 1);
        const auto t0 = std::chrono::steady_clock::now();
        eng::Engine::instance().RunFrames(1, kDt);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    long long check = 0;
    const auto s0 = std::chrono::steady_clock::now();
    for (const auto& row : tab->m_SkillList) check += SteppedMaximum(*row.get());
    const double steppedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s0).count();
    long long closed = 0;
    for (const auto& row : tab->m_SkillList) closed += row->m_nMaxSkillUpPrice;

    unsigned long long allocations = 0;
    int counted = 0;
    for (int f = 0; f < kUnchangedFrames; ++f) {
        const float before = tab->SkPoUpdateTimer;
        unsigned long long n = 0;
        {
            benchalloc::Scope scope;
            eng::Engine::instance().RunFrames(1, kDt);
            n = scope.count();
        }
        if (tab->SkPoUpdateTimer < before) continue;  // the 0.5 s refresh frame
        allocations += n;
        ++counted;
    }

    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double perFrame = counted ? double(allocations) / double(counted) : 0.0;
    std::printf("skills tab: %zu changed frames, median %.3f ms, largest %.3f ms (limit %.1f ms); "
                "step-by-step prices %.3f ms, ratio %.1f\n",
                ms.size(), median, ms.back(), kMaxMedianMs, steppedMs, median > 0 ? steppedMs / median : 0.0);
    std::printf("skills tab: %d unchanged frames, %.2f allocations per frame (limit %.0f)\n", counted, perFrame,
                kMaxAllocations);
    benchreport::MainFigure("changed frame, median", median, " ms", "<=", kMaxMedianMs);
    bool ok = true;
    if (check != closed) {
        std::printf("skills tab: the rows' maximum prices (%lld) differ from the step-by-step sum (%lld)\n", closed, check);
        ok = false;
    }
    if (!benchmode::TimeLimitMet(median <= kMaxMedianMs)) {
        std::printf("skills tab: median changed frame over the limit\n");
        ok = false;
    }
    if (perFrame > kMaxAllocations) {
        std::printf("skills tab: unchanged frames allocate\n");
        ok = false;
    }
    GameData::SelectedUnit = nullptr;
    return ok ? 0 : 1;
}
