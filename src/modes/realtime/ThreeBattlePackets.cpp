// The three-tower packets that carry parties. Every read is checked against the body's end; the
// match result is read whole into local records before the manager changes, so a cut body leaves
// the match as it was.
#include "modes/realtime/ThreeBattlePackets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "net/NetPacket.h"
#include "net/NetSockets.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/AlchemyData.h"
#include "player/records/GameData.h"
#include "player/records/RankUserData.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRecords.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

// Seconds both friends have to set their parties once the friend room opens.
constexpr int32_t kFriendPartySeconds = 10;

constexpr int32_t kAlchemyItemBytes = 6;  // two option lines of byte option and uint16 value

// One player's part of a match result, held here until the whole body has been read. `alchemy`
// pairs a unit's table id with its stones and has no entry for a unit without them.
struct MatchRecord {
    int32_t userId = 0;
    std::string nickName;
    int32_t power = 0;
    uint8_t level = 0;
    bool ai = false;
    uint8_t portrait = 0, frame = 0;
    int32_t guildIdx = 0;
    uint8_t guildLv = 0;
    std::vector<std::unique_ptr<UnitData>> units;
    std::vector<std::pair<int32_t, RankUserData::AlchemyList>> alchemy;
};

// One user record; false when the body ends inside it.
bool ReadRecord(std::span<const uint8_t> body, int32_t& at, MatchRecord& out) {
    // The fields carry no markers, so the reads must keep this order. The chain stops at the first
    // failure and leaves `at` wherever it was, which does not matter because ReadMatchResult then
    // refuses the whole body.
    uint8_t slots = 0;
    if (!NETPACKET::OutPutVariable(body, at, out.userId) || !NETPACKET::OutPutVariable(body, at, out.nickName) ||
        !NETPACKET::OutPutVariable(body, at, out.power) || !NETPACKET::OutPutVariable(body, at, out.level) ||
        !NETPACKET::OutPutVariable(body, at, out.ai) || !NETPACKET::OutPutVariable(body, at, out.portrait) ||
        !NETPACKET::OutPutVariable(body, at, out.frame) || !NETPACKET::OutPutVariable(body, at, out.guildIdx) ||
        !NETPACKET::OutPutVariable(body, at, out.guildLv) || !NETPACKET::OutPutVariable(body, at, slots))
        return false;
    for (uint8_t k = 0; k < slots; ++k) {
        int16_t lenth = 0;
        if (!NETPACKET::OutPutVariable(body, at, lenth)) return false;
        // An empty slot is the length alone, with no unit and no line count after it. For a filled
        // slot the length only says that a unit follows; how far to read is left to UnitData.
        if (lenth <= 0) continue;
        bool ok = false;
        auto unit = std::make_unique<UnitData>(body, at, &ok);
        if (!ok) return false;
        uint8_t lines = 0;
        if (!NETPACKET::OutPutVariable(body, at, lines)) return false;
        // Two lines make one stone, rounded up: 3 lines give 2 stones and 12 bytes, 0 lines give
        // none.
        const int32_t items = (int32_t(lines) + 1) / 2;
        // AlchemyData is given no flag to report a short body, unlike UnitData above, so the room
        // for all the stones is checked before the first is built.
        if (body.size() - size_t(at) < size_t(items * kAlchemyItemBytes)) return false;
        RankUserData::AlchemyList stones;
        size_t offset = size_t(at);
        for (int32_t i = 0; i < items; ++i) stones.push_back(std::make_shared<AlchemyData>(body, offset));
        at = int32_t(offset);
        // The table id must be read before the next line moves the unit into the list.
        if (!stones.empty()) out.alchemy.emplace_back(unit->unitTableID(), std::move(stones));
        out.units.push_back(std::move(unit));
    }
    return true;
}

// Moves one parsed record into the type the manager keeps, leaving `from` spent. The user id is
// not copied here; ReadMatchResult supplies it for both players.
void Fill(RankUserData& record, MatchRecord&& from) {
    record.NkNm = std::move(from.nickName);
    record.MonFP = from.power;
    record.UserLv = from.level;
    record.RepMonIdx = from.portrait;
    record.FrmIdx = from.frame;
    record.GudIdx = from.guildIdx;
    record.GudLv = from.guildLv;
    if (from.units.size() > size_t(RankUserData::kThreeBattleSlotNum)) {
        platform::Log::Warning("ThreeBattleManager: a match record of " + std::to_string(from.units.size()) +
                               " heroes keeps the first " + std::to_string(RankUserData::kThreeBattleSlotNum));
        from.units.resize(size_t(RankUserData::kThreeBattleSlotNum));
    }
    record.m_unitList = std::move(from.units);
    for (auto& [unitId, stones] : from.alchemy) record.equipAlchemyDic[unitId] = std::move(stones);
}

}  // namespace

