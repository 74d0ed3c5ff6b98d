#pragma once
// Kinds of playable content; the top field of the packed stage index.
#include <cstdint>
#include <string>

enum class DungeonType : int32_t {
    Normal = 0,
    Elite = 1,
    Daily = 2,
    Equip = 3,
    Sp = 4,
    TimeTower = 5,
    RaidBoss = 6,
    JinRaidBoss = 7,
    CaptureDungeon = 8,
    WrdBoss = 9,
    CtAtk = 10,
    ColosseumOfBlood = 11,
    ChallengeTower = 12,
    TribeDungeon = 13,
    Rank = 14,
    Elba = 15,
    Three = 16,
    Rank15 = 17,
};

bool IsDungeonTypeDefined(int32_t value);

// The member's name ("CtAtk"); a value without a member gives its decimal text.
std::string DungeonTypeName(DungeonType type);
