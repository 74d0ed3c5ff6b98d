#pragma once
// The player's missions and special reward gauges as the mission service keeps them.
#include <cstdint>

#include "data/rows/MissionType.h"
#include "data/rows/StageEnums.h"
#include "data/wire/Json.h"

class MissionTableData;

enum class MissionSta : int32_t {
    Open = 0,      // in progress
    Clear = 1,     // goal reached, reward not yet claimed
    Complete = 2,  // reward claimed
    Close = 3,     // locked or no longer available
};

// One mission of the player. The table row is looked up once, when the record is built; none when
// the table has no row for the index.
class MissionData {
public:
    // The daily event mission whose reward is the VIP level's clear tickets.
    static constexpr int32_t kClearTicketCode = 772;

    // From a server row [index, count, state]; a missing or unreadable element reads as 0.
    explicit MissionData(const JsonValue& row);
    explicit MissionData(int32_t index);  // count 0, Open
    MissionData(int32_t index, MissionSta state);

    const MissionTableData* missionTable() const { return m_pMissionTable; }
    const MissionTableData* table() const { return m_pMissionTable; }
    int32_t idx() const { return m_nIDX; }
    int32_t Count() const { return m_nCount; }
    MissionSta sta() const { return m_state; }
    void sta(MissionSta state) { m_state = state; }
    // Stores the count; at the goal the mission is Clear (whatever it was) and its platform
    // achievement is reported. True only when that moved it from Open.
    bool upDateMissionCount(int32_t count);
    // The reward amount shown and granted: the table's, except the daily event clear-ticket
    // mission, whose amount is the VIP row's ticket count.
    int64_t rewardAmount() const;

    const MissionTableData* m_pMissionTable = nullptr;
    int32_t m_nIDX = 0;
    int32_t m_nCount = 0;
    MissionSta m_state = MissionSta::Open;
};

// One special reward gauge.
class MissionSpDungeonData {
public:
    MissionSpDungeonData(SpDungeonType type, int32_t total, int32_t now, bool enterOn);

    float SpDungeonGauge() const { return static_cast<float>(m_nNowCnt) / static_cast<float>(m_nTotalCnt); }
    // The full gauge's reward may be taken now (not twice on one day of the month).
    bool isEnterEnable() const;

    int32_t m_nTotalCnt = 1;  // never below 1
    int32_t m_nNowCnt = 0;
    bool m_bEnterOn = false;
    SpDungeonType m_DungeonType = SpDungeonType::SpDaily;
    int32_t m_nComDay = 0;  // day of the month the daily gauge was used; 0 = not today
};
