// The fixture world: every table loads in ascending id order, the containers hold what the files
// hold, spot rows read as written, and the tables agree with one another.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/DefineClass.h"
#include "data/tables/TableDataManager.h"
#include "modes/rebirth/RebirthManager.h"
#include "net/PlatformManager.h"
#include "player/records/GameData.h"
#include "test_support/FixtureWorld.h"

namespace {

// Gives the number of rows in the file's "Value" array. A message that is not an object or has no
// "Value" gives the largest size_t instead of 0, so a missing file cannot pass as a match for a
// container that stayed empty.
size_t RowCount(int32_t tableId) {
    const JsonValue message = FixtureWorld::Message(tableId);
    if (!message.is_object() || !message.contains("Value")) return static_cast<size_t>(-1);
    return message["Value"].size();
}

// Linear search by value; the cross-link test uses it on id lists whose order is not part of what
// is checked.
bool Contains(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// The tables live in singletons and static members, so one loaded world would be visible to the
// next test. Each test therefore starts from Reset and a fresh load, and leaves through Reset
// again.
class FixtureWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        FixtureWorld::Reset();
        const FixtureWorld::Result r = FixtureWorld::Load();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests below can rely on
        // a complete world. TearDown still runs after such a failure.
        ASSERT_TRUE(r.ok) << "table " << r.failedTable << ": " << r.error;
    }
    void TearDown() override { FixtureWorld::Reset(); }
    TableDataManager& store() { return TableDataManager::instance(); }
};

// ---- every file is a table message of its own id ----

TEST(FixtureWorldFiles, EveryTableIdHasItsMessage) {
    // Both ends are included, so kLastTable itself is checked as well.
    for (int32_t id = FixtureWorld::kFirstTable; id <= FixtureWorld::kLastTable; ++id) {
        const JsonValue message = FixtureWorld::Message(id);
        // Stops the whole test at the first unreadable file, because the lines below need an
        // object. A wrong id in the next check is only recorded and the loop goes on.
        ASSERT_TRUE(message.is_object()) << FixtureWorld::TablePath(id);
        // The default -1 turns an absent "TableId" into an ordinary mismatch, since the loop's ids
        // do not include it.
        EXPECT_EQ(message.value("TableId", -1), id) << FixtureWorld::TablePath(id);
        // The order matters: operator[] on a const JSON object must not be given a key it lacks,
        // so contains has to come first.
        ASSERT_TRUE(message.contains("Value") && message["Value"].is_array()) << id;
        // Every table but the one without a loader has rows.
        if (id != 57) { EXPECT_FALSE(message["Value"].empty()) << id; }
    }
}

// ---- counts: each container holds one entry per row of its table ----

