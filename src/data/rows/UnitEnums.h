#pragma once
// Kinds that describe a hero or monster row. The values come from the server's unit tables and
// are packed into ids (unit group = unit id >> 7, grow type = job × 16 + hero type × 8 + attack
// type), so they are fixed. A stored value outside the members is carried as it is.
#include <cstdint>

// The unit's group: unit id >> 7.
enum class MonGroupType : int32_t {
    Normal = 0,  // a hero
    Monster = 1,
    StgBoss = 2,
    WorldBoss = 3,
    FreCmyBoss = 4,
    RaidBoss = 5,
    Tower = 6,
    RealRaidBoss = 7,
    ServerWorldBoss = 8,
    Breaker = 9,
    CTBoss = 10,
};

enum class TribeType : int32_t {
    None = 0,
    HumanFemale = 1,
    HumanMale = 2,
    Monster = 3,
    Devil = 4,
};

// Max is the "all jobs" filter and the value no row has.
enum class JobType : int32_t {
    Tanker = 0,
    Dealer = 1,
    Supporter = 2,
    Max = 3,
};

enum class HeroType : int32_t {
    ADHero = 0,
    APHero = 1,
    Max = 2,
};

enum class AttackType : int32_t {
    Tanker = 0,
    DealTanker = 1,
    ShortDealer = 2,
    MiddleDealer = 3,
    LongDealer = 4,
    Healer = 5,
    Supporter = 6,
    Max = 7,
};

enum class AIType : int32_t {
    Normal = 0,
    AttackTanker = 1,
    AttackADDealer = 2,
    AttackSupporter = 3,
    AttackAPDealer = 4,
    AttachMon = 5,
};

// The crowd-control kind a monster ignores.
enum class AICCType : int32_t {
    None = 0,
    AngryBlind = 1,
    Stun = 2,
    FearTraite = 3,
    Debuff = 4,
};

// The bonus a skin grants.
enum class SkinOptionType : int32_t {
    None = 0,
    Gold_Per = 1,
    RedCoin = 2,
    Dia = 3,
    STR = 4,
    DEX = 5,
    INT = 6,
    CON = 7,
};
