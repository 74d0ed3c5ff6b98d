/*
 * Tells whether a side's towers are still standing.
 */
#include "modes/pvp/ThreeBattleManager.h"

#include "battle/units/ComponentController.h"

bool ThreeBattleManager::check_Unbeatable(TeamType team) const {
    const std::vector<ComponentController*>& towers = towerList[Side(team)];
    // Index 0 is not checked. A null entry counts as fallen, and a list with nothing past index 0
    // gives true.
    for (size_t i = 1; i < towers.size(); ++i)
        if (!towers[i] || !towers[i]->check_UnitLive()) return false;
    return true;
}
