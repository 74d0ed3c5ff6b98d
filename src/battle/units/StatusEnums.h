#pragma once
// Kinds the status effects of a unit are told apart by. Their numbers are fixed: the state words
// are also sprite numbers, the buff kinds index per-kind arrays, and the damage-over-time kinds
// pick their marks.
#include <cstdint>

// The state word shown over a unit.
enum class StateTextType : int32_t {
    None = 0,
    Blind = 1,
    Silence = 2,
    Charm = 6,
    Slow = 7,
    Angry = 8,
    Avoid = 9,
    Miss = 10,
    Unbeatable = 11,
    Resist = 12,
    Shield = 13,
    Revival = 15,
    Berserk = 16,
    Invisibility = 18,
    Buff = 22,
    NorAtkChange = 26,
    Reduce_CoolTime = 28,
    Add_CoolTime = 29,
    End = 30,
};

// Where on a unit an effect sits.
enum class UnitEffPos : int32_t {
    None = 0,
    Head = 1,
    Center = 2,
    Bot = 3,
    Ground = 4,
};

enum class DotType : int32_t {
    PoisonDamage = 0,
    Difaus = 1,
    Damage = 2,
    Fire = 3,
    Bleeding = 4,
    Burn = 5,
    Max = 6,
};

enum class MezType : int32_t {
    None = 0,
    Fear = 1,
    Charm = 2,
};

// The kind of a buff entry: each changes one stat; raising members are odd, lowering even.
enum class BuffSkillType : int32_t {
    None = 0,
    Buff_AdUp = 1,
    Debuff_AdDown = 2,
    Buff_ApUp = 3,
    Debuff_ApDown = 4,
    Buff_AdDefenseUp = 5,
    Debuff_AdDefenseDown = 6,
    Buff_ApDefenseUp = 7,
    Debuff_ApDefenseDown = 8,
    Buff_AttackSpeedUp = 9,
    Debuff_AttackSpeedDown = 10,
    Buff_CriUp = 11,
    Debuff_CriDown = 12,
    Buff_AdAvoidUp = 13,
    Debuff_AdAvoidDown = 14,
    Buff_ApAvoidUp = 15,
    Debuff_ApAvoidDown = 16,
    Buff_MoveSpeedUp = 17,
    Debuff_MoveSpeedDown = 18,
    Buff_ReduceAdDefUp = 19,
    Debuff_ReduceAdDefDown = 20,
    Buff_ReduceApDefUp = 21,
    Debuff_ReduceApDefDown = 22,
    Buff_MaxHpUp = 23,
    Buff_LifeSteal = 24,
    Buff_ReduceDmg = 25,
    DeBuff_BuffCutoff = 26,
    Debuff_IncreaseHitDamage = 27,
    End = 28,
};

// What produced a buff entry (decides who may remove it).
enum class BuffType : int32_t {
    None = 0,
    Buff = 1,
    Debuff = 2,
    Tower = 3,
    Stage = 4,
};

// How a buff value counts: percent of the base value, or a flat amount.
enum class BuffStatType : int32_t {
    None = 0,
    Per = 1,
    Fixed = 2,
};
