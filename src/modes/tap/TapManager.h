#pragma once
// The tap-skill state of the tap-boss mode. For now it counts the releases a restart asks for.
#include <cstdint>
#include <map>
#include <vector>

#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"

class ComponentController;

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
        tutoTapSkillLevels.clear();
        m_nTapPoint = 0;
        m_nUnitKills = 0;
        m_nGameTapGauge = m_nMaxTapGauge = m_nTapAtkGauge = m_nTapHealGauge = m_nTapSpGauge = 0;
        tapValues.clear();
        m_fAtkMultiple = m_fHealMultiple = 1.f;
        tapAlram = false;
    }
    // ---- stand-in until the tap mode lands: the tap-mode badge (settable) ----
    bool tapAlram = false;
    bool isTapAlram() const { return tapAlram; }
    // The stage's tap-skill data back to its start (counted until the tap skills land).
    void initStageTapData() { ++m_initStageCount; }
    int initStageCount() const { return m_initStageCount; }
    int m_initStageCount = 0;
    // ---- end of tap gauges ----

    // ---- the tutorial's tap-skill level (stand-in until the tap skills land: each level asked) ----
    void setTutoTapSkill(int32_t level) { tutoTapSkillLevels.push_back(level); }
    std::vector<int32_t> tutoTapSkillLevels;
    // ---- end of the tutorial's tap-skill level ----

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

    // ---- the battle's tap gauge (the spending rules; the gauge, costs, tap values and multiples
    // are settable until the tap tables drive them) ----
    int32_t m_nGameTapGauge = 0;  // points held in this battle
    int32_t m_nMaxTapGauge = 0;
    int32_t m_nTapAtkGauge = 0;   // cost of a tap attack
    int32_t m_nTapHealGauge = 0;  // cost of a tap heal
    int32_t m_nTapSpGauge = 0;    // cost of the special tap skill
    std::map<int32_t, float> tapValues;  // tap kind (1 attack, 2 heal) -> value
    float m_fAtkMultiple = 1.f;
    float m_fHealMultiple = 1.f;
    float getTapValue(int32_t kind) const;
    // With the attack cost held: the target arrow bounces, the enemy takes tap value 1 x the
    // attack multiple, the cost is spent. Nothing without an enemy.
    void setTapDamage(ComponentController* enemy);
    // With the heal cost held: the hero is healed by tap value 2 x the heal multiple, the cost is
    // spent. Nothing without a hero.
    void set_TapHeal(ComponentController* hero);
    // Level of tap 1 (attack), 2 (heal) or 3 (special); 0 when none is known.
    int32_t getSkillLv(int32_t tapIndex) const;
    // With the special cost held: the battle's special tap skill starts and the cost is spent.
    void set_SpSkill();
    // ---- end of the battle's tap gauge ----

private:
    int m_updateCount = 0;
};
inline int TapManager::releaseCount = 0;
