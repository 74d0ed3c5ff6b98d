// The unit's skill entry points: the attack's fall-back from skills to the normal attack, the HUD's
// main-skill start, the skill-blocking count, death skills, the round start and use_Skill.
#include "SkillFixture.h"

#include "battle/skills/BaseSkillControl.h"
#include "battle/units/AIComponent.h"
#include "battle/units/AntiMagicComponent.h"
#include "battle/units/AttackComponent.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitEventHandler.h"
#include "engine/Resources.h"

namespace {

using M = SkillMainType;

// These tests call a unit's skill entry points directly and check which skill starts, which AI
// state follows and how the attack counter and cool time move. MakeSkillUnit builds a unit with
// skills in chosen slots, and a skill's id is the table id × 16 + n, so slot number 1 on table 300
// is 4801. Reset_Skill ends a running skill between steps. Component changes such as a charm or a
// shield are queued and need a Frame before they show. Arm is for tests in which the normal attack
// has to really play.
class SkillEntryPointTest : public SkillFixture {
protected:
    // The unit's normal attack, as the attack component plays it.
    static void Arm(ComponentController* u) {
        AttackData* normal = SkillUnits::Records(u)->getNorAtkData();
        normal->attackFrame = 3.f;
        u->add_Component(ComponentType::AttackComponent, std::make_unique<AttackComponent>(u));
        u->attackComponent()->init();
    }
};

TEST_F(SkillEntryPointTest, AHeroWithAFullMainSkillAndAutoOffAttacksOrCastsAnotherUntilTheButtonStartsIt) {
    // With auto off, run_UnitAttack passes over a full main skill; only run_MainSkill starts it.
    BattleManager::instance().bAuto = false;
    ComponentController* hero = MakeSkillUnit(
        {.unit = {.team = TeamType::Hero},
         .slots = {{1, {.type = M::Main}}, {2, {.type = M::HpLow, .refValue = 50, .coolTime = 5.f}}}});
    ComponentController* enemy = MakeUnit({.team = TeamType::Monster});
    Arm(hero);
    hero->aiComponent()->m_targetUnitCon = enemy;
    // Far more than the main skill's delay of 30, so its gauge is full from the start.
    hero->add_SkillCoolTime(1000.f);

    // Nothing else ready: the normal attack.
    hero->run_UnitAttack();
    EXPECT_EQ(hero->get_AIState(), AIState::ATTACK);
    // The counter starts at 1 when the unit is made, and both a normal attack and a skill cast add
    // one: 2 here, 3 after the cast below.
    EXPECT_EQ(hero->get_UnitData(StatType::AtkCount), 2.f);
    EXPECT_EQ(Skills(hero)->runSkillID(), 0);
    // Another skill ready: that one.
    hero->reset_Attack();
    // Low enough for the HpLow skill with its reference value of 50, which was not ready at the
    // health the unit started with.
    hero->set_Hp(400);
    hero->run_UnitAttack();
    EXPECT_EQ(hero->get_AIState(), AIState::SKILL);
    EXPECT_EQ(Skills(hero)->runSkillID(), Id(300, 2));
    EXPECT_EQ(hero->get_UnitData(StatType::AtkCount), 3.f);
    hero->Reset_Skill(false);
    // The HUD's button.
    hero->aiComponent()->set_AIState(AIState::IDLE);
    // The main skill is still ready here: neither the normal attack nor the other skill has used
    // up its gauge.
    EXPECT_TRUE(hero->run_MainSkill(false));
    EXPECT_EQ(hero->get_AIState(), AIState::SKILL);
    EXPECT_EQ(Skills(hero)->runSkillID(), Id(300, 1));
    EXPECT_FALSE(hero->run_MainSkill(false));  // just cast: not ready again
}

TEST_F(SkillEntryPointTest, SkillBlockingEffectsStackAndTheResultEndsSkillsButNotAttacks) {
    ComponentController* u = MakeSkillUnit(
        {.unit = {.team = TeamType::Monster}, .slots = {{1, {.type = M::Main}}, {2, {.type = M::CoolTime}}}});
    ComponentController* summon = MakeSkillUnit({.unit = {.team = TeamType::Monster, .owner = UNIT_OWNER::SummonUnit},
                                                 .slots = {{1, {.type = M::CoolTime}}}});
    u->add_SkillCoolTime(1000.f);
    // A stun, then a silence.
    u->set_SkillCondiFail(true);
    u->set_SkillCondiFail(true);
    // Blocks are counted, not flagged, so ending one of two leaves 1 and skills stay blocked. Each
    // effect that starts a block must end it exactly once.
    EXPECT_EQ(u->m_nSkillCondiFailCount, 2);
    EXPECT_FALSE(u->check_SkillCondi());
    EXPECT_EQ(u->run_AvailableSkillID(false), 0);
    EXPECT_FALSE(u->run_MainSkill(false));
    u->set_SkillCondiFail(false);
    EXPECT_EQ(u->run_AvailableSkillID(false), 0);
    u->set_SkillCondiFail(false);
    EXPECT_TRUE(u->check_SkillCondi());
    // The count is not clamped: an extra end leaves it below 0, and skills still start.
    u->set_SkillCondiFail(false);
    // Three ends against two starts give -1. A later block would only bring the count back to 0,
    // so the check must not be read as "anything but 0 blocks".
    EXPECT_EQ(u->m_nSkillCondiFailCount, -1);
    EXPECT_TRUE(u->run_MainSkill(false));
    u->Reset_Skill(false);
    // Summons and copies ignore the blocks.
    summon->set_SkillCondiFail(true);
    EXPECT_EQ(summon->m_nSkillCondiFailCount, 0);

    // Once there is a result, both skill paths refuse, while run_UnitAttack goes on.
    BattleManager::instance().battleResult = BattleResult::Win;
    u->aiComponent()->set_AIState(AIState::IDLE);
    EXPECT_FALSE(u->run_UnitSkill());
    EXPECT_FALSE(u->check_UnitStateSkill());
    const float before = u->get_UnitData(StatType::AtkCount);
    u->run_UnitAttack();
    // The attack is counted although the state stays IDLE; Arm was not called for this unit, so it
    // has no attack set up to play.
    EXPECT_EQ(u->get_UnitData(StatType::AtkCount), before + 1.f);
    EXPECT_EQ(u->get_AIState(), AIState::IDLE);
    // BattleManager is shared between tests, so the result is put back.
    BattleManager::instance().battleResult = BattleResult::None;
}

TEST_F(SkillEntryPointTest, TheStateCheckAsksOnlyTheKindsThatNeedNoTargetInRange) {
    ComponentController* u = MakeSkillUnit({.unit = {.team = TeamType::Monster},
                                            .slots = {{1, {.type = M::NAtkPer, .refValue = 1}},
                                                      {2, {.type = M::CoolTime, .coolTime = 0.f}}}});
    // The check does not just ask: it starts the skill it finds and counts it as an attack, from 1
    // to 2. The NAtkPer skill in the first slot is passed over, because its kind is for attacks on
    // a target in range.
    EXPECT_TRUE(u->check_UnitStateSkill());
    EXPECT_EQ(Skills(u)->runSkillID(), Id(300, 2));
    EXPECT_EQ(u->get_UnitData(StatType::AtkCount), 2.f);
    u->Reset_Skill(false);
    // The general query has no such limit and gives the first slot's skill, 4801.
    EXPECT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
}

TEST_F(SkillEntryPointTest, ADeathSkillStartsFromTheTombstoneOnceAndEndsInDeathUnlessItRevives) {
    // Both commands follow the same path up to the end of the skill; only there does a revival
    // differ.
    for (SkillCommandType cmd : {SkillCommandType::Damage, SkillCommandType::Revival}) {
        SCOPED_TRACE(int(cmd));
        ComponentController* u = MakeSkillUnit(
            {.unit = {.team = TeamType::Monster}, .slots = {{1, {.type = M::Death, .cmd = cmd}}}});
        EXPECT_FALSE(u->isAvailable_DeathSkill());  // alive
        u->set_Hp(0);
        u->aiComponent()->m_aiState = AIState::TombStone;  // a tomb stone whose step has not run yet
        // Asking does not use it up.
        EXPECT_TRUE(u->isAvailable_DeathSkill());
        EXPECT_TRUE(u->isAvailable_DeathSkill());
        ASSERT_TRUE(u->run_DeathSkill());
        EXPECT_EQ(u->get_AIState(), AIState::SKILL);
        // Starting the skill is what uses it up, not asking for it.
        EXPECT_FALSE(u->isAvailable_DeathSkill());
        u->Reset_Skill(false);
        // The end of the skill sends a Damage caster on to DIE. A Revival caster is left in SKILL,
        // so ending the skill does not kill the unit it was meant to bring back.
        EXPECT_EQ(u->get_AIState(), cmd == SkillCommandType::Revival ? AIState::SKILL : AIState::DIE);
        // Even back at the tombstone, the skill is refused a second time, for either command.
        u->aiComponent()->set_AIState(AIState::TombStone);
        EXPECT_FALSE(u->run_DeathSkill());
    }
}

TEST_F(SkillEntryPointTest, RoundStartRunsThePassiveShieldsTheBuffAndTheControlledSkillOncePerRound) {
    ComponentController* u = MakeSkillUnit(
        {.unit = {.team = TeamType::Hero},
         .slots = {{1, {.type = M::FirstSkill}},
                   {2, {.type = M::RoundStartBuff, .target = SkillTarget::MyTeam,
                        .condi = SkillTargetCondi::CurrentTarget}}}});
    // A round-start special skill for every enemy: none is listed, so it reaches nobody.
    constexpr int32_t kSpSkill = 50301;
    SkillUnits::Row(kSpSkill, {.type = M::RoundStartBuff, .cmd = SkillCommandType::Not,
                               .target = SkillTarget::EnemyTeam, .condi = SkillTargetCondi::All});
    // The special skill is added to the component that the unit already holds, so this must come
    // after MakeSkillUnit.
    u->get_Component<SpSkillComponent>(ComponentType::SpSkillComponent)
        ->addSpSkillTypeControl(kSpSkill, TableDataManager::instance().get_SkillTableData(kSpSkill));
    const int32_t shieldSkill = Id(300, 9);
    SkillUnits::Row(shieldSkill, {.type = M::Passive, .cmd = SkillCommandType::Buff_AntiMagicShield_MaxHpUp});
    // The last record belongs to the unit made last, so this has to run before another unit is
    // made.
    records.back()->passiveBuffSkillList = {shieldSkill};
    // Holds bare pointers to commands it does not own. They are read only right after the call
    // that sent them; after the next Frame just their number is used.
    std::vector<UnitSkillCmdData*> reached;
    auto* view = u->get_Obj()->AddComponent<UnitEventHandler>();
    view->setEventDel([&](UnitSkillCmdData* cmd, int, EventLimitType) { reached.push_back(cmd); });
    u->m_evtHandle = view;

    // The result tells whether the controlled FirstSkill started. Buffs, shields and special
    // skills go out either way, as the second call shows by returning false with a second buff
    // sent.
    EXPECT_TRUE(u->run_RoundFirstSkill());
    EXPECT_EQ(u->get_AIState(), AIState::SKILL);
    EXPECT_EQ(Skills(u)->runSkillID(), Id(300, 1));
    ASSERT_EQ(reached.size(), 1u);  // the buff reached its caster at once, no cast
    EXPECT_TRUE(reached[0]->m_bHeroSkill);
    EXPECT_EQ(reached[0]->unitSkillDataList()->front().tableID(), Id(300, 2));
    EXPECT_EQ(u->realSpSkillIndex(), kSpSkill);  // the round-start special skill went out too
    // The passive shield waits in the unit's change list and becomes a component only in this
    // update.
    Frame({u});
    auto* shield = u->get_Component<AntiMagicComponent>(ComponentType::AntiMagicComponent);
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->IsInfinite());

