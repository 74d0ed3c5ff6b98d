// Auras on hand-built units filed in the registry: whom a pass reaches, which buff entries an aura
// gives by its row's flags, the one-entry-per-skill rule, the cut-off and the redirect, dispel,
// and the own aura's life (permanent, timed, its ground effect).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/status/StatusFixture.h"
#include "battle/units/BuffComponent.h"

namespace {

using C = SkillCommandType;
using B = BuffSkillType;
using D = SkillDamageType;

class AuraTest : public StatusFixture {
protected:
    // An aura skill row for the side and the damage-type flags.
    static int32_t AuraSkill(int32_t id, SkillTarget target, int32_t flags) {
        SkillTableData row = SkillUnits::BlankRow(id);
        row.target = target;
        row.damageType = static_cast<D>(flags);
        TableDataManager::instance().Dic_SkillTable.set(id, row);
        return id;
    }
    ComponentController* Unit(TeamType team, eng::Vector3 pos = {}) {
        ComponentController* u = Enlist(MakeUnit(team == TeamType::Hero ? Hero(pos) : Monster(pos)));
        GiveAura(u);
        return u;
    }
    static const std::vector<BuffData>& Entries(ComponentController* u) { return u->buffController()->m_BuffList; }
    static int EntriesOf(ComponentController* u, int32_t skill) {
        int n = 0;
        for (const BuffData& e : Entries(u)) n += e.m_nBuffSkillID == skill && e.m_State == BuffData::State::Run;
        return n;
    }
    static void Pass() { UnitManager::instance().Update_Aura(); }
};

TEST_F(AuraTest, ARangeZeroAuraReachesTheWholeSideAndTheTraceCountsItsReceivers) {
    const int32_t skill = AuraSkill(95001, SkillTarget::MyTeam, int32_t(D::ADPer));
    ComponentController* owner = Unit(TeamType::Hero);
    ComponentController* far = Unit(TeamType::Hero, {5000.f, 0.f, 5000.f});
    ComponentController* near = Unit(TeamType::Hero, {10.f, 0.f, 0.f});
    ComponentController* enemy = Unit(TeamType::Monster, {1.f, 0.f, 0.f});
    Aura(owner)->set_MyAura(skill, C::Buff_Atk, 10.f, 0);
    Pass();
    for (ComponentController* u : {owner, far, near}) EXPECT_EQ(EntriesOf(u, skill), 1);
    EXPECT_EQ(EntriesOf(enemy, skill), 0);
    const auto lines = TracedOf("aura: ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line, "aura: " + std::to_string(owner->traceKey()) + " 3");
    // Within a range the square of the distance decides.
    Aura(owner)->set_MyAura(skill, C::Buff_Atk, 10.f, 10);
    Until(1.f);  // the entries run out
    Pass();
    EXPECT_EQ(EntriesOf(near, skill), 1);
    EXPECT_EQ(EntriesOf(far, skill), 0);
}

TEST_F(AuraTest, TheRowsFlagsGiveTheStatTypeAndTheADAndAPKindsEachOnItsOwn) {
    struct Case {
        const char* name;
        C cmd;
        int32_t flags;
        std::vector<std::pair<B, BuffStatType>> entries;
    };
    const Case cases[] = {
        {"attack, AD percent", C::Buff_Atk, int32_t(D::ADPer), {{B::Buff_AdUp, BuffStatType::Per}}},
        {"attack, AD fixed", C::Buff_Atk, int32_t(D::ADFixed), {{B::Buff_AdUp, BuffStatType::Fixed}}},
        {"attack, both", C::Buff_Atk, int32_t(D::ADPer) | int32_t(D::APPer),
         {{B::Buff_AdUp, BuffStatType::Per}, {B::Buff_ApUp, BuffStatType::Per}}},
        {"defence, AP fixed", C::Buff_Def, int32_t(D::APFixed), {{B::Buff_ApDefenseUp, BuffStatType::Fixed}}},
        {"defence cut, both", C::Buff_ReduceDef, int32_t(D::ADFixed) | int32_t(D::APPer),
         {{B::Buff_ReduceAdDefUp, BuffStatType::Fixed}, {B::Buff_ReduceApDefUp, BuffStatType::Fixed}}},
        {"dodge, no flags", C::Buff_Dodge, 0, {}},
        {"critical, no flags", C::Buff_Cri, 0, {{B::Buff_CriUp, BuffStatType::Per}}},
        {"damage cut", C::buff_ReduceDmg, int32_t(D::APFixed), {{B::Buff_ReduceDmg, BuffStatType::Fixed}}},
        {"a kind auras do not give", C::Heal, int32_t(D::ADPer), {}},
    };
    int32_t id = 95100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t skill = AuraSkill(++id, SkillTarget::MyTeam, c.flags);
        ComponentController* owner = Unit(TeamType::Hero);
        Aura(owner)->set_MyAura(skill, c.cmd, 12.f, 0);
        Pass();
        std::vector<std::pair<B, BuffStatType>> got;
        for (const BuffData& e : Entries(owner)) {
            got.emplace_back(e.m_BuffSkillType, e.m_BuffStatType);
            EXPECT_FLOAT_EQ(e.m_fBuffValue, 12.f);
            EXPECT_FLOAT_EQ(e.m_fEndTime, AuraComponent::auraBuffTime);
        }
        EXPECT_EQ(got, c.entries);
    }
}

TEST_F(AuraTest, TwoOwnersOfOneAuraGiveEachReceiverOneEntryAPass) {
    const int32_t skill = AuraSkill(95002, SkillTarget::MyTeam, int32_t(D::ADPer));
    ComponentController* first = Unit(TeamType::Hero);
    ComponentController* second = Unit(TeamType::Hero, {5.f, 0.f, 0.f});
    ComponentController* receiver = Unit(TeamType::Hero, {2.f, 0.f, 0.f});
    Aura(first)->set_MyAura(skill, C::Buff_Atk, 10.f, 0);
    Aura(second)->set_MyAura(skill, C::Buff_Atk, 10.f, 0);
    Pass();
    EXPECT_EQ(EntriesOf(receiver, skill), 1);
    EXPECT_EQ(EntriesOf(second, skill), 1);
    // The next pass gives a new one.
    Until(0.5f);
    Pass();
    EXPECT_EQ(EntriesOf(receiver, skill), 2);
}

TEST_F(AuraTest, ASkillSpreadByManyOwnersReachesEveryoneItsFirstSideWideSpreadWouldAndEachOwnerCountsItsReach) {
    // A ranged spread of the skill first, then side-wide ones from both sides: the ranged one does
    // not stand in for the side-wide one, and one side's spread does not stand in for the other's.
    const int32_t skill = AuraSkill(95007, SkillTarget::MyTeam, int32_t(D::ADPer));
    ComponentController* ranged = Unit(TeamType::Hero);
    ComponentController* wide = Unit(TeamType::Hero, {3.f, 0.f, 0.f});
    ComponentController* again = Unit(TeamType::Hero, {6.f, 0.f, 0.f});
    ComponentController* far = Unit(TeamType::Hero, {5000.f, 0.f, 5000.f});
    ComponentController* dead = Unit(TeamType::Hero, {1.f, 0.f, 0.f});
    ComponentController* monster = Unit(TeamType::Monster, {4000.f, 0.f, 0.f});
    ComponentController* mate = Unit(TeamType::Monster, {9000.f, 0.f, 0.f});
    dead->aiComponent()->m_aiState = AIState::TombStone;
    Aura(ranged)->set_MyAura(skill, C::Buff_Atk, 10.f, 10);
    Aura(wide)->set_MyAura(skill, C::Buff_Atk, 10.f, 0);
    Aura(again)->set_MyAura(skill, C::Buff_Atk, 10.f, 0);
    Aura(monster)->set_MyAura(skill, C::Buff_Atk, 10.f, 0);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        Pass();
        for (ComponentController* u : {ranged, wide, again, far, monster, mate}) EXPECT_TRUE(Aura(u)->received(skill));
        EXPECT_FALSE(Aura(dead)->received(skill));
        // One entry a pass (the first pass's outlasts the second).
        EXPECT_EQ(EntriesOf(far, skill), pass + 1);
        EXPECT_EQ(EntriesOf(mate, skill), pass + 1);
        Until(0.5f * float(pass + 1));
    }
    const auto lines = TracedOf("aura: ");
    ASSERT_EQ(lines.size(), 8u);
    for (size_t pass = 0; pass < 2; ++pass) {
        // The ranged owner reaches itself and the two near it; each side-wide one its live side.
        EXPECT_EQ(lines[4 * pass].line, "aura: " + std::to_string(ranged->traceKey()) + " 3");
        EXPECT_EQ(lines[4 * pass + 1].line, "aura: " + std::to_string(wide->traceKey()) + " 4");
        EXPECT_EQ(lines[4 * pass + 2].line, "aura: " + std::to_string(again->traceKey()) + " 4");
        EXPECT_EQ(lines[4 * pass + 3].line, "aura: " + std::to_string(monster->traceKey()) + " 2");
    }
}

