#include "net/LobbyManager.h"

#include <cmath>
#include <vector>

#include "data/context/GameContext.h"
#include "net/NetPacket.h"
#include "net/NetSockets.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"

namespace {

GameContext::Member<LobbyManager> g_member("LobbyManager");

constexpr int32_t kMaxRepresentativeHero = 127;

bool Finite(const eng::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Same(const eng::Vector3& a, const eng::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

LobbyManager& LobbyManager::instance() { return g_member.get(); }

bool LobbyManager::FirstHeroPicked() { return (UserMain::instance().m_TtlFlg & kTutoChoiceMonLst) != 0; }

int32_t LobbyUnitData::playerLv() const {
    const UserMain& user = UserMain::instance();
    return UserID == user.UserID() ? user.playerLv() : m_nplayerLv;
}

void LobbyManager::Init() {
    ++m_initCount;
    lobbyUnitLst.clear();
    RemoveLst.clear();
    ChangeFlag = true;
}

int32_t LobbyManager::UnitIdx() {
    UserMain& user = UserMain::instance();
    const int32_t rep = user.RepMonIdx();
    if (rep >= 1 && rep <= kMaxRepresentativeHero) {
        const UnitData* unit = user.get_UnitData(rep);
        if (unit && unit->evolutionNum() > 0) return rep;
    }
    if (m_nUnitIdx == 0 && LobbyManager::FirstHeroPicked()) {
        const UnitData* best = nullptr;
        for (const auto& [id, unit] : user.get_UnitDataDic()) {
            if (unit.evolutionNum() <= 0) continue;  // soul stones only
            if (!best || unit.power() > best->power()) best = &unit;
        }
        if (best) m_nUnitIdx = best->unitTableID();
    }
    return m_nUnitIdx;
}

bool LobbyManager::Recv_Data(NETPACKET& packet) {
    struct Record {
        int64_t user;
        uint8_t hero, evolution, skin, rebirth, level;
        std::string nick;
        eng::Vector3 start, end;
    };
    // The whole list is read first: a short or malformed body changes nothing.
    const uint8_t count = packet.Getbyte();
    std::vector<Record> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        Record r{};
        r.user = packet.Getint();
        r.hero = packet.Getbyte();
        r.evolution = packet.Getbyte();
        r.skin = packet.Getbyte();
        r.rebirth = packet.Getbyte();
        r.level = packet.Getbyte();
        r.nick = packet.Getstring();
        packet.OutPutVariable(r.start);
        packet.OutPutVariable(r.end);
        if (packet.readFailed() || !Finite(r.start) || !Finite(r.end)) return false;
        records.push_back(std::move(r));
    }
    if (packet.readFailed()) return false;

    ChangeFlag = true;
    for (const auto& [id, unit] : lobbyUnitLst) RemoveLst.insert_or_assign(id, unit);
    for (Record& r : records) {
        auto [it, made] = lobbyUnitLst.try_emplace(r.user);
        LobbyUnitData& unit = it->second;
        if (made) unit.UserID = r.user;
        RemoveLst.erase(r.user);
        unit.MonIdx = r.hero;
        unit.EvIdx = r.evolution;
        unit.SkinIdx = r.skin;
        unit.rebirthCnt = r.rebirth;
        unit.m_nplayerLv = r.level;
        unit.NickName = std::move(r.nick);
        // An avatar still walking to the same spot is not restarted.
        if (made || !Same(unit.endPos, r.end)) {
            unit.startPos = r.start;
            unit.endPos = r.end;
        }
    }
    for (const auto& [id, unit] : RemoveLst) lobbyUnitLst.erase(id);
    return true;
}
