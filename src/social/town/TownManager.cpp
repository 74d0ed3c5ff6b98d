#include "social/town/TownManager.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<TownManager> g_member("TownManager");
}  // namespace

TownManager& TownManager::instance() { return g_member.get(); }