TEST_F(AuraTest, AUnitCutOffFromBuffsGainsNothingButAReplaceDamageAuraStillTakesItsHits) {
    const int32_t atk = AuraSkill(95003, SkillTarget::MyTeam, int32_t(D::ADPer));
    const int32_t guard = AuraSkill(95004, SkillTarget::MyTeam, 0);
    ComponentController* owner = Unit(TeamType::Monster);
    ComponentController* guardian = Unit(TeamType::Monster, {3.f, 0.f, 0.f});
    ComponentController* cutOff = Unit(TeamType::Monster, {1.f, 0.f, 0.f});
    ComponentController* foe = Unit(TeamType::Hero, {50.f, 0.f, 0.f});
    cutOff->buffController()->add_BuffData(1, B::DeBuff_BuffCutoff, BuffType::Debuff, BuffStatType::Per, 0.f, 10.f);
    Aura(owner)->set_MyAura(atk, C::Buff_Atk, 10.f, 0);
    Aura(guardian)->set_InGameMyAuraData(guard, C::ReplaceDamage, 0.f, 0, 30.f);
    Pass();
    EXPECT_EQ(EntriesOf(cutOff, atk), 0);
    EXPECT_EQ(EntriesOf(owner, atk), 1);
    EXPECT_EQ(cutOff->get_ReplaceDmgCon(), guardian);
    cutOff->set_Damage(Hit(foe, 100, 0, DamageData::DamageType::True));
    EXPECT_EQ(Lost(cutOff), 0);
    EXPECT_EQ(Lost(guardian), 100);
    // A redirect lasts until the next pass clears it: the guardian's timed aura is gone by then.
    Aura(guardian)->set_DestoryTimeAura();
    Pass();
    EXPECT_EQ(cutOff->get_ReplaceDmgCon(), nullptr);
}

