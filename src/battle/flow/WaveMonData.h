#pragma once
// One monster of a stage wave, as the battle flow spawns it. For now only what the hero model
// reads to fill a monster's drop list; the spawn data comes with the battle flow.
#include <cstdint>

#include "data/tables/OrderedMap.h"

// What a wave monster drops besides its miscellaneous items. The stage rows carry these numbers.
enum class DropItemType : int32_t {
    Not = -1,
    Gold = 0,
    UpgradeMat = 1,
    EquipMat = 2,
    Piece = 3,
    ClrTicket = 4,
};

class WaveMonData {
public:
    // Unit table id (0: an empty entry) and promotion grade.
    int32_t tableID = 0;
    int32_t upgrade = 0;
    DropItemType dropItemType = DropItemType::Not;
    // The gold amount or clear-ticket count for Gold and ClrTicket, the item id for the others.
    int32_t dropItemValue = 0;
    // Miscellaneous item id → count, in the order the wave lists them.
    OrderedMap<int32_t, int32_t> dropEtcDic;
};
