#pragma once
// Rows of the hero promotion material tables: the materials (table 10), the six materials and the
// gold of each promotion step per grow type (table 1) and the material grades (table 7).
// Fields are public and keep the table's names.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/rows/RowReader.h"
#include "data/rows/StageData.h"

// One promotion material (table 10).
class UpgradeUnitMatTableData {
public:
    explicit UpgradeUnitMatTableData(RowReader& r);

    // Crafting gold and sell price of the material's grade; 0 when the grade has no row.
    int32_t get_UpgradeCost() const;
    int32_t get_SellPrice() const;
    // Whether the player holds enough of each direct recipe material to craft it now; true for a
    // material without a recipe. Only the first n slots are examined, n being the number of
    // non-zero recipe ids (recipes fill their slots from the first).
    bool check_MakeNoCombine() const;

    int32_t tableID = 0;
    int32_t eventID = 0;  // tableID >> 9; 1 marks pieces when the material cannot be crafted
    int32_t matGrade = 0;
    int32_t limitLevel = 0;
    int32_t CON = 0;
    int32_t STR = 0;
    int32_t DEX = 0;
    int32_t INT = 0;
    std::array<int32_t, 3> aMatID{};  // recipe, 0 = empty
    std::array<int32_t, 3> aMatNum{};
    bool bMake = false;  // some recipe id is set
    int32_t storeGold = 0;
    int32_t storeGoBell = 0;
    std::string name;

    // Filled once every table is in.
    std::vector<StageData> dropStageList;  // boss stages that drop it
    std::vector<int32_t> highMatList;  // materials whose recipe uses this one
    std::vector<int32_t> recipeList;   // promotion recipes (matRecipeIndex) that use it
};

// The six materials and the gold of one promotion step of one grow type (table 1).
class UpgradeUnitMatRecipeTableData {
public:
    explicit UpgradeUnitMatRecipeTableData(RowReader& r);

    int32_t growType = 0;
    int32_t upgradeNum = 0;
    std::array<int32_t, 6> aMatID{};  // one per material slot of the hero
    int32_t goldNum = 0;
    int32_t matRecipeIndex = 0;  // upgradeNum + growType × 32, the recipe's key
};

// One material grade (table 7).
class UpgradeUnitMatGradeTableData {
public:
    explicit UpgradeUnitMatGradeTableData(RowReader& r);

    int32_t gradeNum = 0;
    int32_t exp = 0;  // given when consumed in the forge
    int32_t needGold = 0;
    int32_t sellPrice = 0;
};
