// The forge's max button at its worst: all sixteen forge stones (etc items 16 to 31) held 9,999
// times each and a need one exp short of their total, so that the walk passes over almost every
// held unit. Also one hold-to-repeat step (a pick and the gauge's redraw), whose allocations are
// counted.
//
//   bench_forge          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints the max pick's times (median, largest) against its limit and the allocations of one
// repeat step. Limits: the max pick's median within 5 ms on one core; 0 allocations per repeat
// step. Exits 1 past either (the time limit outside the short mode), 2 when the forge does not open.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "data/rows/EquipmentTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/EquipmentData.h"
#include "player/records/GameData.h"
#include "screens/items/Equipment_InfoWindow.h"
#include "screens/items/Forge_InfoWindow.h"
#include "test_support/BuiltRow.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

const int kRuns = benchmode::Count(200, 2);
constexpr int kHeld = 9999;
constexpr int kStones = 16;
constexpr double kMaxPickMs = 5.0;
constexpr float kDt = 1.f / 30.f;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    TableDataManager& tables = TableDataManager::instance();
    UserMain& account = UserMain::instance();
    account.updateSeverPoint(MoneyType::Gold, 4000000000LL);
    long long total = 0;
    for (int i = 0; i < kStones; ++i) {
        const int id = 16 + i, exp = 1 + i;
        Built<EtcItemTableData> row("[" + std::to_string(id) + ", 1, " + std::to_string(exp) + R"(, 1000, 10, 50, "S", ""])");
        tables.Dic_EtcItemTableData.set(id, row.row);
        account.set_UpdateEtcItem(id, kHeld);
        total += 1LL * kHeld * exp;
    }
    // Grade 2 with one level that needs one exp short of everything held.
    Built<EquipmentUpgradeTableData> level("[2, 1, 0, 0, 0, " + std::to_string(total - 1) + ", 1, 0]");
    tables.Dic_EquipmentUpgradeTableData.set(level.row.equipmentUpgradeTableIndex, level.row);
    tables.EquipmentMaxGrade.set(EquipmentGrade(2), 1);
    account.set_UnitData(13, UnitData(JsonValue::parse(R"({"MonIdx": 13, "EvIdx": 2, "PmtRare": 6, "MonLv": 56,
        "SkLv": [1, 1, 1, 1], "ApySknNum": 0, "EquiGrds": 1119762, "EquiRefs": 0, "PmtMtrGrds": 0})")));
    UnitData* hero = account.get_UnitData(13);
    GameData::SelectedUnit = hero;
    UIManager::instance().Open<Equipment_InfoWindow>({&*hero->equipmentArr()[0]});
    eng::Engine::instance().RunFrames(1, kDt);
    auto* window = dynamic_cast<Equipment_InfoWindow*>(UIManager::instance().FindUIBase(UI_InfoType::Equipment_InfoWindow));
    if (!window || !window->m_pForgeWindow) {
        std::fprintf(stderr, "forge: the equipment window did not open\n");
        return 2;
    }
    window->setForgeWindow();
    eng::Engine::instance().RunFrames(1, kDt);
    Forge_InfoWindow* forge = window->m_pForgeWindow;
    if (forge->MatDataList().size() != size_t(kStones)) {
        std::fprintf(stderr, "forge: %zu stones listed, not %d\n", forge->MatDataList().size(), kStones);
        return 2;
    }
    std::vector<double> picks;
    int64_t picked = 0;
    for (int r = 0; r < kRuns; ++r) {
        forge->ResetForgeMat();
        const auto t0 = std::chrono::steady_clock::now();
        forge->MaxBtnUI();
        const auto t1 = std::chrono::steady_clock::now();
        picks.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        picked = forge->selectedExp();
    }
    // The walk passes units the spare still covers, so it may stop a little short of the need.
    if (picked <= 0 || picked > total) {
        std::fprintf(stderr, "forge: the max pick picked %lld exp of the %lld held\n", (long long)picked, total);
        return 2;
    }
    // One repeat step of a held icon: a pick on the first stone and the gauge's redraw, after a
    // first step has set the texts' sizes.
    forge->ResetForgeMat();
    Item_IconObj* icon = nullptr;
    for (const eng::Ref<ItemIconScrollGroup>& g : forge->MatGroupList())
        if ((icon = g->get_Item(forge->MatDataList()[0].tableID(), MoneyType::EtcIt))) break;
    if (!icon) return 2;
    forge->PlusForgeMat(icon);
    forge->PlusForgeMat(icon);
    unsigned long long allocations = 0;
    {
        benchalloc::Scope count;
        forge->PlusForgeMat(icon);
        allocations = count.count();
    }
    const double median = Median(picks), largest = *std::max_element(picks.begin(), picks.end());
    std::printf("forge: max pick over %d runs, median %.4f ms, largest %.4f ms (%.2f of the %.1f ms limit)\n", kRuns, median,
                largest, median / kMaxPickMs, kMaxPickMs);
    std::printf("forge: the max pick reaches %lld of the %lld exp needed\n", (long long)picked, total - 1);
    std::printf("forge: one hold-to-repeat step allocates %llu times (limit 0)\n", allocations);
    benchreport::MainFigure("max pick, median", median, " ms", "<=", kMaxPickMs);
    bool ok = true;
    if (!benchmode::TimeLimitMet(median <= kMaxPickMs)) {
        std::printf("forge: max pick median over the limit\n");
        ok = false;
    }
    if (allocations != 0) {
        std::printf("forge: the repeat step allocates\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
