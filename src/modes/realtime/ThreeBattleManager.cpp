#include "modes/realtime/ThreeBattleManager.h"

#include "battle/units/ComponentController.h"
#include "data/context/GameContext.h"

namespace {
GameContext::Member<ThreeBattleManager> g_member("ThreeBattleManager");
}  // namespace

ThreeBattleManager& ThreeBattleManager::instance() { return g_member.get(); }

bool ThreeBattleManager::check_Unbeatable(TeamType team) const {
    const std::vector<ComponentController*>& towers = towerList[Side(team)];
    for (size_t i = 1; i < towers.size(); ++i)
        if (!towers[i] || !towers[i]->check_UnitLive()) return false;
    return true;
}