TEST_F(FixtureWorldTest, ContainersHoldEveryRow) {
    TableDataManager& s = store();
    // The next containers are nested, with an outer key such as mission type, grow type or stage
    // and several rows under it. Their own size() would count the keys, so the inner sizes are
    // added up to compare with the row count.
    size_t missions = 0;
    for (const auto& [type, byIndex] : s.Dic_MissionTable) missions += byIndex.size();
    size_t polishing = 0;
    for (const auto& [grow, rows] : s.Dic_UnitPolishingTableData) polishing += rows.size();
    size_t townLimits = 0;
    for (const auto& [type, rows] : s.Dic_TownLimitTableData) townLimits += rows.size();
    size_t waves = 0;
    for (const auto& [stage, rows] : s.Dic_ChallengeTowerWaveTableData) waves += rows.size();
    size_t weekRewards = 0;
    for (const auto& [stage, rows] : s.Dic_GuildRaidWeekRewardTable) weekRewards += rows.size();
    size_t ctDrops = 0;
    for (const auto& [stage, rows] : s.Dic_ctAtkDropTableData) ctDrops += rows.size();
    // Table 25 is spread over three containers, and only their sum matches its rows. Their keys
    // may overlap: 127 is found both among the base portraits and among the borders, so merging
    // them by id would lose entries.
    const size_t portraits = s.Dic_BaseThumnailTable.size() + s.Dic_VIPThumnailTable.size() + s.Dic_BorderTable.size();

    struct Count {
        int32_t table;
        size_t held;
    };
    // For a keyed container, a size below the row count means that a row was dropped or overwrote
    // another one. Table 35 is compared alone although table 34 is merged into the same container,
    // so 34 must not add entries of its own. For table 63 an empty list would wrap round to a huge
    // number at the - 1 and fail the comparison.
    const Count counts[] = {
        {1, s.Dic_UpgradeUnitMatRecipeTableData.size()}, {2, s.Dic_UnitTable.size()},
        {3, s.Dic_UnitGrowTableData.size()}, {4, s.Dic_UpgradeUnitGrowTableData.size()},
        {5, s.Dic_ExpTableData.size()}, {7, s.Dic_UpgradeUnitMatGradeTableData.size()},
        {8, s.Dic_SkillUpPrice.size()}, {9, s.Dic_WorldTableData.size()},
        {10, s.Dic_UpgradeUnitMatTableData.size()}, {11, s.Dic_CashStoreTable.size()},
        {12, s.Dic_StageTableData.size()}, {13, missions}, {14, s.Dic_EtcItemTableData.size()},
        {15, s.Dic_UnitEvolutionTableData.size()}, {16, s.Dic_MissionCodeTable.size()},
        {17, s.Dic_EquipmentEvolutionTable.size()}, {18, s.Dic_EquipmentTable.size()},
        {19, s.Dic_EquipmentMatTable.size()}, {21, s.Dic_PostTable.size()},
        {22, s.Dic_BattlePointTableData.size()}, {23, s.Dic_EquipmentUpgradeTableData.size()},
        {24, s.Lst_UserBattleRankerTable.size()}, {25, portraits}, {26, s.Dic_VIPTable.size()},
        {27, s.Dic_ShopTable.size()}, {28, s.Dic_ElbaBuffTable.size()}, {29, townLimits},
        {30, s.Dic_TapTableData.size()}, {31, s.Dic_TownPointTableData.size()},
        {32, s.Dic_AchieveTableData.size()}, {33, s.Dic_PartyCombieTableData.size()},
        {35, s.Dic_GuildRaidTableData.size()}, {36, s.Dic_StageExtraRewardTable.size()},
        {37, s.Dic_TapLimitSkTableData.size()}, {38, s.Dic_BroRewardTableData.size()},
        {40, polishing}, {41, s.List_GuildBattleRewardData_.size()}, {42, s.List_SkinTableData.size()},
        {44, s.Dic_AchievementTableData.size()}, {45, s.Dic_LevelPackageTableData.size()},
        {47, s.List_RankBattle15RewardTable_.size()}, {48, s.List_overlap_packages.size()},
        {49, s.List_WorldBossRewardTable_.size()}, {50, weekRewards}, {51, s.Dic_GuildLevelTable.size()},
        {52, s.List_AlchemyTable.size()}, {54, ctDrops},
        {55, s.List_ColosseumOfBloodMonthRewardData_.size()}, {56, s.List_ColosseumOfBloodWeekRewardData_.size()},
        {58, s.List_TranscendTableData_.size()}, {59, s.Dic_ChallengeTowerConceptTableData.size()},
        {60, waves}, {61, s.List_ChallengeTowerShopItemTableData.size()},
        {63, s.List_TeamSkillTableData_.size() - 1},  // entry 0 is the placeholder
        {64, RebirthManager::instance().stageRewards().size()},
    };
    // Non-fatal, so one run reports each table whose count differs, not just the first.
    for (const Count& c : counts) EXPECT_EQ(c.held, RowCount(c.table)) << "table " << c.table;

    // Tables 6 and 46 share one skill container; 43 splits into raids and the PvP row.
    EXPECT_EQ(s.Dic_SkillTable.size(), RowCount(6) + RowCount(46));
    // The PvP row sits in an optional, not in the raid container, and counts as one only when it
    // is set. With the four raids checked further down, that makes five rows for table 43.
    EXPECT_EQ(s.Dic_RealRaidTableData.size() + (s.pRealPVPTableData ? 1u : 0u), RowCount(43));

    // The world's shape.
    size_t heroes = 0;
    // Heroes are the units in group Normal; monsters and bosses share the same container and are
    // left out. The expected sum is 12 + 1 + 5 x 5 + 1 = 39, so a hero added to the fixture
    // changes this number.
    for (const auto& [id, unit] : s.Dic_UnitTable)
        if (unit.monGroupType == MonGroupType::Normal) ++heroes;
    // 1-12, the skills screens' 13, the five of the crowd-control, delivery, shield, status and
    // displacement stages each, and the summon stage's reviving hero
    EXPECT_EQ(heroes, 39u);
    EXPECT_EQ(s.Dic_ExpTableData.size(), 115u);
    EXPECT_EQ(s.MaxVIPLv, 8);
    // Loading the cash store also fills a list outside the table store, with one product id for
    // each row of table 11.
    EXPECT_EQ(PlatformManager::instance().productIds().size(), RowCount(11));
}

// ---- spot rows: (row -> expected fields) ----

struct SpotCheck {
    // Label shown by SCOPED_TRACE when a check fails; without it the failures of the many lambdas
    // would be hard to tell apart.
    const char* what;
    // Returns void because the ASSERT macros need that. A failed ASSERT leaves only its own
    // lambda, so the remaining checks still run.
    std::function<void(const TableDataManager&)> check;
};

