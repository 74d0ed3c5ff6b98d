#include "modes/league/ColosseumOfBloodManager.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<ColosseumOfBloodManager> g_member("ColosseumOfBloodManager");
}  // namespace

ColosseumOfBloodManager& ColosseumOfBloodManager::instance() { return g_member.get(); }
