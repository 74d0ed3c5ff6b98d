#pragma once
// A unit's HP gauge (the layout "UI_RH/InGameUI/UnitHpGauge") and its buff-icon row. For now they
// keep the values the unit view hands them, so the view can be checked; the sprites, the bars'
// look and the icons come with the gauges.
#include <cstdint>

#include "data/rows/UnitEnums.h"
#include "engine/Component.h"

class ComponentController;

// The buff-icon row of a gauge (and of a hero's skill button).
class BuffIconUICon : public eng::Component {
public:
    // Binds the row to the unit.
    void set_BuffIconUICon(ComponentController* unit) {
        m_unit = unit;
        ++bindCount;
    }
    ComponentController* boundUnit() const { return m_unit; }
    int bindCount = 0;

private:
    ComponentController* m_unit = nullptr;
};

class HpGaugeCon : public eng::Component {
public:
    void Awake() override;

    // Set-up for a new unit: team 1 for a Hero-team unit, 0 otherwise; attack type 7 asks for the
    // small gauge of ordinary monsters. No shield bar, full bar of maxHp.
    void set_HpGauge(int32_t team, AttackType attackType, TribeType tribeType, int32_t maxHp);
    // Negative values show as empty.
    void set_GaugeValue(int32_t now);
    void set_BuffIconUICon(ComponentController* unit);
    void setShildHpBar(bool on, int32_t maxShield);
    void set_ShieldGaugeValue(int32_t now);

    BuffIconUICon* m_BuffIconUICon = nullptr;
    float m_nMaxHp = 0.f;
    float m_nCurrentHp = 0.f;
    float m_nMaxShieldHp = 0.f;
    float m_nNowShieldHp = 0.f;
    bool m_bShieldHp = false;
    int32_t m_nTeam = 0;
    AttackType m_AttackType = AttackType::Tanker;
    TribeType m_TribeType = TribeType::None;
    int setUpCount = 0;
    int valueCount = 0;
};

// Puts the gauge layouts in the layout registry unless a variant is there already.
void RegisterUnitGaugeLayouts();
