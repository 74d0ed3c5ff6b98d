// The stat bonus layers over the fixture world: equipment options, polishing, passive skills,
// party combinations, percent additions and stage-event buffs.
//
// The base hero is Aria (unit 1) at level 10, one star, grade 1, base equipment, as the login
// reply carries it: CON 93, STR 84, DEX 75, INT 75 → MaxHp 1945, AD 72 + 10 (weapon) = 82,
// AP 71 + 5 = 76, attack speed 100, move speed 105.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "player/heroes/bonus/HeroWorld.h"
#include "player/records/GuildBuffData.h"
#include "player/records/TeamSkillTree.h"

namespace {

const char* const kAria =
    R"({"MonIdx":1,"MonLv":10,"EvIdx":1,"PmtRare":1,"SkLv":[1,1,1,1],"EquiGrds":0,"EquiRefs":0,"PmtMtrGrds":0,"ApySknNum":0})";

// A skill row with the given damage flags and command; the values are passed to the layer
// directly, so the row's own value columns do not matter.
SkillTableData PassiveRow(int32_t id, int32_t damageType, SkillCommandType cmd) {
    return hero_world::MakeRow<SkillTableData>("[" + std::to_string(id) + ", 4, 0, 1, 1, " + std::to_string(damageType) +
                                               ", " + std::to_string(static_cast<int32_t>(cmd)) +
                                               ", 10, 0, 0, 0, 0, 0, 0, 0, 0, \"P\", \"\", \"\"]");
}

class BonusLayers : public HeroWorldTest {
protected:
    // A hero whose stats are set by hand; the layer under test then runs on them alone.
    UnitData Bare() {
        UnitData u = hero_world::FromServer(kAria);
        u.m_AddPerData.clear();
        u.m_StageEventBuffAddPerData.clear();
        for (StatType t : {StatType::AD, StatType::AP, StatType::AdDefence, StatType::ApDefence, StatType::MaxHp,
                           StatType::ReduceAdDefence, StatType::ReduceApDefence})
            u.set_UnitStatData(t, 100.f);
        return u;
    }
};

// ---------------------------------------------------------------- percent additions

TEST_F(BonusLayers, PercentAdditionsUseTheSinglePrecisionFactor) {
    const struct {
        std::vector<float> adds;
        int32_t expected;
    } cases[] = {
        {{20.f}, 119},        // (20 + 100) × 0.01f = 1.1999999
        {{10.f, 10.f}, 119},  // one entry of 20, applied once; two steps of 10 would give 121
        {{5.f}, 104},         // 1.0499999
        {{10.f}, 110},
        {{15.f}, 115},
        {{50.f}, 150},
        {{-50.f}, 50},
    };
    for (const auto& c : cases) {
        UnitData u = Bare();
        for (float p : c.adds) u.set_AddPerData(StatType::AD, p);
        u.reset_AddPerData();
        EXPECT_EQ(u.AD(), c.expected) << c.adds.size() << " × " << c.adds[0];
    }
}

TEST_F(BonusLayers, PercentAdditionsGoToTheirStatsInInsertionOrder) {
    UnitData u = Bare();
    u.set_UnitStatData(StatType::ReduceDmg, 10.f);
    u.set_UnitStatData(StatType::IncreaseHitDamage, 20.f);
    u.set_UnitStatData(StatType::MoveSpeed, 200.f);
    u.set_UnitStatData(StatType::Cri, 30.f);
    u.set_AddPerData(StatType::AddMaxHp, 10.f);
    u.set_AddPerData(StatType::AttackSpeed, 50.f);
    u.set_AddPerData(StatType::MoveSpeed, 10.f);
    u.set_AddPerData(StatType::ReduceDmg, 50.f);
    u.set_AddPerData(StatType::IncreaseHitDamage, 50.f);
    u.set_AddPerData(StatType::Cri, 50.f);  // no percent form: ignored
    u.set_AddPerData(StatType::ApDefence, 20.f);
    ASSERT_EQ(u.m_AddPerData.size(), 7u);
    EXPECT_EQ(u.m_AddPerData.begin()->first, StatType::AddMaxHp);
    u.reset_AddPerData();
    EXPECT_EQ(u.maxHp(), 110);
    EXPECT_FLOAT_EQ(u.attackSpeed(), 1500.f);  // the row's 1000 and half of it
    EXPECT_FLOAT_EQ(u.attackDelay(), 1.f / (1500.f * 0.001f));  // the delay follows the speed
    EXPECT_FLOAT_EQ(u.moveSpeed(), 220.f);
    EXPECT_FLOAT_EQ(u.reduceDmg(), 15.f);
    EXPECT_FLOAT_EQ(u.increaseHitDamage(), 30.f);
    EXPECT_FLOAT_EQ(u.cri(), 30.f);
    EXPECT_EQ(u.ApDefence(), 119);
    EXPECT_EQ(u.AD(), 100);
}

// ---------------------------------------------------------------- stage-event buffs

TEST_F(BonusLayers, StageEventBuffsScaleOrAdd) {
    UnitData u = Bare();
    u.set_UnitStatData(StatType::AttackSpeed, 100.f);
    u.set_UnitStatData(StatType::MoveSpeed, 100.f);
    u.set_StageEventBuffData(StageEventType::AD, 10.f);
    u.set_StageEventBuffData(StageEventType::AddMaxHp, 20.f);
    u.set_StageEventBuffData(StageEventType::ReduceApDefence, 5.f);
    u.set_StageEventBuffData(StageEventType::AttackSpeed, 50.f);
    u.set_StageEventBuffData(StageEventType::MoveSpeed, 10.f);
    u.set_StageEventBuffData(StageEventType::Cri, 3.f);
    u.set_StageEventBuffData(StageEventType::Cri, 2.f);
    u.set_StageEventBuffData(StageEventType::AdAvoid, 4.f);
    u.set_StageEventBuffData(StageEventType::RegenHp, 7.9f);
    u.set_StageEventBuffData(StageEventType::ReduceDamage, 6.f);
    u.set_StageEventBuffData(StageEventType::CounterReduceDamage, 8.f);
    const float delayBefore = u.mainSkillDelay();
    u.set_StageEventBuffData(StageEventType::ReduceCoolTime, 20.f);
    // Gains, drops and prices are not stats.
    for (StageEventType k : {StageEventType::StageGold, StageEventType::StageExp, StageEventType::AddMtr,
                             StageEventType::AddSoStn, StageEventType::EquipUpgradeSale, StageEventType::None})
        u.set_StageEventBuffData(k, 50.f);

    EXPECT_EQ(u.AD(), 110);
    EXPECT_EQ(u.AP(), 100);
    EXPECT_EQ(u.maxHp(), 119);
    EXPECT_EQ(u.reduceApDefence(), 104);
    EXPECT_FLOAT_EQ(u.attackSpeed(), 150.f);
    EXPECT_FLOAT_EQ(u.moveSpeed(), 110.f);
    EXPECT_FLOAT_EQ(u.criPer(), 5.f);
    EXPECT_FLOAT_EQ(u.adAvoidPer(), 4.f);
    EXPECT_EQ(u.regenHp(), 7);
    EXPECT_FLOAT_EQ(u.reduceDmg(), 6.f);
    EXPECT_FLOAT_EQ(u.counterReduceDamage(), 8.f);
    EXPECT_FLOAT_EQ(u.reduceCoolTime(), 20.f);
    // Aria's main skill (id 11) cools down in 8 s; 20 percent off makes 6.4 s.
    EXPECT_FLOAT_EQ(delayBefore, 8.f);
    EXPECT_FLOAT_EQ(u.mainSkillDelay(), 6.4f);
}

TEST_F(BonusLayers, GuildAndTeamSkillBuffsOfOneKindApplyOnceAsTheirSum) {
    GuildBuffData guild;
    guild.add_TotalBuff(StageEventType::AD, 10.f);
    TeamSkillTree team;
    team.set_TeamSkillValue(StageEventType::AD, 5);
    team.set_TeamSkillValue(StageEventType::AP, 20);

    UnitData u = hero_world::FromServer(kAria);
    ASSERT_EQ(u.AD(), 82);
    ASSERT_EQ(u.AP(), 76);
    u.reset_UnitData(false, false, false, TribeType::None, &guild, &team, false);
    EXPECT_EQ(u.AD(), 94);  // 82 × 1.15 = 94.3
    EXPECT_EQ(u.AP(), 91);  // 76 × 1.1999999 = 91.2
    ASSERT_EQ(u.m_StageEventBuffAddPerData.size(), 2u);
    EXPECT_FLOAT_EQ(*u.m_StageEventBuffAddPerData.find(StageEventType::AD), 15.f);

    u.reset_UnitData(false, false, false, TribeType::None, &guild, nullptr, false);
    EXPECT_EQ(u.AD(), 90);  // 82 × 1.1 = 90.2
    EXPECT_EQ(u.AP(), 76);
    u.reset_UnitData();
    EXPECT_EQ(u.AD(), 82);
    EXPECT_TRUE(u.m_StageEventBuffAddPerData.empty());
}

// ---------------------------------------------------------------- equipment options

TEST_F(BonusLayers, EquipmentOptionsAddTheirReinforcedValuesFlat) {
    UnitData u = Bare();
    for (auto& slot : u.m_aEquipData) slot.reset();
    // Sword +1 (AD 10, AP 5) at reinforcement 5: +25 percent → 12.5 and 6.25.
    u.m_aEquipData[0].emplace(0, 1, 5, 0);
    u.reset_EquipmentData();
    EXPECT_EQ(u.AD(), 112);
    EXPECT_EQ(u.AP(), 106);
    EXPECT_EQ(u.maxHp(), 100);
}

TEST_F(BonusLayers, AnEquipmentSlotNotYetUnlockedAddsNothing) {
    // The amulet (AddMaxHp 10) opens at promotion grade 12 with these constants.
    ASSERT_EQ(DefineClass::UnLock_EquipUPGRADE[5], 12);
    UnitData u = Bare();
    for (auto& slot : u.m_aEquipData) slot.reset();
    u.m_aEquipData[5].emplace(5, 641);
    u.m_nUpgradeNum = 11;
    u.reset_EquipmentData();
    EXPECT_EQ(u.maxHp(), 100);
    u.m_nUpgradeNum = 12;
    u.reset_EquipmentData();
    EXPECT_EQ(u.maxHp(), 110);  // AddMaxHp goes to max HP, flat
    // A piece without a row, and an empty slot, are skipped.
    u.m_aEquipData[5].emplace(5, 999);
    u.reset_EquipmentData();
    EXPECT_EQ(u.maxHp(), 110);
}

// ---------------------------------------------------------------- polishing

TEST_F(BonusLayers, OnePolishingValueByStatType) {
    const struct {
        StatType type;
        int32_t n;
        StatType read;
        float before;
        float after;
    } cases[] = {
        {StatType::AD, 250, StatType::AD, 100.f, 350.f},
        {StatType::LifeSteal, 250, StatType::LifeSteal, 0.f, 2.5f},  // hundredths
        {StatType::ReduceCoolTime, 150, StatType::ReduceCoolTime, 0.f, 1.5f},
        {StatType::Reflect, 5, StatType::Reflect, 0.f, 0.05f},
        {StatType::AddMaxHp, 40, StatType::MaxHp, 100.f, 140.f},
        {StatType::ApAvoid, 3, StatType::ApAvoid, 30.f, 33.f},
        {StatType::MaxHp, 40, StatType::MaxHp, 100.f, 100.f},  // above 15: nothing
        {StatType::None, 40, StatType::AD, 100.f, 100.f},
    };
    for (const auto& c : cases) {
        UnitData u = Bare();
        EXPECT_FLOAT_EQ(u.get_UnitData(c.read), c.before) << static_cast<int>(c.type);
        u.AddPolishingStatValue(c.type, c.n);
        EXPECT_FLOAT_EQ(u.get_UnitData(c.read), c.after) << static_cast<int>(c.type);
    }
}

TEST_F(BonusLayers, OwnPolishingWalksEveryStarWhateverTheEvolution) {
    // Grow type 1 polishes AD and AdDefence at every star.
    UnitData u = Bare();
    ASSERT_EQ(u.evolutionNum(), 1);
    *u.m_UnitPolishingDic.find(2) = {7, 3};
    *u.m_UnitPolishingDic.find(7) = {1, 0};  // a star the hero has not reached still counts
    u.reset_PolishingData();
    EXPECT_EQ(u.AD(), 108);
    EXPECT_EQ(u.AdDefence(), 103);
}

TEST_F(BonusLayers, ChallengeTowerPolishingAppliesTheMaximaOfItsStarsOnly) {
    UnitData u = Bare();
    *u.m_UnitPolishingDic.find(2) = {7, 3};  // ignored
    u.m_nPolishing = 2;
    u.reset_ChallengeTowerPolishingData();
    EXPECT_EQ(u.AD(), 100 + 20 + 30);        // stars 2 and 3
    EXPECT_EQ(u.AdDefence(), 100 + 10 + 15);
    // Through the recomputation too: a tower hero takes the tower path.
    UnitData r = hero_world::FromServer(kAria);
    r.m_nPolishing = 2;
    r.reset_UnitData();
    EXPECT_EQ(r.AD(), 82 + 50);
}

// ---------------------------------------------------------------- passive skills

TEST_F(BonusLayers, PassiveFlagsPickFlatOrPercentBonuses) {
    const int32_t adFixed = 4, adPer = 2, apFixed = 16, apPer = 8;
    {   // Buff_Atk, ADFixed + APPer: flat AD, percent AP
        UnitData u = Bare();
        u.set_PassiveSkill(PassiveRow(900, adFixed + apPer, SkillCommandType::Buff_Atk), 0.f, 10.f, 0.f);
        EXPECT_EQ(u.AD(), 110);
        EXPECT_EQ(u.AP(), 100);
        u.reset_AddPerData();
        EXPECT_EQ(u.AP(), 110);
        EXPECT_EQ(u.AD(), 110);
    }
    {   // Buff_Def with every flag: both flat and both percent
        UnitData u = Bare();
        u.set_PassiveSkill(PassiveRow(901, adFixed + adPer + apFixed + apPer, SkillCommandType::Buff_Def), 0.f, 10.f, 0.f);
        EXPECT_EQ(u.AdDefence(), 110);
        EXPECT_EQ(u.ApDefence(), 110);
        u.reset_AddPerData();
        EXPECT_EQ(u.AdDefence(), 121);
        EXPECT_EQ(u.ApDefence(), 121);
    }
    {   // Buff_Dodge: only exactly ADFixed or exactly ADPer is physical
        const struct {
            int32_t d;
            float ad, ap;
        } dodge[] = {{adFixed, 5.f, 0.f}, {adPer, 5.f, 0.f}, {adFixed + adPer, 0.f, 5.f}, {apFixed, 0.f, 5.f}};
        for (const auto& c : dodge) {
            UnitData u = Bare();
            u.set_PassiveSkill(PassiveRow(902, c.d, SkillCommandType::Buff_Dodge), 0.f, 5.f, 0.f);
            EXPECT_FLOAT_EQ(u.adAvoidPer(), c.ad) << c.d;
            EXPECT_FLOAT_EQ(u.apAvoidPer(), c.ap) << c.d;
        }
    }
    {   // Buff_MaxHp: exactly a fixed flag adds flat, anything else a percent
        UnitData flat = Bare();
        flat.set_PassiveSkill(PassiveRow(903, apFixed, SkillCommandType::Buff_MaxHp), 0.f, 30.f, 0.f);
        EXPECT_EQ(flat.maxHp(), 130);
        UnitData per = Bare();
        per.set_PassiveSkill(PassiveRow(903, adFixed + apFixed, SkillCommandType::Buff_MaxHp), 0.f, 30.f, 0.f);
        EXPECT_EQ(per.maxHp(), 100);
        per.reset_AddPerData();
        EXPECT_EQ(per.maxHp(), 130);
    }
    {   // Buff_Dual_AP: exactly a percent flag makes both percent; otherwise both flat
        UnitData per = Bare();
        per.set_PassiveSkill(PassiveRow(904, apPer, SkillCommandType::Buff_Dual_AP), 0.f, 10.f, 20.f);
        EXPECT_EQ(per.ApDefence(), 100);
        per.reset_AddPerData();
        EXPECT_EQ(per.ApDefence(), 110);
        EXPECT_EQ(per.AP(), 119);
        UnitData flat = Bare();
        flat.set_PassiveSkill(PassiveRow(904, apFixed, SkillCommandType::Buff_Dual_AP), 0.f, 10.f, 20.f);
        EXPECT_EQ(flat.ApDefence(), 110);
        EXPECT_EQ(flat.AP(), 120);
    }
}

TEST_F(BonusLayers, PassiveValuesAddReplaceOrRecord) {
    UnitData u = Bare();
    const float delay = u.mainSkillDelay();
    u.set_PassiveSkill(PassiveRow(910, 0, SkillCommandType::Passive_SkCool), 0.f, 10.f, 0.f);
    EXPECT_FLOAT_EQ(u.reduceCoolTime(), 10.f);
    EXPECT_FLOAT_EQ(u.mainSkillDelay(), 0.9f * delay);
    u.set_PassiveSkill(PassiveRow(911, 0, SkillCommandType::Pass_MaxHpSkCool), 0.f, 20.f, 5.f);
    EXPECT_FLOAT_EQ(u.reduceCoolTime(), 15.f);
    u.set_PassiveSkill(PassiveRow(912, 0, SkillCommandType::Buff_StunUnitAdDmg), 0.f, 7.9f, 0.f);
    u.set_PassiveSkill(PassiveRow(912, 0, SkillCommandType::Buff_StunUnitAdDmg), 0.f, 7.9f, 0.f);
    EXPECT_EQ(u.stunUnitAddDmg(), 14);  // each truncated before it adds
    u.set_PassiveSkill(PassiveRow(913, 0, SkillCommandType::Buff_AtkSpdVamp), 0.f, 3.f, 0.f);
    u.set_PassiveSkill(PassiveRow(914, 0, SkillCommandType::Buff_AtkVamp), 0.f, 2.f, 0.f);
    EXPECT_FLOAT_EQ(u.lifeSteal(), 5.f);
    EXPECT_FLOAT_EQ(*u.m_AddPerData.find(StatType::AttackSpeed), 3.f);
    u.set_PassiveSkill(PassiveRow(915, 0, SkillCommandType::buff_ReduceDmg), 0.f, 12.f, 0.f);
    u.set_PassiveSkill(PassiveRow(916, 4, SkillCommandType::Buff_Atk_ReduceDmg), 0.f, 5.f, 7.f);
    EXPECT_FLOAT_EQ(u.reduceDmg(), 7.f);  // replaced, not added
    EXPECT_EQ(u.AD(), 105);
    u.set_PassiveSkill(PassiveRow(917, 0, SkillCommandType::Buff_AntiMagicShield_MaxHpUp), 0.f, 0.f, 0.f);
    u.set_PassiveSkill(PassiveRow(918, 0, SkillCommandType::Buff_AntiMagicShield_buff_ReduceDmg), 0.f, 9.f, 0.f);
    EXPECT_EQ(u.PassiveBuffSkillList(), (std::vector<int32_t>{917, 918}));
    EXPECT_FLOAT_EQ(u.reduceDmg(), 9.f);
    u.set_PassiveSkill(PassiveRow(919, 0, SkillCommandType::Buff_BleedingAddReduceDef), 30.f, 12.7f, 0.f);
    EXPECT_FLOAT_EQ(u.BleedingAddReduceDefTime(), 3.f);
    EXPECT_EQ(u.BleedingAddReduceDef(), 12);
    EXPECT_EQ(u.bleedingAddReduceDefSkillID, 919);
    u.set_PassiveSkill(PassiveRow(920, 0, SkillCommandType::Buff_Ad_Atk_Max), 4.f, 5.f, 6.f);
    EXPECT_FLOAT_EQ(u.BuffAdAtkMaxTime(), 4.f);
    EXPECT_FLOAT_EQ(u.BuffAdAtkMaxPer(), 5.f);
    EXPECT_FLOAT_EQ(u.BuffAdAtkMaxPerMax(), 6.f);
    EXPECT_EQ(u.buffAdAtkSkillID, 920);
    // A command without a passive effect changes nothing.
    const int32_t ad = u.AD();
    u.set_PassiveSkill(PassiveRow(921, 4, SkillCommandType::Damage), 0.f, 50.f, 50.f);
    EXPECT_EQ(u.AD(), ad);
}

TEST_F(BonusLayers, OneAuraAndOneSpecialPassiveTheLastWinning) {
    UnitData u = Bare();
    u.set_PassiveSkill(PassiveRow(930, 0, SkillCommandType::Aura), 15.7f, 12.f, 300.9f);
    EXPECT_EQ(u.AuraSkillID(), 930);
    EXPECT_EQ(u.AuraCmdType(), SkillCommandType::Buff_Atk);
    EXPECT_FLOAT_EQ(u.AuraValue(), 12.f);
    EXPECT_EQ(u.AuraRange(), 300);

    u.set_PassiveSkill(PassiveRow(931, 0, SkillCommandType::Passive_IncreaseHitDamage), 2.f, 30.f, 0.f);
    EXPECT_EQ(u.SpPassiveType(), SkillCommandType::Debuff_IncreaseHitDamage);  // applied as the debuff
    EXPECT_EQ(u.SpPassiveSkillID(), 931);
    u.set_PassiveSkill(PassiveRow(932, 0, SkillCommandType::BurnExplosion), 3.f, 40.f, 0.f);
    EXPECT_EQ(u.SpPassiveType(), SkillCommandType::BurnExplosion);
    EXPECT_EQ(u.SpPassiveSkillID(), 931);  // the burn keeps the earlier id
    EXPECT_FLOAT_EQ(u.SpPassiveTime(), 3.f);
    EXPECT_FLOAT_EQ(u.SpPassiveValue(), 40.f);
    u.set_PassiveSkill(PassiveRow(933, 0, SkillCommandType::Incapacitation_Buff_Cutoff), 1.f, 2.f, 0.f);
    EXPECT_EQ(u.SpPassiveType(), SkillCommandType::Incapacitation_Buff_Cutoff);
    EXPECT_EQ(u.SpPassiveSkillID(), 933);
}

// The test turns Aria's slot-3 skill (id 14) into a passive flat attack buff whose second value
// grows by 1 per skill level (the fixture's own passive, in slot 2, deals damage: no stat).
class PassiveSlots : public BonusLayers {
protected:
    void SetUp() override {
        BonusLayers::SetUp();
        skill = TableDataManager::instance().Dic_SkillTable.find(14);
        ASSERT_NE(skill, nullptr);
        saved.emplace(*skill);
        skill->mainType = SkillMainType::Passive;
        skill->cmdType = SkillCommandType::Buff_Atk;
        skill->damageType = SkillDamageType::ADFixed;
        skill->aValues = {0.f, 20.f, 0.f};
        skill->lvUpType = SkillLvUpType::Value2;
        skill->lvUpAddValue = 1.f;
    }
    void TearDown() override {
        if (skill && saved) *skill = *saved;
        BonusLayers::TearDown();
    }
    SkillTableData* skill = nullptr;
    std::optional<SkillTableData> saved;
};

TEST_F(PassiveSlots, OnlyOpenSlotsWithALevelApplyTheirPassive) {
    ASSERT_EQ(DefineClass::SKILL_OPEN_LV[3], 50);
    const struct {
        int32_t level;
        const char* skillLevels;
        int32_t added;
    } cases[] = {
        {49, "[1,1,1,3]", 0},       // slot 3 opens at level 50
        {50, "[1,1,1,3]", 23},      // 20 + 1 × level 3
        {50, "[1,1,1,0]", 20},      // level 0: the base value
        {50, "[1,1,1]", 0},         // no level for slot 3
    };
    for (const auto& c : cases) {
        UnitData u = hero_world::FromServer(R"({"MonIdx":1,"EvIdx":1,"PmtRare":1,"MonLv":)" + std::to_string(c.level) +
                                            R"(,"SkLv":)" + c.skillLevels + "}");
        const int32_t plain = u.AD();
        u.reset_UnitData(false, true, false, TribeType::None, nullptr, nullptr, false);
        EXPECT_EQ(u.AD() - plain, c.added) << c.level << " " << c.skillLevels;
    }
}

// ---------------------------------------------------------------- party combinations

TEST_F(BonusLayers, PartyCombinationsRaiseTheirMembersOnly) {
    UserMain::instance().m_PartyCombieList = {1, 2, 3, 4, 77};  // 77 has no row
    const struct {
        int32_t unit;
        const char* what;
    } members[] = {{1, "AD +10% (Shield Wall)"}, {3, "AP +15% (Arcane Circle)"}, {4, "main skill +2 (Twin Blades)"},
                   {9, "regen +50 (Second Wind)"}, {8, "no combination"}};
    for (const auto& m : members) {
        SCOPED_TRACE(m.what);
        UnitData u = hero_world::FromServer(R"({"MonIdx":)" + std::to_string(m.unit) +
                                            R"(,"MonLv":10,"EvIdx":1,"PmtRare":1,"SkLv":[1,1,1,1]})");
        const int32_t ad = u.AD(), ap = u.AP(), regen = u.regenHp();
        u.reset_UnitData(false, false, true, TribeType::None, nullptr, nullptr, false);
        switch (m.unit) {
            case 1:
                EXPECT_EQ(u.AD(), UnitData::ToInt(static_cast<float>(ad) * 1.1f));
                EXPECT_EQ(u.AP(), ap);
                break;
            case 3:
                EXPECT_EQ(u.AP(), UnitData::ToInt(static_cast<float>(ap) * ((15.f + 100.f) * 0.01f)));
                EXPECT_EQ(u.AD(), ad);
                break;
            case 4:
                EXPECT_EQ(u.addMainSkillLevel(), 2);
                EXPECT_EQ(u.AD(), ad);
                EXPECT_EQ(u.getSkillLv(41), 1 + 2);  // the main skill's level includes the bonus
                EXPECT_EQ(u.getSkillLv(42), 1);
                EXPECT_EQ(u.getSkillLv(40), 1);  // the normal attack is no skill slot
                break;
            case 9:
                EXPECT_EQ(u.regenHp(), regen + 50);
                break;
            default:
                EXPECT_EQ(u.AD(), ad);
                EXPECT_EQ(u.addMainSkillLevel(), 0);
        }
    }
}

TEST_F(BonusLayers, CombinationKindsThatAddToPercentStats) {
    // Rows of kinds the fixture lacks, filed for this test only.
    TableDataManager& store = TableDataManager::instance();
    const std::string tail = R"(, 1, 2, 0, "T", ""])";
    ASSERT_TRUE(store.Dic_PartyCombieTableData.add(91, hero_world::MakeRow<PartyCombieTableData>("[91, 0, 7, 4" + tail)));
    ASSERT_TRUE(store.Dic_PartyCombieTableData.add(92, hero_world::MakeRow<PartyCombieTableData>("[92, 0, 10, 6" + tail)));
    ASSERT_TRUE(store.Dic_PartyCombieTableData.add(93, hero_world::MakeRow<PartyCombieTableData>("[93, 0, 6, 10" + tail)));
    ASSERT_TRUE(store.Dic_PartyCombieTableData.add(94, hero_world::MakeRow<PartyCombieTableData>("[94, 0, 16, 10" + tail)));
    UserMain::instance().m_PartyCombieList = {91, 92, 93, 94};
    UnitData u = hero_world::FromServer(kAria);
    const int32_t hp = u.maxHp();
    u.reset_UnitData(false, false, true, TribeType::None, nullptr, nullptr, false);
    FixtureWorld::LoadFresh();  // drop the extra rows for the other tests
    EXPECT_FLOAT_EQ(u.criPer(), 4.f);
    EXPECT_FLOAT_EQ(u.apAvoidPer(), 6.f);
    EXPECT_FLOAT_EQ(u.reduceCoolTime(), 10.f);
    EXPECT_EQ(u.maxHp(), hp);  // Hp (16) is no combination kind
}

}  // namespace
