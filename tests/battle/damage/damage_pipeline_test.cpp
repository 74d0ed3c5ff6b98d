// The damage pipeline on hand-built units, with the shared generator's rolls scripted.
#include "HitFixture.h"

#include "app/Main.h"
#include "battle/skills/BreakerControl.h"
#include "battle/units/CrowdControl.h"
#include "engine/Physics.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "modes/raid/RaidManager.h"
#include "modes/tap/TapManager.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "test_support/SkillUnits.h"
#include "test_support/TutoFixture.h"

namespace {

using Type = DamageData::DamageType;

// Gives each case a hero who attacks and a monster who is hit. The attacker is made first, so
// units[0] and records[0] are the attacker's, which several cases below rely on.
class DamagePipelineTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        attacker = MakeUnit({TeamType::Hero});
        target = MakeUnit({TeamType::Monster});
        // Crits off unless a case asks: the target's critical resistance is far above any roll.
        Stat(target, StatType::CriPer, 1000.f);
        // An empty tap gauge with room: a kill shows as its refill.
        TapManager::instance().m_nMaxTapGauge = 100;
        TapManager::instance().m_nGameTapGauge = 0;
    }
    // Returns the HP lost to one hit with the given roll. The target is not healed between calls,
    // so the longer tables put its HP back to 1000 before each case.
    int32_t HitOnce(DamageData d, double roll) {
        const int32_t before = Hp(target);
        Roll({roll});
        target->set_Damage(d);
        return before - Hp(target);
    }
    ComponentController* attacker = nullptr;
    ComponentController* target = nullptr;
};

// A normal hit of 10 physical and 5 magic deals 10, as the magic part is dropped while there is a
// physical one. True and reflected hits deal the sum, 15.
TEST_F(DamagePipelineTest, OnlyTheDefendedPhysicalPartCountsUnlessTheHitIsTrue) {
    struct Case {
        Type type;
        int32_t expected;
    } cases[] = {{Type::Normal, 10}, {Type::True, 15}, {Type::ReflectDamage, 15}};
    for (const Case& c : cases) {
        Stat(target, StatType::Hp, 1000.f);
        EXPECT_EQ(HitOnce(Hit(attacker, 10, 5, c.type), 50), c.expected) << int(c.type);
    }
    // With no physical part the magic part is the one defended.
    Stat(target, StatType::ApDefence, 1200.f);
    // A defence of 1200 halves the hit: 101 becomes 50.5 and is cut to 50.
    EXPECT_EQ(HitOnce(Hit(attacker, 0, 101), 50), 50);
}

TEST_F(DamagePipelineTest, AvoidComparesTheRollWithTheGapBetweenAvoidAndAccuracy) {
    // Otherwise Hit would raise the accuracy by 1000 and no case could be avoided.
    sureHits = false;
    struct Case {
        float avoid, accuracy;
        double roll;
        bool avoided;
    } cases[] = {
        {20, 20, 90, false}, {20, 20, 91, true},  {20, 20, 100, true},  // equal: 10 %
        {70, 20, 40, false}, {70, 20, 41, true},                         // 50 above
        {110, 20, 1, true},                                              // 90 above: always
        {10, 20, 100, false},                                            // 10 below: never
    };
    // The table follows one rule: a hit is avoided when the roll is above 90 minus the gap, the
    // gap being avoid minus accuracy. A gap of 50 puts the limit at 40, so 40 lands and 41 is
    // avoided; a gap of -10 puts it at 100, which no roll passes.
    for (const Case& c : cases) {
        Stat(target, StatType::Hp, 1000.f);
        Stat(target, StatType::AdAvoidPer, c.avoid);
        Stat(attacker, StatType::AdAvoidPer, c.accuracy);
        // The recorder keeps the words of earlier cases, so only the increase belongs to this one.
        const int before = StateTexts(StateTextType::Avoid);
        const int32_t lost = HitOnce(Hit(attacker, 100, 0, Type::True), c.roll);
        EXPECT_EQ(lost == 0, c.avoided) << c.avoid << " " << c.accuracy << " r=" << c.roll;
        EXPECT_EQ(StateTexts(StateTextType::Avoid) - before, c.avoided ? 1 : 0);
    }
    // A magic hit is avoided by the magic avoid.
    Stat(target, StatType::AdAvoidPer, 0.f);
    Stat(attacker, StatType::AdAvoidPer, 0.f);
    Stat(target, StatType::ApAvoidPer, 95.f);
    // With 95 against 0 the limit lies below zero and even a roll of 1 is avoided. The physical
    // avoid was cleared first, so it cannot be the cause.
    EXPECT_EQ(HitOnce(Hit(attacker, 0, 100, Type::True), 1), 0);
}

TEST_F(DamagePipelineTest, EqualCriticalValuesCritOnTheTopTenRolls) {
    // Takes back the high resistance from the setup, leaving attacker and target equal at 0. The
    // limit is then 90, as with avoiding: 90 is a plain hit and 91 a critical.
    Stat(target, StatType::CriPer, 0.f);
    EXPECT_EQ(HitOnce(Hit(attacker, 101, 0), 90), 101);
    EXPECT_EQ(HitOnce(Hit(attacker, 101, 0), 91), 151);  // 101 × 1.5 cut
    EXPECT_TRUE(HitNumbers().back().flag);  // shown as a critical
    // True hits never crit.
    EXPECT_EQ(HitOnce(Hit(attacker, 101, 0, Type::True), 100), 101);
}

