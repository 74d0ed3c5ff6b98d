// Which skills a unit holds, which one starts by choice, the casting sequence and the trigger
// controls' conditions, on fixture units whose skill ids follow the table id × 16 + n layout.
#include "SkillFixture.h"

#include "battle/units/AIComponent.h"
#include "data/DefineClass.h"
#include "engine/DateTime.h"

namespace {

using M = SkillMainType;
using SkillUnits::SkillSpec;

class SkillTriggerTest : public SkillFixture {};

TEST_F(SkillTriggerTest, AHerosFullMainSkillStartsByChoiceOnlyUnderAutoOrAsARaidHeroAI) {
    struct Case {
        const char* name;
        TeamType team;
        bool autoOn;
        BattleState state;
        RaidAIType raid;
        bool mainChosen;
    };
    const Case cases[] = {
        {"hero, auto off", TeamType::Hero, false, BattleState::Battle, RaidAIType::None, false},
        {"hero, auto on", TeamType::Hero, true, BattleState::Battle, RaidAIType::None, true},
        {"raid HeroAI, auto off", TeamType::Hero, false, BattleState::RealRaidBattle, RaidAIType::HeroAI, true},
        {"raid own hero, auto off", TeamType::Hero, false, BattleState::RealRaidBattle, RaidAIType::My, false},
        {"monster", TeamType::Monster, false, BattleState::Battle, RaidAIType::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleManager::instance().bAuto = c.autoOn;
        BattleManager::instance().battleState = c.state;
        ComponentController* u = MakeSkillUnit({.unit = {.team = c.team},
                                                .slots = {{1, {.type = M::Main}}, {2, {.type = M::CoolTime}}}});
        u->aiComponent()->m_RaidAIType = c.raid;
        u->add_SkillCoolTime(1000.f);
        ASSERT_EQ(u->get_SkillCoolTimeGaugeValue(), 0.f);
        const int32_t main = Id(300, 1), other = Id(300, 2);
        EXPECT_EQ(u->run_AvailableSkillID(false), c.mainChosen ? main : other);
        EXPECT_EQ(Skills(u)->runSkillID(), c.mainChosen ? main : other);
        u->Reset_Skill(true);
        EXPECT_EQ(Skills(u)->runSkillID(), 0);
    }
}

TEST_F(SkillTriggerTest, MainSkillStartsItsTogetherSkillsWithOneSeedAndPlaysTheLastTogetherSlotSound) {
    eng::Clock::instance().setFixed(eng::DateTime(0x123456789ABCDEFll));
    const SkillSpec main{.type = M::Main, .fx = {0.f}};
    ComponentController* u = MakeSkillUnit(
        {.unit = {.team = TeamType::Monster},
         .slots = {{1, main}, {2, {.type = M::Main_Together}}, {3, {.type = M::Main_Together}}}});
    UnitTableData* table = Table(u);
    for (int slot = 0; slot < 4; ++slot) table->sounds().m_SkillSnd[size_t(slot)] = "snd_slot" + std::to_string(slot);
    table->addVoiceData(Id(300, 1), "snd_extra");
    EXPECT_EQ(Skills(u)->mainTogetherIdx(), (std::vector<int32_t>{Id(300, 2), Id(300, 3)}));

    u->add_SkillCoolTime(1000.f);
    ASSERT_TRUE(u->run_MainSkill(false));
    EXPECT_EQ(u->get_AIState(), AIState::SKILL);
    const int32_t seed = int32_t(uint32_t(0x89ABCDEFu));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Control(u, Id(300, n))->skillState(), SkillState::RunSkill) << n;
        EXPECT_EQ(Control(u, Id(300, n))->RndSeed(), seed) << n;
    }
    EXPECT_EQ(Sounds("snd_extra"), 1);
    Frame({u});
    // All three commands in the one frame, with the one seed.
    EXPECT_EQ(Casts(u), (std::vector<int32_t>{Id(300, 1), Id(300, 2), Id(300, 3)}));
    for (const auto& c : u->skillUseCalls()) EXPECT_EQ(c.seed, seed);
    EXPECT_EQ(Sounds("snd_slot2"), 1);
    EXPECT_EQ(Sounds("snd_slot0"), 0);
    // A together skill never starts by choice.
    u->Reset_Skill(false);
    u->add_SkillCoolTime(1000.f);
    EXPECT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
}

