#pragma once
// Sub-kinds of stages and worlds. The values come from the stage and world tables, so they are
// fixed; a stored value outside the members is carried as it is.
#include <cstdint>

// Special dungeons come in groups of eight worlds; the group is world number >> 3.
enum class SpDungeonType : int32_t {
    SpStory = 0,
    SpDaily = 1,
    SpWeek = 2,
    SpMonth = 3,
};

// Time-tower worlds of group g are numbered g × 8 + 1 to g × 8 + 8. Max also marks a world that
// is not a time-tower world.
enum class TimeDungeonType : int32_t {
    Arena = 0,
    Wizard = 1,
    Muhsin = 2,
    Namah = 3,
    Monster = 4,
    Devil = 5,
    Max = 6,
};

enum class StageType : int32_t {
    Normal = 0,
    Boss = 1,
};

// The side of a stage icon on which its extra reward marker sits.
enum class ExtraRewardDir : int32_t {
    None = 0,
    Top = 1,
    Right = 2,
    Bottom = 3,
    Left = 4,
};
