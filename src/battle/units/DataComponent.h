#pragma once
// A unit's battle stats and HP. So far the values the unit's accessors read, settable; the stat
// rules (model values, battle changes, HP limits) come with the unit's battle data.
#include <map>

#include "battle/units/ComponentBase.h"

namespace eng {
class CharacterController;
}
class UnitTableData;

class DataComponent : public ComponentBase {
public:
    explicit DataComponent(ComponentController* owner) : ComponentBase(owner) {}

    void Update() override {}
    void init() override { m_ComponentType = ComponentType::DataComponent; }
    void destroy() override {}
    void InitRound() override {}
    float get_UnitData(StatType type) const override;
    int32_t get_UnitHpInt() const override { return m_nHp; }
    float get_OriData(StatType type) const override;
    UnitData* get_UnitData() const override { return m_pUnitData; }

    virtual void set_Hp(int32_t hp) { m_nHp = hp; }
    virtual void reset_InGameUnitData(StatType type, float value) { m_Stats[type] = value; }
    const UnitTableData* get_UnitTable() const { return m_pUnitTable; }
    eng::CharacterController* get_UnitCapsule() const { return m_pCapsule; }
    void set_UnitCapsule(eng::CharacterController* capsule) { m_pCapsule = capsule; }

    // Settable values.
    std::map<StatType, float> m_Stats;     // the Hp stat is the HP below
    std::map<StatType, float> m_OriStats;
    int32_t m_nHp = 0;
    UnitData* m_pUnitData = nullptr;
    const UnitTableData* m_pUnitTable = nullptr;
    eng::CharacterController* m_pCapsule = nullptr;
};