TEST_F(AuraTest, DispelTakesAReceiversEntriesUntilTheNextPassAndEndsOnlyATimedOwnAura) {
    const int32_t skill = AuraSkill(95005, SkillTarget::MyTeam, int32_t(D::ADPer));
    ComponentController* owner = Unit(TeamType::Hero);
    ComponentController* receiver = Unit(TeamType::Hero, {1.f, 0.f, 0.f});
    Aura(owner)->set_MyAura(skill, C::Buff_Atk, 10.f, 0);
    Pass();
    receiver->set_Dispell();
    EXPECT_EQ(EntriesOf(receiver, skill), 0);
    Pass();
    EXPECT_EQ(EntriesOf(receiver, skill), 1);
    // The owner's permanent aura stays through a dispel and a round.
    owner->set_Dispell();
    owner->init_Component();
    ASSERT_NE(owner->get_MyAura(), nullptr);
    EXPECT_EQ(owner->get_MyAura()->auraSkillID(), skill);
    // A timed one takes its place and a dispel ends it: no own aura is left.
    owner->set_InGameMyAuraData(skill, C::Buff_Atk, 10.f, 0, 20.f);
    EXPECT_TRUE(Aura(owner)->isTimeAura());
    owner->set_Dispell();
    EXPECT_EQ(owner->get_MyAura(), nullptr);
}

TEST_F(AuraTest, ATimedAuraShowsItsEffectOnTheFirstFrameRunsOutAndLeavesNoOwnAura) {
    const int32_t skill = AuraSkill(95006, SkillTarget::MyTeam, int32_t(D::ADPer));
    ComponentController* owner = Unit(TeamType::Hero);
    ComponentController* mate = Unit(TeamType::Hero, {1.f, 0.f, 0.f});
    Aura(owner)->set_MyAura(skill, C::Buff_Atk, 10.f, 0);
    owner->set_InGameMyAuraData(skill, C::ReplaceDamage, 0.f, 15, 1.f);
    Frames(1);
    const auto effects = shown.of(PresenterRecorder::Kind::AuraEffect);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].value, int64_t(C::ReplaceDamage));
    EXPECT_EQ(effects[0].pos, eng::Vector3(15.f, 15.f, 15.f));
    EXPECT_EQ(effects[0].at, UnitEffPos::Ground);
    Until(1.f);
    ASSERT_NE(owner->get_MyAura(), nullptr);  // at 0 s left it ends, not before
    Until(1.25f);
    EXPECT_EQ(owner->get_MyAura(), nullptr);
    Until(2.f);
    Pass();
    EXPECT_EQ(mate->get_ReplaceDmgCon(), nullptr);
    EXPECT_EQ(EntriesOf(mate, skill), 0);  // the permanent one does not come back
}

}  // namespace
