/*
 * Maps DungeonType values to their names through one table, whose length also decides which values
 * count as defined.
 */
#include "data/DungeonType.h"

#include <array>
#include <string_view>

namespace {

// Indexed by value; the members are dense from 0.
constexpr std::array<std::string_view, 18> kNames = {
    "Normal",
    "Elite",
    "Daily",
    "Equip",
    "Sp",
    "TimeTower",
    "RaidBoss",
    "JinRaidBoss",
    "CaptureDungeon",
    "WrdBoss",
    "CtAtk",
    "ColosseumOfBlood",
    "ChallengeTower",
    "TribeDungeon",
    "Rank",
    "Elba",
    "Three",
    "Rank15",
};

}  // namespace

// A new enum member needs its name appended at the matching index; until then its value counts as
// undefined, as 18 does now.
bool IsDungeonTypeDefined(int32_t value) { return value >= 0 && value < static_cast<int32_t>(kNames.size()); }

std::string DungeonTypeName(DungeonType type) {
    const int32_t value = static_cast<int32_t>(type);
    // Tested before indexing, because -1 or 18 would read outside the table.
    if (!IsDungeonTypeDefined(value)) return std::to_string(value);
    return std::string(kNames[static_cast<size_t>(value)]);
}
