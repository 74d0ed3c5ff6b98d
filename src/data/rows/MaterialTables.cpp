/*
 * Builds the three promotion material rows by column position and answers cost, price and crafting
 * questions about a material. A material stores its grade number rather than a pointer, so gold
 * and sell price are looked up in the table store at each call. The crafting check reads the
 * player's current counts from the account singleton.
 */
#include "data/rows/MaterialTables.h"

#include "data/CsMath.h"
#include "data/tables/TableDataManager.h"
#include "player/account/UserMain.h"

namespace {

const UpgradeUnitMatGradeTableData* GradeRow(int32_t grade) {
    return TableDataManager::instance().get_UpgradeUnitMatGradeTableData(grade);
}

// Grow type 2 with upgrade 5 gives 5 + 2 × 32 = 69. Keys stay unique only while upgradeNum is 0 to
// 31: upgrade 32 of type 1 would equal upgrade 0 of type 2.
int32_t WrapRecipeIndex(int32_t growType, int32_t upgradeNum) {
    return cs::WrapAdd(upgradeNum, cs::WrapMul(growType, 32));
}

}  // namespace

// ---- UpgradeUnitMatTableData ----

UpgradeUnitMatTableData::UpgradeUnitMatTableData(RowReader& r) {
    tableID = r.Int(0);
    // Ids 512 to 1023 give 1.
    eventID = tableID >> 9;
    matGrade = r.Int(1);
    limitLevel = r.Int(2);
    CON = r.Int(3);
    STR = r.Int(4);
    DEX = r.Int(5);
    INT = r.Int(6);
    // Ids and amounts alternate: columns 7, 9 and 11 hold ids, 8, 10 and 12 their amounts.
    for (size_t i = 0; i < aMatID.size(); ++i) {
        aMatID[i] = r.Int(7 + 2 * i);
        aMatNum[i] = r.Int(8 + 2 * i);
        if (aMatID[i] != 0) bMake = true;
    }
    storeGold = r.Int(13);
    storeGoBell = r.Int(14);
    name = r.Str(15);
}

int32_t UpgradeUnitMatTableData::get_UpgradeCost() const {
    const UpgradeUnitMatGradeTableData* grade = GradeRow(matGrade);
    return grade ? grade->needGold : 0;
}

int32_t UpgradeUnitMatTableData::get_SellPrice() const {
    const UpgradeUnitMatGradeTableData* grade = GradeRow(matGrade);
    return grade ? grade->sellPrice : 0;
}

bool UpgradeUnitMatTableData::check_MakeNoCombine() const {
    size_t used = 0;
    for (int32_t id : aMatID)
        if (id != 0) ++used;
    const UserMain& account = UserMain::instance();
    for (size_t i = 0; i < used; ++i) {
        if (aMatID[i] == 0) continue;
        if (account.get_UpgradeUnitMatCount(aMatID[i]) < aMatNum[i]) return false;
    }
    return true;
}

// ---- UpgradeUnitMatRecipeTableData ----

UpgradeUnitMatRecipeTableData::UpgradeUnitMatRecipeTableData(RowReader& r) {
    growType = r.Int(0);
    upgradeNum = r.Int(1);
    for (size_t slot = 0; slot < aMatID.size(); ++slot) aMatID[slot] = r.Int(2 + slot);
    goldNum = r.Int(8);
    matRecipeIndex = WrapRecipeIndex(growType, upgradeNum);
}

// ---- UpgradeUnitMatGradeTableData ----

UpgradeUnitMatGradeTableData::UpgradeUnitMatGradeTableData(RowReader& r) {
    gradeNum = r.Int(0);
    exp = r.Int(1);
    needGold = r.Int(2);
    sellPrice = r.Int(3);
}
