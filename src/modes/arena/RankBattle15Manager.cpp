/*
 * Hands out the one shared manager held as a game-context member.
 */
#include "modes/arena/RankBattle15Manager.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<RankBattle15Manager> g_member("RankBattle15Manager");
}  // namespace

RankBattle15Manager& RankBattle15Manager::instance() { return g_member.get(); }
