// Special skills on hand-built heroes: which slots open, when each kind of trigger fires (the
// half-second check, the on-hit draw, deaths, the quiet timer), the revival's blood shields and
// the magic-charge release at death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skills/SkillManager.h"
#include "battle/skills/SpSkillComponent.h"
#include "battle/status/StatusFixture.h"
#include "engine/Resources.h"
#include "data/DefineClass.h"
#include "engine/Bundles.h"

namespace {

using C = SkillCommandType;
using M = SkillMainType;

class SpecialSkillTest : public StatusFixture {
protected:
    // A special skill row of the kind that lands on its caster and does nothing there.
    static int32_t SpRow(int32_t id, M type, int32_t ref = 0, float cool = 0.f, C cmd = C::Not) {
        SkillUnits::Row(id, {.type = type, .refValue = ref, .coolTime = cool, .cmd = cmd,
                             .target = SkillTarget::MyTeam});
        return id;
    }
    // A hero of the level holding the special ids, its component set up as a built unit's is.
    ComponentController* SpHero(int32_t level, std::vector<int32_t> ids, UNIT_OWNER owner = UNIT_OWNER::Player) {
        HitUnitOptions o = Hero();
        o.owner = owner;
        ComponentController* u = Enlist(MakeUnit(o));
        UnitData* record = u->get_UnitData();
        record->m_nLevel = level;
        for (std::size_t i = 0; i < ids.size() && i < record->m_aSpSkillIdx.size(); ++i)
            record->m_aSpSkillIdx[i] = ids[i];
        Sp(u)->init();
        return u;
    }
    static SpSkillComponent* Sp(ComponentController* u) {
        return u->get_Component<SpSkillComponent>(ComponentType::SpSkillComponent);
    }
    // The special skills the unit sent, in order ("spskill: <key> <id>").
    std::vector<int32_t> Sent(ComponentController* u) const {
        std::vector<int32_t> out;
        const std::string head = "spskill: " + std::to_string(u->traceKey()) + " ";
        for (const Traced& t : TracedOf(head)) out.push_back(std::stoi(t.line.substr(head.size())));
        return out;
    }
    std::vector<float> SentAt(ComponentController* u) const {
        std::vector<float> out;
        for (const Traced& t : TracedOf("spskill: " + std::to_string(u->traceKey()) + " ")) out.push_back(t.at);
        return out;
    }
};

TEST_F(SpecialSkillTest, OnlySlotsTheLevelOpensCountAndCopiesOrSummonsHaveNone) {
    std::vector<int32_t> ids;
    for (int32_t k = 0; k < 5; ++k) ids.push_back(SpRow(50011 + k, M::NSecNotDmg, 5));
    ids[4] = 49999;  // not a special skill id
    ComponentController* hero = SpHero(74, ids);
    EXPECT_EQ(Sp(hero)->skillIDList(), (std::vector<int32_t>{50011, 50012}));
    ComponentController* copy = SpHero(200, ids, UNIT_OWNER::UnitCopy);
    EXPECT_TRUE(Sp(copy)->skillIDList().empty());
    ComponentController* summon = SpHero(200, ids, UNIT_OWNER::SummonUnit);
    EXPECT_TRUE(Sp(summon)->skillIDList().empty());
    // Set up again, the hero holds its controls once.
    Sp(hero)->init();
    EXPECT_EQ(Sp(hero)->skillIDList().size(), 2u);
}

TEST_F(SpecialSkillTest, TheFactorySortsTheKindsIntoTheirLists) {
    const std::vector<int32_t> ids = {SpRow(50021, M::NAtkChance, 10), SpRow(50022, M::Death),
                                      SpRow(50023, M::RoundStartBuff), SpRow(50024, M::NAtkTargetHpLow, 30),
                                      SpRow(50025, M::Main)};
    ComponentController* hero = SpHero(200, ids);
    SpSkillComponent* sp = Sp(hero);
    EXPECT_EQ(sp->skillIDList(), (std::vector<int32_t>{50021, 50024}));
    EXPECT_EQ(sp->norAtkSkills(), (std::vector<int32_t>{50021, 50024}));
    EXPECT_EQ(sp->deathSkills(), std::vector<int32_t>{50022});
    EXPECT_EQ(sp->firstBuffSkills(), std::vector<int32_t>{50023});
}

TEST_F(SpecialSkillTest, AnOnHitChanceDrawsFromTheBattlesGeneratorAndFiresAtOrBelowItsPercent) {
    ComponentController* hero = SpHero(200, {SpRow(50031, M::NAtkChance, 0, 30.f)});
    ComponentController* foe = Enlist(MakeUnit(Monster()));
    Roll({0});
    hero->run_NorSpSkill(foe);
    EXPECT_EQ(Sent(hero), std::vector<int32_t>{50031});
    // Its cool time is set but never asked: the next draw decides alone.
    EXPECT_FLOAT_EQ(Sp(hero)->control(50031)->remainCoolTime(), 30.f);
    Roll({1});
    hero->run_NorSpSkill(foe);
    Roll({0});
    hero->run_NorSpSkill(foe);
    EXPECT_EQ(Sent(hero).size(), 2u);
    EXPECT_EQ(eng::Random::instance().scriptedLeft(), 0u);
}

TEST_F(SpecialSkillTest, EnemyDeathsBetweenChecksSendOneCommandEachAtCoolTimeZeroAndOneAbove) {
    BattleManager& battle = BattleManager::instance();
    ComponentController* quick = SpHero(200, {SpRow(50041, M::DeathEnemy)});
    ComponentController* slow = SpHero(200, {SpRow(50042, M::DeathEnemy, 0, 2.f)});
    battle.m_nEnemyTeamCount = 5;
    Frames(1);  // the first check on the first fighting frame: the count is stored
    battle.m_nEnemyTeamCount = 2;
    Frames(1);  // no check between
    EXPECT_TRUE(Sent(quick).empty());
    Frames(1);
    EXPECT_EQ(Sent(quick), (std::vector<int32_t>{50041, 50041, 50041}));
    EXPECT_EQ(Sent(slow), std::vector<int32_t>{50042});
    // A rise is only stored.
    battle.m_nEnemyTeamCount = 6;
    Until(3.f);
    EXPECT_EQ(Sent(quick).size(), 3u);
    // Nothing is asked outside a fight.
    battle.battleState = BattleState::MoveBattle;
    battle.m_nEnemyTeamCount = 1;
    Until(4.f);
    EXPECT_EQ(Sent(quick).size(), 3u);
}

TEST_F(SpecialSkillTest, AQuietSpellFiresAtTheNextCheckAfterItsSecondsAndAnyDamageRestartsTheWait) {
    ComponentController* hero = SpHero(200, {SpRow(50051, M::NSecNotDmg, 5)});
    ComponentController* foe = Enlist(MakeUnit(Monster()));
    Until(7.f);
    // Checks come at 0.25 s and every 0.5 s after; 5 s of quiet are reached at 5.25.
    EXPECT_EQ(SentAt(hero), std::vector<float>{5.25f});
    hero->set_Damage(Hit(foe, 10, 0, DamageData::DamageType::True));
    Until(13.f);
    // The hit restarts the wait at the next check (7.25): it fires 5 s later.
    EXPECT_EQ(SentAt(hero), (std::vector<float>{5.25f, 12.25f}));
}

TEST_F(SpecialSkillTest, ADeathSkillAimedAtTheKillerNeedsALiveKillerAndTakesItAsTarget) {
    ComponentController* hero =
        SpHero(200, {SpRow(50061, M::Death, 1), SpRow(50062, M::Death, 0)});
    ComponentController* foe = Enlist(MakeUnit(Monster()));
    Stat(hero, StatType::Hp, 10.f);
    hero->set_Damage(Hit(foe, 100, 0, DamageData::DamageType::True));
    EXPECT_EQ(Sent(hero), (std::vector<int32_t>{50061, 50062}));
    EXPECT_EQ(hero->get_TargetUnit(), foe);
    // Without a killer the aimed one is skipped.
    Sp(hero)->run_DeathSkill(nullptr);
    EXPECT_EQ(Sent(hero), (std::vector<int32_t>{50061, 50062, 50062}));
}

TEST_F(SpecialSkillTest, RevivalSendsAgainOnlyTheRoundStartBloodShields) {
    ComponentController* hero = SpHero(
        200, {SpRow(50071, M::RoundStartBuff, 0, 0.f, C::Blood_Shild), SpRow(50072, M::RoundStartBuff, 0, 0.f, C::Not)});
    hero->run_RoundFirstSkill();
    EXPECT_EQ(Sent(hero), (std::vector<int32_t>{50071, 50072}));
    Sp(hero)->run_RevivalSpSkill();
    EXPECT_EQ(Sent(hero), (std::vector<int32_t>{50071, 50072, 50071}));
}

TEST_F(SpecialSkillTest, TheLastChanceSkillIsAskedAndStartedOnlyThroughItsControl) {
    ComponentController* plain = SpHero(200, {SpRow(50081, M::NSecNotDmg, 5)});
    EXPECT_FALSE(Sp(plain)->check_LastChance());
    EXPECT_FALSE(Sp(plain)->run_LastSkill());
    ComponentController* hero = SpHero(200, {SpRow(DefineClass::LAST_CHANCESKILL, M::HpLow, 50, 10.f)});
    Stat(hero, StatType::Hp, 400.f);
    EXPECT_TRUE(Sp(hero)->check_LastChance());
    EXPECT_TRUE(Sp(hero)->run_LastSkill());
    EXPECT_TRUE(Sent(hero).empty());  // nothing is sent
    EXPECT_FLOAT_EQ(Sp(hero)->control(DefineClass::LAST_CHANCESKILL)->remainCoolTime(), 10.f);
}

TEST_F(SpecialSkillTest, AMagicChargeHerosDeathReleasesItThroughALinkSkillAtItsSpawnAnchor) {
    constexpr int32_t kCharge = 7101;
    auto tpl = eng::ParseObjectTemplate(R"({"name": "ChargeBolt", "components": [{"type": "BaseSkillControl"}]})");
    ASSERT_TRUE(tpl);
    eng::Resources::RegisterPrefab("Effect/UnitSkill/ChargeBolt", std::move(tpl));
    HitUnitOptions o = Hero();
    ComponentController* hero = Enlist(MakeUnit(o));
    Table(hero)->aSkill[0] = kCharge;
    SkillUnits::Give(hero, kCharge, {.cmd = C::ChargeMagicDmg});
    AttackData* atk = hero->get_SkillAttackData(kCharge);
    ASSERT_NE(atk, nullptr);
    atk->attackEffectName = "ChargeBolt";
    atk->transform().setPosition({3.f, 4.f, 5.f});
    Sp(hero)->init();
    EXPECT_EQ(Sp(hero)->deathSkills(), std::vector<int32_t>{kCharge});

    ComponentController* foe = Enlist(MakeUnit(Monster()));
    Stat(hero, StatType::Hp, 10.f);
    hero->set_Damage(Hit(foe, 100, 0, DamageData::DamageType::True));
    EXPECT_EQ(Sent(hero), std::vector<int32_t>{kCharge});
    const auto made = TracedOf("skill+ ");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NE(made[0].line.find(" " + std::to_string(kCharge) + " " + std::to_string(hero->traceKey())),
              std::string::npos);
    SkillManager::instance().remove_SkillList();
}

}  // namespace
