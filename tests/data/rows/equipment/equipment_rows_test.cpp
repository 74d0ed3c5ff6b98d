/*
 * Checks the equipment rows: how packed ids split into their parts, how columns land in fields,
 * how stat options are chosen, and which amounts are scaled. Make turns JSON text into a row
 * through RowReader, and Loads asks only whether the row was accepted. The combining and cost
 * tests go beyond a single row: they read the account's materials, a global grade limit and grade
 * rows in TableDataManager, so their fixtures start from a fresh context.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/RowReader.h"
#include "data/tables/TableDataManager.h"
#include "player/account/UserMain.h"

namespace {

// Builds a row of type T from JSON text; `ok` tells whether the reader accepted it.
template <class T>
T Make(const std::string& text, bool* ok = nullptr, std::string* error = nullptr) {
    JsonValue row = JsonValue::parse(text);
    RowReader r(row, "Row");
    // The constructor pulls its columns through the reader, so ok and error mean something only
    // after this line.
    T data(r);
    if (ok) *ok = r.ok();
    if (error) *error = r.error();
    // Without an ok pointer the caller expects a good row, so a refusal is reported here. It
    // cannot be an ASSERT, which gtest allows only in functions returning void.
    if (!ok) {
        EXPECT_TRUE(r.ok()) << r.error();
    }
    return data;
}

template <class T>
bool Loads(const std::string& text) {
    // Passing the flag keeps a refused row from counting as a test failure inside Make.
    bool ok = false;
    Make<T>(text, &ok);
    return ok;
}

// An equipment row: id, need level, stat mask, five values, three upgrade materials, skill, name.
std::string EquipmentRow(int id, int mask, const std::string& values = "100, 200, 300, 400, 500",
                         const std::string& mats = "0, 0, 0, 0, 0, 0") {
    // Gives 16 columns; the need level 40, skill 9001 and the name are the same in every row.
    return "[" + std::to_string(id) + ", 40, " + std::to_string(mask) + ", " + values + ", " + mats +
           ", 9001, \"Sword\"]";
}

// The id is type * 128 + detail * 16 + grade. For 166 that is 1 * 128 + 2 * 16 + 6: armor, detail
// 2, grade 6.
TEST(EquipmentRowTest, IdUnpacksIntoTypeDetailAndGrade) {
    struct Case {
        int id;
        EquipmentType type;
        int detail;
        EquipmentGrade grade;
    };
    const Case cases[] = {
        {389, EquipmentType::Gloves, 0, EquipmentGrade::Unique},
        {166, EquipmentType::Armor, 2, EquipmentGrade::Legend},
        {1, EquipmentType::Weapon, 0, EquipmentGrade::Normal},
        {5 * 128 + 7 * 16 + 3, EquipmentType::Necklace, 7, EquipmentGrade::Rare},
    };
    for (const Case& c : cases) {
        EquipmentTableData e = Make<EquipmentTableData>(EquipmentRow(c.id, 0));
        EXPECT_EQ(e.tableID, c.id);
        EXPECT_EQ(e.equipmentType, c.type) << c.id;
        EXPECT_EQ(e.equipmentDetailType, c.detail) << c.id;
        EXPECT_EQ(e.grade, c.grade) << c.id;
        // Packing the parts again must give the same id, so both directions have to change
        // together.
        EXPECT_EQ(PackEquipmentID(c.type, c.detail, c.grade), c.id);
    }
}

TEST(EquipmentRowTest, ColumnsInOrder) {
    EquipmentTableData e = Make<EquipmentTableData>(EquipmentRow(389, 1, "10, 20, 30, 40, 50", "300, 2, 1100, 1, 0, 0"));
    EXPECT_EQ(e.needLevel, 40);
    EXPECT_EQ(e.aUpgradeMat[0].matID, 300);
    EXPECT_EQ(e.aUpgradeMat[0].matCount, 2);
    EXPECT_EQ(e.aUpgradeMat[1].matID, 1100);
    EXPECT_EQ(e.aUpgradeMat[1].matCount, 1);
    EXPECT_EQ(e.aUpgradeMat[2].matID, 0);
    EXPECT_EQ(e.skillID, 9001);
    EXPECT_EQ(e.name, "Sword");
    // Not a column of the row; it is 0 right after reading.
    EXPECT_EQ(e.nextTableID, 0);

    // Fifteen columns: the name is missing.
    EXPECT_FALSE(Loads<EquipmentTableData>("[389, 40, 1, 10, 20, 30, 40, 50, 0, 0, 0, 0, 0, 0, 9001]"));
}

// The mask is walked from bit 0 upwards, and each set bit claims the next of five slots. Values
// belong to the slot, not to the bit: with bits 0 and 5 set, slot 0 is AD with 100 and slot 1 is
// ReduceCoolTime with 200 / 100 = 2. Slots left over have no stat but keep their unscaled values.
TEST(EquipmentRowTest, StatMaskAssignsOptionsInBitOrder) {
    struct Option {
        StatType type;
        float value;
    };
    struct Case {
        int mask;
        Option options[5];
    };
    const Case cases[] = {
        // AD and cool-time reduction (in hundredths); the rest carry no stat but keep their values.
        {0b100001,
         {{StatType::AD, 100.f}, {StatType::ReduceCoolTime, 2.f}, {StatType::None, 300.f}, {StatType::None, 400.f},
          {StatType::None, 500.f}}},
        // Six stats enabled: the sixth (ReduceCoolTime) is dropped.
        {0b111111,
         {{StatType::AD, 100.f}, {StatType::AP, 200.f}, {StatType::AdDefence, 300.f}, {StatType::ApDefence, 400.f},
          {StatType::AttackSpeed, 500.f}}},
        // Reflect (bit 7) and life steal (bit 12) are hundredths too; bit 14 is ReduceApDefence.
        {(1 << 7) | (1 << 12) | (1 << 14),
         {{StatType::Reflect, 1.f}, {StatType::LifeSteal, 2.f}, {StatType::ReduceApDefence, 300.f},
          {StatType::None, 400.f}, {StatType::None, 500.f}}},
        // Bits from 15 on enable nothing.
        {(1 << 15) | (1 << 20),
         {{StatType::None, 100.f}, {StatType::None, 200.f}, {StatType::None, 300.f}, {StatType::None, 400.f},
          {StatType::None, 500.f}}},
    };
    for (const Case& c : cases) {
        // Uses the default values 100 to 500, so the number shows which slot an option was read
        // from.
        EquipmentTableData e = Make<EquipmentTableData>(EquipmentRow(389, c.mask));
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(e.aOption[i].statType, c.options[i].type) << "mask " << c.mask << " option " << i;
            EXPECT_FLOAT_EQ(e.aOption[i].statNum, c.options[i].value) << "mask " << c.mask << " option " << i;
        }
    }
}

// LifeSteal, Reflect and ReduceCoolTime are given in hundredths, so 250 becomes 2.5; the other
// stats tried here keep their number. The comparison allows for rounding, since 0.05 has no exact
// float form.
TEST(EquipmentRowTest, OptionValueScaling) {
    EXPECT_FLOAT_EQ(EquipmentOption(StatType::LifeSteal, 250).statNum, 2.5f);
    EXPECT_FLOAT_EQ(EquipmentOption(StatType::Reflect, 250).statNum, 2.5f);
    EXPECT_FLOAT_EQ(EquipmentOption(StatType::ReduceCoolTime, 5).statNum, 0.05f);
    EXPECT_FLOAT_EQ(EquipmentOption(StatType::AD, 250).statNum, 250.f);
    EXPECT_FLOAT_EQ(EquipmentOption(StatType::Cri, 250).statNum, 250.f);
}

class EquipmentCombineTest : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
};

// The answer follows the account step by step: no material, then only the first one, then both,
// then too few of the first.
TEST_F(EquipmentCombineTest, NeedsEveryMaterialHeld) {
    // Grade 5 piece needing two of material 300 and one of 1100.
    EquipmentTableData e = Make<EquipmentTableData>(EquipmentRow(389, 1, "1, 2, 3, 4, 5", "300, 2, 0, 7, 1100, 1"));
    EXPECT_FALSE(e.check_MakeNoCombine());
    UserMain::instance().set_UpdateEquipmentMat(300, 2);
    EXPECT_FALSE(e.check_MakeNoCombine());
    UserMain::instance().set_UpdateEquipmentMat(1100, 1);
    EXPECT_TRUE(e.check_MakeNoCombine());  // the empty slot's count is not asked for
    // The call sets the held count instead of adding to it: 2 becomes 1, one short of what the
    // piece needs.
    UserMain::instance().set_UpdateEquipmentMat(300, 1);
    EXPECT_FALSE(e.check_MakeNoCombine());

    EquipmentTableData none = Make<EquipmentTableData>(EquipmentRow(389, 1));
    // With no materials in the row there is nothing to hold, so the check passes.
    EXPECT_TRUE(none.check_MakeNoCombine());
}

TEST_F(EquipmentCombineTest, GradeBeyondTheCombiningLimitNeverPasses) {
    UserMain::instance().set_UpdateEquipmentMat(300, 99);
    EquipmentTableData legend = Make<EquipmentTableData>(EquipmentRow(166, 1, "1, 2, 3, 4, 5", "300, 1, 0, 0, 0, 0"));
    EXPECT_TRUE(legend.check_MakeNoCombine());  // grade 6 is within the built-in limit 6
    // The limit is read when the check runs, so the piece built earlier is affected too. Grade 6
    // now fails despite 99 held, and grade 5 still passes because the limit itself is allowed.
    DefineClass::MAX_EQUIP_UPGRADE_NUM = 5;
    EXPECT_FALSE(legend.check_MakeNoCombine());
    EquipmentTableData unique = Make<EquipmentTableData>(EquipmentRow(389, 1, "1, 2, 3, 4, 5", "300, 1, 0, 0, 0, 0"));
    EXPECT_TRUE(unique.check_MakeNoCombine());
}

// The low ten bits split as group * 128 + type * 16 + grade, so 300 is 2 * 128 + 2 * 16 + 12. Ids
// below 1024 are pieces; 1100 is 1024 + 76, which gives group 0, type 4, grade 12. One filled
// material slot is enough to set bMake, even if it is the last, as 1023 shows.
TEST(EquipmentMatRowTest, IdUnpacksAndRecipe) {
    struct Case {
        const char* row;
        int group, type, grade;
        bool piece, make;
    };
    const Case cases[] = {
        {R"([1100, 0, 0, 0, 0, 0, 0, "Crystal"])", 0, 4, 12, false, false},
        {R"([300, 0, 0, 0, 0, 0, 0, "Piece"])", 2, 2, 12, true, false},
        {R"([1023, 0, 0, 0, 0, 301, 3, "Top piece"])", 7, 7, 15, true, true},
        {R"([1024, 300, 2, 0, 0, 0, 0, "First crystal"])", 0, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        EquipmentMatTableData m = Make<EquipmentMatTableData>(c.row);
        EXPECT_EQ(m.groupNum, c.group) << c.row;
        EXPECT_EQ(m.typeNum, c.type) << c.row;
        EXPECT_EQ(m.gradeNum, c.grade) << c.row;
        EXPECT_EQ(m.isPiece, c.piece) << c.row;
        EXPECT_EQ(m.bMake, c.make) << c.row;
        // Reading the row leaves the three lists empty; no column feeds them.
        EXPECT_TRUE(m.dropStageList.empty());
        EXPECT_TRUE(m.highMatList.empty());
        EXPECT_TRUE(m.highEquipmentList.empty());
    }

    // Ids and counts alternate in the row but end up in two arrays, where the same index belongs
    // together.
    EquipmentMatTableData m = Make<EquipmentMatTableData>(R"([1100, 300, 4, 301, 5, 302, 6, "Crystal"])");
    EXPECT_EQ(m.tableID, 1100);
    EXPECT_EQ(m.matID, (std::array<int32_t, 3>{300, 301, 302}));
    EXPECT_EQ(m.matCount, (std::array<int32_t, 3>{4, 5, 6}));
    EXPECT_EQ(m.name, "Crystal");

    EXPECT_FALSE(Loads<EquipmentMatTableData>(R"([1100, 300, 4, 301, 5, 302, 6])"));
}

TEST(EquipmentEvolutionRowTest, Columns) {
    EquipmentEvolutionTableData g = Make<EquipmentEvolutionTableData>("[3, 15, 2, 40, 5000, 1200, 300, 8000, 50]");
    EXPECT_EQ(g.equipmentGrade, EquipmentGrade::Rare);
    EXPECT_EQ(g.maxUpgradeNum, 15);
    EXPECT_EQ(g.jewelSlotNum, 2);
    EXPECT_EQ(g.exp, 40);
    EXPECT_EQ(g.equipmentUpgradeGold, 5000);
    EXPECT_EQ(g.equipmentMatUpgradeGold, 1200);
    EXPECT_EQ(g.equipmentMatSellPrice, 300);
    EXPECT_EQ(g.gold, 8000);
    EXPECT_EQ(g.goBell, 50);

    // The ninth column is required, so eight are refused.
    EXPECT_FALSE(Loads<EquipmentEvolutionTableData>("[3, 15, 2, 40, 5000, 1200, 300, 8000]"));
}

// The percent column is divided by 100 as an integer: 1550 gives 15 and -150 gives -1. The key is
// grade * 32 + step, so grade 3 at step 7 is 103, and 31 is the highest step before the next
// grade's keys begin.
TEST(EquipmentUpgradeRowTest, OptionPercentAndKey) {
    struct Case {
        const char* row;
        EquipmentGrade grade;
        int step, percent, index;
    };
    const Case cases[] = {
        {"[3, 7, 17, 2, 1550, 300, 4, 20]", EquipmentGrade::Rare, 7, 15, 103},
        {"[1, 0, 0, 0, 99, 0, 0, 0]", EquipmentGrade::Normal, 0, 0, 32},
        {"[6, 31, 0, 0, -150, 0, 0, 0]", EquipmentGrade::Legend, 31, -1, 223},
    };
    for (const Case& c : cases) {
        EquipmentUpgradeTableData u = Make<EquipmentUpgradeTableData>(c.row);
        EXPECT_EQ(u.equipmentGrade, c.grade) << c.row;
        EXPECT_EQ(u.upgradeNum, c.step) << c.row;
        EXPECT_EQ(u.addOptionPer, c.percent) << c.row;
        EXPECT_EQ(u.equipmentUpgradeTableIndex, c.index) << c.row;
        EXPECT_EQ(PackEquipmentUpgradeIndex(c.grade, c.step), c.index);
    }

    EquipmentUpgradeTableData u = Make<EquipmentUpgradeTableData>("[3, 7, 17, 2, 1550, 300, 4, 20]");
    EXPECT_EQ(u.evolutionRewardEtcID, 17);
    EXPECT_EQ(u.evolutionRewardEtcCount, 2);
    EXPECT_EQ(u.needExp, 300);
    EXPECT_EQ(u.expPerNeedGold, 4);
    EXPECT_EQ(u.upgradeDia, 20);

    EXPECT_FALSE(Loads<EquipmentUpgradeTableData>("[3, 7, 17, 2, 1550, 300, 4]"));
}

// The index is type * 16 + number: 37 is 2 * 16 + 5, a gold bar with number 5. Index 16 shows the
// step from the last number of one type to number 0 of the next.
TEST(EtcItemRowTest, IndexUnpacksIntoTypeAndNumber) {
    struct Case {
        int idx;
        EtcItemType type;
        int no;
    };
    const Case cases[] = {
        {37, EtcItemType::GoldBar, 5},
        {0, EtcItemType::ExpUp, 0},
        {15, EtcItemType::ExpUp, 15},
        {16, EtcItemType::EquipEnchant, 0},
        {64 + 3, EtcItemType::PolishingTk, 3},
    };
    for (const Case& c : cases) {
        EtcItemTableData e =
            Make<EtcItemTableData>("[" + std::to_string(c.idx) + R"(, 2, 500, 1000, 10, 250, "Bar", "Sells well"])");
        EXPECT_EQ(e.idx, c.idx);
        EXPECT_EQ(e.type, c.type) << c.idx;
        EXPECT_EQ(e.no, c.no) << c.idx;
        EXPECT_EQ(PackEtcItemIndex(c.type, c.no), c.idx);
    }

    EtcItemTableData e = Make<EtcItemTableData>(R"([37, 2, 500, 1000, 10, 250, "Bar", "Sells well"])");
    EXPECT_EQ(e.grade, 2);
    EXPECT_EQ(e.val, 500);
    EXPECT_EQ(e.storeGold, 1000);
    EXPECT_EQ(e.storeGoBell, 10);
    EXPECT_EQ(e.sellPrice, 250);
    EXPECT_EQ(e.name, "Bar");
    EXPECT_EQ(e.info, "Sells well");

    EXPECT_FALSE(Loads<EtcItemTableData>(R"([37, 2, 500, 1000, 10, 250, "Bar"])"));
    // All eight columns are present, but the index is not a number, so the row is refused.
    EXPECT_FALSE(Loads<EtcItemTableData>(R"(["x37", 2, 500, 1000, 10, 250, "Bar", "Sells well"])"));
}

}  // namespace

namespace {

// Grade rows filed straight into the store, which the cost operations look up.
class EquipmentGradeCostTest : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }

    // Files a row under the grade it carries itself. The cost getters look grades up in this
    // store, so rows must be added before costs are asked for.
    static void AddGrade(const std::string& row) {
        EquipmentEvolutionTableData g = Make<EquipmentEvolutionTableData>(row);
        TableDataManager::instance().Dic_EquipmentEvolutionTable.add(static_cast<int32_t>(g.equipmentGrade), g);
    }
};

// Equipment and materials share one grade row but read different columns: at grade 3 equipment
// costs 5000 to upgrade, and a material costs 1200 and sells for 300. Where the grade has no row,
// the amount is 0.
TEST_F(EquipmentGradeCostTest, CostsComeFromTheGradeRow) {
    AddGrade("[3, 15, 2, 40, 5000, 1200, 300, 8000, 50]");
    AddGrade("[5, 15, 2, 40, 9000, 2500, 700, 8000, 50]");

    EquipmentTableData rare = Make<EquipmentTableData>(EquipmentRow(3, 1));      // grade 3
    EquipmentTableData unique = Make<EquipmentTableData>(EquipmentRow(389, 1));  // grade 5
    EquipmentTableData legend = Make<EquipmentTableData>(EquipmentRow(166, 1));  // grade 6: no row
    EXPECT_EQ(rare.get_UpgradeCost(), 5000);
    EXPECT_EQ(unique.get_UpgradeCost(), 9000);
    EXPECT_EQ(legend.get_UpgradeCost(), 0);

    // Id 1027 is 1024 + 3 and id 5 is a piece, yet only the low four bits pick the grade row. For
    // 300 they give 12, which has no row here.
    EquipmentMatTableData mat3 = Make<EquipmentMatTableData>(R"([1027, 0, 0, 0, 0, 0, 0, "Grade 3"])");
    EquipmentMatTableData mat5 = Make<EquipmentMatTableData>(R"([5, 0, 0, 0, 0, 0, 0, "Grade 5"])");
    EquipmentMatTableData mat12 = Make<EquipmentMatTableData>(R"([300, 0, 0, 0, 0, 0, 0, "Grade 12"])");
    EXPECT_EQ(mat3.get_UpgradeCost(), 1200);
    EXPECT_EQ(mat3.get_SellPrice(), 300);
    EXPECT_EQ(mat5.get_UpgradeCost(), 2500);
    EXPECT_EQ(mat5.get_SellPrice(), 700);
    EXPECT_EQ(mat12.get_UpgradeCost(), 0);
    EXPECT_EQ(mat12.get_SellPrice(), 0);
}

}  // namespace
