// Buff and debuff lines on hand-built units: who skips what, the tower and sender rules, binding,
// berserk, dispel and cleanse.
#include <gtest/gtest.h>

#include "battle/damage/HitFixture.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/CrowdControl.h"
#include "test_support/SkillUnits.h"

namespace {

using C = SkillCommandType;
using K = BuffSkillType;
using T = BuffType;

// Sets up a hero caster and a unit for it to act on, with avoided and critical hits ruled out so
// that damage checks do not hang on a roll. Tests build lines with Line() and hand them straight
// to the unit's buff, debuff, binding and cleanse calls, without casting a skill.
class BuffLineTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        caster = MakeUnit(Hero());
        Stat(caster, StatType::AdAvoidPer, 1000.f);  // the caster's hits are never avoided
        Stat(caster, StatType::AD, 200.f);
        unit = MakeUnit();
        Stat(unit, StatType::CriPer, 1000.f);  // no critical hits on it
        BattleManager::instance().battleState = BattleState::Battle;
    }

    // A line of the row worked out for the caster: values (time, value 1, value 2), level 1.
    UnitSkillData* Line(C cmd, std::array<float, 3> values, int32_t damage = 0,
                        SkillDamageType flags = SkillDamageType::ADPer) {
        // The count gives each line a table row of its own, so a later line does not overwrite an
        // earlier one. Entries from two lines also carry different skill ids.
        const int32_t id = 800 + int32_t(cmds.size());
        SkillTableData row = SkillUnits::BlankRow(id);
        row.skillDamage = damage;
        row.damageType = flags;
        row.cmdType = cmd;
        row.aValues = values;
        row.maxSkillLv = 5;
        TableDataManager::instance().Dic_SkillTable.set(id, row);
        auto lines = std::make_shared<UnitSkillDataList>(std::initializer_list<UnitSkillData>{UnitSkillData(id, 1)});
        // Building the command works the line out for the caster. The pointer returned leads into
        // the command's own list, so it is good as long as cmds holds the command; growth of the
        // vector moves the unique_ptrs and leaves the commands where they are.
        cmds.push_back(std::make_unique<UnitSkillCmdData>(caster, lines, nullptr, false, false, 0));
        return &(*cmds.back()->unitSkillDataList())[0];
    }
    // Kinds in list order, so comparing them checks the order of adding as well.
    std::vector<K> Kinds(ComponentController* u) const {
        std::vector<K> out;
        for (const BuffData& e : u->buffController()->m_BuffList) out.push_back(e.m_BuffSkillType);
        return out;
    }

    static HitUnitOptions Hero() {
        HitUnitOptions o;
        o.team = TeamType::Hero;
        return o;
    }

    ComponentController* caster = nullptr;
    ComponentController* unit = nullptr;
    std::vector<std::unique_ptr<UnitSkillCmdData>> cmds;
};

