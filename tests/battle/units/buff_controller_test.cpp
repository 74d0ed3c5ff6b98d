// Buff entries: how stats combine, how entries stack, renew, time out and are cleared, and the
// command tables that turn an effect line into entries.
#include <gtest/gtest.h>

#include "battle/damage/HitFixture.h"
#include "battle/units/BuffComponent.h"

namespace {

using K = BuffSkillType;
using T = BuffType;
using S = BuffStatType;

// Gives each test one fresh unit and three borrowed pointers, none of them owned here. record
// stays with this first unit even after a test makes another, whereas records.back() would then
// name the newcomer's data.
class BuffTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        unit = MakeUnit();
        buffs = unit->buffController();
        record = records.back().get();
    }
    // Advances the engine clock, then runs the buff controller alone, so the unit's other
    // components are not updated. Tick(0.5f, 2) is one second in two updates, Tick(1.f) the same
    // second in one.
    void Tick(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            eng::Engine::instance().Step(dt);
            buffs->Update();
        }
    }
    // Entries count down only in a fighting state, so a test that expects a time-out calls this
    // before its ticks.
    void Fight() { BattleManager::instance().battleState = BattleState::Battle; }

    ComponentController* unit = nullptr;
    BuffController* buffs = nullptr;
    UnitData* record = nullptr;
};

struct Entry {
    K kind;
    S stat;
    float value;
};
struct StatCase {
    const char* name;
    StatType stat;
    float base;
    std::vector<Entry> entries;
    float expected;
};

TEST_F(BuffTest, StatsCombineByTheirKindsRule) {
    // Flat changes go in before percentages: (1000 + 50) x (1 + 0.20 - 0.30) = 945, where
    // percentages first would give 950. Attack speed reads each value as a percentage, even one
    // marked Fixed, and its ups and downs form two factors: 1000 x 1.50 x 0.50 = 750. CriPer is a
    // plain sum, 10 + 15 - 30 = -5, with no floor at zero.
    const std::vector<StatCase> cases = {
        {"per and flat", StatType::AD, 1000.f,
         {{K::Buff_AdUp, S::Per, 20.f}, {K::Buff_AdUp, S::Fixed, 50.f}, {K::Debuff_AdDown, S::Per, 30.f}}, 945.f},
        {"percent floored at -100", StatType::AD, 1000.f, {{K::Debuff_AdDown, S::Per, 150.f}}, 0.f},
        {"AD floored at 0", StatType::AD, 100.f, {{K::Debuff_AdDown, S::Fixed, 300.f}}, 0.f},
        {"speed may go negative", StatType::MoveSpeed, 30.f, {{K::Debuff_MoveSpeedDown, S::Fixed, 50.f}}, -20.f},
        {"attack speed ignores stat types", StatType::AttackSpeed, 1000.f,
         {{K::Buff_AttackSpeedUp, S::Per, 20.f}, {K::Buff_AttackSpeedUp, S::Fixed, 30.f},
          {K::Debuff_AttackSpeedDown, S::Fixed, 50.f}},
         750.f},
        {"additive", StatType::CriPer, 10.f, {{K::Buff_CriUp, S::Per, 15.f}, {K::Debuff_CriDown, S::Fixed, 30.f}}, -5.f},
        {"cut-off changes nothing", StatType::AD, 1000.f, {{K::DeBuff_BuffCutoff, S::Per, 50.f}}, 1000.f},
    };
    for (const StatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries last 10 s and no time passes here, so those of the case before would add to this
        // sum. The bases are zeroed for the same reason, as a case sets just one of them.
        buffs->init();
        record->m_nAD = 0;
        record->m_fMoveSpeed = 0.f;
        record->m_fAttackSpeed = 0.f;
        record->m_fCriPer = 0.f;
        switch (c.stat) {
            case StatType::AD: record->m_nAD = int32_t(c.base); break;
            case StatType::MoveSpeed: record->m_fMoveSpeed = c.base; break;
            case StatType::AttackSpeed: record->m_fAttackSpeed = c.base; break;
            default: record->m_fCriPer = c.base; break;
        }
        Stat(unit, StatType::AD, float(record->m_nAD));
        // Buffs are added as T::Debuff too, since the sign comes from the kind and not the type.
        // They can share skill id 1 because an ordinary skill's entries stack.
        for (const Entry& e : c.entries) buffs->add_BuffData(1, e.kind, T::Debuff, e.stat, e.value, 10.f);
        EXPECT_FLOAT_EQ(unit->get_UnitData(c.stat), c.expected);
    }
}

