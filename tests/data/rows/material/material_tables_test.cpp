/*
 * Checks how material, recipe and grade rows are built from JSON arrays and what the material rows
 * then work out from shared stores. Building a row needs nothing but its columns. The craftable
 * check goes on to the counts held in UserMain, and the prices go on to the grade table in
 * TableDataManager, so those tests fill the stores first. The fixture calls Fresh before and after
 * a test to keep such data from reaching the next one.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/rows/MaterialTables.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "player/account/UserMain.h"
#include "test_support/BuiltRow.h"

namespace {

// A material row with the given id and recipe (three id/count pairs).
std::string MatRow(int id, const std::string& recipe) {
    // Sixteen columns: the id, grade 3, level limit 20, four stats, the six recipe numbers, the
    // two store prices and the name. The second price is quoted on purpose, as a number in text
    // form must be read too.
    return "[" + std::to_string(id) + ", 3, 20, 1, 2, 3, 4, " + recipe + ", 500, \"25\", \"Stone " +
           std::to_string(id) + "\"]";
}

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
};

}  // namespace

TEST_F(MaterialTest, MaterialRowReadsRecipePairsAndPrices) {
    Built<UpgradeUnitMatTableData> b(MatRow(700, "5, 2, 6, 1, 0, 0"));
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const UpgradeUnitMatTableData& m = b.row;
    EXPECT_EQ(m.tableID, 700);
    EXPECT_EQ(m.matGrade, 3);
    EXPECT_EQ(m.limitLevel, 20);
    EXPECT_EQ((std::array{m.CON, m.STR, m.DEX, m.INT}), (std::array{1, 2, 3, 4}));
    // Ids and counts alternate in the row and are split into two arrays by slot: 5, 2, 6, 1, 0, 0
    // gives ids 5, 6, 0 and counts 2, 1, 0.
    EXPECT_EQ(m.aMatID, (std::array<int32_t, 3>{5, 6, 0}));
    EXPECT_EQ(m.aMatNum, (std::array<int32_t, 3>{2, 1, 0}));
    EXPECT_TRUE(m.bMake);
    EXPECT_EQ(m.storeGold, 500);
    EXPECT_EQ(m.storeGoBell, 25);
    EXPECT_EQ(m.name, "Stone 700");
    // These lists have no column of their own, so they are empty on a row that has just been
    // built.
    EXPECT_TRUE(m.dropStageList.empty());
    EXPECT_TRUE(m.highMatList.empty());
    EXPECT_TRUE(m.recipeList.empty());

    JsonValue short_ = JsonValue::parse(MatRow(700, "5, 2, 6, 1, 0, 0"));
    // Index 15 is the name, the last column. Without it the reader must report failure.
    short_.erase(15);
    RowReader r(short_, "UpgradeUnitMatTableData");
    UpgradeUnitMatTableData m2(r);
    EXPECT_FALSE(r.ok());
}

TEST_F(MaterialTest, EventIdIsTheIdShiftedByNine) {
    // The cases sit on both sides of the steps at 512 and 1024: 511 >> 9 is 0, 512 >> 9 is 1, 1023
    // >> 9 is still 1.
    const std::pair<int, int> cases[] = {{300, 0}, {511, 0}, {512, 1}, {700, 1}, {1023, 1}, {1024, 2}};
    for (const auto& [id, eventId] : cases) {
        Built<UpgradeUnitMatTableData> b(MatRow(id, "0, 0, 0, 0, 0, 0"));
        ASSERT_TRUE(b.ok());
        EXPECT_EQ(b.row.eventID, eventId) << id;
        EXPECT_FALSE(b.row.bMake);
    }
}

TEST_F(MaterialTest, CraftableWhenEveryDirectMaterialIsHeld) {
    const struct {
        const char* recipe;
        std::vector<std::pair<int, int>> held;
        bool expected;
    } cases[] = {
        {"0, 0, 0, 0, 0, 0", {}, true},
        {"5, 2, 6, 1, 0, 0", {{5, 2}, {6, 0}}, false},
        {"5, 2, 6, 1, 0, 0", {{5, 2}, {6, 1}}, true},
        {"5, 2, 6, 1, 0, 0", {{5, 1}, {6, 9}}, false},
        {"5, 2, 6, 1, 7, 3", {{5, 2}, {6, 1}, {7, 2}}, false},
        {"5, 2, 6, 1, 7, 3", {{5, 2}, {6, 1}, {7, 3}}, true},
        // Recipes fill their slots from the first: with one id set only slot 0 is looked at.
        {"0, 0, 5, 4, 0, 0", {}, true},
    };
    for (const auto& c : cases) {
        // Player data is dropped before each case, so that counts set for one recipe do not carry
        // over to the next.
        UserMain::releasePlayerData();
        for (const auto& [id, count] : c.held) UserMain::instance().set_UpdateUpgradeUnitMat(id, count);
        Built<UpgradeUnitMatTableData> b(MatRow(900, c.recipe));
        ASSERT_TRUE(b.ok());
        // A surplus of one material does not make up for a lack of another: with 5 needed twice
        // and 6 once, holding one 5 and nine 6 is not enough.
        EXPECT_EQ(b.row.check_MakeNoCombine(), c.expected) << c.recipe;
    }
}

TEST_F(MaterialTest, CostAndSellPriceComeFromTheGradeRow) {
    JsonValue gradeRow = JsonValue::parse("[3, 120, 3000, 150]");
    RowReader r(gradeRow, "UpgradeUnitMatGradeTableData");
    // Filed under key 3, which is the grade that MatRow writes, so the material row below finds
    // it.
    ASSERT_TRUE(TableDataManager::instance().Dic_UpgradeUnitMatGradeTableData.add(3, UpgradeUnitMatGradeTableData(r)));

    Built<UpgradeUnitMatTableData> graded(MatRow(700, "0, 0, 0, 0, 0, 0"));  // grade 3
    EXPECT_EQ(graded.row.get_UpgradeCost(), 3000);
    EXPECT_EQ(graded.row.get_SellPrice(), 150);

    JsonValue ungraded = JsonValue::parse(MatRow(701, "0, 0, 0, 0, 0, 0"));
    // Column 1 is the grade. No row is filed for grade 4, and both prices then come out as 0.
    ungraded[1] = 4;
    RowReader r2(ungraded, "UpgradeUnitMatTableData");
    UpgradeUnitMatTableData noGrade(r2);
    ASSERT_TRUE(r2.ok());
    EXPECT_EQ(noGrade.get_UpgradeCost(), 0);
    EXPECT_EQ(noGrade.get_SellPrice(), 0);
}

TEST(UpgradeUnitMatRecipeTableData, KeyIsUpgradeNumberPlusGrowTypeTimes32) {
    Built<UpgradeUnitMatRecipeTableData> b("[9, 3, 501, 502, 503, 504, 505, 506, 12000]");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    EXPECT_EQ(b.row.growType, 9);
    EXPECT_EQ(b.row.upgradeNum, 3);
    EXPECT_EQ(b.row.aMatID, (std::array<int32_t, 6>{501, 502, 503, 504, 505, 506}));
    EXPECT_EQ(b.row.goldNum, 12000);
    // 3 + 9 * 32 = 291.
    EXPECT_EQ(b.row.matRecipeIndex, 291);
    EXPECT_FALSE(Built<UpgradeUnitMatRecipeTableData>("[9, 3, 501, 502, 503, 504, 505, 506]").ok());
}

TEST(UpgradeUnitMatGradeTableData, ReadsFourColumns) {
    Built<UpgradeUnitMatGradeTableData> b("[4, 120, 3000, 150]");
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.row.gradeNum, 4);
    EXPECT_EQ(b.row.exp, 120);
    EXPECT_EQ(b.row.needGold, 3000);
    EXPECT_EQ(b.row.sellPrice, 150);
    EXPECT_FALSE(Built<UpgradeUnitMatGradeTableData>("[4, 120, 3000]").ok());
}
