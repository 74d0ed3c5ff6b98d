/*
 * Turns server rows of the equipment, material, grade, reinforcement and miscellaneous item tables
 * into records, and answers what upgrading, crafting or selling them costs. Type, detail and grade
 * of a piece are unpacked from the bits of its id, not read from columns of their own. The cost
 * and price getters look up the row of their grade in the table store at call time, so they give 0
 * until the grade table is loaded. The constructors leave the links to other rows at their
 * defaults.
 */
#include "data/rows/EquipmentTables.h"

#include "data/DefineClass.h"
#include "data/tables/TableDataManager.h"
#include "player/account/UserMain.h"

namespace {

// The values of an equipment grade; none when the grade has no row.
const EquipmentEvolutionTableData* GradeRow(int32_t grade) {
    return TableDataManager::instance().get_EquipmentEvolutionTableData(static_cast<EquipmentGrade>(grade));
}

}  // namespace

// ---- EquipmentOption ----

EquipmentOption::EquipmentOption(StatType type, int32_t column) : statType(type), statNum(static_cast<float>(column)) {
    // The initialiser has already stored the raw column, which the other stats keep; for these
    // three a column of 250 becomes 2.5.
    if (type == StatType::ReduceCoolTime || type == StatType::Reflect || type == StatType::LifeSteal)
        statNum = static_cast<float>(column) / 100.f;
}

// ---- EquipmentTableData ----

EquipmentTableData::EquipmentTableData(RowReader& r) {
    // The id must be read before the three decodes below. Id 278 is 2 × 128 + 1 × 16 + 6: a Ring
    // of detail type 1 and grade Legend.
    tableID = r.Int(0);
    equipmentType = EquipmentIDType(tableID);
    equipmentDetailType = EquipmentIDDetail(tableID);
    grade = EquipmentIDGrade(tableID);
    needLevel = r.Int(1);
    const int32_t statMask = r.Int(2);

    // Enabled stat types in ascending bit order; the options take them in turn, and the options
    // left over carry no stat but still their column's value.
    std::array<StatType, kOptionNum> types{};
    size_t enabled = 0;
    // Stopping at five enabled stats keeps the write inside the array; higher bits are then
    // ignored. Mask 18 has bits 1 and 4 set, so options 0 and 1 get stat types 2 and 5.
    for (int32_t bit = 0; bit < kStatMaskBits && enabled < kOptionNum; ++bit) {
        if (statMask & (1 << bit)) types[enabled++] = static_cast<StatType>(bit + 1);
    }
    // Columns 3 to 7 go with the options by position, not by bit number: the first enabled stat
    // takes column 3, whichever bit it has.
    for (size_t i = 0; i < kOptionNum; ++i) aOption[i] = EquipmentOption(types[i], r.Int(3 + i));

    // Id and count alternate in columns 8 to 13, which puts the skill at column 14.
    for (size_t i = 0; i < kUpgradeMatNum; ++i) {
        aUpgradeMat[i].matID = r.Int(8 + 2 * i);
        aUpgradeMat[i].matCount = r.Int(9 + 2 * i);
    }
    skillID = r.Int(14);
    name = r.Str(15);
}

int32_t EquipmentTableData::get_UpgradeCost() const {
    const EquipmentEvolutionTableData* row =
        GradeRow(static_cast<int32_t>(grade));
    return row ? row->equipmentUpgradeGold : 0;
}

bool EquipmentTableData::check_MakeNoCombine() const {
    if (static_cast<int32_t>(grade) > DefineClass::MAX_EQUIP_UPGRADE_NUM) return false;
    const UserMain& user = UserMain::instance();
    for (const EquipmentUpgradeMat& mat : aUpgradeMat) {
        // An empty slot asks for nothing, so a piece with no materials at all passes the check.
        if (mat.matID == 0) continue;
        if (user.get_EquipmentMatCount(mat.matID) < mat.matCount) return false;
    }
    return true;
}

// ---- EquipmentMatTableData ----

EquipmentMatTableData::EquipmentMatTableData(RowReader& r) {
    tableID = r.Int(0);
    for (size_t i = 0; i < kRecipeNum; ++i) {
        matID[i] = r.Int(1 + 2 * i);
        matCount[i] = r.Int(2 + 2 * i);
        // One positive id in any of the three slots is enough to mark the material as craftable.
        if (matID[i] > 0) bMake = true;
    }
    name = r.Str(7);
    // The mask drops the crystal bit before the group is taken. Id 1301 is 1024 + 2 × 128 + 1 × 16
    // + 5: group 2, type 1, grade 5, and a crystal because the bits above the tenth are not zero.
    groupNum = (tableID & 1023) >> 7;
    typeNum = (tableID >> 4) & 7;
    gradeNum = tableID & 15;
    isPiece = (tableID >> 10) == 0;
}

int32_t EquipmentMatTableData::get_UpgradeCost() const {
    const EquipmentEvolutionTableData* row = GradeRow(gradeNum);
    return row ? row->equipmentMatUpgradeGold : 0;
}

int32_t EquipmentMatTableData::get_SellPrice() const {
    const EquipmentEvolutionTableData* row = GradeRow(gradeNum);
    return row ? row->equipmentMatSellPrice : 0;
}

// ---- EquipmentEvolutionTableData ----

EquipmentEvolutionTableData::EquipmentEvolutionTableData(RowReader& r) {
    equipmentGrade = static_cast<EquipmentGrade>(r.Int(0));
    maxUpgradeNum = r.Int(1);
    jewelSlotNum = r.Int(2);
    exp = r.Int(3);
    equipmentUpgradeGold = r.Int(4);
    equipmentMatUpgradeGold = r.Int(5);
    equipmentMatSellPrice = r.Int(6);
    gold = r.Int(7);
    goBell = r.Int(8);
}

// ---- EquipmentUpgradeTableData ----

EquipmentUpgradeTableData::EquipmentUpgradeTableData(RowReader& r) {
    equipmentGrade = static_cast<EquipmentGrade>(r.Int(0));
    upgradeNum = r.Int(1);
    evolutionRewardEtcID = r.Int(2);
    evolutionRewardEtcCount = r.Int(3);
    // Integer division drops the fraction, so 1250 gives 12.
    addOptionPer = r.Int(4) / 100;  // the table gives hundredths of a percent
    needExp = r.Int(5);
    expPerNeedGold = r.Int(6);
    upgradeDia = r.Int(7);
    // Needs the grade and step read above. Grade 3, step 5 gives 101; steps must stay below 32, or
    // the key would run into the next grade's range.
    equipmentUpgradeTableIndex = PackEquipmentUpgradeIndex(equipmentGrade, upgradeNum);
}

// ---- EtcItemTableData ----

EtcItemTableData::EtcItemTableData(RowReader& r) {
    idx = r.Int(0);
    type = static_cast<EtcItemType>(idx >> 4);
    no = idx & 15;
    grade = r.Int(1);
    val = r.Int(2);
    storeGold = r.Int(3);
    storeGoBell = r.Int(4);
    sellPrice = r.Int(5);
    name = r.Str(6);
    info = r.Str(7);
}
