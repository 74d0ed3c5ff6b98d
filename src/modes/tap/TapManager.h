#pragma once
// The player's tap skills: the account's levels of the tap skills (attack, heal, special) with
// their values, costs and multiples, the unspent tap points, and the gauge of the battle under way
// that attack taps, heal taps and the special tap skill spend and kills refill.
#include <cstdint>
#include <string>

#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"

class ComponentController;
class TapTableData;

class TapManager {
public:
    static TapManager& instance();
    // Drops the instance: the next use starts empty.
    static void releaseTapManager();

    // ---- account side ----
    // Levels from the record's "TapInfo" pairs [tap index, level] over every tap row at level 0
    // (a record without the list, or none, leaves every row at 0), then recomputed.
    void set_TapData(const JsonValue& record);
    void set_TapData();
    // Every tap row at level 0 and value 0; the three costs from rows 1, 2 and 3.
    void initData();
    // Points, maximum, values, costs and multiples from the levels and the player level.
    void updateTapData();
    // The server took `levels` more of the tap skill.
    void setServerTapSkill(int32_t tapIndex, int32_t levels);
    // Every tap row at the tutorial's demonstration level.
    void setTutoTapSkill(int32_t level);

    // The learned level; 0 (and a log line) for an index that has none.
    int32_t getSkillLv(int32_t tapIndex) const;
    // The value shown on the tap screen: value × its multiple; 1 when the index has no value.
    float getUISkillVal(int32_t tapIndex) const;
    // The cost of tap 1, 2 or 3; 1 for any other index.
    int32_t getUISkillGauge(int32_t tapIndex) const;
    // A special tap skill's strength at the special tap's level; 0 (and a log line) when either
    // is missing.
    float getSpSkillVal(int32_t spTapIndex) const;
    // The request text of a level-up: every level in table order, `levels` added to the index's.
    std::string getLvUpTapInfo(int32_t tapIndex, int32_t levels) const;
    // The request text of a reset: one "0" per tap skill.
    std::string getResetTapInfo() const;

    int32_t haveTapPoint() const { return m_nHavTapPoint; }
    bool isTapAlram() const { return m_nHavTapPoint > 0; }
    const TapTableData* UISelectTapTable() const { return m_pUISelectTapTable; }
    void UISelectTapTable(const TapTableData* row) { m_pUISelectTapTable = row; }

    // ---- battle side ----
    int32_t maxTapGauge() const { return m_nMaxTapGauge; }
    int32_t nowTapGauge() const { return m_nGameTapGauge; }
    int32_t getAtkCnt() const { return Affordable(m_nTapAtkGauge); }
    int32_t getHealCnt() const { return Affordable(m_nTapHealGauge); }
    bool isSpSkillOn() const { return m_nGameTapGauge >= m_nTapSpGauge; }

    // The battle starts: the gauge full, empty in the PvP and relay-tower battles.
    void initStageTapData();
    // With the attack cost held: the arrow bounces, the enemy takes the attack value × its
    // multiple, the cost is spent (after the refill of a kill the tap made). Nothing without one.
    void setTapDamage(ComponentController* enemy);
    // With the heal cost held: the hero gains the heal value × its multiple, the cost is spent.
    void set_TapHeal(ComponentController* hero);
    // A unit fell: 5 points back, up to the maximum, except in the PvP battles.
    void setUnitKill();
    // With the special cost held: the battle casts the chosen special tap skill, the cost is spent.
    void set_SpSkill();

    // ---- state ----
    int32_t m_nHavTapPoint = 0;                  // player level − every level
    OrderedMap<int32_t, int32_t> Dic_TapData;    // tap index -> level, in tap table order
    OrderedMap<int32_t, float> m_TapValueList;   // tap index -> BaseVal + MinAddVal × level
    const TapTableData* m_pUISelectTapTable = nullptr;
    int32_t m_nMaxTapGauge = 0;   // player level × 2 + 100
    int32_t m_nGameTapGauge = 0;  // points held in this battle
    int32_t m_nTapAtkGauge = 0;   // cost of an attack tap
    int32_t m_nTapHealGauge = 0;  // cost of a heal tap
    int32_t m_nTapSpGauge = 0;    // cost of the special tap skill
    int32_t m_nTapAtkMultiple = 1;
    int32_t m_nTapHealMultiple = 1;

private:
    int32_t Affordable(int32_t cost) const { return cost <= 0 ? 0 : m_nGameTapGauge / cost; }
    float Value(int32_t tapIndex) const;
};
