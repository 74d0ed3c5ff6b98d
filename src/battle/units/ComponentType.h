#pragma once
#include <cstdint>

// The sides of a battle. Operations that take a team use the hero list for Hero and the monster
// list for every other value.
enum class TeamType : int32_t {
    Monster = 0,
    Hero = 1,
    HeroAI = 2,
    Max = 3,
};

// What kind of unit a battle unit is.
enum class UNIT_OWNER : uint8_t {
    Player = 0,      // a unit of a team
    UnitCopy = 1,    // a timed copy of another unit
    SummonUnit = 2,  // a summoned unit
};

enum class ComponentChangeType : int32_t {
    None = 0,
    Add = 1,
    Remove = 2,
};

// Life-cycle state of a component (the timed status components run through all four).
enum class CompState : int32_t {
    Init = 0,
    Run = 1,
    Pause = 2,
    End = 3,
};

// The key of a unit's component map. 0 to 9 are the core components every unit gets when it is
// built; 10 to 42 are added and removed while the battle runs.
enum class ComponentType : int32_t {
    MoveComponent = 0,
    AIComponent = 1,
    AniComponent = 2,
    AttackComponent = 3,
    DataComponent = 4,
    SkillComponent = 5,
    SpSkillComponent = 6,
    BuffControllerComponent = 7,
    KnockBackComponent = 8,
    AuraComponent = 9,
    InGameComponent = 10,
    SPAComponent = 11,
    InterruptComponent = 12,
    StunComponent = 13,
    BlindComponent = 14,
    InvisibleComponent = 15,
    MezComponent = 16,
    ImmolComponent = 17,
    DamageShildComponent = 18,
    BloodShieldComponent = 19,
    UnbeatableComponent = 20,
    AntiMagicComponent = 21,
    DotComponent = 22,
    DotHealComponent = 23,
    SilenceComponent = 24,
    ChangeComponent = 25,
    CopyComponent = 26,
    UndyingComponet = 27,
    TextureChangeComponent = 28,
    ReturnDmgComponent = 29,
    AngryComponent = 30,
    BossShildComponent = 31,
    TimeBombComponent = 32,
    ShareShieldComponent = 33,
    DieKnockBackComponent = 34,
    SatelliteComponet = 35,
    EnemyKillGiantComponet = 36,
    TimeSkillComponent = 37,
    SpawnComponent = 38,
    AttachMonComponent = 39,
    SummonTimeComponent = 40,
    AllDodgeComponent = 41,
    APChargeComponent = 42,
    Max = 43,
};
