#include "net/NetSockets.h"

#include "data/context/GameContext.h"
#include "modes/challenge/RaidManager.h"

namespace {
GameContext::Member<NetSockets> g_member("NetSockets");
}  // namespace

NetSockets& NetSockets::instance() { return g_member.get(); }

void NetSockets::RaidBossTargetChange(float seconds) {
    // Until the socket client lands the message is kept, not sent.
    if (RaidManager::instance().roomState == RoomState::GAME_PLAY) raidBossTargetChanges.push_back(seconds);
}