TEST_F(FixtureWorldTest, SpotRowsReadAsWritten) {
    const SpotCheck checks[] = {
        {"hero 1", [](const TableDataManager& s) {
             // The lookup returns a pointer, null when there is no such id, hence the fatal check
             // before the first field is read.
             const UnitTableData* u = s.Dic_UnitTable.find(1);
             ASSERT_NE(u, nullptr);
             EXPECT_EQ(u->name, "Aria");
             EXPECT_EQ(u->growType, 1);
             EXPECT_EQ(u->jobType, JobType::Tanker);
             EXPECT_EQ(u->attackType, AttackType::DealTanker);
             EXPECT_EQ(u->maxSkillNum, 4);
             EXPECT_EQ(u->assetID, 10);
             // 1.2 has no exact binary form, so the comparison allows the few units of rounding
             // that EXPECT_FLOAT_EQ accepts.
             EXPECT_FLOAT_EQ(u->DefAtkCool, 1.2f);
             // Three fixed slots; 0 marks an unused one, which is why HeroesFindTheirRows skips
             // zeros here.
             EXPECT_EQ(u->aPartyCombie, (std::array<int32_t, 3>{1, 0, 0}));
             EXPECT_EQ(u->aiCCType, AICCType::None);  // heroes never
             // The default skin, then the two skins of table 42.
             ASSERT_EQ(u->getSkinList().size(), 3u);
             // A skin index is the unit id shifted left by four bits plus the skin's own number.
             // Unit 1 gives 1 x 16 = 16 for its default skin, number 0.
             EXPECT_EQ(u->getSkinList()[0].m_nIDX, 16);
             EXPECT_EQ(u->getSkinList()[2].m_skinName, "Aria Winter");
             // The exact quotient would be 12.5; the stored value is 12, so the fraction is lost.
             EXPECT_EQ(u->getSkinList()[2].optionValue, 12);  // gold percent 1250 / 100
         }},
        {"monsters' AI codes", [](const TableDataManager& s) {
             // One packed code in the row feeds two fields. 0x12 must give both the AI type and
             // the crowd-control type, while 0x29 gives an AI type and a damage tribe.
             const UnitTableData* cc = s.Dic_UnitTable.find(129);   // 0x12
             const UnitTableData* dmg = s.Dic_UnitTable.find(130);  // 0x29
             ASSERT_TRUE(cc && dmg);
             EXPECT_EQ(cc->aiType, AIType::AttackTanker);
             EXPECT_EQ(cc->aiCCType, AICCType::Stun);
             EXPECT_EQ(dmg->aiType, AIType::AttackADDealer);
             EXPECT_EQ(dmg->aiDmgType, TribeType::HumanFemale);
             EXPECT_EQ(dmg->monGroupType, MonGroupType::Monster);
             EXPECT_TRUE(dmg->getSkinList().empty());
             EXPECT_EQ(s.Dic_UnitTable.find(256)->monGroupType, MonGroupType::StgBoss);
         }},
        {"promotion growth is cumulative per group", [](const TableDataManager& s) {
             // The rows' amounts are added up within one combination of job, hero and attack type.
             // For CON the steps are 4, 8 and 12, so grade 1 holds 4 and grade 3 holds 4 + 8 + 12
             // = 24. A running total that was not cleared between groups would show up in the
             // third lookup, which must be 4 again.
             const UpgradeGrowTableData* g1 = s.get_UpgradeUnitGrowTableData(JobType::Tanker, HeroType::ADHero,
                                                                              AttackType::DealTanker, 1);
             const UpgradeGrowTableData* g3 = s.get_UpgradeUnitGrowTableData(JobType::Tanker, HeroType::ADHero,
                                                                              AttackType::DealTanker, 3);
             const UpgradeGrowTableData* other = s.get_UpgradeUnitGrowTableData(JobType::Tanker, HeroType::APHero,
                                                                                 AttackType::Tanker, 1);
             ASSERT_TRUE(g1 && g3 && other);
             EXPECT_EQ(g1->CON, 4);
             EXPECT_EQ(g3->CON, 4 * (1 + 2 + 3));
             EXPECT_EQ(other->CON, 4);  // a new group starts from zero
         }},
        {"levels", [](const TableDataManager& s) {
             // The four values expected for level 2 (100, 200, 135, 140) all differ, so unit and
             // team columns or start and step columns that were swapped would be noticed.
             const ExpTableData* l1 = s.get_ExpTableData(1);
             const ExpTableData* l2 = s.get_ExpTableData(2);
             ASSERT_TRUE(l1 && l2);
             EXPECT_EQ(l1->unitStartExp, 0);
             EXPECT_EQ(l2->unitStartExp, 100);
             EXPECT_EQ(l2->unitLvUpExp, 200);
             EXPECT_EQ(l2->teamStartExp, 135);
             EXPECT_EQ(l2->teamLvUpExp, 140);
         }},
        {"evolution optional columns", [](const TableDataManager& s) {
             EXPECT_EQ(s.get_UnitEvolutionTableData(1)->opStat, 50);
             EXPECT_EQ(s.get_UnitEvolutionTableData(3)->opStat, 80);
             EXPECT_EQ(s.get_UnitEvolutionTableData(3)->rebirthStat, 100);
             EXPECT_EQ(s.get_UnitEvolutionTableData(7)->rebirthStat, 240);
         }},
        {"skills", [](const TableDataManager& s) {
             const SkillTableData* main = s.get_SkillTableData(11);
             const SkillTableData* sp = s.get_SkillTableData(50001);
             const SkillTableData* spNoPower = s.get_SkillTableData(50002);
             ASSERT_TRUE(main && sp && spNoPower);
             EXPECT_FLOAT_EQ(main->coolTime, 8.f);
             // The text is stored as a format string, with %d still in place; the load does not
             // fill in a number.
             EXPECT_EQ(main->skillUpInfo, "Power +%d per level");
             EXPECT_EQ(sp->AddMonFP, 100);
             EXPECT_EQ(spNoPower->AddMonFP, 0);  // no column 18
         }},
        {"worlds and their constants", [](const TableDataManager& s) {
             // Worlds are found by dungeon type and number together, so world 1 of the capture
             // dungeon and world 1 of the normal one are separate rows.
             const WorldTableData* w2 = s.get_WorldTableData(DungeonType::Normal, 2);
             const WorldTableData* capture = s.get_WorldTableData(DungeonType::CaptureDungeon, 1);
             ASSERT_TRUE(w2 && capture);
             EXPECT_EQ(w2->requestMoneyNum(), 800);
             EXPECT_TRUE(capture->hasGuildBuff());
             ASSERT_NE(s.get_GuildBuffTable(1), nullptr);
             EXPECT_EQ(s.get_GuildBuffTable(1)->buffValue(), 10);  // gold buff in hundredths
             EXPECT_EQ(DefineClass::MAX_WORLDNUM, 2);
             EXPECT_EQ(DefineClass::MAX_CTWORLDNUM, 1);
             EXPECT_EQ(DefineClass::MAX_TRIBEWORLDNUM, 1);
             // This static is the upper bound of the grade loop in HeroesFindTheirRows. With 8,
             // that loop asks for nine grades, 0 to 8, for each hero.
             EXPECT_EQ(DefineClass::MAX_UNIT_UPGRADE_NUM, 8);
         }},
        {"stages", [](const TableDataManager& s) {
             // MakeStageIndex packs dungeon type, world and stage into the single key of the stage
             // table; here world 1, stages 5, 7 and 1.
             const StageTableData* boss = s.get_StageTableData(StageData::MakeStageIndex(DungeonType::Normal, 1, 5));
             const StageTableData* trap = s.get_StageTableData(StageData::MakeStageIndex(DungeonType::Normal, 1, 7));
             const StageTableData* plain = s.get_StageTableData(StageData::MakeStageIndex(DungeonType::Normal, 1, 1));
             ASSERT_TRUE(boss && trap && plain);
             EXPECT_EQ(boss->stageType(), StageType::Boss);
             EXPECT_NE(boss->bossMonIndex(), 0);
             EXPECT_EQ(boss->aMonIndex().size(), 3u);
             EXPECT_TRUE(trap->bUseTrap());
             // Because an empty drop list is one element 0 and not an empty vector, the loops over
             // drops in the later tests have to skip zeros.
             EXPECT_EQ(plain->aUnitPiece(), std::vector<int32_t>{0});  // "0" is one element 0
         }},
        {"equipment links the next grade", [](const TableDataManager& s) {
             // Each grade points to the id of the next one: 1 leads to 2 and 5 to 6. The chain
             // ends with 0 at id 6, which agrees with the highest Normal grade checked below.
             EXPECT_EQ(s.get_EquipmentTableData(1)->nextTableID, 2);
             EXPECT_EQ(s.get_EquipmentTableData(5)->nextTableID, 6);
             EXPECT_EQ(s.get_EquipmentTableData(6)->nextTableID, 0);
             // A missing entry becomes -1 and fails the comparison, where dereferencing the null
             // result would crash the test.
             EXPECT_EQ(s.EquipmentMaxGrade.find(EquipmentGrade::Normal) ? *s.EquipmentMaxGrade.find(EquipmentGrade::Normal) : -1, 6);
         }},
        {"missions and their limits", [](const TableDataManager& s) {
             // Daily index 129 is 1 x 128 + 1. The weekly mission with the same main and sub
             // numbers lies 8192 higher, at 8321, so the type is part of the index.
             const MissionTableData* daily = s.get_MissionTableData(MissionType::Daily, 129);  // main 1, sub 1
             const MissionTableData* week = s.get_MissionTableData(MissionType::Week, 8192 + 129);
             ASSERT_TRUE(daily && week);
             EXPECT_EQ(daily->openLv, 1);
             EXPECT_EQ(daily->getExp, 50);
             EXPECT_EQ(daily->closeLv, 99);
             EXPECT_EQ(week->openLv, 0);  // open level and experience 0: untouched
             EXPECT_EQ(week->closeLv, 0);
             // Looked up by index alone, without a type. The links between missions and the
             // achievement texts use this form, so it has to find rows of different types.
             ASSERT_NE(s.get_MissionTableData(57985), nullptr);
             ASSERT_NE(s.get_MissionTableData(58497), nullptr);
             // The two monthly-pass rows set the daily rewards the pass guides show.
             EXPECT_EQ(GameData::MonthPayRewardNum, 120);
             EXPECT_EQ(GameData::MonthPayAnySoulNum, 1);
         }},
        {"arena brackets and portraits", [](const TableDataManager& s) {
             ASSERT_EQ(s.Lst_UserBattleRankerTable.size(), 4u);
             // Each FinRk is the last rank of its bracket and the list ascends: 3, 10, 50. The
             // last bracket ends at the largest int32_t, so no rank can lie beyond it.
             EXPECT_EQ(s.Lst_UserBattleRankerTable[0].FinRk, 3);
             EXPECT_EQ(s.Lst_UserBattleRankerTable[1].FinRk, 10);
             EXPECT_EQ(s.Lst_UserBattleRankerTable[2].FinRk, 50);
             EXPECT_EQ(s.Lst_UserBattleRankerTable[3].FinRk, std::numeric_limits<int32_t>::max());
             EXPECT_NE(s.Dic_BaseThumnailTable.find(127), nullptr);
             EXPECT_NE(s.Dic_VIPThumnailTable.find(128), nullptr);
             ASSERT_NE(s.Dic_BorderTable.find(127), nullptr);
             EXPECT_EQ(*s.Dic_BorderTable.find(127), "frame_127");
         }},
        {"real-time raids and PvP", [](const TableDataManager& s) {
             ASSERT_TRUE(s.pRealPVPTableData.has_value());
             EXPECT_EQ(s.pRealPVPTableData->enterUserLevel(), 25);
             // The key is 1 + 20 x 16 = 321. Keys stay distinct as long as the world number is
             // below 16.
             ASSERT_NE(s.get_RealRaidTableData(1 + 20 * 16), nullptr);
             EXPECT_EQ(s.get_RealRaidTableData(1 + 20 * 16)->userExp(), 500);
             // The boss list shows the raids in the file's order, keyed by world + level x 16.
             std::vector<std::pair<int32_t, int32_t>> raids;
             for (const auto& [index, row] : s.get_RealRaidTableDic()) raids.emplace_back(index, row.enterUserLevel());
             // Comparing vectors checks the order as well as the content. The expected keys are
             // 321, 403, 482 and 724; sorting by world number alone would put 482 before 403 and
             // fail.
             EXPECT_EQ(raids, (std::vector<std::pair<int32_t, int32_t>>{
                                  {1 + 20 * 16, 20}, {3 + 25 * 16, 25}, {2 + 30 * 16, 30}, {4 + 45 * 16, 45}}));
         }},
        {"alchemy", [](const TableDataManager& s) {
             // One option group per grade-1 row.
             ASSERT_EQ(s.AcmMinMaxGroup.size(), 4u);
             // Options are written as casts from their numbers, so the check compares with the
             // numbers the table uses and does not depend on enumerator names.
             EXPECT_EQ(s.AcmMinMaxGroup[0], (std::vector<AlchemyOption>{static_cast<AlchemyOption>(1),
                                                                         static_cast<AlchemyOption>(2),
                                                                         static_cast<AlchemyOption>(3)}));
             const auto* option1 = s.Dic_AlchemyOptionValueTable.find(static_cast<AlchemyOption>(1));
             ASSERT_NE(option1, nullptr);
             EXPECT_EQ(option1->size(), 6u);  // one entry per grade
             ASSERT_NE(s.Dic_AlchemyProbabilityTable.find(5), nullptr);
             EXPECT_FLOAT_EQ(s.Dic_AlchemyProbabilityTable.find(1)->DiaProbability, 0.6f);
         }},
        {"team skills keep the placeholder first", [](const TableDataManager& s) {
             // Three rows plus the placeholder. Thanks to the placeholder, a skill's position in
             // the list equals its teamSkillIndex, and position 0 stands for no real row; dropping
             // it would shift each lookup by one.
             ASSERT_EQ(s.List_TeamSkillTableData_.size(), 4u);
             EXPECT_EQ(s.List_TeamSkillTableData_[0].teamSkillIndex, 0);
             EXPECT_EQ(s.List_TeamSkillTableData_[1].teamSkillIndex, 1);
             EXPECT_EQ(s.List_TeamSkillTableData_[1].buffValue[0], 5);  // gold gain in hundredths
         }},
        {"guild raid merges tables 34 and 35", [](const TableDataManager& s) {
             // The raid is stored under a packed stage index, like ordinary stages, and its boss
             // and ranking rewards are read from that one merged row.
             const GuildRaidTableData* raid = s.get_GuildRaidTableData(StageData::MakeStageIndex(DungeonType::RaidBoss, 1, 1));
             ASSERT_NE(raid, nullptr);
             EXPECT_EQ(raid->BossMonIdx, 640);
             EXPECT_EQ(raid->rankingReward().size(), 4u);
         }},
        {"constants row", [](const TableDataManager&) {
             // These values are static members, not part of the store, which is why the lambda
             // ignores its argument. They hold the row's values only after a load.
             EXPECT_EQ(DefineClass::gWTTIME_MINITE, 3);
             EXPECT_EQ(DefineClass::PVP15_LEVEL, 38);
             // The price is kept as the text of a formula, not as a computed number.
             EXPECT_EQ(DefineClass::ACM_BAG_UP_PRICE, "(UpCnt+1)*100");
             EXPECT_FLOAT_EQ(DefineClass::TRIBE_TYPE_ADD_DMG, 0.3f);
             EXPECT_EQ(DefineClass::MAX_CHALLENGE_TOWER_BATTLE_TIME[4], 180);
             EXPECT_EQ(GameData::PremiumMonthPayRewardNum, 150);
         }},
        {"rebirth ladders", [](const TableDataManager&) {
             // The rebirth data has its own singleton, filled by the same load, so it must be
             // reset together with the store.
             const RebirthManager& rebirth = RebirthManager::instance();
             ASSERT_NE(rebirth.get_StageMonList(100), nullptr);
             EXPECT_EQ(rebirth.get_StageMonList(100)->size(), 7u);
             ASSERT_NE(rebirth.get_StageReward(7), nullptr);
         }},
    };
    for (const SpotCheck& c : checks) {
        // The trace is bound to the loop's scope, so each label covers only its own check.
        SCOPED_TRACE(c.what);
        c.check(store());
    }
}