namespace ThreeBattlePackets {

// Writes the session, the player's looks and levels, and then each party hero with its length in
// front. Answers the number of bytes written, or -1 when a party hero is not owned or something
// does not fit; the buffer may then hold part of a body, so the caller must test the answer before
// using it.
int32_t WriteJoinBody(std::span<uint8_t> buffer) {
    UserMain& user = UserMain::instance();
    // With no party chosen this is an empty list, and the body ends after a hero count of 0.
    const std::vector<int32_t> party = GameData::battlePartyList.value_or(std::vector<int32_t>{});
    const std::shared_ptr<GuildData>& guild = GuildManager::instance().myGuildData;
    const int32_t guildLv = user.GuildIdx() != 0 && guild ? guild->Level : 0;
    int32_t at = 0;
    bool ok = NETPACKET::InPutByte(buffer, at, URLData::SessionID) &&
              NETPACKET::InPutByte(buffer, at, uint8_t(user.RepMonIdx())) &&
              NETPACKET::InPutByte(buffer, at, uint8_t(user.FrmIdx())) && NETPACKET::InPutByte(buffer, at, uint8_t(guildLv)) &&
              NETPACKET::InPutByte(buffer, at, uint8_t(user.playerLv())) &&
              NETPACKET::InPutByte(buffer, at, uint8_t(party.size()));
    for (size_t i = 0; ok && i < party.size(); ++i) {
        const UnitData* hero = user.get_UnitData(party[i]);
        if (!hero) {
            platform::Log::Error("ThreeBattlePackets: the party hero " + std::to_string(party[i]) + " is not owned");
            return -1;
        }
        // The length is known only after the hero is written, so a zero int16 holds its place.
        // With `at` at 20 the hero starts at 22; if it ends at 52, 30 is written back at 20. That
        // goes through the copy `patch`, so `at` stays at the end for the next hero.
        int32_t lenthAt = at;
        ok = NETPACKET::InPutByte(buffer, at, int16_t{0});
        const int32_t start = at;
        ok = ok && hero->GetByteInfo(buffer, at, true);
        if (ok) {
            int32_t patch = lenthAt;
            ok = NETPACKET::InPutByte(buffer, patch, int16_t(at - start));
        }
    }
    if (!ok) {
        platform::Log::Error("ThreeBattlePackets: the join body does not fit " + std::to_string(buffer.size()) + " bytes");
        return -1;
    }
    return at;
}

}  // namespace ThreeBattlePackets

bool ThreeBattleManager::ReadMatchResult(std::span<const uint8_t> body) {
    const int32_t ownId = int32_t(UserMain::instance().UserID());
    int32_t at = 0;
    uint8_t count = 0;
    std::vector<MatchRecord> records;
    bool ok = NETPACKET::OutPutVariable(body, at, count);
    for (uint8_t i = 0; ok && i < count; ++i) {
        MatchRecord r;
        ok = ReadRecord(body, at, r);
        records.push_back(std::move(r));
    }
    bool friendly = false;
    uint8_t room = 0;
    ok = ok && NETPACKET::OutPutVariable(body, at, friendly) && NETPACKET::OutPutVariable(body, at, room);
    if (!ok) {
        platform::Log::Error("ThreeBattleManager: a match result of " + std::to_string(body.size()) +
                             " bytes ends inside its records; refused");
        return false;
    }

    auto mine = std::make_shared<RankUserData>(int64_t(ownId), 0);
    auto enemy = std::make_shared<RankUserData>();
    bool home = false;
    bool ai = false;
    int32_t towerLevel = kMaxTowerLevel;
    for (size_t i = 0; i < records.size(); ++i) {
        MatchRecord& r = records[i];
        // Both sides' towers get the lowest level among the players, capped at kMaxTowerLevel:
        // levels 57 and 120 give 57, and a result with no records gives 100.
        towerLevel = std::min(towerLevel, int32_t(r.level));
        if (r.userId == ownId) {
            // When both clients get the records in the same order, teamZone puts each player on
            // the same map side on both: the first record's player on 0, the other on 1.
            home = i == 0;
            Fill(*mine, std::move(r));
        } else {
            ai = r.ai;
            enemy->UserID = r.userId;
            Fill(*enemy, std::move(r));
        }
    }
    m_pMyRankBattleData = std::move(mine);
    m_pBattleUser = std::move(enemy);
    m_bHome = home;
    aiEnemy = ai;
    FriendlyMatch = friendly;
    roomstate = static_cast<RoomState>(room);
    platform::Log::Info("ThreeBattleManager.instance.roomstate : " + std::to_string(int(room)));
    // The name comes from the network, so it passes through TerminalSafe before it goes into a
    // trace line.
    if (onTrace)
        onTrace("pvp: matched " + platform::TerminalSafe(m_pBattleUser->NkNm) + " ai=" + (aiEnemy ? "1" : "0") +
                " home=" + (m_bHome ? "1" : "0") + " towers=" + std::to_string(std::min(towerLevel, kMaxTowerLevel)));
    // The friend room: both players set their parties against the deadline. The party screen
    // clears the match as it opens, so the towers are built after it.
    if (FriendlyMatch && roomstate == RoomState::SECRET_ROOM) {
        PopUpManager::instance().releaseAllPopUp();
        UIManager& ui = UIManager::instance();
        ui.release_AllUI();
        // The deadline is set before the party screen is added, so the screen finds it in place
        // when it opens.
        NetSockets::instance().InvteTimer = eng::Clock::instance().Now().AddSeconds(kFriendPartySeconds);
        ui.addUIMenu(UI_InfoType::ThreeBattle_SetParty);
        ui.hide_TopUI(true);
    }
    SetTowerLst(towerLevel, 0);
    return true;
}