// Percentages add up and do not compound: 1000 x (1 + 0.20 + 0.10) = 1300, not 1320. When the
// first entry ends, AD is worked out again from the record's 1000 and the entry left, giving 1100.
TEST_F(BuffTest, EndingAnEntryRecomputesFromTheBase) {
    record->m_nAD = 1000;
    buffs->add_BuffData(1, K::Buff_AdUp, T::Buff, S::Per, 20.f, 1.f);
    buffs->add_BuffData(2, K::Buff_AdUp, T::Buff, S::Per, 10.f, 2.f);
    EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::AD), 1300.f);
    Fight();
    Tick(0.5f, 2);
    EXPECT_EQ(buffs->m_BuffList.size(), 1u);
    EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::AD), 1100.f);
    Tick(0.5f, 2);
    EXPECT_TRUE(buffs->m_BuffList.empty());
    EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::AD), 1000.f);
}

TEST_F(BuffTest, EntriesStackRenewOrRefreshByTheirSource) {
    record->m_fMoveSpeed = 100.f;
    Fight();
    // An ordinary skill stacks; each entry times out on its own.
    buffs->add_BuffData(500, K::Buff_MoveSpeedUp, T::Buff, S::Per, 10.f, 1.f);
    // The half second between the two calls makes the entries end at different ticks.
    Tick(0.5f);
    buffs->add_BuffData(500, K::Buff_MoveSpeedUp, T::Buff, S::Per, 10.f, 1.f);
    EXPECT_EQ(buffs->count(K::Buff_MoveSpeedUp), 2);
    Tick(0.5f);
    EXPECT_EQ(buffs->m_BuffList.size(), 1u);
    Tick(0.5f);
    EXPECT_TRUE(buffs->m_BuffList.empty());
    // A no-overlap skill renews every entry it made, whatever the kind.
    buffs->add_BuffData(833, K::Buff_MoveSpeedUp, T::Buff, S::Per, 10.f, 1.f);
    // Skill 833 already has an entry, so this call for another kind adds none.
    buffs->add_BuffData(833, K::Buff_AdUp, T::Buff, S::Per, 10.f, 1.f);
    ASSERT_EQ(buffs->m_BuffList.size(), 1u);
    // 0.75 s, a renewal and 0.75 s again make 1.5 s against a length of 1 s, so the entry survives
    // only if the renewal restarted its clock.
    Tick(0.75f);
    buffs->add_BuffData(833, K::Buff_MoveSpeedUp, T::Buff, S::Per, 10.f, 1.f);
    Tick(0.75f);
    ASSERT_EQ(buffs->m_BuffList.size(), 1u);
    EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::MoveSpeed), 110.f);
    buffs->init();
    // A held tower slow is only renewed, whatever arrives.
    buffs->add_BuffData(9, K::Debuff_MoveSpeedDown, T::Tower, S::Per, 20.f, 1.f);
    Tick(0.75f);
    // The newcomer hands its 5 s to the held entry and restarts the clock, but its 90 % is
    // dropped: the speed stays 100 x 0.80 = 80, not 10.
    buffs->add_BuffData(10, K::Debuff_MoveSpeedDown, T::Debuff, S::Per, 90.f, 5.f);
    ASSERT_EQ(buffs->m_BuffList.size(), 1u);
    EXPECT_FLOAT_EQ(buffs->m_BuffList[0].m_fEndTime, 5.f);
    EXPECT_FLOAT_EQ(buffs->m_BuffList[0].m_fRunTime, 0.f);
    EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::MoveSpeed), 80.f);
    // The answer is a position in m_BuffList, so 0 means found and -1 means no Tower entry of that
    // kind.
    EXPECT_EQ(buffs->getTowerBuffIndex(K::Debuff_MoveSpeedDown), 0);
    EXPECT_EQ(buffs->getTowerBuffIndex(K::Debuff_AdDown), -1);
}