// The share let through is 3000 / (3000 + 2.5 × defence). Piercing is taken off the defence first:
// 1200 - 300 leaves 900, so 3000 / 5250 is 0.571 and 100 becomes 57.
TEST_F(DamagePipelineTest, DefenceFollowsTheCurveInFloats) {
    struct Case {
        float def, reduce;
        int32_t raw, expected;
    } cases[] = {
        {0, 0, 100, 100},
        {1200, 0, 100, 50},   // 3000 / (3000 + 3000)
        {1200, 0, 101, 50},   // 50.5 cut
        {1200, 300, 100, 57}, // a quarter of the defence pierced: 900 left
    };
    for (const Case& c : cases) {
        // The HP goes back to full for each case, so a failure in one does not carry over into the
        // next.
        Stat(target, StatType::Hp, 1000.f);
        Stat(target, StatType::AdDefence, c.def);
        Stat(attacker, StatType::ReduceAdDefence, c.reduce);
        EXPECT_EQ(HitOnce(Hit(attacker, c.raw, 0), 50), c.expected) << c.def << " " << c.reduce;
    }
}

// The amount is divided by the number of hits and cut: 101 over 2 gives 50. When the cut would
// leave nothing, as with 2 over 3, the hit still deals 1.
TEST_F(DamagePipelineTest, MultiHitsDivideAndNeverDealLessThanOne) {
    EXPECT_EQ(HitOnce(Hit(attacker, 101, 0, Type::True, false, 2), 50), 50);
    EXPECT_EQ(HitOnce(Hit(attacker, 2, 0, Type::True, false, 3), 50), 1);
    // A record claiming no hits is taken as one.
    EXPECT_EQ(HitOnce(Hit(attacker, 7, 0, Type::True, false, 0), 50), 7);
}

// The attacker's bonus is picked by the target's tribe and the target's defence by the attacker's
// tribe, which is why a Monster hitting a Devil uses DevilAddDmg against MonAddDef.
TEST_F(DamagePipelineTest, AlchemyBonusesAreDividedAsFloatsBeforeTheCut) {
    Table(attacker)->tribeType = TribeType::Monster;
    Table(target)->tribeType = TribeType::Devil;  // neutral: no tribe advantage
    Stat(attacker, StatType::DevilAddDmg, 4.f);
    Stat(target, StatType::MonAddDef, 2.f);
    // 30 / 3 = 10, then 4/3 - 2/3 = 0.67 cut to 0 (dividing each as an integer first would add 1).
    EXPECT_EQ(HitOnce(Hit(attacker, 30, 0, Type::True, true, 3), 50), 10);
    Stat(attacker, StatType::DevilAddDmg, 8.f);
    // 8/3 - 2/3 is exactly 2, so the divided hit of 10 becomes 12.
    EXPECT_EQ(HitOnce(Hit(attacker, 30, 0, Type::True, true, 3), 50), 12);
    // Only normal attacks carry them.
    EXPECT_EQ(HitOnce(Hit(attacker, 30, 0, Type::True, false, 3), 50), 10);
}

TEST(TribeRelation, EachTribeBeatsTheNextOfTheCycle) {
    using T = TribeType;
    using R = TribeDamageType;
    // The array order is not the order of the cycle. Read from the table, HumanFemale beats
    // Monster, Monster beats HumanMale, HumanMale beats Devil and Devil beats HumanFemale. Pairs
    // that are not neighbours in that cycle are neutral, as is a tribe against itself.
    const T tribes[] = {T::HumanFemale, T::HumanMale, T::Monster, T::Devil};
    // Rows: hit unit; columns: attacker.
    const R table[4][4] = {
        {R::None, R::None, R::Min, R::Add},
        {R::None, R::None, R::Add, R::Min},
        {R::Add, R::Min, R::None, R::None},
        {R::Min, R::Add, R::None, R::None},
    };
    // The first argument is the unit that is hit and the second the attacker. Swapping them turns
    // each Add into a Min.
    for (int h = 0; h < 4; ++h)
        for (int a = 0; a < 4; ++a) EXPECT_EQ(GetTribeDamageType(tribes[h], tribes[a]), table[h][a]) << h << a;
    for (T t : tribes) {
        // A unit without a tribe is neutral on both sides of a hit.
        EXPECT_EQ(GetTribeDamageType(T::None, t), R::None);
        EXPECT_EQ(GetTribeDamageType(t, T::None), R::None);
    }
}

TEST_F(DamagePipelineTest, TribeAdvantageRaisesAndDisadvantageLowers) {
    Table(target)->tribeType = TribeType::Monster;
    Table(attacker)->tribeType = TribeType::HumanFemale;  // strong against Monster
    // The advantage adds 30 %, so 100 becomes 130.
    EXPECT_EQ(HitOnce(Hit(attacker, 100, 0, Type::True), 50), 130);
    EXPECT_EQ(HitNumbers().back().tribe, TribeDamageType::Add);
    // The stat adds its points to the advantage and does not multiply it: 30 + 10 gives 140, where
    // multiplying would give 143.
    Stat(attacker, StatType::CounterDamageUp, 10.f);
    EXPECT_EQ(HitOnce(Hit(attacker, 100, 0, Type::True), 50), 140);
    Table(attacker)->tribeType = TribeType::HumanMale;  // weak against Monster
    EXPECT_EQ(HitOnce(Hit(attacker, 100, 0, Type::True), 50), 80);
}