    // Again in the same round: the buff again, the skill not.
    u->Reset_Skill(false);
    EXPECT_FALSE(u->run_RoundFirstSkill());
    EXPECT_EQ(reached.size(), 2u);
    // The held permanent shield is refreshed, not queued again.
    EXPECT_TRUE(u->comChangeList->empty());
    Frame({u});
    // The same component object as before, so the refresh did not replace it.
    EXPECT_EQ(u->get_Component(ComponentType::AntiMagicComponent), shield);
    // A new round on the skill component is what makes the controlled skill available again.
    Skills(u)->InitRound();
    EXPECT_TRUE(u->run_RoundFirstSkill());
}

TEST_F(SkillEntryPointTest, UseSkillStrikesPlainAttacksDirectlyAndSendsOtherUsesAsCommands) {
    // An attack's effect name is looked up under this folder, so the name TestCast set on the
    // record below leads to this prefab.
    eng::Resources::RegisterPrefab("Effect/UnitSkill/TestCast", [](eng::Object* parent) {
        eng::Object* o = eng::Object::Create("Delivery", parent);
        o->AddComponent<BaseSkillControl>();
        return o;
    });
    ComponentController* u = MakeSkillUnit(
        {.unit = {.team = TeamType::Hero}, .slots = {{1, {.type = M::Main}}}, .defAtkCool = 2.f});
    ComponentController* target = MakeUnit({.team = TeamType::Monster});
    u->aiComponent()->m_targetUnitCon = target;
    Stat(u, StatType::AD, 100.f);
    sureHits = true;

    AttackData* plain = SkillUnits::Records(u)->getNorAtkData();
    // A plain attack needs no skill lines and makes no delivery object, hence the null result.
    EXPECT_EQ(u->use_Skill(plain, nullptr, true, 0, 0), nullptr);
    EXPECT_LT(Hp(target), 1000);  // struck directly
    // The main skill's delay of 30 less the attack cool time of 2. The cast below takes off
    // another 2 and leaves 26.
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 28.f);  // charged by the attack cool time

    AttackData* cast = Skills(u)->get_SkillAttackData(Id(300, 1));
    cast->attackEffectName = "TestCast";
    auto lines = Control(u, Id(300, 1))->skillLines();
    // The last argument travels on as the command's random seed; the target is the one the unit's
    // AI component holds.
    BaseSkillControl* delivery = u->use_Skill(cast, lines, false, 0, 77);
    ASSERT_NE(delivery, nullptr);
    UnitSkillCmdData* cmd = delivery->command();
    ASSERT_NE(cmd, nullptr);
    EXPECT_TRUE(cmd->m_bHeroSkill);
    EXPECT_EQ(cmd->rndSeed(), 77);
    EXPECT_EQ(cmd->m_target, target);
    EXPECT_EQ(cmd->con(), u);
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 26.f);
}

