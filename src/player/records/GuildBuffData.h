#pragma once
// The guild buffs one battle team gets, summed by buff kind. For now the summed map only; building
// it from a guild's captures and level comes with the current-play records.
#include "data/tables/OrderedMap.h"
#include "player/heroes/StageEventType.h"

class GuildBuffData {
public:
    GuildBuffData() = default;

    // The entry of `type` grows by `value` (from 0 when absent).
    void add_TotalBuff(StageEventType type, float value) { m_TotalBuff[type] += value; }
    const OrderedMap<StageEventType, float>& totalBuff() const { return m_TotalBuff; }

private:
    OrderedMap<StageEventType, float> m_TotalBuff;
};
