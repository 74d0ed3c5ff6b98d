#pragma once

// The animation state of a battle unit. The value also travels in real-time packets, so the
// numbers are fixed.
enum class AniState : int {
    None = 0,
    IDLE = 1,
    SPAWN = 2,
    ATTACK = 3,
    HIT = 4,
    DIE = 5,
    RUN = 6,
    WIN = 7,
    KnockDown = 8,
    ATTACK2 = 9,
    None2 = 10,
    Move = 11,
    MainSkill = 12,
    AtkSkill1 = 13,
    AtkSkill2 = 14,
    AtkSkill3 = 15,
    AtkSkill4 = 16,
    AtkSkill5 = 17,
    AtkSkill6 = 18,
    NATK_WIDE = 19,
    RevivalWait = 20,
    Revival = 21,
    DESTROY = 22,
    BossCasting = 23,
    Attach = 24,
    NoTouchDie = 25,
    End = 26,
};