TEST_F(SkillEntryPointTest, ACharmedCastersCommandActsForTheOtherSide) {
    eng::Resources::RegisterPrefab("Effect/UnitSkill/TestCharmCast", [](eng::Object* parent) {
        eng::Object* o = eng::Object::Create("Delivery", parent);
        o->AddComponent<BaseSkillControl>();
        return o;
    });
    struct Case {
        TeamType team;
        bool charmed;
        bool heroFlag;
    };
    // The flag is the unit's own side, turned over by a charm: a charmed hero acts for the
    // monsters, a charmed monster for the heroes.
    const Case cases[] = {
        {TeamType::Hero, false, true},
        {TeamType::Hero, true, false},
        {TeamType::Monster, false, false},
        {TeamType::Monster, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.team) << (c.charmed ? " charmed" : ""));
        ComponentController* u = MakeSkillUnit({.unit = {.team = c.team}, .slots = {{1, {.type = M::CoolTime}}}});
        ComponentController* caster = MakeUnit({.team = c.team == TeamType::Hero ? TeamType::Monster : TeamType::Hero});
        if (c.charmed) {
            u->addMez(MezType::Charm, 5.f, caster);
            // The charm takes hold only in the unit's update. The assertion after it keeps the
            // case from passing on to a cast by a unit that is not charmed yet.
            Frame({u});
            ASSERT_TRUE(u->check_Component(ComponentType::MezComponent));
        }
        AttackData* cast = Skills(u)->get_SkillAttackData(Id(300, 1));
        cast->attackEffectName = "TestCharmCast";
        BaseSkillControl* delivery = u->use_Skill(cast, Control(u, Id(300, 1))->skillLines(), false, 0, 5);
        ASSERT_NE(delivery, nullptr);
        ASSERT_NE(delivery->command(), nullptr);
        EXPECT_EQ(delivery->command()->m_bHeroSkill, c.heroFlag);
        // A charm changes only the side flag; the command still names the charmed unit as its
        // caster. Code that needs the acting side must read the flag, not the caster's team.
        EXPECT_EQ(delivery->command()->con(), u);
    }
}

}  // namespace
