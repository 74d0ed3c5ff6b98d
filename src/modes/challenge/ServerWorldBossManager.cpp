/*
 * Creates the one shared manager on the first call to instance().
 */
#include "modes/challenge/ServerWorldBossManager.h"

ServerWorldBossManager& ServerWorldBossManager::instance() {
    static ServerWorldBossManager manager;
    return manager;
}
