#pragma once
// The town's work rooms. The values travel in table rows and server records, so they are fixed.
#include <cstdint>

enum class TownType : int32_t {
    Mercenary = 0,
    GoldMine = 1,
    ExpMine = 2,
    EquipEnchantMine = 3,
    Empty = 4,
};