TEST_F(SkillTriggerTest, OpenSlotsDecideWhichSkillsAreHeldButASubAddRowInAnySlotGetsAControl) {
    ComponentController* u = MakeSkillUnit({.unit = {.team = TeamType::Monster},
                                            .openSlots = 2,
                                            .slots = {{1, {.type = M::CoolTime}},
                                                      {0},
                                                      {0},
                                                      {4, {.type = M::CoolTime}},
                                                      {5, {.type = M::Sub_Add, .refValue = 1}}}});
    EXPECT_EQ(Skills(u)->skillIDList(), (std::vector<int32_t>{Id(300, 1), Id(300, 5)}));
    EXPECT_EQ(Skills(u)->subTogetherIdx().at(Id(300, 5)), 1);
    EXPECT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
    EXPECT_EQ(Control(u, Id(300, 5))->skillState(), SkillState::RunSkill);
    EXPECT_EQ(Control(u, Id(300, 5))->RndSeed(), Control(u, Id(300, 1))->RndSeed());
    Frame({u});
    EXPECT_EQ(Casts(u), (std::vector<int32_t>{Id(300, 1), Id(300, 5)}));
}

TEST_F(SkillTriggerTest, HeldSkillsWithoutRecordOrRowGetNoControlAndCopiesHoldNone) {
    ComponentController* u = MakeSkillUnit({.unit = {.team = TeamType::Monster},
                                            .slots = {{1, {.type = M::CoolTime}}, {2, {.type = M::CoolTime}}}});
    // A skill whose record the model lacks: the factory logs and makes nothing.
    SkillUnits::Row(Id(300, 9), {.type = M::CoolTime});
    Skills(u)->addSkillTypeControl(TableDataManager::instance().get_SkillTableData(Id(300, 9)));
    Skills(u)->addSkillTypeControl(nullptr);
    EXPECT_EQ(Skills(u)->skillIDList(), (std::vector<int32_t>{Id(300, 1), Id(300, 2)}));

    ComponentController* copy = MakeSkillUnit({.unit = {.team = TeamType::Monster, .owner = UNIT_OWNER::UnitCopy},
                                               .slots = {{1, {.type = M::CoolTime}}}});
    EXPECT_TRUE(Skills(copy)->skillIDList().empty());
    // Round-start skills are for player-owned units only.
    ComponentController* summon =
        MakeSkillUnit({.unit = {.team = TeamType::Hero, .owner = UNIT_OWNER::SummonUnit},
                       .slots = {{1, {.type = M::FirstSkill}}, {2, {.type = M::RoundStartBuff}}}});
    EXPECT_EQ(Skills(summon)->firstSkillID(), 0);
    EXPECT_EQ(Skills(summon)->firstBuffSkillID(), 0);
    EXPECT_FALSE(summon->run_RoundFirstSkill());
}

TEST_F(SkillTriggerTest, EveryNthAttackOfARoundIsTheSkill) {
    ComponentController* u = MakeSkillUnit(
        {.unit = {.team = TeamType::Monster}, .slots = {{1, {.type = M::NAtkPer, .refValue = 3}}}});
    std::vector<int> skillAttacks;
    for (int attack = 1; attack <= 9; ++attack) {
        u->aiComponent()->set_AIState(AIState::IDLE);
        u->run_UnitAttack();
        if (u->get_AIState() == AIState::SKILL) skillAttacks.push_back(attack);
        u->Reset_Skill(false);
    }
    EXPECT_EQ(skillAttacks, (std::vector<int>{3, 6, 9}));
    // A new round counts from its start again.
    u->dataComponent()->InitRound();
    Skills(u)->InitRound();
    std::vector<int> again;
    for (int attack = 1; attack <= 3; ++attack) {
        if (u->run_AvailableSkillID(false) != 0) again.push_back(attack);
        u->add_AttackCount(1);
    }
    EXPECT_EQ(again, (std::vector<int>{3}));
}

