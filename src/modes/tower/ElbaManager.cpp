/*
 * Gives access to the shared ElbaManager that a GameContext member holds.
 */
#include "modes/tower/ElbaManager.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<ElbaManager> g_member("ElbaManager");
}  // namespace

ElbaManager& ElbaManager::instance() { return g_member.get(); }