TEST_F(DamagePipelineTest, AReflectedHitIsNotReflectedBack) {
    Stat(target, StatType::Reflect, 50.f);
    Stat(attacker, StatType::Reflect, 50.f);
    // One roll for each hit that is expected: the attack itself and the half of it that is sent
    // back. Both units reflect, so a reflected hit that could be reflected would go on to a third.
    Roll({50, 50});
    target->set_Damage(Hit(attacker, 100, 0, Type::True));
    // The target keeps the full 100. Reflecting returns 50 % of the damage to the attacker but
    // takes nothing off what was dealt.
    EXPECT_EQ(Lost(target), 100);
    EXPECT_EQ(Lost(attacker), 50);
    EXPECT_EQ(eng::Random::instance().scriptedLeft(), 0u);  // two pipelines ran, no third
    // The returned hit is credited to the reflecting unit.
    EXPECT_EQ(target->dataComponent()->damageMeter(), 50);
}

TEST_F(DamagePipelineTest, InTheTutorialOnItsStageTheRollIsZero) {
    sureHits = false;
    Stat(target, StatType::CriPer, 0.f);
    // A roll of 100 is the highest used: with equal stats it avoids the hit, and if it were not
    // avoided it would be a critical. A result of exactly 100 therefore shows that the roll was
    // replaced.
    auto hitAt100 = [&] { return HitOnce(Hit(attacker, 100, 0), 100); };
    EXPECT_EQ(hitAt100(), 0);  // avoided
    SetFixtureTutorial(true);
    // Both conditions are needed, the tutorial being on and this stage being selected; the last
    // check changes only the stage and the usual roll is back.
    GameData::SelectStage = StageData(36993);
    EXPECT_EQ(hitAt100(), 100);  // neither avoided nor critical
    // A gap of 91 puts the limit at 90 - 91 = -1, and even a roll of zero is above that.
    Stat(target, StatType::AdAvoidPer, 91.f);
    EXPECT_EQ(hitAt100(), 0);  // the stat gap alone still avoids
    Stat(target, StatType::AdAvoidPer, 0.f);
    GameData::SelectStage = StageData(36992);
    EXPECT_EQ(hitAt100(), 0);  // another stage rolls as usual
}

TEST_F(DamagePipelineTest, ASummonsDamageIsCreditedToItsPlayerOwnedSummoner) {
    ComponentController* summoner = MakeUnit({TeamType::Hero});
    ComponentController* summon = MakeUnit({TeamType::Hero, TribeType::None, 1000, 0, MonGroupType::Normal,
                                            UNIT_OWNER::SummonUnit});
    // The link to the summoner is what the credit follows; without it the summon stands for
    // itself.
    summon->m_SummonOwner = summoner;
    // No roll is scripted. The hit is sure and true, so it is neither avoided nor critical
    // whatever the generator gives.
    target->set_Damage(Hit(summon, 40, 0, Type::True));
    EXPECT_EQ(summoner->dataComponent()->damageMeter(), 40);
    EXPECT_EQ(summon->dataComponent()->damageMeter(), 0);
    // The credit is passed on only to a summoner owned by the player. With a copy as summoner the
    // second 40 goes to nobody: one meter stays at 40 and the other at 0.
    summoner->m_UnitOwner = UNIT_OWNER::UnitCopy;
    target->set_Damage(Hit(summon, 40, 0, Type::True));
    EXPECT_EQ(summoner->dataComponent()->damageMeter(), 40);
    EXPECT_EQ(summon->dataComponent()->damageMeter(), 0);
}

TEST_F(DamagePipelineTest, PercentageHitsTakeTheCeilingAndACapOnRaidBosses) {
    Stat(target, StatType::Hp, 999.f);
    // The first number of the hit is read as a percentage here: 10 % of the current 999 HP is
    // 99.9, rounded up, unlike the other amounts, which are cut.
    EXPECT_EQ(HitOnce(Hit(attacker, 10, 0, Type::TargetHpPer), 50), 100);  // 99.9 up
    ComponentController* boss = MakeUnit({TeamType::Monster, TribeType::None, 100000});
    boss->m_bRaidBossUnit = true;
    Stat(boss, StatType::CriPer, 1000.f);
    Stat(attacker, StatType::AD, 100.f);
    // The cap needs both the stage flag and the boss mark on the unit. With an attack value of
    // 100, the hit of 50 %, which would be 50000, is held to 500.
    BattleManager::instance().m_bRaidBossStg = true;
    Roll({50});
    boss->set_Damage(Hit(attacker, 50, 0, Type::TargetMaxHpPer));
    EXPECT_EQ(Lost(boss), 500);  // not 50000
    // Outside a raid-boss stage the percentage stands.
    BattleManager::instance().m_bRaidBossStg = false;
    Stat(boss, StatType::Hp, 100000.f);
    Roll({50});
    // One percent of 100000 is 1000, twice the capped result above, so it could not pass if the
    // cap still held.
    boss->set_Damage(Hit(attacker, 1, 0, Type::TargetMaxHpPer));
    EXPECT_EQ(Lost(boss), 1000);
}

TEST_F(DamagePipelineTest, RefusedHitsShowTheirTextOrAZeroAndChangeNothing) {
    // Changes the hit and not the attacker: the blindness travels in the damage record.
    DamageData blind = Hit(attacker, 100, 0);
    blind.bBlind = true;
    EXPECT_EQ(HitOnce(blind, 50), 0);
    EXPECT_EQ(StateTexts(StateTextType::Miss), 1);

    // An unbeatable unit answers with the number 0 and not with a word, so the check reads the
    // last number shown.
    target->add_Component(ComponentType::UnbeatableComponent,
                          std::make_unique<StatusStandIn>(target, ComponentType::UnbeatableComponent));
    EXPECT_EQ(HitOnce(Hit(attacker, 100, 0), 50), 0);
    ASSERT_FALSE(HitNumbers().empty());
    EXPECT_EQ(HitNumbers().back().value, 0);

    // The unbeatable part is still on the unit when the dodge joins it, and the word for the dodge
    // is shown all the same.
    target->add_Component(ComponentType::AllDodgeComponent,
                          std::make_unique<StatusStandIn>(target, ComponentType::AllDodgeComponent));
    EXPECT_EQ(HitOnce(Hit(attacker, 100, 0), 50), 0);
    EXPECT_EQ(StateTexts(StateTextType::Avoid), 1);
    // None of the three refused hits charged the main skill, while a landed hit does.
    EXPECT_TRUE(target->standInCalls().skillCoolTime.empty());
}

