#include "net/LobbyManager.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<LobbyManager> g_member("LobbyManager");
}  // namespace

LobbyManager& LobbyManager::instance() { return g_member.get(); }
