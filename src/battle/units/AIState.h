#pragma once
#include <cstdint>

// The decision state of a unit's AI. The numbers travel in real-time game packets, so they are
// fixed.
enum class AIState : int32_t {
    None = 0,
    IDLE = 1,
    SPAWN = 2,
    MOVE = 3,
    HIT = 4,
    ATTACK = 5,
    WAITATTACK = 6,
    SKILL = 7,
    DIE = 8,
    TombStone = 9,
    DESTROY = 10,
    WIN = 11,
    MovePoint = 12,
    Revival = 13,
    ChageMez = 14,
    Fear = 15,
    Zhonya = 16,
    Petrifying = 17,
    Attach = 18,
    SPAWNCheck = 19,
    KnockBack = 20,
    CONTROLPOS = 21,
    ControlHero = 22,
    ControIdle = 23,
};

// The role of a unit in a real-time raid.
enum class RaidAIType : int32_t {
    None = 0,
    My = 1,
    View = 2,
    Mon = 3,
    HeroAI = 4,
};