// An aura component that sends the unit's hits to another unit.
class RedirectingAura : public StatusStandIn {
public:
    RedirectingAura(ComponentController* owner, ComponentController* to)
        : StatusStandIn(owner, ComponentType::AuraComponent), m_to(to) {}
    ComponentController* get_ReplaceDmgCon() const override { return m_to; }

private:
    // Not owned: the fixture's list keeps the unit alive.
    ComponentController* m_to;
};

TEST_F(DamagePipelineTest, ARedirectedHitRunsWholeOnTheOtherUnit) {
    ComponentController* guard = MakeUnit({TeamType::Monster});
    Stat(guard, StatType::CriPer, 1000.f);
    target->add_Component(ComponentType::AuraComponent, std::make_unique<RedirectingAura>(target, guard));
    Roll({50});
    // The hit is given to the target, yet the HP loss and the charge of the main skill both appear
    // on the guard, and the target is left as it was.
    target->set_Damage(Hit(attacker, 100, 0));
    EXPECT_EQ(Lost(target), 0);
    EXPECT_EQ(Lost(guard), 100);
    EXPECT_EQ(guard->standInCalls().skillCoolTime.size(), 1u);
    EXPECT_TRUE(target->standInCalls().skillCoolTime.empty());
}

TEST_F(DamagePipelineTest, ALandedHitChargesTheMainSkillAndAHitUnitGoesToHit) {
    target->set_Damage(Hit(attacker, 100, 0, Type::True));
    ASSERT_EQ(target->standInCalls().skillCoolTime.size(), 1u);
    EXPECT_FLOAT_EQ(target->standInCalls().skillCoolTime[0], DefineClass::UnitHitCoolTime);
    EXPECT_EQ(target->get_AIState(), AIState::HIT);
    // A reflected hit charges nothing.
    target->set_Damage(Hit(attacker, 100, 0, Type::ReflectDamage));
    EXPECT_EQ(target->standInCalls().skillCoolTime.size(), 1u);
}

TEST_F(DamagePipelineTest, LifeStealHealsTheAttackerAtLeastOne) {
    Stat(attacker, StatType::LifeSteal, 10.f);
    // Below full health, so that the heal has room. Ten percent of 5 is 0.5, raised to 1, which
    // gives 501; ten percent of 100 adds 10 and gives 511.
    Stat(attacker, StatType::Hp, 500.f);
    target->set_Damage(Hit(attacker, 5, 0, Type::True));
    EXPECT_EQ(Hp(attacker), 501);
    target->set_Damage(Hit(attacker, 100, 0, Type::True));
    EXPECT_EQ(Hp(attacker), 511);
    // The heal shows no effect on the attacker.
    EXPECT_TRUE(shown.of(PresenterRecorder::Kind::OneShot).empty());
    EXPECT_TRUE(shown.of(PresenterRecorder::Kind::CommandEffect).empty());
}

TEST_F(DamagePipelineTest, AKillRunsTheDeathSequence) {
    Stat(target, StatType::Hp, 50.f);
    // A position other than the origin, so that the knock-back's origin checked below can only
    // have come from the attacker.
    attacker->set_Pos({5.f, 0.f, 5.f});
    // A death special skill aimed back at the killer.
    constexpr int32_t kRevenge = 50201;
    SkillUnits::Row(kRevenge, {.type = SkillMainType::Death, .refValue = 1, .cmd = SkillCommandType::Not});
    auto* sp = target->get_Component<SpSkillComponent>(ComponentType::SpSkillComponent);
    sp->addSpSkillTypeControl(kRevenge, TableDataManager::instance().get_SkillTableData(kRevenge));
    target->set_Damage(Hit(attacker, 100, 0, Type::True));
    EXPECT_EQ(Hp(target), 0);
    EXPECT_EQ(target->get_AIState(), AIState::DIE);
    // The control leaves the id of the skill it ran, which is how the test sees that the death
    // skill fired.
    EXPECT_EQ(sp->runSkillID(), kRevenge);  // aimed at the live killer
    // The gauge started empty with room up to 100, so the 5 is what one kill gives. It must still
    // read 5 after the hits on the dead unit.
    EXPECT_EQ(TapManager::instance().nowTapGauge(), 5);
    ASSERT_EQ(shown.of(PresenterRecorder::Kind::CoolTimeOrb).size(), 1u);
    EXPECT_EQ(shown.of(PresenterRecorder::Kind::CoolTimeOrb)[0].unit, attacker);
    EXPECT_EQ(target->lastAttacker(), attacker);
    target->Update();  // the knock-back joins at the end of the unit's frame
    const auto* die = target->get_Component<DieComponent>(ComponentType::DieKnockBackComponent);
    ASSERT_NE(die, nullptr);
    EXPECT_EQ(die->origin(), eng::Vector3(5.f, 0.f, 5.f));
    // A dead unit takes no more hits.
    target->set_Damage(Hit(attacker, 100, 0, Type::True));
    EXPECT_EQ(TapManager::instance().nowTapGauge(), 5);
    // Nor runs its death skills again.
    target->set_realSpSkillIndex(0);
    target->set_Damage(Hit(attacker, 100, 0, Type::True));
    EXPECT_EQ(target->realSpSkillIndex(), 0);
}

