#pragma once
// Kinds of the buffs that stage events, guild captures and levels, and team skills give. The tables
// and server records carry these numbers, so the values are fixed. Kinds 0 to 4 and 50 change no
// stat: they act on gains (gold, experience, drops) or on prices.
#include <cstdint>

enum class StageEventType : int32_t {
    None = 0,
    StageGold = 1,
    StageExp = 2,
    AddMtr = 3,
    AddSoStn = 4,
    AD = 5,
    AP = 6,
    AdDefence = 7,
    ApDefence = 8,
    AttackSpeed = 9,
    ReduceCoolTime = 10,
    Cri = 11,
    AdAvoid = 12,
    ApAvoid = 13,
    AddMaxHp = 14,
    RegenHp = 15,
    LifeSteal = 16,
    ReduceAdDefence = 17,
    ReduceApDefence = 18,
    MoveSpeed = 19,
    ReduceDamage = 20,
    CounterDamageUp = 21,
    ReversCounterDamageUp = 22,
    CounterReduceDamage = 23,
    ReversCounterReduceDamage = 24,
    EquipUpgradeSale = 50,
};
