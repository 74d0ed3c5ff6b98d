// Battle power over the fixture world: weighted stats, special skills, worn alchemy stones, and
// the power a hero gains from the active party combinations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "player/heroes/RebirthStageMonData.h"
#include "player/heroes/bonus/HeroWorld.h"

namespace {

std::shared_ptr<AlchemyData> WornStone(int32_t unitId, EquipmentType type, int32_t slot,
                                       std::vector<AlchemyOptionData> options) {
    auto stone = std::make_shared<AlchemyData>(unitId);
    stone->unitEquipType = type;
    stone->slotNo = slot;
    stone->optionList = std::move(options);
    return stone;
}

class BattlePower : public HeroWorldTest {};

// Aria (unit 1) from the login reply: level 10, one star, grade 1, base equipment, three special
// skills and one stone worn on her weapon.
TEST_F(BattlePower, AHeroFromTheServerDictionaryHasThePowerWorkedOutFromTheRows) {
    UserMain::instance().dicEquipAlchemy.set(
        1, {WornStone(1, EquipmentType::Weapon, 0,
                      {{AlchemyOption::MAN_ADD_DAMAGE, 12.7f}, {AlchemyOption::STR_UP, 30.f}}),
            WornStone(1, EquipmentType::Armor, 2, {{AlchemyOption::MON_ADD_DEF, 50.f}})});  // no slot 2
    UserMain::instance().dicEquipAlchemy.set(2, {WornStone(2, EquipmentType::Weapon, 0,
                                                           {{AlchemyOption::MAN_ADD_DAMAGE, 99.f}})});
    const UnitData u = hero_world::FromServer(
        R"({"MonIdx":1,"MonLv":10,"EvIdx":1,"PmtRare":1,"SkLv":[1,1,1,1],"EquiGrds":0,"EquiRefs":0,)"
        R"("PmtMtrGrds":0,"ApySknNum":0,"SpcLst":[50001,50002,50003,0,0]})");

    // Attributes: row (21, 16, 11, 13) + one star 50 + level growth (11, 9, 7, 6) × 10 / 5.
    ASSERT_EQ((std::vector<int32_t>{u.CON(), u.STR(), u.DEX(), u.INT()}), (std::vector<int32_t>{93, 84, 75, 75}));
    // Derived, plus Sword +1 (AD 10, AP 5) in the weapon slot open at grade 1.
    ASSERT_EQ(u.maxHp(), 1945);  // 93 × 18 + (75 × 1.5 + 159) = 1945.5
    ASSERT_EQ(u.AD(), 82);       // 84 × 0.5 + 75 × 0.4 + 10
    ASSERT_EQ(u.AP(), 76);       // 33.6 + 37.5 + 5
    ASSERT_EQ(u.AdDefence(), 42);
    ASSERT_EQ(u.ApDefence(), 37);
    ASSERT_FLOAT_EQ(u.cri(), 38.f);
    ASSERT_FLOAT_EQ(u.adAvoid(), 30.f);
    ASSERT_FLOAT_EQ(u.apAvoid(), 30.f);
    ASSERT_EQ(u.reduceAdDefence(), 30);
    ASSERT_EQ(u.reduceApDefence(), 30);
    ASSERT_FLOAT_EQ(u.attackSpeed(), 1000.f);

    // Weights (table 22: type, multiple / 100, per / 100), floor(stat × per × multiple):
    const int32_t weighted = 4      // AD 82 × 0.05 × 1.1 = 4.51
                             + 9    // AP 76 × 0.10 × 1.2 = 9.12
                             + 8    // AdDefence 42 × 0.15 × 1.3 = 8.19
                             + 10   // ApDefence 37 × 0.20 × 1.4 = 10.36
                             + 375  // AttackSpeed 1000 × 0.25 × 1.5
                             + 22   // Cri 38 × 0.35 × 1.7 = 22.61
                             + 25   // AdAvoid 30 × 0.45 × 1.9 = 25.65
                             + 30   // ApAvoid 30 × 0.5 × 2.0
                             + 50   // ReduceAdDefence 30 × 0.7 × 2.4 = 50.4
                             + 56   // ReduceApDefence 30 × 0.75 × 2.5 = 56.25
                             + 4463;  // MaxHp 1945 × 0.85 × 2.7 = 4463.775; AddMaxHp (11) and Hp (16) read 0
    const int32_t special = 100 + 0 + 300;  // AddMonFP of 50001 and 50003; 50002 has none
    const int32_t stones = 12;              // MAN_ADD_DAMAGE 12.7 truncated; STR_UP and other heroes' stones add nothing
    EXPECT_EQ(u.power(), weighted + special + stones);
    EXPECT_EQ(u.power(), 5464);
}

TEST_F(BattlePower, ARebirthEnemyCountsItsOwnStonesNotTheAccounts) {
    const char* const cass = R"({"MonIdx":3,"MonLv":20,"EvIdx":2,"PmtRare":2,"SkLv":[1,1,1,1]})";
    RebirthStageMonData row;
    row.monLv = 20;
    row.evolutionNum = 2;
    row.upgradeNum = 2;
    row.skillLv = {1, 1, 1, 1};
    const UnitData plain(3, row);
    const UnitData mineBare = hero_world::FromServer(cass);

    UserMain::instance().dicEquipAlchemy.set(
        3, {WornStone(3, EquipmentType::Weapon, 0, {{AlchemyOption::MAN_ADD_DAMAGE, 500.f}})});
    auto stone = std::make_shared<AlchemyData>();
    stone->optionList = {{AlchemyOption::DEVIL_ADD_DEF, 7.9f}, {AlchemyOption::WOMAN_ADD_DAMAGE, 3.2f}};
    row.alchemyDataList = {stone};
    const UnitData armed(3, row);
    EXPECT_TRUE(armed.bRebithEnemy);
    EXPECT_EQ(armed.power() - plain.power(), 7 + 3);
    // The same hero of the account counts the account's stone instead.
    const UnitData mine = hero_world::FromServer(cass);
    EXPECT_EQ(mine.power() - mineBare.power(), 500);
}

// ---- weight rows of chosen shapes: the table's rows are replaced for these tests ----

class PowerWeights : public BattlePower {
protected:
    void SetUp() override {
        BattlePower::SetUp();
        TableDataManager::instance().Dic_BattlePointTableData.clear();
    }
    void TearDown() override {
        BattlePower::TearDown();
        const FixtureWorld::Result r = FixtureWorld::LoadFresh();
        ASSERT_TRUE(r.ok) << r.error;
    }
    // A weight row: type, multiple and per in hundredths.
    static void Weight(StatType type, int32_t multiple, int32_t per) {
        TableDataManager::instance().Dic_BattlePointTableData.set(
            type, hero_world::MakeRow<BattlePointData>("[" + std::to_string(static_cast<int32_t>(type)) + ", 0, 0, " +
                                                       std::to_string(multiple) + ", " + std::to_string(per) + "]"));
    }
    // A monster of the numbers form (nothing worn, no power computed yet).
    static UnitData Monster(std::vector<int32_t> skillLevels = {1, 1, 1, 1, 1, 1, 1}) {
        return UnitData(128, 1, 1, 0, 0, std::make_shared<std::vector<int32_t>>(std::move(skillLevels)), 0, 0, 0,
                        nullptr);
    }
};

TEST_F(PowerWeights, EachRowAddsTheFloorOfItsProduct) {
    Weight(StatType::AD, 100, 50);
    UnitData u = Monster();
    const struct {
        float ad;
        int32_t power;
    } cases[] = {{101.f, 50}, {100.f, 50}, {-1.f, -1}, {0.f, 0}, {-3.f, -2}};
    for (const auto& c : cases) {
        u.set_UnitStatData(StatType::AD, c.ad);
        u.reset_BattlePoint();
        EXPECT_EQ(u.power(), c.power) << c.ad;
    }
}

TEST_F(PowerWeights, SkillLevelRowsCountOnlyTheOpenSlotsAndNeverTheSixth) {
    for (int32_t t = 32; t <= 37; ++t) Weight(static_cast<StatType>(t), 100, 100);
    UnitData u = Monster({1, 2, 4, 8, 16, 32, 64});
    const struct {
        int32_t open;
        int32_t power;
    } cases[] = {{0, 0}, {3, 1 + 2 + 4}, {5, 1 + 2 + 4 + 8 + 16}, {7, 31}};
    for (const auto& c : cases) {
        u.haveSkillNum = c.open;
        u.reset_BattlePoint();
        EXPECT_EQ(u.power(), c.power) << c.open;
    }
    // A short skill array reads 0 for the slots it lacks.
    UnitData s = Monster({3});
    s.haveSkillNum = 5;
    s.reset_BattlePoint();
    EXPECT_EQ(s.power(), 3);
}

TEST_F(PowerWeights, StatsTheAccessorReadsAsZeroAddNothing) {
    for (StatType t : {StatType::MoveSpeed, StatType::CriPer, StatType::AdAvoidPer, StatType::ApAvoidPer,
                       StatType::StunUnitAdDmg, StatType::ReduceDmg})
        Weight(t, 1000, 1000);
    UnitData u = Monster();
    u.set_UnitStatData(StatType::CriPer, 40.f);
    u.set_UnitStatData(StatType::AdAvoidPer, 40.f);
    u.set_UnitStatData(StatType::StunUnitAdDmg, 40.f);
    ASSERT_GT(u.moveSpeed(), 0.f);
    u.reset_BattlePoint();
    EXPECT_EQ(u.power(), 0);
}

TEST_F(PowerWeights, SpecialSkillsAddTheirFixedPower) {
    UnitData u = Monster();
    u.m_aSpSkillIdx = {50005, 0, 50003, 123456, -1};  // 123456 has no row
    u.reset_BattlePoint();
    EXPECT_EQ(u.power(), 500 + 300);
}

// ---- the combination battle point ----

class CombiePower : public BattlePower {
protected:
    void TearDown() override {
        BattlePower::TearDown();
        const FixtureWorld::Result r = FixtureWorld::LoadFresh();
        ASSERT_TRUE(r.ok) << r.error;
    }
    static void Combie(int32_t id, int32_t mainSkillLevels, StatType type, int32_t value, int32_t unitA, int32_t unitB) {
        TableDataManager::instance().Dic_PartyCombieTableData.set(
            id, hero_world::MakeRow<PartyCombieTableData>(
                    "[" + std::to_string(id) + ", " + std::to_string(mainSkillLevels) + ", " +
                    std::to_string(static_cast<int32_t>(type)) + ", " + std::to_string(value) + ", " +
                    std::to_string(unitA) + ", " + std::to_string(unitB) + ", 0, \"C\", \"\"]"));
    }
};

TEST_F(CombiePower, TheGainOfEachCombinationOnTopOfTheCurrentStats) {
    // SkillLevel1 weighs 3 × 0.5; the fixture has no row for it.
    TableDataManager::instance().Dic_BattlePointTableData.set(
        StatType::SkillLevel1, hero_world::MakeRow<BattlePointData>("[32, 0, 0, 300, 50]"));
    Combie(81, 1, StatType::None, 0, 1, 2);            // main skill +1
    Combie(82, 0, StatType::AD, 10, 1, 5);             // AD +10 %
    Combie(83, 0, StatType::ReduceCoolTime, 5, 1, 5);  // flat
    Combie(84, 0, StatType::AddMaxHp, 10, 1, 5);       // read as MaxHp
    Combie(85, 0, StatType::AD, 10, 6, 7);             // not Aria's

    UnitData u = hero_world::FromServer(R"({"MonIdx":1,"MonLv":10,"EvIdx":1,"PmtRare":1,"SkLv":[4,1,1,1]})");
    u.set_UnitStatData(StatType::AD, 200.f);
    u.set_UnitStatData(StatType::MaxHp, 1000.f);
    const int32_t power = u.power();
    const struct {
        std::vector<int32_t> active;
        int32_t gain;
    } cases[] = {
        {{81}, 7 - 6},         // floor(5 × 0.5 × 3) − floor(4 × 0.5 × 3)
        {{82}, 12 - 11},       // floor(220 × 0.05 × 1.1) − floor(200 × 0.05 × 1.1)
        {{83}, 2},             // floor(5 × 0.3 × 1.6) − 0
        {{84}, 2524 - 2295},   // floor(1100 × 0.85 × 2.7) − floor(1000 × 0.85 × 2.7)
        {{85}, 0},
        {{99}, 0},             // no row
        {{81, 82, 83, 84, 85, 99}, 1 + 1 + 2 + 229},
    };
    for (const auto& c : cases) {
        UserMain::instance().m_PartyCombieList = c.active;
        EXPECT_EQ(u.get_UnitCombieBattlePoint(), c.gain) << c.active.front();
    }
    EXPECT_EQ(u.power(), power);  // nothing stored
    EXPECT_EQ(u.AD(), 200);
}

}  // namespace