// One unit covers two rules: its tower mark keeps the knock-back away, and its hero side keeps the
// orb and the tap gauge from the kill. The monster is the attacker here.
TEST_F(DamagePipelineTest, ATowerDiesWithoutKnockBackAndAHeroGivesNoOrb) {
    ComponentController* hero = MakeUnit({TeamType::Hero, TribeType::None, 10});
    hero->m_bTowerUnit = true;
    hero->set_Damage(Hit(target, 100, 0, Type::True));
    // A knock-back joins at the end of the unit's frame, so its absence means something only after
    // an update.
    hero->Update();
    EXPECT_EQ(hero->get_AIState(), AIState::DIE);
    EXPECT_FALSE(hero->check_Component(ComponentType::DieKnockBackComponent));
    EXPECT_TRUE(shown.of(PresenterRecorder::Kind::CoolTimeOrb).empty());
    EXPECT_EQ(TapManager::instance().nowTapGauge(), 0);
}

TEST_F(DamagePipelineTest, MagicHitsOnTheOtherSideChargeTheAttackingSide) {
    BattleManager::instance().battleState = BattleState::Battle;
    UnitManager& registry = UnitManager::instance();
    // The charge goes to the units registered on the attacking side, so the attacker has to be in
    // the manager's list. Only the ownership moves; the object stays where it is and the plain
    // pointer remains valid.
    registry.heroUnitList.push_back(std::move(units[0]));  // the attacker, a hero
    auto charge = std::make_unique<APChargeComponent>(attacker, 50);
    attacker->add_Component(ComponentType::APChargeComponent, std::move(charge));
    target->set_Damage(Hit(attacker, 0, 100, Type::True));
    // With the component's value of 50, a magic hit of 100 charges 50. The hit marked with
    // bNoCharge deals its damage and leaves the charge there.
    EXPECT_EQ(attacker->get_ApChargeDmg(), 50);
    DamageData noCharge = Hit(attacker, 0, 100, Type::True);
    noCharge.bNoCharge = true;
    target->set_Damage(noCharge);
    EXPECT_EQ(attacker->get_ApChargeDmg(), 50);
    // The unit goes back to the fixture before the teardown. Only non-fatal checks stand in
    // between, so this runs even when one of them fails.
    units[0] = std::move(registry.heroUnitList.back());
    registry.heroUnitList.pop_back();
}

TEST_F(DamagePipelineTest, OnHitDebuffsReachTheBuffControllerOfADebuffableUnit) {
    Stat(attacker, StatType::Incapacitation, 20.f);
    Stat(attacker, StatType::IncapacitationTime, 3.f);
    target->set_Damage(Hit(attacker, 100, 0, Type::True));
    // A reference to the live list and not a copy, so the size read after the raid-boss hit is the
    // current one.
    const auto& entries = target->get_Component<BuffController>(ComponentType::BuffControllerComponent)->m_BuffList;
    // The single stat brings three entries, both defences down and the buff cutoff; the stat's
    // value and its time become the entry's value and end time.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].m_BuffSkillType, BuffSkillType::Debuff_AdDefenseDown);
    EXPECT_EQ(entries[1].m_BuffSkillType, BuffSkillType::Debuff_ApDefenseDown);
    EXPECT_EQ(entries[2].m_BuffSkillType, BuffSkillType::DeBuff_BuffCutoff);
    EXPECT_FLOAT_EQ(entries[0].m_fBuffValue, 20.f);
    EXPECT_FLOAT_EQ(entries[0].m_fEndTime, 3.f);
    // A raid boss takes none.
    target->m_bRaidBossUnit = true;
    target->set_Damage(Hit(attacker, 100, 0, Type::True));
    EXPECT_EQ(entries.size(), 3u);
}

TEST_F(DamagePipelineTest, ATribeLockedUnitShowsZeroForOtherTribes) {
    // The lock names the one tribe that can hurt this unit. Even a true hit from another tribe
    // shows 0, and the same hit lands in full once the attacker is a Devil.
    Table(target)->aiDmgType = TribeType::Devil;
    Table(attacker)->tribeType = TribeType::Monster;
    EXPECT_EQ(HitOnce(Hit(attacker, 100, 0, Type::True), 50), 0);
    EXPECT_EQ(HitNumbers().back().value, 0);
    Table(attacker)->tribeType = TribeType::Devil;
    EXPECT_EQ(HitOnce(Hit(attacker, 100, 0, Type::True), 50), 100);
}

TEST_F(DamagePipelineTest, ANormalAttacksDefendedHitRunsTheAttackersAddOnSkill) {
    Roll({50});
    // An on-hit special skill that fires on any target of full health or less.
    constexpr int32_t kOnHit = 50202;
    SkillUnits::Row(kOnHit, {.type = SkillMainType::NAtkTargetHpLow, .refValue = 100, .cmd = SkillCommandType::Not});
    attacker->get_Component<SpSkillComponent>(ComponentType::SpSkillComponent)
        ->addSpSkillTypeControl(kOnHit, TableDataManager::instance().get_SkillTableData(kOnHit));
    attacker->set_Target(target, true);
    // Both flags matter: the hit must be a normal attack and of the normal, defended type. The
    // true hit below is a normal attack as well and runs nothing.
    target->set_Damage(Hit(attacker, 100, 0, Type::Normal, true));
    EXPECT_EQ(attacker->realSpSkillIndex(), kOnHit);
    // Cleared so that the id left by the first hit cannot be taken for a second run.
    attacker->set_realSpSkillIndex(0);
    target->set_Damage(Hit(attacker, 100, 0, Type::True, true));
    EXPECT_EQ(attacker->realSpSkillIndex(), 0);
}

