#pragma once
// The guild buffs one battle team gets, summed by buff kind: the guild level's, plus those of the
// capture worlds the guild holds where the mode allows them.
#include "data/rows/StageEventType.h"
#include "data/tables/OrderedMap.h"

struct GuildData;

class GuildBuffData {
public:
    GuildBuffData() = default;
    // The buffs of that guild: its level's, plus its capture worlds' when bUseCaptureBuff. Empty
    // without a guild.
    GuildBuffData(const GuildData* guild, bool bUseCaptureBuff);

    // The entry of `type` grows by `value` (from 0 when absent).
    void add_TotalBuff(StageEventType type, float value) { m_TotalBuff[type] += value; }
    const OrderedMap<StageEventType, float>& totalBuff() const { return m_TotalBuff; }

private:
    OrderedMap<StageEventType, float> m_TotalBuff;
};
