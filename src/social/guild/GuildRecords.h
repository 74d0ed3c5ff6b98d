#pragma once
// The guild's plain records: one guild, one member, one member's hero slot, one captured world.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DungeonType.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"

class UnitData;
class GuildBuffTableData;

// One hero slot of a guild: a member's dispatched hero, or a slot of a guild battle team.
struct GuildUnitData {
    GuildUnitData() = default;
    // One hero of the opponent's team in the guild battle start reply (36 cells).
    GuildUnitData(bool bFirst, const JsonValue& fightRow);
    // The display hero of a vanguard member row.
    GuildUnitData(bool bFirst, int32_t tableId, int32_t battlePoint, int32_t evolution, int32_t upgrade);
    // One of the player's own heroes.
    GuildUnitData(bool bFirst, std::shared_ptr<UnitData> hero);

    const std::shared_ptr<UnitData>& unitData() const { return m_UnitData; }
    const std::string& userNick() const { return m_sUserNick; }
    // The hero's table id; 0 in an empty slot.
    int32_t tableId() const;

    std::shared_ptr<UnitData> m_UnitData;  // none in an empty slot
    bool m_bFirst = false;                 // first team; false = reserve
    int32_t m_nOrderNum = 0;               // place 1-15 in the vanguard order; 0 = not placed
    bool m_bUse = false;                   // put on the field in the current battle
    bool m_bDie = false;
    int32_t m_nBattlePoint = 0;            // as the server sent it
    std::string m_sUserNick;
    int32_t m_nGuildListIndex = 0;
    std::array<int32_t, 5> m_aSvSpSkillIdx{};
};

// One guild member.
struct GuildUserData {
    GuildUserData() = default;
    // From a vanguard member row [nick, hero id, battle power, evolution, upgrade].
    explicit GuildUserData(const JsonValue& vanguardRow);
    // From a member row of the guild lobby reply (17 or 18 cells).
    GuildUserData(const JsonValue& row, int64_t leaderId, const std::vector<int64_t>& subLeaderIds);
    void set_LeaderInfo(int64_t leaderId, const std::vector<int64_t>& subLeaderIds);

    int64_t userID() const { return m_lUserID; }
    int32_t guildListIndex() const { return m_nGuildListIndex; }
    const std::string& userNick() const { return m_sUserNick; }
    const GuildUnitData& guildUnitData() const { return m_GuildUnitData; }

    void update_DispatchTime(eng::DateTime time) { m_DispatchTime = time; }
    // Black coins the member's dispatch has produced; production stands still while battles run.
    int32_t get_BlkCoCount(bool bNowUnitMake = false);
    // Black coins of `hours` of a hero of that power and level, with the own guild's level factor.
    int32_t get_CalBlkCo(int32_t hours, int32_t power, int32_t heroLevel);
    // Whole hours since the dispatch; 0 without a dispatched hero.
    int32_t get_DefenceTime() const;
    void update_ContriPer(bool battleTime, int32_t guildMade, int32_t guildLooted);

    // The dispatched hero's battle power as the server gave it; 0 without a hero.
    int32_t dispatchPower() const;

    int64_t m_lUserID = 0;
    int32_t m_nGuildListIndex = 0;  // member slot, as the vanguard word holds it
    std::string m_sUserNick;
    int32_t m_nUserLv = 0;
    int32_t m_nUserVIPLv = 0;
    int32_t m_nTodayKillCnt = 0;
    int32_t m_nTotalKillCnt = 0;
    bool m_bLeader = false;
    bool m_bSubLeader = false;
    bool m_bMyUnit = false;
    eng::DateTime m_LastJoinTime = eng::DateTime::MinValue;
    GuildUnitData m_GuildUnitData;
    int32_t m_nDispatchTableId = 0;  // the dispatched hero's table id; 0 = none dispatched
    int32_t m_BaseBlkCo = 0;
    eng::DateTime m_DispatchTime = eng::DateTime::MinValue;
    int32_t m_nMakeBlk = 0;
    int32_t m_nLootBlk = 0;
    float m_fContriPer = 0.f;
    int32_t m_nCaptureCount = 0;
    float divValue = 0.f;
};