TEST_F(DamagePipelineTest, ReseedingThePresentationStreamChangesNoDamage) {
    // Each run starts from the same HP, the same seed of the shared stream and an empty recorder,
    // and differs only in the seed of the presentation stream.
    auto run = [&](int32_t presentationSeed) {
        Stat(target, StatType::Hp, 1000.f);
        Stat(target, StatType::CriPer, 0.f);
        shown.shown.clear();
        eng::Random::instance().InitState(7);
        eng::Random::presentation().InitState(presentationSeed);
        std::vector<int32_t> hp;
        for (int i = 0; i < 20; ++i) {
            // Alternates true and normal hits with growing amounts, so that hits which can be
            // critical are in the mix.
            target->set_Damage(Hit(attacker, 37 + i, 11, i % 2 ? Type::Normal : Type::True));
            hp.push_back(Hp(target));
        }
        std::vector<eng::Vector3> places;
        // The places of the numbers are what the presentation stream may move, so they are kept
        // apart from the HP values.
        for (const auto& e : HitNumbers()) places.push_back(e.pos);
        return std::make_pair(hp, places);
    };
    const auto a = run(1);
    const auto b = run(2);
    EXPECT_EQ(a.first, b.first);
    EXPECT_NE(a.second, b.second);  // the numbers did move
}

}  // namespace

namespace {

class BreakerTest : public HitFixture {
protected:
    // A breaker collider of a tower on the line between x = 0 and x = 20.
    BreakerControl* PlaceBreaker(ComponentController* owner, const char* tag = "Breaker") {
        eng::Object* obj = eng::Object::Create("BreakerCol");
        // A sphere of radius 2 at x = 10 covers 8 to 12 on the line, clear of the shooter at 0 and
        // the enemy at 20.
        obj->transform().setPosition({10.f, 0.f, 0.f});
        obj->setTag(tag);
        obj->AddComponent<eng::SphereCollider>()->radius = 2.f;
        auto* breaker = obj->AddComponent<BreakerControl>();
        // The breaker takes its side and its living state from this unit, so the cases change the
        // tower and not the collider.
        breaker->init(owner);
        return breaker;
    }
};

TEST_F(BreakerTest, OnlyALivingBreakerOfAnotherTeamOnTheLineBlocks) {
    ComponentController* shooter = MakeUnit({TeamType::Hero});
    ComponentController* enemy = MakeUnit({TeamType::Monster, TribeType::None, 1000, 0, MonGroupType::Normal,
                                           UNIT_OWNER::Player, {20.f, 0.f, 0.f}});
    ComponentController* tower = MakeUnit({TeamType::Monster});
    // Asked first without a breaker, so that the block below is known to come from it and not from
    // the units themselves.
    EXPECT_FALSE(shooter->Check_Breaker(enemy));
    BreakerControl* breaker = PlaceBreaker(tower);
    EXPECT_TRUE(shooter->Check_Breaker(enemy));
    // Besides the answer, the check leaves the breaker it met and the ray's hits on the asking
    // unit.
    EXPECT_EQ(shooter->tempBreakerCon, breaker);
    EXPECT_FALSE(shooter->m_RayCastHitArr.empty());
    // Its own side's breaker lets it through; so does a fallen tower's.
    EXPECT_FALSE(tower->Check_Breaker(enemy));
    // The tower object still exists and its collider is still on the line; the state alone opens
    // the way.
    tower->aiComponent()->m_aiState = AIState::DESTROY;
    EXPECT_FALSE(shooter->Check_Breaker(enemy));
    // An untagged collider with a control is not a breaker.
    tower->aiComponent()->m_aiState = AIState::IDLE;
    // The tower is alive again at this point, so the tag is the only thing that has changed since
    // the line was blocked.
    breaker->object()->setTag("Untagged");
    EXPECT_FALSE(shooter->Check_Breaker(enemy));
}

TEST_F(BreakerTest, ABreakerUnitTakesOnlyMeleeNormalAttacks) {
    // The attack ranges 29 and 30 stand on both sides of the border: below 30 counts as melee, 30
    // as ranged.
    ComponentController* melee = MakeUnit({TeamType::Hero, TribeType::None, 1000, 29});
    ComponentController* ranged = MakeUnit({TeamType::Hero, TribeType::None, 1000, 30});
    ComponentController* breaker = MakeUnit({TeamType::Monster, TribeType::None, 1000, 0, MonGroupType::Breaker});
    // Each of the first two hits lacks one condition: a normal attack from a ranged unit, then a
    // hit by the melee unit that is no normal attack. They are dropped silently, unlike the
    // refused hits that show a word or a 0.
    breaker->set_Damage(Hit(ranged, 100, 0, DamageData::DamageType::True, true));
    breaker->set_Damage(Hit(melee, 100, 0, DamageData::DamageType::True, false));
    EXPECT_EQ(Lost(breaker), 0);
    EXPECT_TRUE(HitNumbers().empty());  // no number, no text
    EXPECT_TRUE(shown.of(PresenterRecorder::Kind::StateText).empty());
    breaker->set_Damage(Hit(melee, 100, 0, DamageData::DamageType::True, true));
    EXPECT_EQ(Lost(breaker), 100);
}

TEST_F(HitFixture, TheAttackSpeedPassiveStacksUpToItsCap) {
    ComponentController* u = MakeUnit({TeamType::Hero});
    // The passive is written on the record of the unit made last, which is the one under test.
    records.back()->buffAtkSpeedSkillID = 777;
    Stat(u, StatType::BuffAtkSpeedMaxPer, 6.f);
    Stat(u, StatType::BuffAtkSpeedMaxPerMax, 12.f);
    // Each call adds 6 up to a cap of 12: two calls reach it, and the third and fourth add no
    // entry, as they would go to 18 and beyond.
    for (int i = 0; i < 4; ++i) u->CheckPassiveAtkSpeedUp();
    const auto& entries = u->get_Component<BuffController>(ComponentType::BuffControllerComponent)->m_BuffList;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].m_nBuffSkillID, 777);
    EXPECT_EQ(entries[0].m_BuffSkillType, BuffSkillType::Buff_AttackSpeedUp);
    EXPECT_EQ(entries[0].m_BuffType, BuffType::Buff);
    EXPECT_FLOAT_EQ(entries[0].m_fEndTime, 9999.f);
    EXPECT_FLOAT_EQ(u->AddBuffAtkSpeedValue(), 12.f);
}