TEST_F(BuffTest, IconRowsHearOfAKindsFirstAndLastEntry) {
    std::vector<std::pair<char, K>> heard;
    // The first callback hears a kind appear, the second hears it go. At 1 s the shorter entry
    // ends unreported because the 2 s one still holds the kind.
    buffs->set_BuffIconDel([&](K k) { heard.push_back({'+', k}); }, [&](K k) { heard.push_back({'-', k}); });
    buffs->add_BuffData(1, K::Buff_CriUp, T::Buff, S::Per, 1.f, 1.f);
    buffs->add_BuffData(2, K::Buff_CriUp, T::Buff, S::Per, 1.f, 2.f);
    Fight();
    Tick(1.f);
    EXPECT_EQ(heard.size(), 1u);
    Tick(1.f);
    const std::vector<std::pair<char, K>> expected = {{'+', K::Buff_CriUp}, {'-', K::Buff_CriUp}};
    EXPECT_EQ(heard, expected);
}

// The entry lasts 0.5 s, so either of the first two one-second ticks would end it if its time
// counted.
TEST_F(BuffTest, TimersStandStillOutsideFightingStatesAndWhilePaused) {
    buffs->add_BuffData(1, K::Buff_CriUp, T::Buff, S::Per, 1.f, 0.5f);
    BattleManager::instance().battleState = BattleState::Init;
    Tick(1.f);
    EXPECT_EQ(buffs->m_BuffList.size(), 1u);
    Fight();
    buffs->pauseUnit(true);
    Tick(1.f);
    EXPECT_EQ(buffs->m_BuffList.size(), 1u);
    buffs->pauseUnit(false);
    Tick(1.f);
    EXPECT_TRUE(buffs->m_BuffList.empty());
}

// The cut-off is checked in the unit's add_Buff, which refuses buff kinds with false and lets
// debuff kinds through; add_BuffData makes no such check. The list ends with the cut-off, the
// debuff and the directly added buff, and AD is 100 x (1 - 0.50 + 0.50) = 100.
TEST_F(BuffTest, CutOffRefusesBuffsThroughTheUnitButNotDirectOnes) {
    record->m_nAD = 100;
    buffs->add_BuffData(1, K::DeBuff_BuffCutoff, T::Debuff, S::Per, 0.f, 5.f);
    EXPECT_TRUE(unit->IsExistBuffCutoff());
    EXPECT_FALSE(unit->add_Buff(2, K::Buff_AdUp, T::Buff, S::Per, 50.f, 5.f));
    EXPECT_TRUE(unit->add_Buff(2, K::Debuff_AdDown, T::Debuff, S::Per, 50.f, 5.f));
    buffs->add_BuffData(3, K::Buff_AdUp, T::Buff, S::Per, 50.f, 5.f);
    EXPECT_EQ(buffs->m_BuffList.size(), 3u);
    EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::AD), 100.f);
    // A tower keeps nothing, yet answers true.
    ComponentController* tower = MakeUnit();
    tower->m_bTowerUnit = true;
    EXPECT_TRUE(tower->add_Buff(2, K::Buff_AdUp, T::Buff, S::Per, 50.f, 5.f));
    EXPECT_TRUE(tower->buffController()->m_BuffList.empty());
}

