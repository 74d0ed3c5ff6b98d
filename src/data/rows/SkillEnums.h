#pragma once
// Kinds a skill row is made of. The skill tables store these numbers and the battle dispatches on
// them, so the values are fixed. A stored value outside the members is carried as it is.
#include <cstdint>

// When and how a skill is triggered.
enum class SkillMainType : int32_t {
    Main = 0,
    AddType = 1,
    NAtkChance = 2,
    NAtkPer = 3,
    Passive = 4,
    FirstSkill = 5,
    HpLow = 6,
    TargetHpLow = 7,
    Death = 8,
    DeathTeam = 9,
    DeathEnemy = 10,
    TargetMe = 11,
    TeamHPLow = 12,
    RoundStartBuff = 13,
    TombStone = 14,
    Main_Together = 15,
    TargetNoControl = 16,
    CoolTime = 17,
    TotalDmg = 18,
    Main_SkillUp = 19,
    NorAtk = 20,
    NSecNotDmg = 21,
    NSecNoTagetMe = 22,
    NAtkTargetHpLow = 23,
    HpPerOrCoolTime = 24,
    RaidBossAtkPer = 30,
    RaidBossSkillPer = 31,
    RaidBossReadySkill = 32,
    Sub_Add = 33,
};

// The side a skill aims at.
enum class SkillTarget : int32_t {
    None = 0,
    MyTeam = 1,
    EnemyTeam = 2,
    All = 3,
};

// How a skill picks its target on that side.
enum class SkillTargetCondi : int32_t {
    None = 0,
    CurrentTarget = 1,
    All = 2,
    HpLow = 3,
    HpHigh = 4,
    ADLow = 5,
    ADHigh = 6,
    APLow = 7,
    ApHigh = 8,
    Totem = 9,
    Random = 10,
    Die = 11,
    NowHpLow = 12,
    NoControl = 13,
    NowHpLow_Mem_2 = 14,
    LongRange = 15,
    NowHpLow_NotMe = 16,
};

// Bit flags: how a skill's power turns into damage (or, for a passive skill, which stat its bonus
// goes to). A row may combine several.
enum class SkillDamageType : int32_t {
    TargetMaxHpPer = 1,
    ADPer = 2,
    ADFixed = 4,
    APPer = 8,
    APFixed = 16,
    ADTargetHpPer = 32,
    APTargetHpPer = 64,
};

inline constexpr bool HasSkillDamageFlag(SkillDamageType value, SkillDamageType flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) != 0;
}

// What a skill level raises.
enum class SkillLvUpType : int32_t {
    Damage = 0,
    Value1 = 1,
    Value2 = 2,
    Value3 = 3,
    CoolTime = 4,
};