TEST_F(HitFixture, TheTextPositionOfAServerWorldBossScalesItsAnchorOffset) {
    // The world-boss group alone is not enough to scale the offset; the raid-boss mark set further
    // down is what switches the calculation.
    ComponentController* u = MakeUnit({TeamType::Monster, TribeType::None, 1000, 0, MonGroupType::ServerWorldBoss,
                                       UNIT_OWNER::Player, {5.f, 0.f, 0.f}});
    // The anchor on a bone of a scaled model: its world position against its own offset scaled.
    eng::Object* bone = eng::Object::Create("Bone", u->m_pObj);
    bone->transform().setLocalPosition({0.f, 4.f, 0.f});
    eng::Object* anchor = eng::Object::Create("Text", bone);
    anchor->transform().setLocalPosition({1.f, 10.f, 0.f});
    u->m_DamageTextTr = &anchor->transform();
    u->m_pObj->transform().setLocalScale({3.f, 3.f, 3.f});
    // The plain world position: the bone's 4 and the anchor's 10 are both scaled by 3, so y is 42,
    // and x is 5 + 3 × 1 = 8.
    EXPECT_EQ(u->get_DamageTextPos(), eng::Vector3(8.f, 42.f, 0.f));
    u->m_bRaidBossUnit = true;
    // Now only the anchor's own offset is scaled and added to the unit's position: y is 3 × 10 =
    // 30, and the bone's height no longer counts.
    EXPECT_EQ(u->get_DamageTextPos(), eng::Vector3(8.f, 30.f, 0.f));
    u->m_DamageTextTr = nullptr;
    // A unit without an anchor gives the zero vector, not its own position.
    EXPECT_EQ(u->get_DamageTextPos(), eng::Vector3::zero());
}

}  // namespace

namespace {

TEST_F(DamagePipelineTest, BurnExplosionEndsTheBurnFearsAndAddsItsShare) {
    // The passive is the attacker's: records[0] belongs to the first unit made in the setup.
    records[0]->m_SpPassiveType = SkillCommandType::BurnExplosion;
    records[0]->m_SpPassiveValue = 50.f;
    records[0]->m_SpPassiveTime = 2.f;
    // Records of no amount: the entries run without hitting when they are added.
    const auto quiet = std::make_shared<DamageData>(Hit(attacker, 0, 0));
    auto dot = std::make_unique<DotComponent>(target, DotType::PoisonDamage, quiet, 3.f);
    dot->add_Dot(DotType::Burn, quiet, 3.f);
    // The component is moved into the unit on the next line, so a plain pointer is kept to look at
    // its entries later.
    DotComponent* dots = dot.get();
    target->add_Component(ComponentType::DotComponent, std::move(dot));
    // The explosion adds the passive's 50 % to the hit of 100 and uses up the burn; the poison
    // entry in the same component stays.
    EXPECT_EQ(HitOnce(Hit(attacker, 100, 0, Type::True, true), 50), 150);
    EXPECT_FALSE(dots->isExistDotType(DotType::Burn));
    EXPECT_TRUE(dots->isExistDotType(DotType::PoisonDamage));
    target->Update();  // the fear joins
    auto* fear = target->get_Component<FearComponent>(ComponentType::MezComponent);
    ASSERT_NE(fear, nullptr);
    // The fear lasts as long as the passive's time of 2 s.
    EXPECT_FLOAT_EQ(fear->m_fEndTime, 2.f);
    ASSERT_EQ(shown.of(PresenterRecorder::Kind::OneShot).size(), 1u);
    EXPECT_EQ(shown.of(PresenterRecorder::Kind::OneShot)[0].name, "Effect/Damage/BurnExplosion");
    // Without a burn nothing explodes.
    fear->m_fEndTime = 0.5f;
    // The fear's end time was set to 0.5 beforehand as a marker: a new fear would write 2 over it.
    // The burn is gone, so the hit is back to 100 and the marker stays.
    EXPECT_EQ(HitOnce(Hit(attacker, 100, 0, Type::True, true), 50), 100);
    EXPECT_FLOAT_EQ(fear->m_fEndTime, 0.5f);
}

TEST_F(DamagePipelineTest, TheHitDamagePassiveDebuffsADebuffableTarget) {
    records[0]->m_SpPassiveType = SkillCommandType::Debuff_IncreaseHitDamage;
    records[0]->m_SpPassiveSkillID = 4242;
    records[0]->m_SpPassiveValue = 15.f;
    records[0]->m_SpPassiveTime = 3.f;
    target->set_Damage(Hit(attacker, 100, 0, Type::True, true));
    const auto& entries = target->buffController()->m_BuffList;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].m_nBuffSkillID, 4242);
    EXPECT_EQ(entries[0].m_BuffSkillType, BuffSkillType::Debuff_IncreaseHitDamage);
    EXPECT_EQ(entries[0].m_BuffType, BuffType::Debuff);
    EXPECT_FLOAT_EQ(entries[0].m_fBuffValue, 15.f);
    // The unit's stat already includes the new entry, so the debuff works through the normal stat
    // reading and not just as a line in the list.
    EXPECT_FLOAT_EQ(target->get_UnitData(StatType::IncreaseHitDamage), 15.f);
    // From here the unit's row refuses debuffs, and the same hit leaves the list at one entry.
    Table(target)->aiCCType = AICCType::Debuff;
    target->set_Damage(Hit(attacker, 100, 0, Type::True, true));
    EXPECT_EQ(entries.size(), 1u);
}