// Three reaches of clearing: dispel takes entries of the Buff type, a new round takes all but the
// Stage type and ends a binding, and init_BuffCon empties the list.
TEST_F(BuffTest, RoundStartKeepsStageEntriesDeathAndDispelClearTheirShare) {
    buffs->add_BuffData(1, K::Buff_AdUp, T::Stage, S::Per, 10.f, 999.f);
    buffs->add_BuffData(2, K::Buff_AdUp, T::Buff, S::Per, 10.f, 9.f);
    buffs->add_BuffData(3, K::Debuff_AdDown, T::Debuff, S::Per, 10.f, 9.f);
    buffs->addBindingEffect(3.f);
    EXPECT_TRUE(buffs->isBindingState());
    buffs->InitRound();
    ASSERT_EQ(buffs->m_BuffList.size(), 1u);
    EXPECT_EQ(buffs->m_BuffList[0].m_BuffType, T::Stage);
    EXPECT_FALSE(buffs->isBindingState());
    buffs->add_BuffData(2, K::Buff_AdUp, T::Buff, S::Per, 10.f, 9.f);
    buffs->add_BuffData(3, K::Debuff_AdDown, T::Tower, S::Per, 10.f, 9.f);
    buffs->updateDispell();
    EXPECT_EQ(buffs->m_BuffList.size(), 2u);  // Stage and Tower stay
    unit->init_BuffCon();
    EXPECT_TRUE(buffs->m_BuffList.empty());
    EXPECT_EQ(buffs->count(K::Buff_AdUp), 0);
}

TEST_F(BuffTest, CleanseEndsSkillSlowsAndBindingOnTheNextTick) {
    record->m_fMoveSpeed = 100.f;
    buffs->add_BuffData(1, K::Debuff_MoveSpeedDown, T::Debuff, S::Per, 50.f, 9.f);
    buffs->add_BuffData(2, K::Debuff_MoveSpeedDown, T::Tower, S::Per, 10.f, 9.f);
    buffs->add_BuffData(3, K::Debuff_AdDown, T::Debuff, S::Per, 10.f, 9.f);
    buffs->addBindingEffect(5.f);
    buffs->cleanUnit();
    Fight();
    // One frame is far shorter than the 5 s binding and the 9 s entries, so whatever is gone was
    // ended by the cleanse. The Tower slow stays because of its type, the AdDown entry because it
    // is no slow.
    Tick(1.f / 60.f);
    EXPECT_EQ(buffs->m_BuffList.size(), 2u);
    EXPECT_FALSE(buffs->isBindingState());
    EXPECT_EQ(buffs->m_pBindingEffect, nullptr);
}

TEST_F(BuffTest, TheBuffTableAddsEntriesByCommandKindAndDamageFlags) {
    using C = SkillCommandType;
    using D = SkillDamageType;
    struct Case {
        C cmd;
        int32_t damageType;
        std::vector<K> kinds;
    };
    // The kinds are compared in list order. Buff_Atk adds one entry for each flag family, attack
    // and magic, but Buff_ReduceDef adds a single one, the magic kind when both families are set.
    // Heal makes no entry at all.
    const std::vector<Case> cases = {
        {C::Buff_Atk, int32_t(D::ADPer) | int32_t(D::APPer), {K::Buff_AdUp, K::Buff_ApUp}},
        {C::Buff_Atk, int32_t(D::APFixed), {K::Buff_ApUp}},
        {C::Buff_ReduceDef, int32_t(D::ADPer) | int32_t(D::APPer), {K::Buff_ReduceApDefUp}},
        {C::Buff_ReduceDef, int32_t(D::ADFixed), {K::Buff_ReduceAdDefUp}},
        {C::Buff_Dual_AD, int32_t(D::ADPer), {K::Buff_AdUp, K::Buff_AttackSpeedUp}},
        {C::Berserk, int32_t(D::ADPer), {K::Buff_AttackSpeedUp, K::Buff_MoveSpeedUp}},
        {C::Buff_Atk_ReduceDmg, int32_t(D::ADPer), {K::Buff_AdUp, K::Buff_ReduceDmg}},
        {C::Heal, int32_t(D::ADPer), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.cmd));
        buffs->init();
        const D dt = static_cast<D>(c.damageType);
        unit->add_Buff(7, c.cmd, dt, ComponentController::get_BuffStatType(dt), 3.f, 10.f, 20.f);
        std::vector<K> got;
        for (const BuffData& e : buffs->m_BuffList) {
            got.push_back(e.m_BuffSkillType);
            EXPECT_EQ(e.m_BuffType, T::Buff);
        }
        EXPECT_EQ(got, c.kinds);
    }
    EXPECT_EQ(ComponentController::get_BuffStatType(D::APFixed), S::Fixed);
    EXPECT_EQ(ComponentController::get_BuffStatType(D::ADPer), S::Per);
}