// Strongest dispatched hero first, then total kills, then today's kills; between two members
// without a hero, the player's own entry first.
bool GuildMemberCompare(const GuildUserData& x, const GuildUserData& y);
// Higher contribution first.
bool GuildUserDataCompare(const GuildUserData& x, const GuildUserData& y);

// One guild as the server describes it.
struct GuildData {
    GuildData() = default;
    // The guild lobby reply's "Data". The reply carries no guild index; the caller sets it. Also
    // sets the guild's black-coin totals and battle period in GuildManager.
    explicit GuildData(const JsonValue& lobby);
    // One guild of the battle match list (bEnemy true) or of the guild detail reply.
    GuildData(const JsonValue& match, bool bEnemy);

    // Position 1-15 of the member slot in the vanguard order; 0 when not placed.
    int32_t get_OrderNum(int32_t memberSlot) const;
    // The sum of the dispatched heroes' battle power, stored in totalBattlePoint.
    void calc_MyGuildPower();
    // The stored ranking points while battles run; otherwise what the members have produced.
    int32_t calc_GuildPoint();
    int32_t rankPoint() { return calc_GuildPoint(); }
    GuildUserData* get_GuildUserData(int64_t userId);
    const GuildUserData* get_GuildUserData(int64_t userId) const;
    GuildUserData* get_MyGuildUserData();
    bool isLeader() const;
    bool isSubLeader() const;
    int32_t encourageUseCnt() const { return static_cast<int32_t>(encourageList.size()); }

    void update_GuildName(const std::string& value) { name = value; }
    void update_GuildOption(const std::string& intro, const std::string& newNotice, int32_t join, int32_t minLevel);
    void update_GuildPoint(int32_t points) { guildRankPoint = points; }
    void update_DivideBlkCoComplete() { divideBlkCo = 0; }
    void update_EncouragePoint(int32_t points) { encouragePoint = points; }
    // Appends the ids not held yet; never removes.
    void update_EncourageList(const JsonValue& ids);

    int32_t guildIndex = 0;  // 0 = no guild
    std::string name;
    std::string info;    // introduction
    std::string notice;
    int32_t rankNum = 0;
    int32_t guildRankPoint = 0;
    int32_t totalBattlePoint = 0;
    int32_t joinType = 0;
    int32_t limitLevel = 0;  // minimum player level to join
    int64_t leaderUserID = 0;
    std::vector<int64_t> subLeaderUserID;
    int32_t divideBlkCo = 0;
    int32_t encouragePoint = 0;
    std::vector<int64_t> encourageList;
    std::vector<GuildUserData> guildUserList;
    std::vector<int32_t> guildBattleOrderNum;  // 15 member slots, vanguard slot 1 first
    int32_t Exp = 0;
    int32_t Level = 0;
    bool IsTodayJoinGuild = false;
    int32_t battleMemberCount = 0;
    int32_t ptnNum = 0;
    bool bEnemy = false;
};

// Decodes the 64-bit vanguard word: 15 slots of 4 bits, low nibble first.
std::vector<int32_t> DecodeVanguard(int64_t word);

// One captured world of the capture dungeon: row [world index, guild id, clear count, guild name].
struct CaptureGuildData {
    explicit CaptureGuildData(const JsonValue& row);

    int32_t captureWorldNum() const { return m_nCaptureWorldNum; }
    const std::string& captureGuildName() const { return m_sCaptureGuildName; }
    int32_t captureGuildIndex() const { return m_nCaptureGuildIndex; }
    // Looked up on each read: the tables are rebuilt on a restart, and a kept row would dangle.
    const GuildBuffTableData* buffTable() const;

    int32_t m_nCaptureWorldNum = 0;  // (world index >> 6) & 63
    std::string m_sCaptureGuildName;
    int32_t m_nCaptureGuildIndex = 0;
    int32_t m_nWorldIndex = 0;
    int32_t m_nClearCount = 0;
    DungeonType m_DungeonType{};
};
