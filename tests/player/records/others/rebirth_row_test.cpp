// A rebirth-stage row: its columns by position, the stones it skips, rows too short to read, and
// the enemy hero built from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "modes/rebirth/RebirthManager.h"
#include "platform/Log.h"
#include "player/heroes/RebirthStageMonData.h"
#include "player/heroes/UnitData.h"
#include "player/records/others/OthersWorld.h"

namespace {

// Five scalars, two packed equipment values, four skill levels, five special skills and six
// polishing values make 22 columns, so the first stone's grade is column 22.
constexpr size_t kFirstStone = 22;  // 17 + five special-skill slots

// A full row with every stone k at grade k % 3 + 1, option 1 = k % 8 + 1 with value 10 + k and
// option 2 = 9 with value 100 + k.
JsonValue FullRow() {
    // Column 6 is written as a 64-bit literal because 0x0504030201 does not fit in 32 bits.
    // Reading it through an int32_t would lose the top byte, 05, and fail the check below.
    JsonValue row = JsonValue::array({45, 3, 61, 4, 2, 0x21, 0x0504030201LL, 5, 4, 3, 2, 50001, 50002, 0, 0, 50005,
                                      10, 20, 30, 40, 50, 60});
    for (int32_t k = 0; k < 12; ++k) {
        // A stone takes five columns: grade, option 1, value 1, option 2, value 2. For k = 11 that
        // is 3, 4, 21, 9, 111.
        for (int32_t v : {k % 3 + 1, k % 8 + 1, 10 + k, 9, 100 + k}) row.push_back(v);
    }
    return row;
}

class RebirthRowTest : public OthersWorldTest {};

TEST_F(RebirthRowTest, AFullRowIsReadByPosition) {
    // 22 fixed columns and 12 stones of five columns: 22 + 60 = 82.
    ASSERT_EQ(RebirthStageMonData::RowLength(), 82);
    const JsonValue row = FullRow();
    ASSERT_EQ(row.size(), 82u);
    const RebirthStageMonData m(row);
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m.growIdx, 45);
    EXPECT_EQ(m.stageIdx, 3);
    EXPECT_EQ(m.monLv, 61);
    EXPECT_EQ(m.evolutionNum, 4);
    EXPECT_EQ(m.upgradeNum, 2);
    EXPECT_EQ(m.equipmentGradeValue, 0x21);
    EXPECT_EQ(m.equipmentUpgradeValue, 0x0504030201LL);
    EXPECT_EQ(m.skillLv, (std::vector<int32_t>{5, 4, 3, 2}));
    EXPECT_EQ(m.spSkillIndex, (std::vector<int32_t>{50001, 50002, 0, 0, 50005}));
    EXPECT_EQ(m.polishingPer, (std::vector<int32_t>{10, 20, 30, 40, 50, 60}));
    ASSERT_EQ(m.alchemyDataList.size(), 12u);
    // The last stone fills columns 77 to 81, so a wrong start or stride anywhere before it shows
    // up here. Its grade is 11 % 3 + 1 = 3.
    const AlchemyData& last = *m.alchemyDataList[11];
    EXPECT_EQ(last.Grade(), static_cast<EquipmentGrade>(3));
    ASSERT_EQ(last.OptionList().size(), 2u);
    EXPECT_EQ(last.OptionList()[0].option, AlchemyOption::DEVIL_ADD_DAMAGE);  // 11 % 8 + 1
    EXPECT_FLOAT_EQ(last.OptionList()[0].value, 21.f);
    EXPECT_EQ(last.OptionList()[1].option, AlchemyOption::STR_UP);
    EXPECT_FLOAT_EQ(last.OptionList()[1].value, 111.f);
}

TEST_F(RebirthRowTest, AStoneOfGradeZeroIsSkippedAndTheNextStillRead) {
    JsonValue row = FullRow();
    // Column 22 + 25 = 47 is the grade of stone 5. Its other four columns stay filled, and the
    // reader still has to step over them to reach stone 6.
    row[kFirstStone + 5 * 5] = 0;  // k = 5
    const RebirthStageMonData m(row);
    ASSERT_TRUE(m.ok());
    // A skipped stone leaves no gap in the list: entries 0 to 4 keep their k, and from entry 5 on
    // each holds stone k = entry + 1. Entry 5 is therefore stone 6, with values 10 + 6 and 100 +
    // 6.
    ASSERT_EQ(m.alchemyDataList.size(), 11u);
    EXPECT_FLOAT_EQ(m.alchemyDataList[4]->OptionList()[0].value, 14.f);  // k = 4
    EXPECT_FLOAT_EQ(m.alchemyDataList[5]->OptionList()[0].value, 16.f);  // k = 6
    EXPECT_FLOAT_EQ(m.alchemyDataList[5]->OptionList()[1].value, 106.f);
}

