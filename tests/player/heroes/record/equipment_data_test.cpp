/*
 * Checks equipment pieces against two small reference tables, one holding an options row per
 * packed id and one holding reinforcement steps per grade and level. Option types and base values
 * come from the piece's row, and the bonus comes from the step matching its grade and level. A
 * missing row or step gives neutral values instead of a failure. The rows live in the shared
 * store, so they are loaded after the base SetUp has emptied it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "player/heroes/record/HeroRows.h"
#include "player/records/EquipmentData.h"

namespace {

using hero_rows::EquipmentRow;
using hero_rows::EquipmentUpgradeRow;
using hero_rows::HeroTest;
using hero_rows::Load;

constexpr int32_t kWeaponGrade1 = 1;  // weapon, detail 0, grade 1
// With detail 0 the id is type × 128 + grade, so this is 258.
constexpr int32_t kRingGrade2 = 2 * 128 + 2;

class EquipmentDataTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // Weapon: AD 120 and life steal 250 hundredths; ring: cool-time reduction.
        Load(&TableDataManager::load_EquipmentTableData,
             JsonValue::array({EquipmentRow(kWeaponGrade1, 1 | (1 << 12), {120, 250, 0, 0, 0}),
                               EquipmentRow(kRingGrade2, 1 << 5, {7, 0, 0, 0, 0})}));
        // Level 2 has no step, which leaves a gap between 10 % and 25 %, and grade 2 has no steps
        // at all.
        Load(&TableDataManager::load_EquipmentUpgradeTableData,
             JsonValue::array({EquipmentUpgradeRow(1, 1, 10), EquipmentUpgradeRow(1, 3, 25)}));
    }
};

TEST_F(EquipmentDataTest, OptionValuesCarryTheReinforcementBonus) {
    struct Case {
        int32_t level;
        int32_t index;
        float value;
        float bonus;
    };
    const Case cases[] = {
        {0, 0, 120.f, 0.f},   // not reinforced: the base value
        {3, 0, 150.f, 30.f},  // 25 % at level 3
        {1, 0, 132.f, 12.f},
        {2, 0, 120.f, 0.f},   // no reinforcement row for level 2
        {3, 1, 2.5f + 25.f * 2.5f / 100.f, 25.f * 2.5f / 100.f},
        {3, 5, 0.f, 0.f},     // past the five options
        {3, -1, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        EquipmentData piece(0, kWeaponGrade1, c.level, 0);
        // The value already contains the bonus. Life steal is stored as 250 hundredths, so at
        // level 3 it reads 2.5 + 0.625 = 3.125.
        EXPECT_FLOAT_EQ(piece.get_OptionNum(c.index), c.value) << "level " << c.level << " option " << c.index;
        EXPECT_FLOAT_EQ(piece.get_RefOptionNum(c.index), c.bonus) << "level " << c.level << " option " << c.index;
    }
    EquipmentData piece(0, kWeaponGrade1, 3, 40);
    EXPECT_EQ(piece.get_OptionLength(), 5);
    // Mask bits are taken from the lowest up: bit 0 becomes option 0 and bit 12 becomes option 1.
    // The length stays 5 although only two bits are set.
    EXPECT_EQ(piece.get_OptionStatType(0), StatType::AD);
    EXPECT_EQ(piece.get_OptionStatType(1), StatType::LifeSteal);
    EXPECT_EQ(piece.get_OptionStatType(2), StatType::None);
    EXPECT_EQ(piece.get_OptionStatType(5), StatType::None);
    EXPECT_EQ(piece.equipExp(), 40);
}

TEST_F(EquipmentDataTest, MissingRowHasNoOptions) {
    EquipmentData piece(3, 999, 4, 0);
    EXPECT_EQ(piece.table(), nullptr);
    EXPECT_EQ(piece.get_OptionLength(), 0);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(piece.get_OptionStatType(i), StatType::None);
        EXPECT_EQ(piece.get_OptionNum(i), 0.f);
        EXPECT_EQ(piece.get_RefOptionNum(i), 0.f);
    }
    EXPECT_EQ(piece.get_MaxUpgradeNum(), -1);
}

TEST_F(EquipmentDataTest, MaximumLevelOfTheGrade) {
    // The result is the highest level that has a step, not the number of steps: levels 1 and 3
    // give 3.
    EXPECT_EQ(EquipmentData(0, kWeaponGrade1).get_MaxUpgradeNum(), 3);
    EXPECT_EQ(EquipmentData(2, kRingGrade2).get_MaxUpgradeNum(), -1);  // grade 2 has no steps
}

TEST_F(EquipmentDataTest, EvolvingKeepsTheReinforcement) {
    EquipmentData piece(0, kWeaponGrade1, 3, 77);
    piece.bPossibleEvolution(true);
    // Going from the weapon row to the ring row shows that the row is looked up again, since
    // option 0 changes from AD to ReduceCoolTime.
    piece.setUpgrade(kRingGrade2);
    EXPECT_EQ(piece.tableID(), kRingGrade2);
    ASSERT_NE(piece.table(), nullptr);
    EXPECT_EQ(piece.get_OptionStatType(0), StatType::ReduceCoolTime);
    EXPECT_EQ(piece.equipUpgradeNum(), 3);
    EXPECT_EQ(piece.equipExp(), 77);
    EXPECT_TRUE(piece.bPossibleEvolution());
    piece.set_UpgradeEquipment(5, 9);
    EXPECT_EQ(piece.equipUpgradeNum(), 5);
    EXPECT_EQ(piece.equipExp(), 9);
    EXPECT_EQ(EquipmentData(4, kWeaponGrade1).equipUpgradeNum(), 0);
    EXPECT_EQ(EquipmentData(4, kWeaponGrade1).idx(), 4);
}

}  // namespace
