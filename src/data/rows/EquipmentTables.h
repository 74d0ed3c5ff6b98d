#pragma once
// Rows of the equipment and miscellaneous item tables: equipment pieces (table 18) with their stat
// options and upgrade materials, equipment materials (table 19), the values of each equipment
// grade (table 17), the reinforcement steps (table 23) and the miscellaneous items (table 14).
//
// Each row type is built from one server row by column position; the store decides where it is
// filed. Fields are public and keep the table's names; after loading they are reference data,
// except the links the store fills once every table is in.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/rows/EquipmentType.h"
#include "data/rows/EtcItemType.h"
#include "data/rows/RowReader.h"
#include "data/rows/StageData.h"
#include "data/rows/StatType.h"

// equipment id = equipment type × 128 + detail type × 16 + grade
inline constexpr int32_t PackEquipmentID(EquipmentType type, int32_t detail, EquipmentGrade grade) {
    return static_cast<int32_t>(type) * 128 + detail * 16 + static_cast<int32_t>(grade);
}
inline constexpr EquipmentType EquipmentIDType(int32_t id) { return static_cast<EquipmentType>(id >> 7); }
inline constexpr int32_t EquipmentIDDetail(int32_t id) { return (id >> 4) & 7; }
inline constexpr EquipmentGrade EquipmentIDGrade(int32_t id) { return static_cast<EquipmentGrade>(id & 15); }

// equipment upgrade key = equipment grade × 32 + upgrade number
inline constexpr int32_t PackEquipmentUpgradeIndex(EquipmentGrade grade, int32_t upgradeNum) {
    return upgradeNum + static_cast<int32_t>(grade) * 32;
}

// One stat option of an equipment piece.
class EquipmentOption {
public:
    EquipmentOption() = default;
    // The table gives cool-time reduction, reflection and life steal in hundredths.
    EquipmentOption(StatType type, int32_t column);

    StatType statType = StatType::None;
    float statNum = 0.f;
};

// One material an equipment piece needs to upgrade to the next grade.
class EquipmentUpgradeMat {
public:
    int32_t matID = 0;  // an equipment material id; 0 = none
    int32_t matCount = 0;
};

// One equipment piece (table 18).
class EquipmentTableData {
public:
    static constexpr size_t kOptionNum = 5;
    static constexpr size_t kUpgradeMatNum = 3;
    static constexpr int32_t kStatMaskBits = 15;  // bit b enables StatType b + 1

    explicit EquipmentTableData(RowReader& r);

    // Gold to upgrade this piece to the next grade; 0 when its grade has no row.
    int32_t get_UpgradeCost() const;
    // Whether the player holds every upgrade material in the needed count; never for a grade
    // beyond the combining limit.
    bool check_MakeNoCombine() const;

    int32_t tableID = 0;
    EquipmentType equipmentType = EquipmentType::Weapon;
    int32_t equipmentDetailType = 0;
    EquipmentGrade grade = static_cast<EquipmentGrade>(0);
    int32_t needLevel = 0;  // hero level needed to wear it
    std::array<EquipmentOption, kOptionNum> aOption{};
    std::array<EquipmentUpgradeMat, kUpgradeMatNum> aUpgradeMat{};
    int32_t skillID = 0;
    std::string name;
    int32_t nextTableID = 0;  // the next grade's id when the table has it, else 0
};

// One equipment material (table 19): a piece of equipment or a crystal, with its crafting recipe.
class EquipmentMatTableData {
public:
    static constexpr size_t kRecipeNum = 3;
    static constexpr int32_t kCrystalStartID = 1024;

    explicit EquipmentMatTableData(RowReader& r);

    // Crafting gold and sell price of the material's grade; 0 when the grade has no row.
    int32_t get_UpgradeCost() const;
    int32_t get_SellPrice() const;

    int32_t tableID = 0;
    std::array<int32_t, kRecipeNum> matID{};  // recipe, 0 = empty
    std::array<int32_t, kRecipeNum> matCount{};
    std::string name;
    int32_t groupNum = 0;  // (id & 1023) >> 7
    int32_t typeNum = 0;   // (id >> 4) & 7
    int32_t gradeNum = 0;  // id & 15
    bool isPiece = false;  // id below 1024; the others are crystals
    bool bMake = false;    // some recipe id is set

    // Filled once every table is in.
    std::vector<StageData> dropStageList;  // boss stages that drop it
    std::vector<int32_t> highMatList;        // materials whose recipe uses it
    std::vector<int32_t> highEquipmentList;  // equipment that needs it to upgrade
};

// Values of one equipment grade (table 17).
class EquipmentEvolutionTableData {
public:
    explicit EquipmentEvolutionTableData(RowReader& r);

    EquipmentGrade equipmentGrade = static_cast<EquipmentGrade>(0);
    int32_t maxUpgradeNum = 0;
    int32_t jewelSlotNum = 0;
    int32_t exp = 0;                      // forge experience of a material of this grade
    int32_t equipmentUpgradeGold = 0;     // upgrading a piece of this grade to the next grade
    int32_t equipmentMatUpgradeGold = 0;  // crafting a material of this grade
    int32_t equipmentMatSellPrice = 0;
    int32_t gold = 0;    // shop price
    int32_t goBell = 0;  // shop price in diamonds
};

// One reinforcement step of one grade (table 23).
class EquipmentUpgradeTableData {
public:
    explicit EquipmentUpgradeTableData(RowReader& r);

    EquipmentGrade equipmentGrade = static_cast<EquipmentGrade>(0);
    int32_t upgradeNum = 0;
    int32_t evolutionRewardEtcID = 0;
    int32_t evolutionRewardEtcCount = 0;
    int32_t addOptionPer = 0;  // whole percent added to the options
    int32_t needExp = 0;
    int32_t expPerNeedGold = 0;
    int32_t upgradeDia = 0;
    int32_t equipmentUpgradeTableIndex = 0;  // upgradeNum + grade × 32, the row's key
};

// One miscellaneous item (table 14).
class EtcItemTableData {
public:
    explicit EtcItemTableData(RowReader& r);

    int32_t idx = 0;
    EtcItemType type = EtcItemType::ExpUp;  // idx >> 4
    int32_t no = 0;                         // idx & 15
    int32_t grade = 0;
    int32_t val = 0;  // by type, e.g. the forge experience it gives
    int32_t storeGold = 0;
    int32_t storeGoBell = 0;
    int32_t sellPrice = 0;
    std::string name;
    std::string info;
};
