/*
 * Registers the level-package manager as a GameContext member, which instance() hands out.
 */
#include "shop/LevelPackageManager.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<LevelPackageManager> g_member("LevelPackageManager");
}  // namespace

LevelPackageManager& LevelPackageManager::instance() { return g_member.get(); }