TEST_F(BuffLineTest, DebuffLinesDealTheirDamageAndSkipOnlyTheEntriesOnProofUnits) {
    struct Case {
        const char* name;
        bool tower, raidBoss;
        AICCType cc;
        AIState ai;
        C cmd;
        bool entries;
    };
    // The line's damage lands in every row, while a tower, a raid boss and a unit whose table says
    // Debuff take no entry. The two results are checked apart because the proof covers the entry
    // and not the hit.
    const Case cases[] = {
        {"plain", false, false, AICCType::None, AIState::IDLE, C::Debuff_Atk, true},
        {"tower", true, false, AICCType::None, AIState::IDLE, C::Debuff_Atk, false},
        {"raid boss", false, true, AICCType::None, AIState::IDLE, C::Debuff_Atk, false},
        {"debuff-proof", false, false, AICCType::Debuff, AIState::IDLE, C::Debuff_Atk, false},
        // Immunity covers only the fear, taunt and charm kinds.
        {"attached, plain debuff", false, false, AICCType::None, AIState::Attach, C::Debuff_Atk, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new unit for each row starts at full health, so the drop below 1000 is this row's own
        // hit. It needs its critical setting again, as SetUp gave that to the shared unit alone.
        ComponentController* u = MakeUnit();
        Stat(u, StatType::CriPer, 1000.f);
        u->m_bTowerUnit = c.tower;
        u->m_bRaidBossUnit = c.raidBoss;
        Table(u)->aiCCType = c.cc;
        u->aiComponent()->m_aiState = c.ai;
        u->add_deBuff(caster, Line(c.cmd, {3.f, 20.f, 0.f}, 100, SkillDamageType::ADFixed));
        EXPECT_LT(Hp(u), 1000);
        EXPECT_EQ(!u->buffController()->m_BuffList.empty(), c.entries);
    }
    EXPECT_TRUE(unit->check_SkillImmune(C::Fear) == false);
    // In this state the unit is immune to charm yet can still be stunned; the same unit when idle
    // was not immune to fear.
    unit->aiComponent()->m_aiState = AIState::ChageMez;
    EXPECT_TRUE(unit->check_SkillImmune(C::Traite));
    EXPECT_FALSE(unit->check_SkillImmune(C::Stun));
}

// Swamp makes Tower entries although its sender is an ordinary hero, and Debuff_Cri does so
// because its sender is a tower. Swamp's two entries and the tower's one make three; the hero's
// own Debuff_Cri adds no fourth.
TEST_F(BuffLineTest, SwampAndTowerSendersGiveTowerEntriesDefenceDebuffsScaleWithTheSender) {
    unit->add_deBuff(caster, Line(C::Swamp, {3.f, 20.f, 30.f}), false);
    ComponentController* tower = MakeUnit(Hero());
    tower->m_bTowerUnit = true;
    unit->add_deBuff(tower, Line(C::Debuff_Cri, {3.f, 5.f, 0.f}));
    unit->add_deBuff(caster, Line(C::Debuff_Cri, {3.f, 5.f, 0.f}));  // only renews the tower's
    const auto& l = unit->buffController()->m_BuffList;
    ASSERT_EQ(l.size(), 3u);
    for (const BuffData& e : l) EXPECT_EQ(e.m_BuffType, T::Tower);
    EXPECT_FLOAT_EQ(l[1].m_fBuffValue, 30.f);

    // Value 2 names the sender's stat: 10 % of AD 200 = 20.
    ComponentController* u = MakeUnit();
    u->add_deBuff(caster, Line(C::Debuff_Def, {3.f, 10.f, 2.f}, 0, SkillDamageType::ADFixed));
    ASSERT_EQ(u->buffController()->m_BuffList.size(), 1u);
    EXPECT_FLOAT_EQ(u->buffController()->m_BuffList[0].m_fBuffValue, 20.f);
    // Without a sender the value stands.
    u->add_deBuff(nullptr, Line(C::Debuff_Def, {3.f, 10.f, 2.f}, 0, SkillDamageType::ADFixed));
    // The second line has its own skill id, so its entry stacks behind the first and is found at
    // index 1.
    EXPECT_FLOAT_EQ(u->buffController()->m_BuffList[1].m_fBuffValue, 10.f);
}

TEST_F(BuffLineTest, ADefenceDebuffScalesWithTheSendersAttackOrMagicByValue2sFlags) {
    // AP differs from AD so that the three outcomes can be told apart: 10 % of 200 is 20, 10 % of
    // 500 is 50, and an unscaled value stays 10.
    Stat(caster, StatType::AP, 500.f);  // AD 200
    struct Case {
        float flags;
        float value;  // of the entry, from value 1 = 10
    };
    // Value 2 is read as bit flags: 2 and 4 choose attack, 8 and 16 choose magic. Sums combine
    // them, so 6 = 2 + 4 is still attack, 24 = 8 + 16 is magic, and 10 = 2 + 8 holds both and goes
    // to attack. A value with none of these bits, such as 1 or 32, leaves the entry unscaled.
    const Case cases[] = {
        {2.f, 20.f},  {4.f, 20.f},  {8.f, 50.f}, {16.f, 50.f}, {6.f, 20.f},
        {24.f, 50.f}, {10.f, 20.f},  // attack before magic
        {1.f, 10.f},  {0.f, 10.f},  {0.9f, 10.f}, {32.f, 10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ComponentController* u = MakeUnit();
        // The magic kind: the entry lowers magic defence whichever stat scaled it.
        u->add_deBuff(caster, Line(C::Debuff_Def, {3.f, 10.f, c.flags}, 0, SkillDamageType::APFixed));
        ASSERT_EQ(Kinds(u), std::vector<K>{K::Debuff_ApDefenseDown});
        EXPECT_FLOAT_EQ(u->buffController()->m_BuffList[0].m_fBuffValue, c.value);
    }
}

TEST_F(BuffLineTest, BuffLinesSkipTowersAndCutOffUnitsShowTheirEffectAnyway) {
    ComponentController* tower = MakeUnit();
    tower->m_bTowerUnit = true;
    tower->add_Buff(Line(C::Buff_Atk, {3.f, 20.f, 0.f}));
    EXPECT_TRUE(tower->buffController()->m_BuffList.empty());
    unit->add_Buff(Line(C::Buff_Atk, {3.f, 20.f, 0.f}));
    EXPECT_EQ(Kinds(unit), std::vector<K>{K::Buff_AdUp});
    unit->buffController()->add_BuffData(1, K::DeBuff_BuffCutoff, T::Debuff, BuffStatType::Per, 0.f, 5.f);
    unit->add_Buff(Line(C::Buff_Cri, {3.f, 20.f, 0.f}));
    // The cut-off refuses the new critical buff but does not take away the attack buff that was
    // there before it.
    EXPECT_EQ(Kinds(unit), (std::vector<K>{K::Buff_AdUp, K::DeBuff_BuffCutoff}));
}

TEST_F(BuffLineTest, ABindingLineOnADebuffProofUnitHurtsAndShowsWithoutSlowing) {
    // The base speed goes into the unit's own record, which is the newest one because SetUp makes
    // the unit after the caster. Further down, the same expression means the record of the second
    // unit.
    records.back()->m_fMoveSpeed = 30.f;
    Table(unit)->aiCCType = AICCType::Debuff;
    // The proof stops only the slowing entry. The 100 damage, the binding effect and the
    // no-control state all still apply, so a binding cannot be recognised by its entry alone.
    unit->set_Binding(Line(C::Binding, {2.f, 0.f, 0.f}, 100, SkillDamageType::ADFixed));
    EXPECT_LT(Hp(unit), 1000);
    EXPECT_TRUE(unit->buffController()->m_BuffList.empty());
    EXPECT_NE(unit->buffController()->m_pBindingEffect, nullptr);
    EXPECT_TRUE(unit->check_NoControl());
    // On an ordinary unit the per binding brings the speed to 0.
    ComponentController* u = MakeUnit();
    records.back()->m_fMoveSpeed = 30.f;
    u->set_Binding(Line(C::Binding, {2.f, 0.f, 0.f}));
    EXPECT_FLOAT_EQ(u->get_UnitData(StatType::MoveSpeed), 0.f);
    EXPECT_TRUE(u->buffController()->isBindingState());
}

// Dispel goes by type: the berserker's lowered defence is a debuff kind typed as Buff, so it goes
// with the two real buffs and defence returns to 100. The caster's Debuff_Cri stays. The berserk
// time and the attack bonus are kept outside the list and have to be reset as well.
TEST_F(BuffLineTest, DispelTakesTheBerserkersEntriesAndLookAndLeavesDebuffs) {
    records.back()->m_nAdDefence = 100;
    unit->set_Berserk(Line(C::Berserk, {4.f, 30.f, 50.f}));
    EXPECT_EQ(Kinds(unit), (std::vector<K>{K::Debuff_AdDefenseDown, K::Buff_AttackSpeedUp, K::Buff_MoveSpeedUp}));
    EXPECT_FLOAT_EQ(unit->buffController()->m_nBerserkTime, 4.f);
    EXPECT_EQ(StateTexts(StateTextType::Berserk), 1);
    unit->add_deBuff(caster, Line(C::Debuff_Cri, {3.f, 5.f, 0.f}));
    unit->addBuffAdAtkValue = 10.f;
    unit->set_Dispell();
    EXPECT_EQ(Kinds(unit), std::vector<K>{K::Debuff_CriDown});
    EXPECT_FLOAT_EQ(unit->buffController()->m_nBerserkTime, 0.f);
    EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::AdDefence), 100.f);
    EXPECT_FLOAT_EQ(unit->addBuffAdAtkValue, 0.f);
    EXPECT_FLOAT_EQ(unit->addBuffAdAtkValueInitTime, -1.f);
}