// ---- the tables agree with one another ----

TEST_F(FixtureWorldTest, HeroesFindTheirRows) {
    const TableDataManager& s = store();
    // Runs over monsters as well as heroes: growth, normal attack and skill rows are needed by
    // both. The rest of the loop body is for heroes only.
    for (const auto& [id, unit] : s.Dic_UnitTable) {
        SCOPED_TRACE("unit " + std::to_string(id));
        EXPECT_NE(s.get_GrowTableData(unit.growType), nullptr);
        // Unlike the skill slots below, the normal attack has no "none" value here; a 0 would be
        // looked up and reported.
        EXPECT_NE(s.get_SkillTableData(unit.normalAttackID), nullptr);
        for (int32_t skill : unit.aSkill)
            if (skill != 0) { EXPECT_NE(s.get_SkillTableData(skill), nullptr) << skill; }
        if (unit.monGroupType != MonGroupType::Normal) continue;

        // Grade 0, before any promotion, needs its growth row and recipe too, so the loop starts
        // there and includes the maximum.
        for (int32_t up = 0; up <= DefineClass::MAX_UNIT_UPGRADE_NUM; ++up) {
            EXPECT_NE(s.get_UpgradeUnitGrowTableData(unit.jobType, unit.heroType, unit.attackType, up), nullptr) << up;
            const UpgradeUnitMatRecipeTableData* recipe = s.get_UpgradeUnitMatRecipeTableData(unit.growType, up);
            // Fatal because the recipe is dereferenced next. It ends the whole test, so later
            // units are not checked after such a failure.
            ASSERT_NE(recipe, nullptr) << up;
            // Zeros are not skipped: each material slot of a hero's recipe must name an existing
            // material.
            for (int32_t mat : recipe->aMatID) EXPECT_NE(s.get_UpgradeUnitMatTableData(mat), nullptr) << mat;
        }
        for (int32_t equipment : unit.aEquipmentID) EXPECT_NE(s.get_EquipmentTableData(equipment), nullptr);
        for (int32_t star = DefineClass::SUnitPolishingStar; star <= DefineClass::MAX_UNIT_EVOLUTION_NUM; ++star)
            EXPECT_NE(s.get_unitPolishingData(unit.growType, star), nullptr) << star;
        // Checked in both directions: the hero names the combination, and the combination must
        // list that hero as a member.
        for (int32_t combo : unit.aPartyCombie) {
            if (combo == 0) continue;
            const PartyCombieTableData* c = s.get_PartyCombieData(combo);
            ASSERT_NE(c, nullptr);
            EXPECT_TRUE(c->isPartyUnit(id));
        }
        // Dropping the low four bits gives the owner: 16 >> 4 is 1. A skin attached to the wrong
        // unit would fail here.
        for (const UnitSkinTableData& skin : unit.getSkinList()) EXPECT_EQ(skin.m_nIDX >> 4, id);
    }
    for (int32_t ev = 1; ev <= DefineClass::MAX_UNIT_EVOLUTION_NUM; ++ev) EXPECT_NE(s.get_UnitEvolutionTableData(ev), nullptr);
    // The skin list keeps skins whose unit was not found, so its size alone proves nothing about
    // the owners; this asks for each one.
    for (const UnitSkinTableData& skin : s.List_SkinTableData) EXPECT_TRUE(s.Dic_UnitTable.contains(skin.m_nUnitTableID));
    for (const auto& [idx, combo] : s.Dic_PartyCombieTableData)
        for (int32_t member : combo.aCombieUnit)
            if (member != 0) { EXPECT_TRUE(s.Dic_UnitTable.contains(member)) << "combination " << idx; }
    for (const auto& [gt, rows] : s.Dic_UnitPolishingTableData) EXPECT_NE(s.get_GrowTableData(gt), nullptr);
}