// The base in the record and the live stats are set separately. The new maximum comes from the
// base, 1000 x 1.10 = 1100, and the gain of 100 is added to the current 500, where keeping the
// ratio would give 550.
TEST_F(BuffTest, AMaxHpBuffHealsTheGain) {
    record->m_nMaxHp = 1000;
    Stat(unit, StatType::MaxHp, 1000.f);
    Stat(unit, StatType::Hp, 500.f);
    unit->add_Buff(7, SkillCommandType::Buff_MaxHp, SkillDamageType::ADPer, BuffStatType::Per, 3.f, 10.f, 0.f);
    EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::MaxHp), 1100.f);
    EXPECT_EQ(Hp(unit), 600);
}

// add_deBuff does not ask about the cut-off, so even Berserk's Buff-typed entry gets in. After the
// cut-off at index 0 come one entry from Berserk, two from Swamp and two from Debuff_Dual, six in
// all. Swamp's slow, at index 3, takes value 2 and not value 1.
TEST_F(BuffTest, TheDebuffTableAddsStraightToTheController) {
    using C = SkillCommandType;
    buffs->add_BuffData(1, K::DeBuff_BuffCutoff, T::Debuff, S::Per, 0.f, 5.f);
    unit->add_deBuff(7, C::Berserk, SkillDamageType::ADPer, T::Debuff, S::Per, 3.f, 10.f, 0.f);
    unit->add_deBuff(7, C::Swamp, SkillDamageType::ADPer, T::Tower, S::Per, 3.f, 10.f, 40.f);
    unit->add_deBuff(7, C::Debuff_Dual, SkillDamageType::APPer, T::Debuff, S::Per, 3.f, 10.f, 0.f);
    const auto& l = buffs->m_BuffList;
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[1].m_BuffSkillType, K::Debuff_AdDefenseDown);
    EXPECT_EQ(l[1].m_BuffType, T::Buff);  // the berserker's own lowered defence, taken by dispel
    EXPECT_EQ(l[3].m_BuffSkillType, K::Debuff_MoveSpeedDown);
    EXPECT_FLOAT_EQ(l[3].m_fBuffValue, 40.f);
    EXPECT_EQ(l[4].m_BuffSkillType, K::Debuff_ApDown);
    EXPECT_EQ(l[5].m_BuffSkillType, K::Debuff_ApDefenseDown);
}

TEST_F(BuffTest, TheAttackBonusUnderControlTriggersOncePerItsTime) {
    record->m_nAD = 1000;
    record->buffAdAtkSkillID = 4100;
    Stat(unit, StatType::BuffAdAtkMaxTime, 5.f);
    Stat(unit, StatType::BuffAdAtkMaxPer, 10.f);
    Stat(unit, StatType::BuffAdAtkMaxPerMax, 10.f);
    unit->SetAddBuffAdAtk();
    unit->SetAddBuffAdAtk();
    ASSERT_EQ(buffs->m_BuffList.size(), 1u);
    EXPECT_EQ(buffs->m_BuffList[0].m_nBuffSkillID, 4100);
    EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::AD), 1100.f);
    unit->InitBuffAdAtkMaxTime();
    unit->SetAddBuffAdAtk();
    EXPECT_EQ(buffs->m_BuffList.size(), 2u);
}

}  // namespace