TEST_F(BuffLineTest, CleanseHealsAlwaysButEndsOnlyControlsAndSkillSlows) {
    Stat(unit, StatType::Hp, 500.f);
    unit->add_deBuff(caster, Line(C::Debuff_Move, {9.f, 50.f, 0.f}));
    // The line's 100 heals here instead of hurting. The heal comes whether or not there is a
    // control to end.
    unit->set_CleanUnit(Line(C::Clean, {0.f, 0.f, 0.f}, 100, SkillDamageType::ADFixed));
    EXPECT_GT(Hp(unit), 500);
    eng::Engine::instance().Step(1.f / 60.f);
    unit->Update();
    EXPECT_EQ(unit->buffController()->m_BuffList.size(), 1u);  // a slow alone is no control

    unit->set_StunOrAirBone(C::Stun, 5.f);
    unit->Update();
    // With a stun present the cleanse goes ahead and takes the slow along with it. One frame later
    // both are gone, though the stun had almost 5 s left and the slow almost 9 s.
    unit->set_CleanUnit();
    eng::Engine::instance().Step(1.f / 60.f);
    unit->Update();
    EXPECT_FALSE(unit->check_Component(ComponentType::StunComponent));
    EXPECT_TRUE(unit->buffController()->m_BuffList.empty());
}

}  // namespace
