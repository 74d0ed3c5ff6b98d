/*
 * Loads small hand-made rows into the process-wide table store and checks what its query methods
 * answer: direct and packed keys, picks by level or rank, first matches, fallbacks and absent
 * data. A test files rows through Load under a numeric table id, then asks Store(), the same
 * singleton the load filled. The column numbers given to Row are therefore the layout the queries
 * depend on. Because the store outlives a test, the fixture refreshes the game context on both
 * sides, and a load must come before the queries that need its rows.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/tables/store/TableRows.h"
#include "platform/Files.h"
#include "player/account/UserMain.h"
#include "test_support/TempDir.h"

using namespace tablerows;

namespace {

// The low 6 bits stay free for the stage and the next 6 hold the world, so both must stay below
// 64. WorldIndex(2, 5) is 8192 + 320 = 8512.
int32_t WorldIndex(int32_t dungeon, int32_t world) { return dungeon * 4096 + world * 64; }
// StageIndex(0, 1, 3) is 64 + 3 = 67. A stage of 64 would spill over: in world 1 it gives the same
// number as stage 0 of world 2.
int32_t StageIndex(int32_t dungeon, int32_t world, int32_t stage) { return WorldIndex(dungeon, world) + stage; }

class Queries : public ::testing::Test {
protected:
    // AbsentKeysAnswerNone expects an empty store, so rows filed earlier in the process must be
    // gone before a test body runs.
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }

    // Stage rows: column 1 & 3 is the stage type (1 = boss).
    static JsonValue Stage(int32_t index, bool boss) { return Row({{0, index}, {1, boss ? 1 : 0}}); }
};

// With no table loaded, "none" takes the form of the return type: null for pointers, an empty
// optional for the next boss stage, empty lists for achievements and stages, and 0 for the star
// maximum. Unit 1 is null here as well, because the fallback to unit 1 needs that row to be
// loaded.
TEST_F(Queries, AbsentKeysAnswerNone) {
    const TableDataManager& s = Store();
    EXPECT_EQ(s.get_UnitTable(1), nullptr);
    EXPECT_EQ(s.get_SkillTableData(5), nullptr);
    EXPECT_EQ(s.get_ExpTableData(1), nullptr);
    EXPECT_EQ(s.get_GrowTableData(1), nullptr);
    EXPECT_EQ(s.get_EquipmentTableData(100), nullptr);
    EXPECT_EQ(s.get_EquipmentEvolutionTableData(static_cast<EquipmentGrade>(1)), nullptr);
    EXPECT_EQ(s.get_StageTableData(1), nullptr);
    EXPECT_EQ(s.get_WorldTableData(DungeonType::Normal, 1), nullptr);
    EXPECT_EQ(s.get_MissionTableDic(static_cast<MissionType>(0)), nullptr);
    EXPECT_EQ(s.get_MissionTableData(57985), nullptr);
    EXPECT_EQ(s.getAchievementID(1), nullptr);
    EXPECT_EQ(s.get_GuildRaidWeekRewardList(1), nullptr);
    EXPECT_EQ(s.GetChallengeTowerWaveData(1), nullptr);
    EXPECT_EQ(s.get_LimitTableList(TownType::Mercenary), nullptr);
    EXPECT_EQ(s.get_ShopTableData(static_cast<ShopType>(1)), nullptr);
    EXPECT_FALSE(s.get_NextBossStage(nullptr).has_value());
    EXPECT_EQ(s.getUserBattleTable(1), nullptr);
    EXPECT_EQ(s.get_RankBattle15RewardNowRank(1), nullptr);
    EXPECT_EQ(s.get_CashStoreData(MoneyType::GoBell, 1), nullptr);
    EXPECT_TRUE(s.get_AchieveTableData(DungeonType::Normal, 1).empty());
    EXPECT_EQ(s.get_MaxClearWorldStar(DungeonType::Normal, 1), 0);
    EXPECT_TRUE(s.get_WorldStageList(DungeonType::Normal, 1).empty());
}

// A missing unit id answers the row of unit 1 instead of null, so callers cannot use a null check
// to learn whether an id exists. Comparing tableID with the requested id tells the two apart.
TEST_F(Queries, AbsentUnitAnswersUnitOne) {
    ASSERT_TRUE(Load(2, Rows({Row({{0, 1}}), Row({{0, 101}})})));
    EXPECT_EQ(Store().get_UnitTable(101)->tableID, 101);
    EXPECT_EQ(Store().get_UnitTable(999)->tableID, 1);
    EXPECT_EQ(Store().get_UnitTable(0)->tableID, 1);
}

// -1 means "no skill" to the lookup itself: the row filed under -1 is present, yet the query still
// answers null.
TEST_F(Queries, SkillMinusOneIsNoneEvenWhenFiled) {
    ASSERT_TRUE(Load(6, Rows({Row({{0, -1}}), Row({{0, 5}})})));
    EXPECT_EQ(Store().get_SkillTableData(-1), nullptr);
    EXPECT_EQ(Store().get_SkillTableData(5)->idx, 5);
}

// Enum parts are packed into one integer key. For table 3 that is job * 16 + hero * 8 + attack, so
// 2, 1, 3 gives 32 + 8 + 3 = 43, and the three-argument lookup must rebuild the same number.
TEST_F(Queries, PackedKeyLookups) {
    ASSERT_TRUE(Load(3, Rows({Row({{0, 2 * 16 + 1 * 8 + 3}})})));
    EXPECT_EQ(Store().get_GrowTableData(static_cast<JobType>(2), static_cast<HeroType>(1), static_cast<AttackType>(3))->growID,
              43);
    // The same idea with a fourth part in the low 4 bits: 256 + 128 + 32 + 5 = 421.
    ASSERT_TRUE(Load(4, Rows({Row({{0, 1 * 256 + 1 * 128 + 2 * 16 + 5}})})));
    EXPECT_NE(Store().get_UpgradeUnitGrowTableData(static_cast<JobType>(1), static_cast<HeroType>(1),
                                                   static_cast<AttackType>(2), 5),
              nullptr);
    // Here the key is not stored in the row but built from columns 0 and 1: 7 * 32 + 3 = 227. Both
    // overloads must reach the same row; the separate null check is needed because two nulls would
    // also compare equal.
    ASSERT_TRUE(Load(1, Rows({Row({{0, 7}, {1, 3}})})));
    EXPECT_EQ(Store().get_UpgradeUnitMatRecipeTableData(7, 3), Store().get_UpgradeUnitMatRecipeTableData(7 * 32 + 3));
    EXPECT_NE(Store().get_UpgradeUnitMatRecipeTableData(7, 3), nullptr);
    ASSERT_TRUE(Load(23, Rows({Row({{0, 2}, {1, 6}})})));
    EXPECT_EQ(Store().get_EquipmentUpgradeTableData(static_cast<EquipmentGrade>(2), 6)->upgradeNum, 6);
    ASSERT_TRUE(Load(14, Rows({Row({{0, 3 * 16 + 4}})})));
    EXPECT_EQ(Store().get_EtcItemTableData(static_cast<EtcItemType>(3), 4)->idx, 52);
    ASSERT_TRUE(Load(9, Rows({Row({{0, WorldIndex(2, 5)}})})));
    EXPECT_EQ(Store().get_WorldTableData(DungeonType::Daily, 5)->worldIndex(), WorldIndex(2, 5));
    ASSERT_TRUE(Load(13, Rows({Row({{0, 57985}})})));
    // A mission index alone is enough to find the dictionary of its type. The full lookup still
    // respects the type it is given: index 57985 is found under type 7 and not under type 6.
    EXPECT_EQ(Store().get_MissionTableDic(57985), Store().get_MissionTableDic(static_cast<MissionType>(7)));
    EXPECT_EQ(Store().get_MissionTableData(static_cast<MissionType>(7), 57985)->idx(), 57985);
    EXPECT_EQ(Store().get_MissionTableData(static_cast<MissionType>(6), 57985), nullptr);
}

TEST_F(Queries, SpecialStageIsTheFirstStageOfTheHighestWorldTheLevelAdmits) {
    // Special type 1 owns worlds 9 to 16.
    const JsonValue worlds = Rows({Row({{0, WorldIndex(4, 9)}, {3, 10}}), Row({{0, WorldIndex(4, 10)}, {3, 20}}),
                                   Row({{0, WorldIndex(4, 11)}, {3, 30}}), Row({{0, WorldIndex(4, 12)}, {3, 40}})});
    // Column 3 is the level a world asks for. Level 25 passes worlds 9 (10) and 10 (20) but not 11
    // (30), so world 10 is chosen and its stage 1 is returned.
    ASSERT_TRUE(Load(9, worlds));
    // World 11 is left out on purpose: the world is chosen first and its stage looked up
    // afterwards, with no step back to world 10 when that stage is absent.
    ASSERT_TRUE(Load(12, Rows({Stage(StageIndex(4, 9, 1), false), Stage(StageIndex(4, 10, 1), false),
                               Stage(StageIndex(4, 12, 1), false)})));
    const auto* found = Store().get_SpStageTableData(DungeonType::Sp, SpDungeonType::SpDaily, 25);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_nStageIndex, StageIndex(4, 10, 1));
    // No world admits level 5: the group's lowest world.
    EXPECT_EQ(Store().get_SpStageTableData(DungeonType::Sp, SpDungeonType::SpDaily, 5)->m_nStageIndex,
              StageIndex(4, 9, 1));
    // World 11 admits 35 but has no stage row.
    EXPECT_EQ(Store().get_SpStageTableData(DungeonType::Sp, SpDungeonType::SpDaily, 35), nullptr);
    // Level 99 passes all four loaded worlds, but none of them belongs to the SpWeek group, so
    // there is no world to fall back on.
    EXPECT_EQ(Store().get_SpStageTableData(DungeonType::Sp, SpDungeonType::SpWeek, 99), nullptr);
}

TEST_F(Queries, NextBossStageWalksAcrossWorlds) {
    ASSERT_TRUE(Load(12, Rows({Stage(StageIndex(0, 1, 1), false), Stage(StageIndex(0, 1, 2), false),
                               Stage(StageIndex(0, 1, 3), true), Stage(StageIndex(0, 1, 4), false),
                               Stage(StageIndex(0, 2, 1), false), Stage(StageIndex(0, 2, 2), true),
                               Stage(StageIndex(10, 1, 1), true), Stage(StageIndex(10, 2, 1), true)})));
    // These limits, not the loaded rows, decide where the walk stops. Dungeon 10 has a boss loaded
    // in world 2, yet with its limit at 1 the boss of world 1 answers itself; raising the limit to
    // 2 makes world 2 reachable.
    DefineClass::MAX_WORLDNUM = 2;
    DefineClass::MAX_CTWORLDNUM = 1;
    // The starting stage is built from its index alone and need not be the filed row. The search
    // begins after it, which is why a boss stage finds the following boss and not itself while one
    // remains.
    auto next = [](int32_t index) { const StageData from(index); return Store().get_NextBossStage(&from)->stageIndex(); };
    EXPECT_EQ(next(StageIndex(0, 1, 1)), StageIndex(0, 1, 3));
    // Stage 4 is the last of world 1: the walk continues in world 2.
    EXPECT_EQ(next(StageIndex(0, 1, 3)), StageIndex(0, 2, 2));
    // The last boss of the last world answers itself.
    EXPECT_EQ(next(StageIndex(0, 2, 2)), StageIndex(0, 2, 2));
    // The counter-attack map ends at its own last world.
    EXPECT_EQ(next(StageIndex(10, 1, 1)), StageIndex(10, 1, 1));
    DefineClass::MAX_CTWORLDNUM = 2;
    EXPECT_EQ(next(StageIndex(10, 1, 1)), StageIndex(10, 2, 1));
    // Starting from the last, non-boss stage of world 1, the answer is index 2 * 64 + 2 = 130,
    // which splits back into dungeon 0, world 2, stage 2.
    const StageData from(StageIndex(0, 1, 4));
    const StageData found = *Store().get_NextBossStage(&from);
    EXPECT_EQ(found.dungeonType(), DungeonType::Normal);
    EXPECT_EQ(found.worldNum(), 2);
    EXPECT_EQ(found.stageNum(), 2);
}

// Column 1 holds the first rank of a bracket, and a bracket runs up to the next row's start. With
// starts 1, 4 and 11, rank 3 is in row 0, rank 4 opens row 1, and the last row has no upper end.
// Rank 0 lies before the first start and gives null.
TEST_F(Queries, ArenaBracketOfARank) {
    ASSERT_TRUE(Load(24, Rows({Row({{1, 1}}), Row({{1, 4}}), Row({{1, 11}})})));
    const auto& brackets = Store().Lst_UserBattleRankerTable;
    EXPECT_EQ(Store().getUserBattleTable(3), &brackets[0]);
    EXPECT_EQ(Store().getUserBattleTable(4), &brackets[1]);
    EXPECT_EQ(Store().getUserBattleTable(5000), &brackets[2]);
    EXPECT_EQ(Store().getUserBattleTable(0), nullptr);
}

// Same bracket rule on column 0, but rank 0 differs from the arena lookup: it answers the last row
// instead of null. Starts 4 and 11 put ranks 7 and 10 in row 3, while 50 is still in row 4 because
// row 5 starts at 51.
TEST_F(Queries, FifteenUnitRewardBracketOfARank) {
    ASSERT_TRUE(Load(47, Rows({Row({{0, 1}}), Row({{0, 2}}), Row({{0, 3}}), Row({{0, 4}}), Row({{0, 11}}), Row({{0, 51}})})));
    const auto& rows = Store().List_RankBattle15RewardTable_;
    struct Case {
        int32_t rank;
        size_t row;
    };
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{7, 3}, Case{10, 3}, Case{11, 4}, Case{50, 4}, Case{60, 5}, Case{0, 5}}) {
        EXPECT_EQ(Store().get_RankBattle15RewardNowRank(c.rank), &rows[c.row]) << "rank " << c.rank;
    }
}

// Column 0 is the town type and column 2 the user level. Mercenary takes its highest row not above
// the given level, so 25 gives 20 out of 1, 20 and 40, and level 0 gives null.
TEST_F(Queries, TownLimitByTypeAndLevel) {
    ASSERT_TRUE(Load(29, Rows({Row({{0, 0}, {2, 1}}), Row({{0, 0}, {2, 20}}), Row({{0, 0}, {2, 40}}),
                               Row({{0, 2}, {2, 30}}), Row({{0, 2}, {2, 5}}), Row({{0, 4}, {2, 1}})})));
    EXPECT_EQ(Store().get_TownLimitTableData(TownType::Mercenary, 25)->userLevel(), 20);
    EXPECT_EQ(Store().get_TownLimitTableData(TownType::Mercenary, 40)->userLevel(), 40);
    EXPECT_EQ(Store().get_TownLimitTableData(TownType::Mercenary, 0), nullptr);
    EXPECT_EQ(Store().get_TownLimitTableData(TownType::ExpMine, 1)->userLevel(), 30);  // the first row, whatever the level
    EXPECT_EQ(Store().get_TownLimitTableData(TownType::Empty, 99), nullptr);
    EXPECT_EQ(Store().get_TownLimitTableData(TownType::GoldMine, 99), nullptr);
}

// 99 is the answer when no row counts towards the open level. The row with 7 in column 0 does not
// count: its level 1 changes nothing alone, and beside levels 15 and 8 the answer is 8, not 1.
TEST_F(Queries, DungeonShopOpenLevel) {
    EXPECT_EQ(Store().getDungeonShopOpenLv(), 99);
    ASSERT_TRUE(Load(27, Rows({Row({{0, 7}, {2, 1}})})));
    EXPECT_EQ(Store().getDungeonShopOpenLv(), 99);
    ASSERT_TRUE(Load(27, Rows({Row({{0, 1}, {2, 15}}), Row({{0, 5}, {2, 8}}), Row({{0, 7}, {2, 1}})})));
    EXPECT_EQ(Store().getDungeonShopOpenLv(), 8);
}

TEST_F(Queries, StarAchievementsOfAWorldUseTheDungeonsAchievementType) {
    // Key layout: type * 8192 + world * 128 + step, so type 3, world 2, step 1 is 24576 + 256 + 1
    // = 24833.
    auto achievement = [](int32_t type, int32_t world, int32_t step, int32_t stars) {
        return Row({{0, type * 8192 + world * 128 + step}, {1, stars}});
    };
    // The largest count, 30, sits in the middle so that taking the first or last row would fail.
    // The type 10 row with 99 stars catches a lookup that uses any type but 3 for CtAtk.
    ASSERT_TRUE(Load(32, Rows({achievement(3, 2, 1, 10), achievement(3, 2, 2, 30), achievement(3, 2, 3, 20),
                               achievement(10, 2, 1, 99), achievement(0, 2, 1, 5)})));
    EXPECT_EQ(Store().get_MaxClearWorldStar(DungeonType::CtAtk, 2), 30);
    const auto rows = Store().get_AchieveTableData(DungeonType::CtAtk, 2);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2]->achieveCnt(), 20);  // table order
    EXPECT_EQ(Store().get_MaxClearWorldStar(DungeonType::Normal, 2), 5);
    EXPECT_EQ(Store().get_MaxClearWorldStar(DungeonType::Normal, 3), 0);
}

TEST_F(Queries, FirstMatchSearches) {
    // Both rows carry 7 in column 1, so only the money type in column 0 separates them.
    ASSERT_TRUE(Load(11, Rows({Row({{0, 2}, {1, 7}, {2, 100}}), Row({{0, 3}, {1, 7}, {2, 200}})})));
    EXPECT_EQ(Store().get_CashStoreData(MoneyType::Gold, 7)->itemCount(), 200);
    EXPECT_EQ(Store().get_CashStoreData(MoneyType::Gold, 8), nullptr);

    ASSERT_TRUE(Load(40, Rows({Row({{0, 5}, {1, 1}}), Row({{0, 5}, {1, 2}}), Row({{0, 6}, {1, 2}})})));
    EXPECT_EQ(Store().get_unitPolishingData(5, 2), &(*Store().Dic_UnitPolishingTableData.find(5))[1]);
    EXPECT_EQ(Store().get_unitPolishingData(5, 3), nullptr);
    EXPECT_EQ(Store().get_unitPolishingData(7, 1), nullptr);

    // Two rows match grade 2 and type 79; the earlier one, with count 20, wins.
    ASSERT_TRUE(Load(52, Rows({Row({{0, 2}, {1, 2}, {2, 10}}), Row({{0, 2}, {1, 79}, {2, 20}}), Row({{0, 2}, {1, 79}, {2, 30}})})));
    EXPECT_EQ(Store().GetAlchemyTableData(static_cast<EquipmentGrade>(2), MoneyType::AlchemyPowder)->Count, 20);
    EXPECT_EQ(Store().GetAlchemyTableData(static_cast<EquipmentGrade>(3), MoneyType::GoBell), nullptr);

    // Column 0 is the grade and column 1 the option, the reverse of the argument order. The null
    // case below would find the second row if the two were swapped.
    ASSERT_TRUE(Load(53, Rows({Row({{0, 1}, {1, 1}, {2, 1}, {3, 2}}, 4), Row({{0, 2}, {1, 1}, {2, 3}, {3, 4}}, 4)})));
    EXPECT_EQ(Store().GetAlchemyOptionValueTableData(static_cast<AlchemyOption>(1), static_cast<EquipmentGrade>(2))->OptionMinValue,
              3);
    EXPECT_EQ(Store().GetAlchemyOptionValueTableData(static_cast<AlchemyOption>(2), static_cast<EquipmentGrade>(1)), nullptr);

    ASSERT_TRUE(Load(58, Rows({Row({{0, 1}, {1, 5}}), Row({{0, 2}, {1, 9}})})));
    EXPECT_EQ(Store().GetTranscendTableData(2)->NeedTranscendStone, 9);
    EXPECT_EQ(Store().GetTranscendTableData(3), nullptr);

    // World 1 of dungeon 1 and world 2 of dungeon 0 are both filtered out. The remaining indices
    // keep table order, 66 before 65, and are not sorted.
    ASSERT_TRUE(Load(12, Rows({Stage(StageIndex(0, 1, 2), false), Stage(StageIndex(1, 1, 1), false),
                               Stage(StageIndex(0, 1, 1), true), Stage(StageIndex(0, 2, 1), false)})));
    EXPECT_EQ(Store().get_WorldStageList(DungeonType::Normal, 1),
              (std::vector<int32_t>{StageIndex(0, 1, 2), StageIndex(0, 1, 1)}));
}

TEST_F(Queries, SkillPreviewIsReadFromTheLocalResource) {
    TempDir dir;
    // The resource root is shared by the whole process, so it is kept here and put back at the
    // end.
    const auto previousRoot = platform::LocalResources::Root();
    platform::LocalResources::SetRoot(dir.path());
    EXPECT_FALSE(Store().getUnitSkillViewData(5).has_value());  // no resource

    std::filesystem::create_directories(dir.path() / "LocalTxt");
    // Mode "w" replaces the whole file, and the directory must exist first because fopen does not
    // create it. Later queries see each new text, so a result must not be cached between calls.
    auto write = [&](const char* text) {
        std::FILE* f = std::fopen((dir.path() / "LocalTxt" / "UnitSkillViewData.json").c_str(), "w");
        std::fputs(text, f);
        std::fclose(f);
    };
    // Index 5 appears twice: an exact search takes the first entry (type 2), while the fallback
    // for index 6 takes the last (type 9), which is accepted without its Hero and Monster fields.
    write(R"([{"IDX": 4, "Type": 1, "Hero": 2, "Monster": 3}, {"IDX": 5, "Type": 2, "Hero": 1, "Monster": 2},
              {"IDX": 5, "Type": 9}])");
    const auto view = Store().getUnitSkillViewData(5);
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->type, 2);
    EXPECT_EQ(view->enemyCnt, 2);
    const auto fallback = Store().getUnitSkillViewData(6);  // no entry of its own: the last one
    ASSERT_TRUE(fallback.has_value());
    EXPECT_EQ(fallback->idx, 5);
    EXPECT_EQ(fallback->type, 9);
    // Valid JSON that is not an array gives no value, and neither does an empty array, which has
    // no last entry to fall back on.
    write(R"({"IDX": 5})");
    EXPECT_FALSE(Store().getUnitSkillViewData(5).has_value());
    write("[]");
    EXPECT_FALSE(Store().getUnitSkillViewData(5).has_value());
    platform::LocalResources::SetRoot(previousRoot);
}

TEST_F(Queries, AccountWorldsAreAddedOnce) {
    // 4160 is 4096 + 64: dungeon 1, world 1. The level stands in column 1 here, whereas the table
    // 9 rows used above carry theirs in column 3.
    const JsonValue record = JsonValue::parse(R"([4160, 7, 0, 0, "", ""])");
    std::string error;
    WorldTableData* added = Store().add_WorldTableData(record, &error);
    ASSERT_NE(added, nullptr) << error;
    EXPECT_EQ(Store().get_WorldTableData(4160), added);
    EXPECT_EQ(added->enterLevel(), 7);
    // A repeated key is refused with null and an error text, and the row already filed stays. The
    // record that is too short adds nothing either, hence the final size of 1.
    EXPECT_EQ(Store().add_WorldTableData(record, &error), nullptr);
    EXPECT_EQ(error, "add_WorldTableData: duplicate key 4160");
    EXPECT_EQ(Store().add_WorldTableData(JsonValue::parse("[1, 2]"), &error), nullptr);
    EXPECT_EQ(Store().Dic_WorldTableData.size(), 1u);
}

}  // namespace
