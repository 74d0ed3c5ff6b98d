// The player's lobby avatar over the socket.
#include <array>

#include "engine/Random.h"
#include "net/LobbyManager.h"
#include "net/NetSockets.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"

namespace {

// Places an avatar can be put when its position is not known yet. No entry is all zeros, which
// GetRandPosition relies on.
constexpr std::array<eng::Vector3, 7> kSpawnPoints = {{{0, -300, 76},
                                                       {34, -300, 120},
                                                       {-42, -300, 114},
                                                       {37, -300, 35},
                                                       {-44, -300, 82},
                                                       {83, -300, 70},
                                                       {71, -300, 108}}};

bool IsZero(const eng::Vector3& v) { return v.x == 0.f && v.y == 0.f && v.z == 0.f; }

}  // namespace

// Picks a spawn point once and keeps it. An all-zero RandPosition means that nothing has been
// picked, so later calls return at once.
void NetSockets::GetRandPosition() {
    if (!IsZero(RandPosition)) return;
    // A place to stand is presentation: it must not move the battles' shared stream.
    RandPosition = kSpawnPoints[static_cast<size_t>(eng::Random::presentation().Range(0, static_cast<int32_t>(kSpawnPoints.size())))];
}

void NetSockets::Send_LOBBY_MOVE() { SendLobbyMove(false); }

void NetSockets::Send_LOBBY_MOVE(int32_t heroId, const eng::Vector3& start, const eng::Vector3& end) {
    SendLobbyMove(heroId, start, end, false);
}

// Takes the path from my own entry in lobbyUnitLst. Without an entry, RandPosition serves as both
// start and end, which describes standing still; it is sent as it is, since no point is picked
// here.
void NetSockets::SendLobbyMove(bool behindLogin) {
    const int32_t hero = LobbyManager::instance().UnitIdx();
    const auto& present = LobbyManager::instance().lobbyUnitLst;
    if (auto it = present.find(UserMain::instance().UserID()); it != present.end())
        SendLobbyMove(hero, it->second.startPos, it->second.endPos, behindLogin);
    else
        SendLobbyMove(hero, RandPosition, RandPosition, behindLogin);
}

// Sends nothing until the first hero is picked, the hero is found and its evolutionNum is above 0.
void NetSockets::SendLobbyMove(int32_t heroId, const eng::Vector3& start, const eng::Vector3& end, bool behindLogin) {
    if (!LobbyManager::FirstHeroPicked()) return;
    const UnitData* unit = UserMain::instance().get_UnitData(heroId);
    if (!unit || unit->evolutionNum() <= 0) return;
    // Four single bytes and two points of three floats make 4 + 6 * 4 = 28 bytes, which fit in the
    // 32.
    NETPACKET body(32);
    // Only the low eight bits of each of these four values travel, so they must stay within 0 to
    // 255.
    body.InPutByte(static_cast<uint8_t>(heroId));
    body.InPutByte(static_cast<uint8_t>(unit->evolutionNum()));
    body.InPutByte(static_cast<uint8_t>(unit->useSkinNo()));
    body.InPutByte(static_cast<uint8_t>(unit->rebirthCnt()));
    for (const eng::Vector3* v : {&start, &end}) {
        body.InPutByte(v->x);
        body.InPutByte(v->y);
        body.InPutByte(v->z);
    }
    if (!behindLogin) {
        SendMessage(NETKIND::LOBBY_MOVE, body);
        return;
    }
    // A send empties the paced queue; the login sent a moment ago must not be the frame it drops.
    OnSend(NETKIND::LOBBY_MOVE);
    // DataIndex counts the bytes written, so the span leaves out the unused end of the buffer.
    SendMessage(NETPACKET(NETKIND::LOBBY_MOVE, std::span<const uint8_t>(body.buffer).first(static_cast<size_t>(body.DataIndex))));
}