TEST_F(RebirthRowTest, ARowTooShortOrNotOfIntegersIsRefusedWithALogLine) {
    JsonValue shortRow = FullRow();
    shortRow.erase(shortRow.size() - 1);
    JsonValue textColumn = FullRow();
    // Column 9 is the third skill level. The nine columns before it are valid, so this row shows
    // that a late bad column still leaves growIdx and monLv at 0.
    textColumn[9] = "many";
    const struct {
        const char* name;
        JsonValue row;
    } cases[] = {
        {"one column short", shortRow},
        {"only the profile", JsonValue::array({45, 3, 61})},
        {"not a list", JsonValue::object({{"growIdx", 45}})},
        {"a text column", textColumn},
    };
    for (const auto& c : cases) {
        // A new capture for each case makes every refused row log its own line; one shared capture
        // would let the first case's line satisfy the rest.
        platform::LogCapture log;
        const RebirthStageMonData m(c.row);
        EXPECT_FALSE(m.ok()) << c.name;
        EXPECT_EQ(m.growIdx, 0) << c.name;
        EXPECT_EQ(m.monLv, 0) << c.name;
        EXPECT_TRUE(m.skillLv.empty()) << c.name;
        EXPECT_TRUE(m.alchemyDataList.empty()) << c.name;
        EXPECT_TRUE(log.containsSubstr("RebirthStageMonData: row refused")) << c.name;
    }

    // The length is a minimum, not an exact match: 83 columns are accepted.
    JsonValue longRow = FullRow();
    longRow.push_back(99);
    EXPECT_TRUE(RebirthStageMonData(longRow).ok());
}

TEST_F(RebirthRowTest, TheEnemyFromATableRowCarriesTheRowsStonesInItsPower) {
    // Stage 2 of the default ladder: level 40, three stars, grade 2, special skill 50001, two
    // stones (MAN_ADD_DAMAGE 20 and DEVIL_ADD_DAMAGE 10; WOMAN_ADD_DAMAGE 20 and MAN_ADD_DEF 10).
    const std::vector<RebirthStageMonData>* ladder = RebirthManager::instance().get_StageMonList(100);
    ASSERT_NE(ladder, nullptr);
    ASSERT_GE(ladder->size(), 2u);
    // The list counts from 0 and the stages from 1, so stage 2 is entry 1. The stageIdx check
    // below confirms the right row was taken.
    const RebirthStageMonData& m = (*ladder)[1];
    ASSERT_TRUE(m.ok());
    ASSERT_EQ(m.stageIdx, 2);

    const UnitData enemy = m.get_UnitData(1);
    EXPECT_TRUE(enemy.bRebithEnemy);
    EXPECT_EQ(enemy.unitTableID(), 1);
    EXPECT_EQ(enemy.level(), 40);
    EXPECT_EQ(enemy.evolutionNum(), 3);
    EXPECT_EQ(enemy.upgradeNum(), 2);
    EXPECT_EQ(enemy.spSkillIdx()[0], 50001);
    ASSERT_NE(enemy.AlchemyOptionList(), nullptr);
    std::vector<AlchemyOption> kinds;
    // The options come out stone by stone, first option before second, and the comparison below
    // depends on that order.
    for (const auto& o : *enemy.AlchemyOptionList()) kinds.push_back(o.option);
    EXPECT_EQ(kinds, (std::vector<AlchemyOption>{AlchemyOption::MAN_ADD_DAMAGE, AlchemyOption::DEVIL_ADD_DAMAGE,
                                                 AlchemyOption::WOMAN_ADD_DAMAGE, AlchemyOption::MAN_ADD_DEF}));

    // The row belongs to the manager's ladder and is const, so the stones are removed from a copy.
    // Both enemies are otherwise built from the same values, which leaves the option values, 60 in
    // total, as the whole difference in power.
    RebirthStageMonData bare = m;
    bare.alchemyDataList.clear();
    EXPECT_EQ(enemy.power() - bare.get_UnitData(1).power(), 20 + 10 + 20 + 10);
}

}  // namespace
