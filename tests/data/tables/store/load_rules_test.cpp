/*
 * Checks what the table loaders do with their rows: which keys may repeat within a load or across
 * loads, and what each loader derives, links, skips or rejects. The first tests run over Routes
 * and compare the outcome with two lists of exceptions, so a table with a changed rule must be
 * changed there as well. The later tests build small tables by column index, load them through
 * Load and read the results from the store, DefineClass or a manager. Loads within a test build on
 * each other unless the store is released or the context made fresh. Several tests depend on that
 * order, such as units before their skins and missions before their level limits.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/tables/store/TableRoutes.h"
#include "data/tables/store/TableRows.h"
#include "modes/rebirth/RebirthManager.h"
#include "net/PlatformManager.h"
#include "platform/Log.h"

using namespace tablerows;

namespace {

// The fresh context on both sides of a test keeps its rows from turning up as duplicate keys in
// the next one.
class LoadRules : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
};

// ---- the rule of every table, from its representative row ----

// Tables whose loader does not empty its container: a second load of the same rows repeats keys.
const std::set<int32_t> kKeptAcrossLoads = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                            22, 23, 43, 46, 900, 901};

TEST_F(LoadRules, SecondLoadOfATableReplacesOrRepeatsKeys) {
    for (const Route& route : Routes()) {
        SCOPED_TRACE("table " + std::to_string(route.tableId));
        TableDataManager::releaseTableData();
        RebirthManager::instance().reset();
        ASSERT_TRUE(Load(route.tableId, route.rows));
        std::string error;
        // The same rows go in again with no release between. A table that keeps its container must
        // meet its own keys and fail, while the others must still count one entry, which shows
        // that nothing was doubled.
        const bool second = Load(route.tableId, route.rows, &error);
        if (kKeptAcrossLoads.count(route.tableId)) {
            EXPECT_FALSE(second);
            EXPECT_NE(error.find("duplicate key"), std::string::npos) << error;
        } else {
            EXPECT_TRUE(second) << error;  // empties first, or merges (34, 35)
            EXPECT_EQ(route.filed(Store()), 1u);
        }
    }
}

// What a table makes of two rows with the same key in one load, when it does not fail.
const std::map<int32_t, size_t> kRepeatedKeyFiles = {
    // appends
    {24, 2}, {41, 2}, {42, 2}, {47, 2}, {48, 2}, {49, 2}, {52, 2}, {55, 2}, {56, 2}, {58, 2}, {61, 2}, {63, 2},
    // appends to the key's list, one list
    {29, 1}, {40, 1}, {50, 1}, {54, 1}, {60, 1}, {65, 1}, {53, 1},
    // first wins, last wins, merges
    {44, 1}, {51, 1}, {34, 1}, {35, 1}};

TEST_F(LoadRules, RepeatedKeyInOneTableFailsNamingBothRowsUnlessTheRuleAllowsIt) {
    for (const Route& route : Routes()) {
        SCOPED_TRACE("table " + std::to_string(route.tableId));
        TableDataManager::releaseTableData();
        RebirthManager::instance().reset();
        // The route's first row is used twice, so the two copies agree in every column and the
        // error must name rows 0 and 1.
        JsonValue rows = JsonValue::array();
        rows.push_back(route.rows[0]);
        rows.push_back(route.rows[0]);
        std::string error;
        const bool loaded = Load(route.tableId, rows, &error);
        auto allowed = kRepeatedKeyFiles.find(route.tableId);
        if (allowed == kRepeatedKeyFiles.end()) {
            EXPECT_FALSE(loaded);
            EXPECT_NE(error.find("duplicate key "), std::string::npos) << error;
            EXPECT_NE(error.find(" (rows 0 and 1)"), std::string::npos) << error;
        } else {
            EXPECT_TRUE(loaded) << error;
            // The expected count is what the route's own counter sees: table 24 appends and
            // reaches 2, while table 29 puts both rows in the list of one key and stays at 1.
            EXPECT_EQ(route.filed(Store()), allowed->second);
        }
    }
}

TEST_F(LoadRules, DuplicateKeyTextNamesTheLoaderAndBothRows) {
    std::string error;
    // The fourth row repeats the key of the first, so the two row numbers in the text are not
    // neighbours and a loader that merely named the previous row would not pass.
    ASSERT_FALSE(Load(2, Rows({Row({{0, 1001}}), Row({{0, 1002}}), Row({{0, 1003}}), Row({{0, 1001}})}), &error));
    EXPECT_EQ(error, "load_UnitTableData: duplicate key 1001 (rows 0 and 3)");
    // Rows before the repeat stay filed.
    EXPECT_EQ(Store().Dic_UnitTable.size(), 3u);
}

TEST_F(LoadRules, UnitAndSkillIdsAreUniqueAcrossTheirTables) {
    struct Case {
        int32_t firstTable;
        int32_t secondTable;
        const char* expected;
    };
    const Case cases[] = {
        {2, 900, "load_UnitTableData: duplicate key 1001 (table 2 row 1 and table 900 row 0)"},
        {900, 2, "load_UnitTableData: duplicate key 1001 (table 900 row 1 and table 2 row 0)"},
        {6, 46, "loadSkillTableData: duplicate key 1001 (table 6 row 1 and table 46 row 0)"},
        {46, 901, "loadSkillTableData: duplicate key 1001 (table 46 row 1 and table 901 row 0)"},
        {6, 901, "loadSkillTableData: duplicate key 1001 (table 6 row 1 and table 901 row 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TableDataManager::releaseTableData();
        // The filler id 5 puts 1001 in row 1 of the first table, while the second table has it in
        // row 0. The two row numbers in the error can then not be swapped unnoticed.
        ASSERT_TRUE(Load(c.firstTable, Rows({Row({{0, 5}}), Row({{0, 1001}})})));
        std::string error;
        EXPECT_FALSE(Load(c.secondTable, Rows({Row({{0, 1001}})}), &error));
        EXPECT_EQ(error, c.expected);
    }
    // Distinct ids from both tables fill one container, in arrival order.
    TableDataManager::releaseTableData();
    ASSERT_TRUE(Load(2, Rows({Row({{0, 3}}), Row({{0, 1}})})));
    ASSERT_TRUE(Load(900, Rows({Row({{0, 2}})})));
    std::vector<int32_t> order;
    for (const auto& [id, unit] : Store().Dic_UnitTable) order.push_back(id);
    // The ids are deliberately out of numeric order: a container sorted by key would give 1, 2, 3
    // instead.
    EXPECT_EQ(order, (std::vector<int32_t>{3, 1, 2}));
}

// ---- the loaders' own rules ----

TEST_F(LoadRules, EquipmentLinksEachGradeToTheNextOnlyWhenTheLowerCameFirst) {
    // A grade's successor is the id one higher. 100 links to 101, but 101 gets no link because 102
    // does not exist, and 103 does not make up for the gap.
    ASSERT_TRUE(Load(18, Rows({Row({{0, 100}}), Row({{0, 101}}), Row({{0, 103}})})));
    EXPECT_EQ(Store().get_EquipmentTableData(100)->nextTableID, 101);
    EXPECT_EQ(Store().get_EquipmentTableData(101)->nextTableID, 0);
    EXPECT_EQ(Store().get_EquipmentTableData(103)->nextTableID, 0);

    TableDataManager::releaseTableData();
    // Here 101 arrives before 100. No link is made afterwards, so the order of the rows in table
    // 18 is part of its meaning.
    ASSERT_TRUE(Load(18, Rows({Row({{0, 101}}), Row({{0, 100}})})));
    EXPECT_EQ(Store().get_EquipmentTableData(100)->nextTableID, 0);
    EXPECT_EQ(Store().get_EquipmentTableData(101)->nextTableID, 0);
}

TEST_F(LoadRules, ArenaRowsBecomeBracketsEndingWhereTheNextStarts) {
    // Column 1 holds only the first rank of a bracket. The starts 1, 4 and 11 give the ranges 1 to
    // 3, 4 to 10, and 11 to INT_MAX, as the last bracket has no successor to end it.
    ASSERT_TRUE(Load(24, Rows({Row({{1, 1}}), Row({{1, 4}}), Row({{1, 11}})})));
    const auto& brackets = Store().Lst_UserBattleRankerTable;
    ASSERT_EQ(brackets.size(), 3u);
    EXPECT_EQ(brackets[0].StarkRk, 1);
    EXPECT_EQ(brackets[0].FinRk, 3);
    EXPECT_EQ(brackets[1].FinRk, 10);
    EXPECT_EQ(brackets[2].StarkRk, 11);
    EXPECT_EQ(brackets[2].FinRk, INT_MAX);
}

TEST_F(LoadRules, PortraitIdsGoToTheirBand) {
    // The rows sit on the edges of the bands: 127 is the last base portrait, 128 is a VIP one, and
    // 256 to 383 are borders. 384 and -1 lie outside the bands and are dropped without failing the
    // load.
    const JsonValue rows = Rows({Row({{0, 127}, {1, "base127"}}, 2), Row({{0, 128}, {1, "vip128"}}, 2),
                                 Row({{0, 256}, {1, "frame0"}}, 2), Row({{0, 383}, {1, "frame127"}}, 2),
                                 Row({{0, 384}, {1, "skip"}}, 2), Row({{0, -1}, {1, "skip"}}, 2),
                                 Row({{0, 0}, {1, 17}}, 2)});
    ASSERT_TRUE(Load(25, rows));
    const TableDataManager& s = Store();
    EXPECT_EQ(s.Dic_BaseThumnailTable.size(), 2u);
    EXPECT_EQ(*s.Dic_BaseThumnailTable.find(127), "base127");
    EXPECT_EQ(*s.Dic_BaseThumnailTable.find(0), "17");  // a number column taken as text
    ASSERT_EQ(s.Dic_VIPThumnailTable.size(), 1u);
    EXPECT_EQ(*s.Dic_VIPThumnailTable.find(128), "vip128");
    ASSERT_EQ(s.Dic_BorderTable.size(), 2u);
    // Borders are filed under their id less 256, so 256 becomes 0 and 383 becomes 127. The VIP
    // entry above keeps its full id.
    EXPECT_EQ(*s.Dic_BorderTable.find(0), "frame0");
    EXPECT_EQ(*s.Dic_BorderTable.find(127), "frame127");
}

TEST_F(LoadRules, AlchemyOptionRowsFillOptionListsAndGradeOneGroups) {
    // Column 0 is the grade and column 1 a bit mask in which bit n stands for option n + 1. Mask 5
    // (binary 101) gives options 1 and 3, mask 12 (1100) gives 3 and 4, and mask 0 gives none.
    const JsonValue rows = Rows({Row({{0, 2}, {1, 5}, {2, 10}, {3, 20}}, 4), Row({{0, 1}, {1, 0}}, 4),
                                 Row({{0, 1}, {1, 12}, {2, 1}, {3, 2}}, 4), Row({{0, 3}, {1, 1}, {2, 30}, {3, 40}}, 4)});
    ASSERT_TRUE(Load(53, rows));
    const TableDataManager& s = Store();
    std::vector<int32_t> options;
    for (const auto& [option, values] : s.Dic_AlchemyOptionValueTable) options.push_back(static_cast<int32_t>(option));
    EXPECT_EQ(options, (std::vector<int32_t>{1, 3, 4}));

    const auto* first = s.Dic_AlchemyOptionValueTable.find(static_cast<AlchemyOption>(1));
    ASSERT_EQ(first->size(), 2u);  // the grade 2 row, then the grade 3 row
    EXPECT_EQ((*first)[0].Grade, static_cast<EquipmentGrade>(2));
    EXPECT_EQ((*first)[0].OptionMinValue, 10);
    EXPECT_EQ((*first)[0].OptionMaxValue, 20);
    EXPECT_EQ((*first)[1].Grade, static_cast<EquipmentGrade>(3));
    EXPECT_EQ(s.Dic_AlchemyOptionValueTable.find(static_cast<AlchemyOption>(3))->size(), 2u);
    EXPECT_EQ(s.Dic_AlchemyOptionValueTable.find(static_cast<AlchemyOption>(4))->size(), 1u);

    // Two rows have grade 1, but the one with mask 0 adds no group, so only the options of mask 12
    // remain.
    ASSERT_EQ(s.AcmMinMaxGroup.size(), 1u);
    EXPECT_EQ(s.AcmMinMaxGroup[0], (std::vector<AlchemyOption>{static_cast<AlchemyOption>(3), static_cast<AlchemyOption>(4)}));
}

TEST_F(LoadRules, TeamSkillListStartsWithAnEmptyPlaceholder) {
    // Entry 0 is the placeholder, so the two rows move to positions 1 and 2 and the list is one
    // longer than the table.
    ASSERT_TRUE(Load(63, Rows({Row({{0, 11}}), Row({{0, 12}})})));
    const auto& list = Store().List_TeamSkillTableData_;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].teamSkillIndex, 0);
    EXPECT_EQ(list[1].teamSkillIndex, 11);
    EXPECT_EQ(list[2].teamSkillIndex, 12);
}

TEST_F(LoadRules, AchievementIdsKeepTheFirstAndGuildLevelsTheLastInTheFirstPlace) {
    // The repeated id 5 is ignored rather than rejected, so "first" stays and the table still
    // loads.
    ASSERT_TRUE(Load(44, Rows({Row({{0, 5}, {1, "first"}}, 2), Row({{0, 6}, {1, "other"}}, 2),
                               Row({{0, 5}, {1, "second"}}, 2)})));
    EXPECT_EQ(*Store().getAchievementID(5), "first");
    EXPECT_EQ(Store().Dic_AchievementTableData.size(), 2u);

    // Here the later row wins: level 1 ends with 30 instead of 10. It also keeps its position,
    // since at(0) reads by arrival order and level 1 arrived first.
    ASSERT_TRUE(Load(51, Rows({Row({{0, 1}, {1, 10}}), Row({{0, 2}, {1, 20}}), Row({{0, 1}, {1, 30}})})));
    const auto& levels = Store().Dic_GuildLevelTable;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels.at(0).first, 1);
    EXPECT_EQ(levels.at(0).second.NeedExp(), 30);
    EXPECT_EQ(levels.at(1).first, 2);
}

// Type 1 rows are raids and go into a container; type 2 is PvP, which has a single slot that each
// such row overwrites. Type 0 matches neither and leaves no trace.
TEST_F(LoadRules, RealTimeTableFilesRaidRowsKeepsTheLastPvpRowAndDropsOthers) {
    // Column 0 is the row type; the index is world number + enter level × 16.
    const JsonValue rows = Rows({Row({{0, 1}, {1, 2}, {2, 3}}), Row({{0, 2}, {1, 5}, {2, 1}}), Row({{0, 0}, {1, 9}}),
                                 Row({{0, 2}, {1, 6}, {2, 2}})});
    ASSERT_TRUE(Load(43, rows));
    const TableDataManager& s = Store();
    ASSERT_EQ(s.Dic_RealRaidTableData.size(), 1u);
    // The raid row has enter level 2 and world number 3, so its index is 3 + 2 × 16 = 35.
    EXPECT_NE(s.get_RealRaidTableData(3 + 2 * 16), nullptr);
    ASSERT_TRUE(s.pRealPVPTableData.has_value());
    EXPECT_EQ(s.pRealPVPTableData->index(), 2 + 6 * 16);
}

// A mission index is type × 8192 + main category × 128 + sub: 57985 is 7 × 8192 + 5 × 128 + 1.
// 57986 shares its type and category, while 58497 has category 9. A limit row applies to the whole
// category, not only to the mission it names.
TEST_F(LoadRules, MissionLevelLimitRowsOfTwoColumnsAreSkippedAndOfThreeFail) {
    // Mission 57985: type 7, main category 5, sub 1.
    ASSERT_TRUE(Load(13, Rows({Row({{0, 57985}, {6, 40}}), Row({{0, 57986}}), Row({{0, 58497}})})));
    // Rows of one or two columns count as having no limits. The load succeeds and openLv stays 0.
    ASSERT_TRUE(Load(20, Rows({Row({{0, 57985}, {1, 3}}, 2), Row({{0, 57985}}, 1)})));
    EXPECT_EQ(Store().get_MissionTableData(57985)->openLv, 0);

    std::string error;
    // With three columns the row is taken as a limit row, and the missing column 3 then fails the
    // load.
    EXPECT_FALSE(Load(20, Rows({Row({{0, 57985}, {1, 3}, {2, 4}}, 3)}), &error));
    EXPECT_NE(error.find("column 3"), std::string::npos) << error;
    EXPECT_NE(error.find("(table 20, row 0)"), std::string::npos) << error;

    // Column 1 is the experience, column 2 the opening level and column 3 the closing level, so
    // the values do not follow the order of the checks below.
    ASSERT_TRUE(Load(20, Rows({Row({{0, 57985}, {1, 30}, {2, 4}, {3, 9}}, 4)}))) << error;
    for (int32_t id : {57985, 57986}) {
        const MissionTableData* mission = Store().get_MissionTableData(id);
        EXPECT_EQ(mission->openLv, 4);
        EXPECT_EQ(mission->getExp, 30);
        EXPECT_EQ(mission->closeLv, 9);
    }
    EXPECT_EQ(Store().get_MissionTableData(58497)->openLv, 0);  // main category 9
}

TEST_F(LoadRules, MissionLevelLimitOfATypeWithoutMissionsFails) {
    ASSERT_TRUE(Load(13, Rows({Row({{0, 57985}})})));
    std::string error;
    // The index is 8832, which is type 1, category 5. Only a type 7 mission is loaded, so there is
    // no map for type 1 and the row fails instead of matching nothing.
    EXPECT_FALSE(Load(20, Rows({Row({{0, 1 * 8192 + 5 * 128}, {1, 3}, {2, 4}, {3, 9}}, 4)}), &error));
    EXPECT_NE(error.find("(table 20, row 0)"), std::string::npos) << error;
}

TEST_F(LoadRules, MissionsAreFiledPerTypeThenIndex) {
    // 57985 and 57986 are type 7, while 8193 is 1 × 8192 + 1 and so type 1. The type 7 map
    // therefore holds two missions and the type 1 map one.
    ASSERT_TRUE(Load(13, Rows({Row({{0, 57985}}), Row({{0, 8193}}), Row({{0, 57986}})})));
    const auto* daily = Store().get_MissionTableDic(static_cast<MissionType>(7));
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->size(), 2u);
    EXPECT_EQ(Store().get_MissionTableDic(static_cast<MissionType>(1))->size(), 1u);
    // A repeated index of another type's map is not a repeat.
    std::string error;
    EXPECT_FALSE(Load(13, Rows({Row({{0, 8194}}), Row({{0, 8193}})}), &error));
    // 8193 was filed by the previous load. The text names the row of the present table only,
    // unlike the unit and skill errors, which name the table and row of both.
    EXPECT_EQ(error, "load_MissionTableData: duplicate key 8193 (row 1 of table 13; already filed by an earlier load)");
}

TEST_F(LoadRules, AMissionRowThatFailsStopsTheLoadAfterTheRowsBeforeItAreFiled) {
    std::string error;
    // A repeated key before the failing row is what the load names.
    EXPECT_FALSE(Load(13, Rows({Row({{0, 8193}}), Row({{0, 8193}}), Row({{0, 8195}, {1, "x"}})}), &error));
    // The bad column in row 2 is not reported, because rows are handled one at a time and row 1
    // has already ended the load.
    EXPECT_EQ(error, "load_MissionTableData: duplicate key 8193 (rows 0 and 1)");
    // The failed load left 8193 filed, so without a fresh context the next load would stop at its
    // first row with a duplicate key.
    GameContext::current().Fresh();
    EXPECT_FALSE(Load(13, Rows({Row({{0, 8193}}), Row({{0, 57985}}), Row({{0, 8195}, {1, "x"}}), Row({{0, 8196}})}),
                      &error));
    EXPECT_EQ(error, "load_MissionTableData: MissionTableData: column 1 is not a 32-bit integer: \"x\" (table 13, row 2)");
    ASSERT_NE(Store().get_MissionTableData(8193), nullptr);
    EXPECT_NE(Store().get_MissionTableData(57985), nullptr);
    // Row 2 failed before it was filed, and row 3, though well formed, was never reached.
    EXPECT_EQ(Store().get_MissionTableData(8195), nullptr);
    EXPECT_EQ(Store().get_MissionTableData(8196), nullptr);
}

TEST_F(LoadRules, RecipeTableRaisesTheUpgradeMaximum) {
    // Starting from 50, above any value in the rows, shows that the loader begins its maximum anew
    // and does not merely raise the old one.
    DefineClass::MAX_UNIT_UPGRADE_NUM = 50;
    ASSERT_TRUE(Load(1, Rows({Row({{0, 3}, {1, 4}}), Row({{0, 3}, {1, 9}}), Row({{0, 4}, {1, 2}})})));
    EXPECT_EQ(DefineClass::MAX_UNIT_UPGRADE_NUM, 9);
    // The recipe key is column 0 × 32 + column 1, here 105. The maximum above is taken over both
    // values of column 0, from 4, 9 and 2.
    EXPECT_NE(Store().get_UpgradeUnitMatRecipeTableData(3 * 32 + 9), nullptr);
}

TEST_F(LoadRules, PromotionGrowthIsCumulativePerGroup) {
    // id = job × 256 + hero × 128 + attack × 16 + upgrade number
    const JsonValue rows = Rows({Row({{0, 0x011}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}),
                                 Row({{0, 0x012}, {1, 10}, {2, 20}, {3, 30}, {4, 40}}),
                                 Row({{0, 0x121}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}),
                                 Row({{0, 0x122}, {1, 1}, {2, 1}, {3, 1}, {4, 1}})});
    ASSERT_TRUE(Load(4, rows));
    // The stored row is the sum of its group so far: CON is 1 + 10 = 11 and INT is 4 + 40 = 44.
    const auto* second = Store().Dic_UpgradeUnitGrowTableData.find(0x012);
    EXPECT_EQ(second->CON, 11);
    EXPECT_EQ(second->INT, 44);
    // 0x121 differs from 0x012 in job and attack, so it opens a new group and starts at its own 5
    // without the earlier sum. The next row adds 1 to reach 6.
    const auto* otherGroup = Store().Dic_UpgradeUnitGrowTableData.find(0x121);
    EXPECT_EQ(otherGroup->CON, 5);
    EXPECT_EQ(Store().Dic_UpgradeUnitGrowTableData.find(0x122)->STR, 6);
}

TEST_F(LoadRules, LevelRowsStartWhereThePreviousEnded) {
    // Columns 2 and 3 are running totals for unit and team. A level starts at the total of the row
    // before it, or at 0 for the first, and needs the difference: 250 - 100 = 150 and 80 - 50 =
    // 30.
    ASSERT_TRUE(Load(5, Rows({Row({{0, 1}, {2, 100}, {3, 50}}), Row({{0, 2}, {2, 250}, {3, 80}})})));
    const ExpTableData* first = Store().get_ExpTableData(1);
    const ExpTableData* second = Store().get_ExpTableData(2);
    EXPECT_EQ(first->unitStartExp, 0);
    EXPECT_EQ(second->unitStartExp, 100);
    EXPECT_EQ(second->teamStartExp, 50);
    EXPECT_EQ(second->unitLvUpExp, 150);
    EXPECT_EQ(second->teamLvUpExp, 30);
}

TEST_F(LoadRules, WorldTableSetsTheWorldMaximaAndTheCaptureBuffs) {
    // Builds a world index from dungeon type and world number, the two parts the loader needs for
    // the maxima and the buffs.
    auto world = [](int32_t dungeon, int32_t num) { return dungeon * 4096 + num * 64; };
    const JsonValue rows = Rows({Row({{0, world(0, 1)}}), Row({{0, world(0, 3)}}), Row({{0, world(10, 2)}}),
                                 Row({{0, world(13, 4)}}), Row({{0, world(8, 5)}, {11, 1}, {12, 250}}),
                                 Row({{0, world(8, 6)}, {11, 5}, {12, 7}})});
    ASSERT_TRUE(Load(9, rows));
    // Each maximum looks at one dungeon type: 0 gives 3, 10 gives 2 and 13 gives 4. The worlds 5
    // and 6 of dungeon 8 raise none of them.
    EXPECT_EQ(DefineClass::MAX_WORLDNUM, 3);
    EXPECT_EQ(DefineClass::MAX_CTWORLDNUM, 2);
    EXPECT_EQ(DefineClass::MAX_TRIBEWORLDNUM, 4);
    const TableDataManager& s = Store();
    EXPECT_EQ(s.Dic_WorldTableData.size(), 6u);
    ASSERT_EQ(s.Dic_GuildBuffTableData.size(), 2u);
    // Guild buffs are filed by world number, and whole-number division turns 250 into 2. The buff
    // of type 5 below keeps its 7 unchanged.
    EXPECT_EQ(s.get_GuildBuffTable(5)->buffValue(), 2);  // gold buffs arrive in hundredths
    EXPECT_EQ(s.get_GuildBuffTable(6)->buffValue(), 7);
}

TEST_F(LoadRules, EquipmentUpgradeRowsTrackTheHighestUpgradePerGrade) {
    // The highest upgrade comes in the middle, so neither the first nor the last row would give 7.
    // Grade 2 has only upgrade 0 and must still get an entry, which the lookup below dereferences.
    ASSERT_TRUE(Load(23, Rows({Row({{0, 1}, {1, 3}}), Row({{0, 1}, {1, 7}}), Row({{0, 1}, {1, 5}}),
                               Row({{0, 2}, {1, 0}})})));
    EXPECT_EQ(*Store().EquipmentMaxGrade.find(static_cast<EquipmentGrade>(1)), 7);
    EXPECT_EQ(*Store().EquipmentMaxGrade.find(static_cast<EquipmentGrade>(2)), 0);
}

TEST_F(LoadRules, VipTableKeepsTheHighestLevel) {
    // The levels are unordered on purpose: 12 must survive the lower 7 that follows it.
    ASSERT_TRUE(Load(26, Rows({Row({{0, 3}}), Row({{0, 12}}), Row({{0, 7}})})));
    EXPECT_EQ(Store().MaxVIPLv, 12);
}

TEST_F(LoadRules, CashStoreHandsEveryProductIdToThePurchaseBridgeInOrder) {
    platform::LogCapture log;
    ASSERT_TRUE(Load(11, Rows({Row({{0, 2}, {1, 1}, {6, "gem_small"}}), Row({{0, 2}, {1, 2}, {6, ""}}),
                               Row({{0, 3}, {1, 1}, {6, "gold"}})})));
    // The empty id keeps its place in the list instead of being filtered out, and the load that
    // contains it logs a warning. The ids arrive in a single call, not one call per row.
    EXPECT_EQ(PlatformManager::instance().productIds(), (std::vector<std::string>{"gem_small", "", "gold"}));
    EXPECT_EQ(PlatformManager::instance().productIdCalls(), 1);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "load_CashStoreTableData"));

    // A failed table hands nothing over.
    PlatformManager::instance().reset();
    // The rows of the first load must go, or the failure would come from an earlier load instead
    // of the repeat inside this table.
    TableDataManager::releaseTableData();
    EXPECT_FALSE(Load(11, Rows({Row({{0, 2}, {1, 1}}), Row({{0, 2}, {1, 1}})})));
    EXPECT_EQ(PlatformManager::instance().productIdCalls(), 0);
}

TEST_F(LoadRules, SkinsAttachToTheirUnitAndStayListedWithoutOne) {
    ASSERT_TRUE(Load(2, Rows({Row({{0, 101}})})));
    // The count is taken before the skins load, so the test does not depend on how many skins a
    // unit starts with.
    const size_t defaultSkins = Store().get_UnitTable(101)->getSkinList().size();
    platform::LogCapture log;
    // A skin id is unit × 16 + skin number, so 113 belongs to unit 7, which is not loaded. That
    // skin is logged and stays in the list, and the load still succeeds.
    ASSERT_TRUE(Load(42, Rows({Row({{0, 101 * 16 + 2}, {3, "Summer"}}, 4), Row({{0, 7 * 16 + 1}, {3, "Lost"}}, 4)})));
    EXPECT_EQ(Store().List_SkinTableData.size(), 2u);
    EXPECT_EQ(Store().get_UnitTable(101)->getSkinList().size(), defaultSkins + 1);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "113 Not Found UnitTableID : 7"));
}

TEST_F(LoadRules, GuildRaidStagesMergeBothTablesInEitherOrder) {
    const JsonValue stageRows = Rows({Row({{0, 7}, {1, 100}, {2, 640}})});
    const JsonValue rewardRows = Rows({Row({{0, 7}, {1, 1}, {2, 30}}), Row({{0, 7}, {1, 2}, {2, 20}}), Row({{0, 8}, {1, 1}})});
    for (bool stagesFirst : {true, false}) {
        SCOPED_TRACE(stagesFirst ? "35 then 34" : "34 then 35");
        TableDataManager::releaseTableData();
        // Whichever table comes first creates stage 7 and the other fills in its part: table 35
        // brings the boss, table 34 the ranking rewards.
        ASSERT_TRUE(Load(stagesFirst ? 35 : 34, stagesFirst ? stageRows : rewardRows));
        ASSERT_TRUE(Load(stagesFirst ? 34 : 35, stagesFirst ? rewardRows : stageRows));
        const GuildRaidTableData* stage = Store().get_GuildRaidTableData(7);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->BossMonIdx, 640);
        EXPECT_EQ(stage->rankingReward().size(), 2u);
        // Stage 8 occurs only in the reward table, so it exists without a stage row.
        EXPECT_EQ(Store().get_GuildRaidTableData(8)->rankingReward().size(), 1u);
        std::vector<int32_t> order;
        for (const auto& [key, row] : Store().Dic_GuildRaidTableData) order.push_back(key);
        EXPECT_EQ(order, (std::vector<int32_t>{7, 8}));
    }
}

TEST_F(LoadRules, RebirthTablesGoWholeToTheRebirthManager) {
    ASSERT_TRUE(Load(64, Rows({Row({{0, 11}, {1, 3}, {2, 0}, {3, 500}}, 4), Row({{0, 12}, {1, 27}, {2, 101}, {3, 2}}, 4)})));
    const GetItemData* reward = RebirthManager::instance().get_StageReward(12);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->itemIconType(), MoneyType::Mon);
    EXPECT_EQ(reward->itemID(), 101);
    EXPECT_EQ(reward->itemCount(), 2);
    // -1 marks a reward that has no alchemy slot.
    EXPECT_EQ(reward->AlchemyTypeNSlot(), -1);

    std::string error;
    EXPECT_FALSE(Load(64, Rows({Row({{0, 11}}, 4), Row({{0, 11}}, 4)}), &error));
    // 11 was already filed by the load above, yet the error names two rows of this one: the table
    // starts empty on each load.
    EXPECT_EQ(error, "set_RebirthStageReward: duplicate key 11 (rows 0 and 1)");

    // The width comes from RowLength, so the row of width - 1 further down stays exactly one
    // column short if the layout grows.
    const size_t width = size_t(RebirthStageMonData::RowLength());
    const JsonValue stageRows =
        Rows({Row({{0, 11}, {1, 1}}, width), Row({{0, 12}}, width), Row({{0, 11}, {1, 2}, {2, 30}}, width)});
    ASSERT_TRUE(Load(65, stageRows));
    const auto* monsters = RebirthManager::instance().get_StageMonList(11);
    ASSERT_NE(monsters, nullptr);
    // Two rows share stage 11 and go into one list in row order, with stage 12 between them making
    // no difference.
    ASSERT_EQ(monsters->size(), 2u);
    EXPECT_EQ((*monsters)[1].stageIdx, 2);
    EXPECT_EQ((*monsters)[1].monLv, 30);
    // A second load replaces the lists.
    ASSERT_TRUE(Load(65, Rows({Row({{0, 13}}, width)})));
    EXPECT_EQ(RebirthManager::instance().get_StageMonList(11), nullptr);
    // A row too short for a stage monster fails the load instead of being read past its end.
    EXPECT_FALSE(Load(65, Rows({Row({{0, 14}}, width), Row({{0, 14}}, width - 1)}), &error));
    EXPECT_NE(error.find("row 1"), std::string::npos) << error;
}

TEST_F(LoadRules, ReloadIntoTheSameStoreMatchesAFreshLoad) {
    const std::vector<Route> routes = Routes();
    // An ASSERT inside a lambda leaves only the lambda, so after a failed load the test goes on to
    // the size checks.
    auto loadAll = [&] {
        for (const Route& route : routes) {
            if (route.tableId == 46 || route.tableId == 900 || route.tableId == 901) continue;  // same ids as 2, 6
            ASSERT_TRUE(Load(route.tableId, route.rows)) << route.tableId;
        }
    };
    // The skipped tables are counted too: they share their containers with 2 and 6, so the counts
    // still agree between the two passes.
    auto sizes = [&] {
        std::vector<size_t> filed;
        for (const Route& route : routes) filed.push_back(route.filed(Store()));
        return filed;
    };
    loadAll();
    ASSERT_TRUE(Load(43, Rows({Row({{0, 2}, {1, 5}, {2, 1}})})));
    const std::vector<size_t> fresh = sizes();

    // This clears most containers but not all. Those it leaves, checked below, belong to loaders
    // that empty or overwrite them by themselves.
    Store().ReloadTableDataDicClear();
    EXPECT_TRUE(Store().Dic_UnitTable.empty());
    EXPECT_TRUE(Store().Dic_MissionTable.empty());
    EXPECT_TRUE(Store().EquipmentMaxGrade.empty());
    EXPECT_TRUE(Store().pRealPVPTableData.has_value());  // until table 43 loads again
    EXPECT_EQ(Store().List_AlchemyTable.size(), 1u);  // its loader empties it
    EXPECT_EQ(Store().Dic_ctAtkDropTableData.size(), 1u);

    // Tables that do not empty their containers would fail here with duplicate keys if the clear
    // had missed one of them.
    loadAll();
    EXPECT_EQ(sizes(), fresh);
    // A table 43 without a PvP row leaves the earlier one in place.
    ASSERT_TRUE(Store().pRealPVPTableData.has_value());
    EXPECT_EQ(Store().pRealPVPTableData->index(), 1 + 5 * 16);
}

}  // namespace
