#pragma once
// Kinds used by the challenge tower and the Elba tower rows. The values come from the tables, so
// they are fixed; a stored value outside the members is carried as it is.
#include <cstdint>

// The rule a challenge tower stage is played by.
enum class ChallengeTowerMode : int32_t {
    NONE = 0,
    AVOID = 1,
    ARRIVE = 2,
    BATTLE = 3,
    DESTRUCTION = 4,
    ESCORT = 5,
    MAX = 6,
};

// CLEAR only names the look of a cleared portal.
enum class ChallengeTowerDifficulty : int32_t {
    NONE = 0,
    EASY = 1,
    NORMAL = 2,
    HARD = 3,
    CLEAR = 4,
    MAX = 5,
};

// Which side a unit placed in a challenge tower stage fights on.
enum class ChallengeTowerTeam : int32_t {
    MON = 0,
    BOSS = 1,
    HERO = 2,
    MAX = 3,
};

// The effect of an Elba tower blessing.
enum class ElbaBuffType : int32_t {
    None = 0,
    FreePass = 1,
    RecoverHp = 2,
    Revival = 3,
    RecoverCoolTime = 4,
    GetHero = 5,
    Max = 6,
};