TEST_F(FixtureWorldTest, StagesFindTheirMonstersAndDrops) {
    const TableDataManager& s = store();
    for (const auto& [index, stage] : s.Dic_StageTableData) {
        SCOPED_TRACE("stage " + std::to_string(index));
        // The world index is taken from the stage's own packed data, so this also ties the stage
        // key to an existing world.
        EXPECT_NE(s.get_WorldTableData(stage.stageData().worldIndex()), nullptr);
        for (int32_t mon : stage.aMonIndex()) {
            ASSERT_TRUE(s.Dic_UnitTable.contains(mon)) << mon;
            // Ids are grouped in blocks of 128: 128 to 255 give 1 and 256 to 383 give 2. A hero
            // such as unit 1 gives 0 and must not appear as a stage's monster.
            const int32_t group = mon >> 7;
            EXPECT_TRUE(group == 1 || group == 2) << mon;
        }
        if (stage.stageType() == StageType::Boss) {
            // Must come before the group is read below, since that line dereferences the lookup.
            ASSERT_TRUE(s.Dic_UnitTable.contains(stage.bossMonIndex()));
            // A counter-attack stage may also end on the counter-attack boss (41028).
            const MonGroupType group = s.Dic_UnitTable.find(stage.bossMonIndex())->monGroupType;
            EXPECT_TRUE(group == MonGroupType::StgBoss || (stage.dungeonType() == DungeonType::CtAtk && group == MonGroupType::CTBoss))
                << stage.bossMonIndex();
        } else {
            // Together with the branch above, this makes a non-zero boss id and the Boss stage
            // type go hand in hand.
            EXPECT_EQ(stage.bossMonIndex(), 0);
        }
        for (int32_t id : stage.aUpgradeUnitMat()) if (id) { EXPECT_NE(s.get_UpgradeUnitMatTableData(id), nullptr); }
        for (int32_t id : stage.aEquipmentMat()) if (id) { EXPECT_NE(s.get_EquipmentMatTableData(id), nullptr); }
        for (int32_t id : stage.aEtcItem()) if (id) { EXPECT_NE(s.get_EtcItemTableData(id), nullptr); }
        // Pieces belong to heroes only, so existence is not enough and the unit's group is checked
        // too.
        for (int32_t id : stage.aUnitPiece())
            if (id) { EXPECT_EQ(s.Dic_UnitTable.find(id)->monGroupType, MonGroupType::Normal); }
    }
    // Extra rewards and counter-attack drops use the same packed key as the stage table, so an
    // entry without its stage could not be reached from a stage.
    for (const auto& [index, extra] : s.Dic_StageExtraRewardTable) EXPECT_NE(s.get_StageTableData(index), nullptr);
    for (const auto& [index, drops] : s.Dic_ctAtkDropTableData) EXPECT_NE(s.get_StageTableData(index), nullptr);
    for (const auto& [index, achieve] : s.Dic_AchieveTableData) {
        // Only EliteWorldClear refers to elite worlds; the other achievement types are checked
        // against the normal world of that number.
        const DungeonType dungeon = achieve.achieveType() == AchieveType::EliteWorldClear ? DungeonType::Elite : DungeonType::Normal;
        EXPECT_NE(s.get_WorldTableData(dungeon, achieve.worldNum()), nullptr) << index;
    }
    for (const auto& [key, raid] : s.Dic_GuildRaidTableData) EXPECT_TRUE(s.Dic_UnitTable.contains(raid.BossMonIdx)) << key;
    for (const auto& [stage, waves] : s.Dic_ChallengeTowerWaveTableData) {
        // Waves and concepts are separate tables joined by the tower stage, so a stage with waves
        // but no concept row is an error.
        EXPECT_NE(s.GetChallengeTowerConceptData(stage), nullptr);
        for (const ChallengeTowerWaveData& wave : waves) EXPECT_TRUE(s.Dic_UnitTable.contains(wave.MonIndex()));
    }
}

