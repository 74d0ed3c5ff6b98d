#include "battle/flow/BattleManager.h"

BattleManager& BattleManager::instance() {
    static BattleManager manager;
    return manager;
}
