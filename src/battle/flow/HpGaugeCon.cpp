/*
 * Stores the HP and shield values of a unit's gauge as floats, with negative values held at zero,
 * and registers the builders for the default gauge layouts.
 */
#include "battle/flow/HpGaugeCon.h"

#include "engine/Object.h"
#include "toolkit/Layouts.h"

void HpGaugeCon::Awake() {
    if (!m_BuffIconUICon) m_BuffIconUICon = object()->GetComponentInChildren<BuffIconUICon>(true);
}

void HpGaugeCon::set_HpGauge(int32_t team, AttackType attackType, TribeType tribeType, int32_t maxHp) {
    m_nTeam = team;
    m_AttackType = attackType;
    m_TribeType = tribeType;
    m_bShieldHp = false;
    m_nMaxHp = float(maxHp);
    ++setUpCount;
    // Goes through the setter, so a set-up also counts as a value: set-up and one hit leave
    // valueCount two higher.
    set_GaugeValue(maxHp);
}

void HpGaugeCon::set_GaugeValue(int32_t now) {
    m_nCurrentHp = now < 0 ? 0.f : float(now);
    ++valueCount;
}

void HpGaugeCon::set_BuffIconUICon(ComponentController* unit) {
    if (m_BuffIconUICon) m_BuffIconUICon->set_BuffIconUICon(unit);
}

void HpGaugeCon::setShildHpBar(bool on, int32_t maxShield) {
    m_bShieldHp = on;
    // Switching off leaves the old shield numbers in place, so read them only while m_bShieldHp is
    // set.
    if (!on) return;
    m_nMaxShieldHp = float(maxShield);
    m_nNowShieldHp = float(maxShield);
}

void HpGaugeCon::set_ShieldGaugeValue(int32_t now) { m_nNowShieldHp = now < 0 ? 0.f : float(now); }

namespace {

eng::Object* BuildUnitHpGauge() {
    eng::Object* root = eng::Object::Create("UnitHpGauge");
    eng::Object* row = eng::Object::Create("BuffIconRow", root);
    row->AddComponent<BuffIconUICon>();
    // Added after the row, so the row is there to be found whenever Awake runs.
    root->AddComponent<HpGaugeCon>();
    return root;
}

eng::Object* BuildUnitTargetInfo() { return eng::Object::Create("UnitTargetInfo"); }

}  // namespace

void RegisterUnitGaugeLayouts() {
    tk::Layouts::RegisterDefault("UI_RH/InGameUI/UnitHpGauge", &BuildUnitHpGauge);
    tk::Layouts::RegisterDefault("UI_RH/InGameUI/UnitTargetInfo", &BuildUnitTargetInfo);
}