TEST_F(DamagePipelineTest, TheTimeBuffOfGuildBattlesRaisesBothParts) {
    Main::instance().mainState = MainState::GuildBattle;
    BattleManager::instance().battleState = BattleState::GuildBattle;
    BattleManager::instance().guildBattleTimeBuffAtkPer = 50;
    // Each part is raised and cut on its own: 101 gives 151.5, cut to 151, and 11 gives 16.5, cut
    // to 16. Raising the sum of 112 at once would give 168, one more than the expected 167.
    EXPECT_EQ(HitOnce(Hit(attacker, 101, 11, Type::True), 50), 151 + 16);
    // In the world boss battle it helps only against the boss side.
    Main::instance().mainState = MainState::ServerWorldBossBattle;
    BattleManager::instance().battleState = BattleState::ServerWorldBossBattle;
    // The buff value is still 50, so the plain 100 comes from the target not being on the boss
    // side.
    EXPECT_EQ(HitOnce(Hit(attacker, 100, 0, Type::True), 50), 100);
}

TEST_F(DamagePipelineTest, WhoseHpMovesInTheRealTimeModes) {
    ComponentController* hero = MakeUnit({TeamType::Hero});
    // The key is compared with the player's own index to tell the player's hero from another
    // player's in the real-time raid.
    hero->m_nNetUnitKey = 3;
    struct Case {
        MainState state;
        ComponentController* unit;
        int32_t myIndex;
        bool aiEnemy;
        bool lowered;
    } cases[] = {
        {MainState::RealRaid, target, 0, false, false},  // the boss's HP comes from the room
        {MainState::RealRaid, hero, 3, false, true},     // my own hero
        {MainState::RealRaid, hero, 4, false, false},    // another player's
        {MainState::ThreeUserBattle, hero, 0, false, false},
        {MainState::ThreeUserBattle, hero, 0, true, true},
        {MainState::ThreeUserBattle, target, 0, false, true},
        {MainState::Game, hero, 0, false, true},
    };
    for (const Case& c : cases) {
        Stat(c.unit, StatType::Hp, 1000.f);
        // The damage counted for the network adds up over hits, so it is cleared along with
        // restoring the HP.
        c.unit->m_nNetDamage = 0;
        Main::instance().mainState = c.state;
        RaidManager::instance().MyUnitIndex = c.myIndex;
        ThreeBattleManager::instance().aiEnemy = c.aiEnemy;
        // The hitter is taken from the other side, so the unit under test is struck by an opponent
        // in each case.
        c.unit->set_Damage(Hit(c.unit == hero ? target : attacker, 100, 0, Type::True));
        EXPECT_EQ(Lost(c.unit), c.lowered ? 100 : 0) << int(c.state) << " " << c.myIndex;
        // The unit reacts to the hit even where its HP is left alone.
        EXPECT_EQ(c.unit->get_AIState(), AIState::HIT);
        // In this mode the amount for the network follows the HP: it is counted where the HP is
        // lowered and stays 0 where it is not.
        if (c.state == MainState::ThreeUserBattle) { EXPECT_EQ(c.unit->netDamage(), c.lowered ? 100 : 0); }
    }
}

}  // namespace

namespace {

TEST_F(HitFixture, ADispellableUnbeatableStateStopsHitsButNotTheLinesThatEndIt) {
    struct Case {
        SkillCommandType kind;
        bool stopsHits, stopsDispelLines;
    } cases[] = {
        {SkillCommandType::Unbeatable_Shild, true, false},
        {SkillCommandType::Aggressive_Unbeatable_Shild, true, false},
        {SkillCommandType::Buff_Atk_Unbeatable_Shild, true, false},
        {SkillCommandType::Unbeatable_Gold, true, true},
    };
    for (const Case& c : cases) {
        // A new unit for each kind, so that one state cannot hide the answer of the next.
        ComponentController* u = MakeUnit();
        EXPECT_FALSE(u->check_Unbeatable(true));
        u->add_Component(ComponentType::UnbeatableComponent, std::make_unique<UnbeatableShildComponent>(u, c.kind, 5.f));
        // The argument tells who asks: true is the question of a hit, false that of a line that
        // ends such states. The three shields answer yes only to the first, while the gold kind
        // holds against both.
        EXPECT_EQ(u->check_Unbeatable(true), c.stopsHits) << int(c.kind);
        EXPECT_EQ(u->check_Unbeatable(false), c.stopsDispelLines) << int(c.kind);
    }
    // Units waiting to spawn or in stasis are unbeatable too.
    ComponentController* waiting = MakeUnit();
    waiting->aiComponent()->m_aiState = AIState::SPAWNCheck;
    // Asked with false, the stricter question: a unit still waiting to spawn is closed to the
    // dispelling lines too, without any component on it.
    EXPECT_TRUE(waiting->check_Unbeatable(false));
}

}  // namespace
