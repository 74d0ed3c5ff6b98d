#include "modes/world_boss/ServerWorldBossManager.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<ServerWorldBossManager> g_member("ServerWorldBossManager");
}  // namespace

ServerWorldBossManager& ServerWorldBossManager::instance() { return g_member.get(); }