TEST_F(SkillTriggerTest, HpLowJudgesOnlyChangedHpAndNothingDuringItsCoolTime) {
    ComponentController* u = MakeSkillUnit(
        {.unit = {.team = TeamType::Monster}, .slots = {{1, {.type = M::HpLow, .refValue = 50, .coolTime = 10.f}}}});
    auto ask = [&] {
        const bool started = u->run_AvailableSkillID(false) != 0;
        if (started) u->Reset_Skill(false);
        return started;
    };
    EXPECT_FALSE(ask());  // full HP, unchanged
    u->set_Hp(450);
    EXPECT_TRUE(ask());
    // Ten seconds of changes nobody judges.
    for (int s = 0; s < 10; ++s) {
        u->set_Hp(s % 2 ? 300 : 450);
        EXPECT_FALSE(ask()) << s;
        Frame({u}, 1.f);
    }
    u->set_Hp(450);
    EXPECT_FALSE(ask());  // the HP of the last question
    EXPECT_FALSE(ask());
    u->set_Hp(600);
    EXPECT_FALSE(ask());  // changed, but above the share
    u->set_Hp(500);
    EXPECT_TRUE(ask());  // at the share exactly
}

TEST_F(SkillTriggerTest, DeathEnemyCountsDeathsBetweenQuestionsOnce) {
    BattleManager& bm = BattleManager::instance();
    bm.m_nEnemyTeamCount = 5;
    ComponentController* u = MakeSkillUnit(
        {.unit = {.team = TeamType::Hero}, .slots = {{1, {.type = M::DeathEnemy}}}});
    Skills(u)->InitRound();
    EXPECT_EQ(u->run_AvailableSkillID(false), 0);
    bm.m_nEnemyTeamCount = 3;
    EXPECT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
    u->Reset_Skill(false);
    EXPECT_EQ(u->run_AvailableSkillID(false), 0);
    // New arrivals are only stored; the next death starts it again.
    bm.m_nEnemyTeamCount = 6;
    EXPECT_EQ(u->run_AvailableSkillID(false), 0);
    bm.m_nEnemyTeamCount = 5;
    EXPECT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
}

TEST_F(SkillTriggerTest, TotalDamageStartsOncePerJumpAndUsesWholeSteps) {
    ComponentController* u = MakeSkillUnit({.unit = {.team = TeamType::Monster, .hp = 10000},
                                            .slots = {{1, {.type = M::TotalDmg, .refValue = 10}}}});
    ComponentController* none = MakeSkillUnit({.unit = {.team = TeamType::Monster, .hp = 10000},
                                               .slots = {{1, {.type = M::TotalDmg, .refValue = 0}}}});
    auto* control = static_cast<TotalDmgSkillTypeCont*>(Control(u, Id(300, 1)));
    EXPECT_EQ(control->m_nRunDamage, 1000);
    for (ComponentController* x : {u, none}) x->dataComponent()->set_MinHp(2500);
    EXPECT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
    EXPECT_EQ(control->m_nUseDamage, 2000);
    u->Reset_Skill(false);
    EXPECT_EQ(u->run_AvailableSkillID(false), 0);
    u->dataComponent()->set_MinHp(499);
    EXPECT_EQ(u->run_AvailableSkillID(false), 0);
    u->dataComponent()->set_MinHp(1);
    EXPECT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
    // A step of nothing never starts.
    EXPECT_EQ(none->run_AvailableSkillID(false), 0);
}

