#include "modes/tower/ChallengeTowerManager.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<ChallengeTowerManager> g_member("ChallengeTowerManager");
}  // namespace

ChallengeTowerManager& ChallengeTowerManager::instance() { return g_member.get(); }
