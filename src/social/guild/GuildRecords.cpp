#include "social/guild/GuildRecords.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"

namespace {

eng::DateTime Time(const std::string& text) {
    if (!TimeManager::TimeNullCheck(text)) return eng::DateTime::MinValue;
    return TimeManager::ParseExact(text);
}

}  // namespace

// ---- members ----

GuildUserData::GuildUserData(const JsonValue& row, int64_t leaderId, const std::vector<int64_t>& subLeaderIds)
    : m_lUserID(JsonDecode::cellLong(row, 0)),
      m_nGuildListIndex(JsonDecode::cellInt(row, 1)),
      m_sUserNick(JsonDecode::cellText(row, 3)),
      m_nUserLv(JsonDecode::cellInt(row, 10)),
      m_nUserVIPLv(JsonDecode::cellInt(row, 9)),
      m_nTodayKillCnt(JsonDecode::cellInt(row, 11)),
      m_nTotalKillCnt(JsonDecode::cellInt(row, 13)),
      m_LastJoinTime(Time(JsonDecode::cellText(row, 12))),
      m_nDispatchTableId(JsonDecode::cellInt(row, 4)),
      m_BaseBlkCo(JsonDecode::cellInt(row, 2)),
      m_DispatchTime(Time(JsonDecode::cellText(row, 14))),
      m_nMakeBlk(JsonDecode::cellInt(row, 15)),
      m_nLootBlk(JsonDecode::cellInt(row, 16)) {
    const int32_t transcend = row.is_array() && row.size() > 17 ? JsonDecode::cellInt(row, 17) : 0;
    // A display hero: the row's battle power is kept as it is, nothing is recomputed.
    m_GuildUnitData.m_UnitData =
        std::make_shared<UnitData>(m_nDispatchTableId, JsonDecode::cellInt(row, 5), transcend, JsonDecode::cellInt(row, 6), JsonDecode::cellInt(row, 7), JsonDecode::cellInt(row, 8));
    m_bMyUnit = m_lUserID == UserMain::instance().UserID();
    set_LeaderInfo(leaderId, subLeaderIds);
}

void GuildUserData::set_LeaderInfo(int64_t leaderId, const std::vector<int64_t>& subLeaderIds) {
    m_bLeader = m_lUserID == leaderId;
    m_bSubLeader = std::find(subLeaderIds.begin(), subLeaderIds.end(), m_lUserID) != subLeaderIds.end();
}

int32_t GuildUserData::dispatchPower() const {
    return m_GuildUnitData.m_UnitData ? m_GuildUnitData.m_UnitData->power() : 0;
}

bool GuildMemberCompare(const GuildUserData& x, const GuildUserData& y) {
    if (x.dispatchPower() != y.dispatchPower()) return x.dispatchPower() > y.dispatchPower();
    if (x.m_nTotalKillCnt != y.m_nTotalKillCnt) return x.m_nTotalKillCnt > y.m_nTotalKillCnt;
    if (x.m_nTodayKillCnt != y.m_nTodayKillCnt) return x.m_nTodayKillCnt > y.m_nTodayKillCnt;
    if (x.m_nDispatchTableId == 0 && y.m_nDispatchTableId == 0) return x.m_bMyUnit && !y.m_bMyUnit;
    return false;
}

// ---- guild ----

std::vector<int32_t> DecodeVanguard(int64_t word) {
    std::vector<int32_t> order(15);
    const auto bits = static_cast<uint64_t>(word);
    for (size_t k = 0; k < 15; ++k) order[k] = static_cast<int32_t>((bits >> (4 * k)) & 15u);
    return order;
}

GuildData::GuildData(const JsonValue& lobby) {
    if (!lobby.is_object()) {
        guildBattleOrderNum = DecodeVanguard(0);
        return;
    }
    name = JsonDecode::memberText(lobby, "GudNm");
    info = JsonDecode::memberText(lobby, "GudDec");
    notice = JsonDecode::memberText(lobby, "GudNoti");
    rankNum = JsonDecode::memberInt(lobby, "GudRk");
    guildRankPoint = JsonDecode::memberInt(lobby, "GudP");
    joinType = JsonDecode::memberInt(lobby, "NowJoinFlg");
    limitLevel = JsonDecode::memberInt(lobby, "MinUserLv");
    leaderUserID = JsonDecode::memberLong(lobby, "GudUserID");
    subLeaderUserID.push_back(JsonDecode::memberLong(lobby, "Sub1UserID"));
    subLeaderUserID.push_back(JsonDecode::memberLong(lobby, "Sub2UserID"));
    divideBlkCo = JsonDecode::memberInt(lobby, "RefBlkCo");
    guildBattleOrderNum = DecodeVanguard(JsonDecode::memberLong(lobby, "AllVgdLst"));
    if (const JsonValue* members = JsonDecode::memberList(lobby, "GudMemLst")) {
        for (const JsonValue& row : *members) {
            GuildUserData& member = guildUserList.emplace_back(row, leaderUserID, subLeaderUserID);
            member.m_GuildUnitData.m_nOrderNum = get_OrderNum(member.m_nGuildListIndex);
        }
    }
    std::stable_sort(guildUserList.begin(), guildUserList.end(), GuildMemberCompare);
    calc_MyGuildPower();
    encouragePoint = JsonDecode::memberInt(lobby, "GudWspP");
    if (const JsonValue* cheered = JsonDecode::memberList(lobby, "EncgLst")) {
        for (const JsonValue& id : *cheered) {
            int64_t value = 0;
            JsonDecode::TryToLong(id, value);
            encourageList.push_back(value);
        }
    }
    Exp = JsonDecode::memberInt(lobby, "GudExp");
    Level = JsonDecode::memberInt(lobby, "GudLv");
    IsTodayJoinGuild = JsonDecode::memberBool(lobby, "IsTodayJoinGuild");
}

int32_t GuildData::get_OrderNum(int32_t memberSlot) const {
    for (size_t k = 0; k < guildBattleOrderNum.size(); ++k)
        if (guildBattleOrderNum[k] == memberSlot) return static_cast<int32_t>(k + 1);
    return 0;
}

void GuildData::calc_MyGuildPower() {
    uint32_t total = 0;  // wraps like the server's 32-bit sum
    for (const GuildUserData& member : guildUserList) total += static_cast<uint32_t>(member.dispatchPower());
    totalBattlePoint = static_cast<int32_t>(total);
}

// ---- captured world ----

CaptureGuildData::CaptureGuildData(const JsonValue& row)
    : m_sCaptureGuildName(JsonDecode::cellText(row, 3)),
      m_nCaptureGuildIndex(JsonDecode::cellInt(row, 1)),
      m_nWorldIndex(JsonDecode::cellInt(row, 0)),
      m_nClearCount(JsonDecode::cellInt(row, 2)) {
    m_DungeonType = static_cast<DungeonType>(m_nWorldIndex >> 12);
    m_nCaptureWorldNum = (m_nWorldIndex >> 6) & 63;
}

const GuildBuffTableData* CaptureGuildData::buffTable() const {
    return TableDataManager::instance().get_GuildBuffTable(m_nCaptureWorldNum);
}
