#pragma once
// The account's pending polishing roll: the hero it belongs to and the rolled values per star,
// which the polishing screen shows until the player keeps or drops them.
#include <cstdint>
#include <vector>

#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"

class UnitPolHis {
public:
    // One zeroed entry per star from SUnitPolishingStar to MAX_UNIT_EVOLUTION_NUM, each holding
    // UnitPolishingStatNum values; no hero.
    UnitPolHis();

    // Applies a roll ("MonIdx", "MonPol": one number per star and option, stored as r − 1000,
    // 0 kept as 0). A roll of all zeros means none is pending: MonIdx becomes 0.
    void updateHis(const JsonValue& _pData);

    int32_t MonIdx = 0;
    OrderedMap<int32_t, std::vector<int32_t>> UnitPolHisDic;
};