TEST_F(SkillTriggerTest, UseNowHpCostsAShareOfTheCurrentHpShownAsDamage) {
    struct Case {
        int32_t hp;
        float value;
        int32_t after;
    };
    for (const Case& c : {Case{1000, 30.f, 700}, Case{1, 50.f, 1}, Case{999, 50.f, 500}}) {
        SCOPED_TRACE(c.hp);
        ComponentController* u = MakeSkillUnit(
            {.unit = {.team = TeamType::Monster, .hp = 1000},
             .slots = {{1, {.type = M::CoolTime, .cmd = SkillCommandType::UseNowHp, .values = {c.value, 0.f, 0.f}}}}});
        u->set_Hp(c.hp);
        const size_t numbers = EffectManager::instance().unitHitEffects.size();
        ASSERT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
        Frame({u});
        EXPECT_EQ(u->get_UnitHpInt(), c.after);
        ASSERT_EQ(EffectManager::instance().unitHitEffects.size(), numbers + 1);
        EXPECT_EQ(EffectManager::instance().unitHitEffects.back().damage, c.hp - c.after);
        EXPECT_EQ(u->get_UnitData(StatType::TotalDmg), float(c.hp - c.after));
    }
}

TEST_F(SkillTriggerTest, TheBombsSelfDestructionIsNeverChosenAndKillsItWithoutItsDeathSkill) {
    BattleManager::instance().bAuto = true;
    ComponentController* bomb = MakeSkillUnit({.unit = {.team = TeamType::Monster},
                                               .tableID = 205,
                                               .slots = {{1, {.type = M::Main, .attackFrame = 3.f}},
                                                         {2, {.type = M::Death}}}});
    ASSERT_EQ(Id(205, 1), DefineClass::ZEDO_BOOM_MAINSKILL_ID);
    EXPECT_GT(bomb->get_SkillCoolTime(false), 0.f);  // not charged, yet always available
    EXPECT_EQ(bomb->run_AvailableSkillID(false), 0);
    ASSERT_TRUE(bomb->run_MainSkill(false));
    Frame({bomb});
    Frame({bomb});
    EXPECT_TRUE(Casts(bomb).empty());
    EXPECT_NE(bomb->get_AIState(), AIState::DIE);
    Frame({bomb});  // the cast moment: frame 3
    EXPECT_EQ(Casts(bomb), (std::vector<int32_t>{Id(205, 1)}));
    EXPECT_EQ(bomb->get_AIState(), AIState::DIE);
    EXPECT_EQ(Skills(bomb)->deathSkillID(), 0);
    EXPECT_FALSE(bomb->isAvailable_DeathSkill());
    EXPECT_FALSE(bomb->run_DeathSkill());
}

TEST_F(SkillTriggerTest, TheMainSkillGaugeStartsFullOnlyForUnit203) {
    for (int32_t table : {203, 300}) {
        ComponentController* u =
            MakeSkillUnit({.unit = {.team = TeamType::Hero}, .tableID = table, .slots = {{1, {.type = M::Main}}}});
        EXPECT_EQ(u->get_SkillCoolTimeGaugeValue(), table == 203 ? 0.f : 1.f) << table;
        EXPECT_EQ(u->get_SkillCoolTime(true), 30.f) << table;
    }
}

TEST_F(SkillTriggerTest, TheMainSkillChargesWithTheFightingFramesOnlyAndClampsEveryCharge) {
    ComponentController* u =
        MakeSkillUnit({.unit = {.team = TeamType::Monster}, .slots = {{1, {.type = M::Main}}}});
    Frame({u}, 1.f);
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 29.f);
    BattleManager::instance().battleState = BattleState::InitBattle;
    Frame({u}, 1.f);
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 29.f);
    BattleManager::instance().battleState = BattleState::Battle;
    u->add_SkillCoolTime(-5.f);
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 30.f);  // never above the full delay
    u->add_SkillCoolTime(1000.f);
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 0.f);
    u->add_SkillCoolTime(-5.f);  // an Add_CoolTime of 5 on a ready skill
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 5.f);
    EXPECT_FLOAT_EQ(u->get_SkillCoolTimeGaugeValue(), 5.f / 30.f);
    u->add_SkillCoolTime(1000.f);
    ASSERT_TRUE(u->run_MainSkill(false));
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 30.f);  // a start sets it back to full
    EXPECT_EQ(u->get_SkillCoolTimeGaugeValue(), 1.f);
}

}  // namespace
