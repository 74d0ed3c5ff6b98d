#include "net/LobbyManager.h"

#include <algorithm>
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
    // The whole list is read first: a short or malformed body changes nothing. The records are kept
    // from list to list (a name is read into its record's own room), so a list of avatars already
    // known is read and applied without allocating.
    const uint8_t count = packet.Getbyte();
    if (m_records.size() < count) m_records.resize(count);
    for (int i = 0; i < count; ++i) {
        Record& r = m_records[static_cast<size_t>(i)];
        int32_t user = 0;
        if (!packet.OutPutValues(user, r.hero, r.evolution, r.skin, r.rebirth, r.level) || !packet.OutPutVariable(r.nick) ||
            !packet.OutPutValues(r.start, r.end) || !Finite(r.start) || !Finite(r.end))
            return false;
        r.user = user;
    }
    if (packet.readFailed()) return false;

    ChangeFlag = true;
    // The list in user order (a user listed twice keeps the order of the list) walked beside the
    // map, which is in the same order: who left and who came are found in one pass.
    m_order.clear();
    for (int i = 0; i < count; ++i) m_order.push_back(static_cast<uint16_t>(i));
    std::sort(m_order.begin(), m_order.end(), [this](uint16_t a, uint16_t b) {
        return m_records[a].user != m_records[b].user ? m_records[a].user < m_records[b].user : a < b;
    });
    auto leave = [this](std::map<int64_t, LobbyUnitData>::iterator it) {
        RemoveLst.insert_or_assign(it->first, std::move(it->second));
        return lobbyUnitLst.erase(it);
    };
    // `it` is the first avatar not yet passed: the one last applied, while the list names it.
    auto it = lobbyUnitLst.begin();
    const Record* last = nullptr;
    for (const uint16_t index : m_order) {
        const Record& r = m_records[index];
        if (last && last->user != r.user) ++it;
        last = &r;
        while (it != lobbyUnitLst.end() && it->first < r.user) it = leave(it);
        const bool made = it == lobbyUnitLst.end() || it->first != r.user;
        if (made) it = lobbyUnitLst.emplace_hint(it, r.user, LobbyUnitData{});
        LobbyUnitData& unit = it->second;
        if (made) unit.UserID = r.user;
        if (!RemoveLst.empty()) RemoveLst.erase(r.user);
        unit.MonIdx = r.hero;
        unit.EvIdx = r.evolution;
        unit.SkinIdx = r.skin;
        unit.rebirthCnt = r.rebirth;
        unit.m_nplayerLv = r.level;
        unit.NickName = r.nick;
        // An avatar still walking to the same spot is not restarted; a new one starts at zero, so
        // one whose received end is zero stays there.
        if (!Same(unit.endPos, r.end)) {
            unit.startPos = r.start;
            unit.endPos = r.end;
        }
    }
    if (last) ++it;
    while (it != lobbyUnitLst.end()) it = leave(it);
    return true;
}
