/*
 * Prices the crafting of a material by walking its recipe tree against the player's stock, and
 * passes the totals of an equip reply on to UserMain. The walk only reads the stock and reserves
 * nothing, so each entry is compared with the full held count.
 */
#include "screens/items/MatCombineGold.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/MoneyType.h"
#include "data/rows/MaterialTables.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "data/tables/TableDataManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"

namespace {

void Walk(const UpgradeUnitMatTableData& row, int64_t& gold, std::vector<int32_t>& path) {
    const UserMain& user = UserMain::instance();
    const TableDataManager& tables = TableDataManager::instance();
    for (size_t j = 0; j < row.aMatID.size(); ++j) {
        const int32_t id = row.aMatID[j];
        if (id == 0) continue;
        const int32_t need = row.aMatNum[j];
        const int32_t have = user.get_UpgradeUnitMatCount(id);
        // Enough in stock ends this branch: nothing has to be crafted, so the entry's own recipe
        // is not looked at.
        if (have >= need) continue;
        const UpgradeUnitMatTableData* sub = tables.get_UpgradeUnitMatTableData(id);
        if (!sub) continue;
        if (std::find(path.begin(), path.end(), id) != path.end()) {
            platform::Log::Warning("material " + std::to_string(id) + " is its own ingredient; its cost is not counted");
            continue;
        }
        // Needing 5 and holding 2 at a cost of 100 adds 300.
        gold += int64_t(need - have) * sub->get_UpgradeCost();
        // The path holds only the current branch, so a material may still be priced again in a
        // sibling branch.
        path.push_back(id);
        Walk(*sub, gold, path);
        path.pop_back();
    }
}

}  // namespace

int32_t MatCombineGold(const UpgradeUnitMatTableData& row, int32_t gold) {
    int64_t total = gold;
    std::vector<int32_t> path{row.tableID};
    Walk(row, total, path);
    // Summed in 64 bits and then clamped: 3,000,000,000 comes back as 2,147,483,647.
    return int32_t(std::clamp<int64_t>(total, 0, INT32_MAX));
}

void ApplyEquipMaterialTotals(const JsonValue& reply) {
    UserMain& user = UserMain::instance();
    if (reply.contains(JsonKey::Gold)) user.updateSeverPoint(MoneyType::Gold, JsonDecode::toLong(JsonKey::Gold, reply));
    if (const JsonValue* list = JsonDecode::toList(JsonKey::PmtMtrLst, reply))
        for (const JsonValue& e : *list)
            if (e.is_object())
                user.updateSeverPoint(MoneyType::PmtMtr, JsonDecode::toInt(JsonKey::PmtMtrIdx, e),
                                      JsonDecode::toLong(JsonKey::PmtMtrCnt, e));
}