TEST_F(FixtureWorldTest, ItemsAndMissionsFindTheirRows) {
    const TableDataManager& s = store();
    for (const auto& [id, equipment] : s.Dic_EquipmentTable) {
        for (const EquipmentUpgradeMat& mat : equipment.aUpgradeMat)
            if (mat.matID) { EXPECT_NE(s.get_EquipmentMatTableData(mat.matID), nullptr) << id; }
        if (equipment.skillID) { EXPECT_NE(s.get_SkillTableData(equipment.skillID), nullptr) << id; }
        EXPECT_NE(s.get_EquipmentEvolutionTableData(equipment.grade), nullptr) << id;
        // Asks only for step 0 of the grade; higher upgrade steps are not covered by this check.
        EXPECT_NE(s.get_EquipmentUpgradeTableData(equipment.grade, 0), nullptr) << id;
    }
    // Equipment materials are built from materials of the same table, so parts are looked up where
    // they came from. A 0 is an unused slot.
    for (const auto& [id, mat] : s.Dic_EquipmentMatTable)
        for (int32_t part : mat.matID) if (part) { EXPECT_NE(s.get_EquipmentMatTableData(part), nullptr) << id; }
    for (const auto& [id, mat] : s.Dic_UpgradeUnitMatTableData) {
        EXPECT_NE(s.get_UpgradeUnitMatGradeTableData(mat.matGrade), nullptr) << id;
        for (int32_t part : mat.aMatID) if (part) { EXPECT_NE(s.get_UpgradeUnitMatTableData(part), nullptr) << id; }
    }
    for (const auto& [type, missions] : s.Dic_MissionTable)
        for (const auto& [idx, mission] : missions) {
            EXPECT_NE(s.get_MissionCodeTable(mission.code()), nullptr) << idx;
            // 0 means there is no earlier mission. The lookup goes by index alone, so the earlier
            // mission may be of another type.
            if (mission.BfMsnIdx()) { EXPECT_NE(s.get_MissionTableData(mission.BfMsnIdx()), nullptr) << idx; }
        }
    // The texts are keyed by mission index, not by an id of their own.
    for (const auto& [idx, text] : s.Dic_AchievementTableData) EXPECT_NE(s.get_MissionTableData(idx), nullptr) << idx;
    for (const auto& [type, shop] : s.Dic_ShopTable)
        for (int32_t hero : shop.monIDX()) if (hero) { EXPECT_TRUE(s.Dic_UnitTable.contains(hero)) << type; }
}

