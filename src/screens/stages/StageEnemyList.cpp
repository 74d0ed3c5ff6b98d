/*
 * Creates the icons for a stage's monsters from its table row: one for the boss, and a centred
 * two-column grid for the others. The functions keep no state; the caller supplies the parent node
 * and the list that collects the grid's icons.
 */
#include "screens/stages/StageEnemyList.h"

#include <algorithm>

#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Object.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/WidgetLayouts.h"

namespace stageenemies {

namespace {
constexpr int kBossGrade = 4;
}

eng::Vector3 MonIconPos(int32_t cnt, int32_t total) {
    // Integer division gives the row. With six monsters, number 0 sits at (-42, 90) and number 5
    // at (42, -90); one or two monsters give a single row at y 0.
    const int32_t x = (cnt % 2) * kMonIconWidGap - 42;
    const int32_t y = ((total - 1) / 2 * kMonIconHeiGap) / 2 - (cnt / 2) * kMonIconHeiGap;
    return {float(x), float(y), 0.f};
}

FreeCompanyMonIcon* MakeBossIcon(const StageTableData& stage, eng::Object* parent) {
    const int32_t boss = stage.bossMonIndex();
    const UnitTableData* row = boss > 0 ? TableDataManager::instance().get_UnitTable(boss) : nullptr;
    if (!row) return nullptr;
    FreeCompanyMonIcon* icon = WidgetLayouts::Make<FreeCompanyMonIcon>(WidgetLayouts::FreeCompanyMon, parent, eng::Vector3::zero());
    if (!icon) return nullptr;
    icon->transform().setLocalScale(eng::Vector3::one());
    icon->set_UnitData(row->assetID / 10, kBossGrade);
    icon->set_ActiveBossMark(true);
    if (Unit_IconObj* inner = icon->UnitIcon()) inner->set_TribeIcon(true, row->tribeType);
    return icon;
}

void MakeMonIcons(const StageTableData& stage, eng::Object* parent, std::vector<eng::Ref<Item_IconObj>>& icons) {
    const int32_t boss = stage.bossMonIndex();
    const IntList& mons = stage.aMonIndex();
    // One entry is taken off for the boss, which the loop skips. The total only centres the grid;
    // cnt decides when the loop stops.
    const int32_t total = std::min(int32_t(mons.size()) - 1, kMaxMonIcons);
    int32_t cnt = 0;
    for (int32_t id : mons) {
        if (cnt >= kMaxMonIcons) break;
        // Skipped ids do not advance cnt, so they leave no gap in the grid.
        if (id == 0 || id == boss) continue;
        Item_IconObj* icon = UIManager::instance().MakeItemIconObj(parent, MonIconPos(cnt, total));
        // Icons made before a failure stay in the list.
        if (!icon) break;
        icon->transform().setLocalScale({0.9f, 0.9f, 0.9f});
        icon->set_IconData(MoneyType::Mon, id);
        icon->hide_HaveNum(true);
        icon->collideOn(false);
        icon->set_BossIcon(false);
        icon->set_MonTypeIcon();
        icons.emplace_back(icon);
        ++cnt;
    }
}

}  // namespace stageenemies
