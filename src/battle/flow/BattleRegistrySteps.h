#pragma once
// Internal to the battle flow: the unit registry's per-second, aura, round-start, focus and
// team-death steps that the states call. Each is called when the registry provides it; until
// then the step does nothing (the round-start answer is BattleManager::firstSkillStandIn).
#include "battle/flow/BattleManager.h"
#include "battle/units/ComponentType.h"
#include "battle/units/UnitManager.h"

namespace registry {

template <class U = UnitManager>
void Regenerate() {
    U& units = U::instance();
    if constexpr (requires { units.Set_HpPerSec(); }) units.Set_HpPerSec();
}

template <class U = UnitManager>
void RefreshAuras() {
    U& units = U::instance();
    if constexpr (requires { units.Update_Aura(); }) units.Update_Aura();
}

// Whether a hero opened the round with a skill.
template <class U = UnitManager>
bool RoundFirstSkill() {
    U& units = U::instance();
    if constexpr (requires { bool(units.checkFirstSkill()); }) return units.checkFirstSkill();
    else return BattleManager::instance().firstSkillStandIn;
}

template <class U = UnitManager>
void PauseUnit(ComponentController* unit) {
    U& units = U::instance();
    if constexpr (requires { units.pause_Unit(unit); }) units.pause_Unit(unit);
}

template <class U = UnitManager>
void TeamAllDie(TeamType team) {
    U& units = U::instance();
    if constexpr (requires { units.set_TeamAllDie(team); }) units.set_TeamAllDie(team);
}

template <class U = UnitManager>
void SummonAllDie() {
    U& units = U::instance();
    if constexpr (requires { units.set_SummonAllDie(); }) units.set_SummonAllDie();
}

}  // namespace registry
