// The inventory on an account of 1,000 entries across every kind it lists (promotion and
// equipment materials, soul stones, etc items, alchemy stones, the any-hero and transcend stone
// totals): the first opening, a later showing (every icon made, filled and laid out again) and a
// tab change (icons shown, hidden and re-laid out), timed on the main thread's own CPU clock; then
// the heap allocations of idle frames with the screen open.
//
//   bench_inventory          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Limits: 150 ms per opening or showing, 16 ms per tab change (medians), 0 allocations per idle
// frame. Exits 1 past any (time limits outside the short mode), 2 when the screen does not open.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "BenchClock.h"
#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "engine/Engine.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/AlchemyData.h"
#include "screens/items/UI_Inventory.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

constexpr double kMaxShowMs = 150.0;
constexpr double kMaxTabMs = 16.0;
constexpr int kIdleFrames = 60;
constexpr float kDt = 1.f / 30.f;
const int kShowings = benchmode::Count(9, 2);
const int kTabChanges = benchmode::Count(50, 4);

using benchclock::CpuMs;
using benchclock::Median;

void FillAccount() {
    UserMain& user = UserMain::instance();
    user.updateSeverPoint(MoneyType::AnySoStn, 40);
    user.updateSeverPoint(MoneyType::TranscendStone, 12);
    for (int i = 0; i < 220; ++i) user.set_UpdateUpgradeUnitMat(5000 + i, 1 + i % 50);
    for (int i = 0; i < 220; ++i) user.set_UpdateEquipmentMat(6000 + i, 1 + i % 30);
    for (int hero = 1; hero <= 118; ++hero) user.set_UnitData(hero, UnitData(hero, 3 + hero % 20));
    for (int i = 0; i < 220; ++i) user.set_UpdateEtcItem(200 + i, 1 + i % 90);
    for (int i = 0; i < 220; ++i)
        user.GetBagAlchemyDic().set(i + 1, std::make_shared<AlchemyData>(1 + i % 5, 1 + i % 12, 10, 1 + (i + 3) % 12, 5));
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    FillAccount();
    UIManager& ui = UIManager::instance();

    const double open0 = CpuMs();
    ui.addUIMenu(UI_InfoType::Inventory_Main);
    auto* inv = dynamic_cast<UI_Inventory*>(ui.FindUIBase(UI_InfoType::Inventory_Main));
    eng::Engine::instance().RunFrames(1, kDt);
    const double firstOpen = CpuMs() - open0;
    if (!inv || inv->items().size() < 1000) {
        std::fprintf(stderr, "inventory: the screen did not open on 1,000 entries (%zu icons)\n", inv ? inv->items().size() : 0);
        return 2;
    }
    const size_t icons = inv->items().size();

    std::vector<double> showings, tabs;
    for (int i = 0; i < kShowings; ++i) {
        const double t0 = CpuMs();
        inv->BringIn();
        eng::Engine::instance().RunFrames(1, kDt);
        showings.push_back(CpuMs() - t0);
    }
    // Between the etc items and the soul stones: half the icons change state each time.
    const UI_Inventory::TapType order[] = {UI_Inventory::TapType::EtcIt, UI_Inventory::TapType::SoStn};
    for (int i = 0; i < kTabChanges; ++i) {
        eng::Object* button = inv->tabButton(order[i % 2]);
        const double t0 = CpuMs();
        inv->set_InvenType(button ? button->GetComponent<tk::TouchItem>() : nullptr);
        eng::Engine::instance().RunFrames(1, kDt);
        tabs.push_back(CpuMs() - t0);
    }
    eng::Engine::instance().RunFrames(30, kDt);
    unsigned long long allocations = 0;
    {
        benchalloc::Scope scope;
        eng::Engine::instance().RunFrames(kIdleFrames, kDt);
        allocations = scope.count();
    }
    const double showMedian = Median(showings), tabMedian = Median(tabs);
    const double perFrame = double(allocations) / double(kIdleFrames);
    std::printf("inventory: %zu icons; first opening %.2f ms (%.2f of the %.0f ms limit)\n", icons, firstOpen,
                firstOpen / kMaxShowMs, kMaxShowMs);
    std::printf("inventory: later showing over %d runs, median %.2f ms, largest %.2f ms (%.2f of the limit)\n", kShowings,
                showMedian, *std::max_element(showings.begin(), showings.end()), showMedian / kMaxShowMs);
    std::printf("inventory: tab change over %d runs, median %.3f ms, largest %.3f ms (%.2f of the %.0f ms limit)\n",
                kTabChanges, tabMedian, *std::max_element(tabs.begin(), tabs.end()), tabMedian / kMaxTabMs, kMaxTabMs);
    std::printf("inventory: %.2f allocations per idle frame over %d frames (limit 0)\n", perFrame, kIdleFrames);
    benchreport::MainFigure("later showing, median", showMedian, " ms", "<=", kMaxShowMs);
    bool ok = true;
    if (!benchmode::TimeLimitMet(firstOpen <= kMaxShowMs && showMedian <= kMaxShowMs)) {
        std::printf("inventory: an opening or showing over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(tabMedian <= kMaxTabMs)) {
        std::printf("inventory: tab change over the limit\n");
        ok = false;
    }
    if (allocations != 0) {
        std::printf("inventory: idle frames allocate\n");
        ok = false;
    }
    ui.release_UI();
    return ok ? 0 : 1;
}
