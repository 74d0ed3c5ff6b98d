#pragma once
// The tap-skill state of the tap-boss mode. For now it counts the releases a restart asks for.
#include <cstdint>

#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"

class TapManager {
public:
    static int releaseCount;
    static void releaseTapManager() { ++releaseCount; }

    // ---- tap gauges (recomputed from the player level; counted) ----
    static TapManager& instance();
    void updateTapData() { ++m_updateCount; }
    int updateCount() const { return m_updateCount; }
    void reset() {
        m_updateCount = 0;
        m_initStageCount = 0;
        tapSkillLevels.clear();
        m_nTapPoint = 0;
        m_nUnitKills = 0;
    }
    // The stage's tap-skill data back to its start (counted until the tap skills land).
    void initStageTapData() { ++m_initStageCount; }
    int initStageCount() const { return m_initStageCount; }
    int m_initStageCount = 0;
    // ---- end of tap gauges ----

    // ---- tap-skill levels (stand-in until the tap tables drive the gauges) ----
    // Rebuilds the levels from the record's "TapInfo" pairs [tap index, level], then recomputes the
    // gauges. A record without the list leaves no levels; a malformed pair is skipped and logged.
    void set_TapData(const JsonValue& record);
    OrderedMap<int32_t, int32_t> tapSkillLevels;  // tap index -> level, in the record's order
    // ---- end of tap-skill levels ----

    // ---- kills (stand-in until the tap skills land: the gauge's kill bonuses asked, counted) ----
    void setUnitKill() { ++m_nUnitKills; }
    int unitKills() const { return m_nUnitKills; }
    int m_nUnitKills = 0;
    // ---- end of kills ----

    // ---- tap points (stand-in until the tap skills land: settable, reset to 0) ----
    int32_t m_nTapPoint = 0;
    int32_t haveTapPoint() const { return m_nTapPoint; }
    // ---- end of tap points ----

private:
    int m_updateCount = 0;
};
inline int TapManager::releaseCount = 0;