// ---- the cross-links ran over the world ----

TEST_F(FixtureWorldTest, CrossLinksReachTheRows) {
    const TableDataManager& s = store();
    // Grow type 1 is shared by heroes 1 and 2 and some monsters.
    const GrowTableData* grow = s.get_GrowTableData(1);
    ASSERT_NE(grow, nullptr);
    // Despite its name, heroList also receives monsters: unit 128 is in it next to heroes 1 and 2.
    EXPECT_TRUE(Contains(grow->heroList, 1));
    EXPECT_TRUE(Contains(grow->heroList, 2));
    EXPECT_TRUE(Contains(grow->heroList, 128));

    // Skill caps by slot: slot 0 takes the first cap, slot 3 the fourth.
    EXPECT_EQ(s.get_SkillTableData(11)->maxSkillLv, DefineClass::MaxSkillLevel[0]);
    EXPECT_EQ(s.get_SkillTableData(14)->maxSkillLv, DefineClass::MaxSkillLevel[3]);
    EXPECT_EQ(s.get_SkillTableData(501)->maxSkillLv, 0);  // monsters set no caps

    // Every boss stage of a normal world links what it drops.
    for (const auto& entry : s.Dic_StageTableData) {
        // index is a plain variable because the lambda below uses it; before C++20 a lambda could
        // not capture a name from a structured binding.
        const int32_t index = entry.first;
        const auto& stage = entry.second;
        if (stage.stageType() != StageType::Boss || stage.dungeonType() != DungeonType::Normal) continue;
        SCOPED_TRACE("stage " + std::to_string(index));
        // Compares the packed index, so dungeon type, world and stage must all match for a link to
        // count.
        auto linked = [&](const std::vector<StageData>& list) {
            return std::any_of(list.begin(), list.end(), [&](const StageData& d) { return d.stageIndex() == index; });
        };
        // The lookups are dereferenced directly; that these ids exist is what
        // StagesFindTheirMonstersAndDrops checks. This loop then looks at the reverse direction,
        // from the dropped item back to the stage.
        for (int32_t id : stage.aUnitPiece()) if (id) { EXPECT_TRUE(linked(s.Dic_UnitTable.find(id)->dropStageList())); }
        for (int32_t id : stage.aUpgradeUnitMat()) if (id) { EXPECT_TRUE(linked(s.get_UpgradeUnitMatTableData(id)->dropStageList)); }
        for (int32_t id : stage.aEquipmentMat()) if (id) { EXPECT_TRUE(linked(s.get_EquipmentMatTableData(id)->dropStageList)); }
    }

    // Shops: the soul stone shop offers hero its first hero twice; listed once.
    const UnitTableData* offered = s.Dic_UnitTable.find(s.get_ShopTableData(ShopType::SoStnShop)->monIDX()[0]);
    ASSERT_NE(offered, nullptr);
    // Exactly one, not at least one: a second slot with the same hero must not add the shop again.
    EXPECT_EQ(std::count(offered->sellShopList().begin(), offered->sellShopList().end(), ShopType::SoStnShop), 1);

    // Materials made from lower ones, recipes and equipment that use them.
    const UpgradeUnitMatTableData* rune = s.get_UpgradeUnitMatTableData(101);
    ASSERT_NE(rune, nullptr);
    EXPECT_TRUE(Contains(rune->highMatList, 201));
    EXPECT_FALSE(rune->recipeList.empty());
    const EquipmentMatTableData* piece = s.get_EquipmentMatTableData(1);
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(Contains(piece->highEquipmentList, 1));
    // The same reverse link among equipment materials, where 17 is a part of 1025. The line above
    // covers the other kind of user, finished equipment.
    EXPECT_TRUE(Contains(s.get_EquipmentMatTableData(17)->highMatList, 1025));
}

}  // namespace
