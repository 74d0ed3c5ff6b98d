#include "modes/raid/RaidManager.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<RaidManager> g_member("RaidManager");
}  // namespace

RaidManager& RaidManager::instance() { return g_member.get(); }
