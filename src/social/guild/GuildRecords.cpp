/*
 * Builds the guild, its members and their dispatched heroes from reply rows read by cell position,
 * and computes black coins, contribution and guild totals from them. A lobby reply fills the
 * player's own guild and also writes the day's totals and battle times into GuildManager; a match
 * reply fills a lighter guild with short member rows. The coin figures later read GuildManager
 * back for the battle window, the last battle's end and the guild level, so myGuildData must be in
 * place before they are asked for. Members live by value in guildUserList, and pointers to them
 * last only until that list changes.
 */
#include "social/guild/GuildRecords.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "social/guild/GuildManager.h"

namespace {

eng::DateTime Time(const std::string& text) {
    // Text that fails the null check becomes MinValue, so a member without a join or dispatch time
    // still loads.
    if (!TimeManager::TimeNullCheck(text)) return eng::DateTime::MinValue;
    return TimeManager::ParseExact(text);
}

// Whole hours from `from` to `to`, the fraction cut off.
int32_t WholeHours(eng::DateTime from, eng::DateTime to) { return static_cast<int32_t>((to - from).totalHours()); }

// Cells 0 to 16 are read for each lobby member; an 18th cell is optional and handled in the
// GuildUserData constructor.
constexpr size_t kLobbyMemberCells = 17;
constexpr size_t kMaxMembers = 15;

}  // namespace

// ---- hero slots ----

GuildUnitData::GuildUnitData(bool bFirst, const JsonValue& row) : m_bFirst(bFirst), m_bUse(bFirst) {
    // The cells are positional and taken in blocks: seven skills at 4 to 10, twelve polishing
    // values at 14 to 25 and five special skills at 31 to 35. Moving a bound shifts values into
    // the wrong field without an error.
    auto skills = std::make_shared<std::vector<int32_t>>();
    for (size_t i = 4; i <= 10; ++i) skills->push_back(JsonDecode::cellInt(row, i));
    std::vector<int32_t> polishing;
    for (size_t i = 14; i <= 25; ++i) polishing.push_back(JsonDecode::cellInt(row, i));
    std::vector<int32_t> spSkills;
    for (size_t i = 31; i <= 35; ++i) spSkills.push_back(JsonDecode::cellInt(row, i));
    // The loop runs over the member array but reads spSkills, so that array may hold no more than
    // the five entries collected above.
    for (size_t i = 0; i < m_aSvSpSkillIdx.size(); ++i) m_aSvSpSkillIdx[i] = spSkills[i];
    // The server sends evolution 0 for a hero that never evolved; the hero model starts at 1.
    const int32_t evolution = std::max(JsonDecode::cellInt(row, 2), 1);
    m_UnitData = std::make_shared<UnitData>(JsonDecode::cellInt(row, 0), evolution, JsonDecode::cellInt(row, 3),
                                            JsonDecode::cellInt(row, 28), JsonDecode::cellInt(row, 1), skills,
                                            JsonDecode::cellInt(row, 12), JsonDecode::cellLong(row, 13),
                                            JsonDecode::cellInt(row, 11), &polishing, JsonDecode::cellInt(row, 26),
                                            JsonDecode::cellInt(row, 30), spSkills);
    m_nGuildListIndex = JsonDecode::cellInt(row, 27);
    m_sUserNick = JsonDecode::cellText(row, 29);
}

GuildUnitData::GuildUnitData(bool bFirst, int32_t tableId, int32_t battlePoint, int32_t evolution, int32_t upgrade)
    : m_bFirst(bFirst), m_bUse(bFirst), m_nBattlePoint(battlePoint) {
    // This form receives no skill cells, so six entries of 1 stand in for them. The battle power
    // is kept beside the hero in m_nBattlePoint, not passed to UnitData.
    auto skills = std::make_shared<std::vector<int32_t>>(6, 1);
    m_UnitData = std::make_shared<UnitData>(tableId, evolution, 1, 0, upgrade, skills, 0, 0, 0, nullptr);
}

GuildUnitData::GuildUnitData(bool bFirst, std::shared_ptr<UnitData> hero)
    : m_UnitData(std::move(hero)), m_bFirst(bFirst), m_bUse(bFirst) {}

// 0 doubles as "no hero": get_DefenceTime and the member sorting both test for it.
int32_t GuildUnitData::tableId() const { return m_UnitData ? m_UnitData->unitTableID() : 0; }

// ---- members ----

GuildUserData::GuildUserData(const JsonValue& row)
    : m_sUserNick(JsonDecode::cellText(row, 0)),
      m_GuildUnitData(true, JsonDecode::cellInt(row, 1), JsonDecode::cellInt(row, 2), JsonDecode::cellInt(row, 3),
                      JsonDecode::cellInt(row, 4)) {
    // Copied from the finished hero, so that both member constructors leave the dispatch id
    // filled.
    m_nDispatchTableId = m_GuildUnitData.tableId();
}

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
    // A row of exactly 17 cells is accepted and gives transcend 0. The size test keeps the read
    // inside the row.
    const int32_t transcend = row.is_array() && row.size() > 17 ? JsonDecode::cellInt(row, 17) : 0;
    // A display hero: the row's battle power is kept as it is, nothing is recomputed.
    m_GuildUnitData.m_UnitData =
        std::make_shared<UnitData>(m_nDispatchTableId, JsonDecode::cellInt(row, 5), transcend, JsonDecode::cellInt(row, 6), JsonDecode::cellInt(row, 7), JsonDecode::cellInt(row, 8));
    // Both this and the leader flags compare m_lUserID, which the initialiser list has already
    // set.
    m_bMyUnit = m_lUserID == UserMain::instance().UserID();
    set_LeaderInfo(leaderId, subLeaderIds);
}

void GuildUserData::set_LeaderInfo(int64_t leaderId, const std::vector<int64_t>& subLeaderIds) {
    // Both flags are assigned outright, so calling this again after a change of leaders also
    // clears the old roles.
    m_bLeader = m_lUserID == leaderId;
    m_bSubLeader = std::find(subLeaderIds.begin(), subLeaderIds.end(), m_lUserID) != subLeaderIds.end();
}

int32_t GuildUserData::dispatchPower() const {
    return m_GuildUnitData.m_UnitData ? m_GuildUnitData.m_UnitData->power() : 0;
}

int32_t GuildUserData::get_BlkCoCount(bool bNowUnitMake) {
    GuildManager& guilds = GuildManager::instance();
    eng::DateTime now = TimeManager::GameNow();
    // While a battle runs, the clock is held at the day's start hour, so the count does not grow
    // with battle time.
    if (guilds.check_GuildBattleTime()) now = now.date().AddHours(DefineClass::GuildBattleStartHour);
    const UnitData* hero = m_GuildUnitData.m_UnitData.get();
    const int32_t power = hero ? hero->power() : 0;
    const int32_t level = hero ? hero->level() : 0;
    // A hero sent out after the last battle ended earns from its dispatch time, on top of the
    // member's base coins. One that was already out earns from the end of that battle, and the
    // base is not added.
    if (m_DispatchTime > guilds.preGuildBattleEndTime) {
        const int32_t made = get_CalBlkCo(WholeHours(m_DispatchTime, now), power, level);
        // Summed in 64 bits and then clamped, because get_CalBlkCo can already return the largest
        // 32-bit value and adding the base to it would overflow.
        const int64_t total = static_cast<int64_t>(bNowUnitMake ? 0 : m_BaseBlkCo) + made;
        return static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    }
    // Hours are cut to whole ones, so 90 minutes after the battle's end count as 1 and the first
    // 59 minutes yield nothing.
    return get_CalBlkCo(WholeHours(guilds.preGuildBattleEndTime, now), power, level);
}

int32_t GuildUserData::get_CalBlkCo(int32_t hours, int32_t power, int32_t heroLevel) {
    // Coins are hours × power, scaled by a factor for the hero's level, by divValue and by the
    // guild level's bonus. divValue is a member, which is why this method and get_BlkCoCount
    // cannot be const.
    divValue = 1.f / DefineClass::GuildBlackCoinDivValue;
    float levelFactor = 1.f;
    if (const GuildLevelTableData* row =
            TableDataManager::instance().GetGuildLevelData(GuildManager::instance().myGuildData->Level))
        levelFactor = (row->BlkCoin() + 100.f) / 100.f;
    float band = DefineClass::GuildBlackCoin99DivValue;
    // The upper bounds are inclusive and tested in rising order, so level 28 takes the first band
    // and level 29 the second. Levels above 75 keep the value set before the chain.
    if (heroLevel <= 28) band = DefineClass::GuildBlackCoin28DivValue;
    else if (heroLevel <= 37) band = DefineClass::GuildBlackCoin37DivValue;
    else if (heroLevel <= 45) band = DefineClass::GuildBlackCoin45DivValue;
    else if (heroLevel <= 60) band = DefineClass::GuildBlackCoin60DivValue;
    else if (heroLevel <= 75) band = DefineClass::GuildBlackCoin75DivValue;
    // Server-given power over long dispatches overflows 32 bits: the product is formed in 64.
    const int64_t product = static_cast<int64_t>(hours) * static_cast<int64_t>(power);
    const float coins = levelFactor * (band * static_cast<float>(product) * divValue);
    constexpr float kMax = 2147483520.f;  // the largest float below 2^31
    // Casting a float outside the 32-bit range is undefined behaviour, so both ends are cut off
    // before the cast.
    if (coins >= kMax) return std::numeric_limits<int32_t>::max();
    if (coins <= -kMax) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(coins);
}

int32_t GuildUserData::get_DefenceTime() const {
    // Without a hero the dispatch time means nothing and may be MinValue, which would yield a huge
    // hour count.
    if (m_GuildUnitData.tableId() == 0) return 0;
    return WholeHours(m_DispatchTime, TimeManager::GameNow());
}

void GuildUserData::update_ContriPer(bool battleTime, int32_t guildMade, int32_t guildLooted) {
    if (battleTime) {
        const int64_t total = static_cast<int64_t>(guildMade) + guildLooted;
        // A member who made 30 and looted 20 of a guild total of 200 gets 50 / 200 × 100 = 25. A
        // total below 1 gives 0 instead of dividing by zero.
        m_fContriPer = total >= 1 ? static_cast<float>(m_nMakeBlk + m_nLootBlk) / static_cast<float>(total) * 100.f : 0.f;
        return;
    }
    const int32_t points = GuildManager::instance().myGuildData->rankPoint();
    // Outside battle time the share comes from the coins the member holds now, base included, so
    // it changes as hours pass and must be updated again before sorting by it.
    m_fContriPer = points >= 1 ? static_cast<float>(get_BlkCoCount(false)) / static_cast<float>(points) * 100.f : 0.f;
}

bool GuildMemberCompare(const GuildUserData& x, const GuildUserData& y) {
    // Strongest hero first, then total kills, then today's kills. Each key is compared only when
    // the ones before it are equal.
    if (x.dispatchPower() != y.dispatchPower()) return x.dispatchPower() > y.dispatchPower();
    if (x.m_nTotalKillCnt != y.m_nTotalKillCnt) return x.m_nTotalKillCnt > y.m_nTotalKillCnt;
    if (x.m_nTodayKillCnt != y.m_nTodayKillCnt) return x.m_nTodayKillCnt > y.m_nTodayKillCnt;
    // Among tied members without a hero the player's own row goes first. Other ties return false
    // both ways, and the stable sort then keeps the order of the reply.
    if (x.m_GuildUnitData.tableId() == 0 && y.m_GuildUnitData.tableId() == 0) return x.m_bMyUnit && !y.m_bMyUnit;
    return false;
}

bool GuildUserDataCompare(const GuildUserData& x, const GuildUserData& y) { return x.m_fContriPer > y.m_fContriPer; }

// ---- guild ----

std::vector<int32_t> DecodeVanguard(int64_t word) {
    std::vector<int32_t> order(15);
    // Made unsigned so that shifting a negative word brings in no sign bits. Each position takes
    // four bits from the low end: 0x321 gives 1, 2, 3 and then zeros. The top four bits of the
    // word are not read.
    const auto bits = static_cast<uint64_t>(word);
    for (size_t k = 0; k < 15; ++k) order[k] = static_cast<int32_t>((bits >> (4 * k)) & 15u);
    return order;
}

GuildData::GuildData(const JsonValue& lobby) {
    GuildManager& guilds = GuildManager::instance();
    name = JsonDecode::memberText(lobby, "GudNm");
    info = JsonDecode::memberText(lobby, "GudDec");
    notice = JsonDecode::memberText(lobby, "GudNoti");
    rankNum = JsonDecode::memberInt(lobby, "GudRk");
    guildRankPoint = JsonDecode::memberInt(lobby, "GudP");
    // These three totals go to GuildManager and not into this object, so building a guild from a
    // lobby reply changes shared state.
    guilds.makeBlk = JsonDecode::memberInt(lobby, "TotDayGudP");
    guilds.lootBlk = JsonDecode::memberInt(lobby, "TotGetGudP");
    guilds.lostBlk = JsonDecode::memberInt(lobby, "TotLosGudP");
    joinType = JsonDecode::memberInt(lobby, "NowJoinFlg");
    limitLevel = JsonDecode::memberInt(lobby, "MinUserLv");
    leaderUserID = JsonDecode::memberLong(lobby, "GudUserID");
    // Both ids are pushed whether or not the post is filled, so the list has two entries here. It
    // has to be ready before the members are built, since each one compares itself with it.
    subLeaderUserID.push_back(JsonDecode::memberLong(lobby, "Sub1UserID"));
    subLeaderUserID.push_back(JsonDecode::memberLong(lobby, "Sub2UserID"));
    divideBlkCo = JsonDecode::memberInt(lobby, "RefBlkCo");
    // Must be decoded before the member loop, where get_OrderNum searches it.
    guildBattleOrderNum = DecodeVanguard(JsonDecode::memberLong(lobby, "AllVgdLst"));
    if (const JsonValue* members = JsonDecode::memberList(lobby, "GudMemLst")) {
        for (const JsonValue& row : *members) {
            if (!row.is_array() || row.size() < kLobbyMemberCells) {
                platform::Log::Warning("GuildData: member row skipped, under 17 cells");
                continue;
            }
            if (guildUserList.size() >= kMaxMembers) {
                platform::Log::Warning("GuildData: member row dropped, the guild holds 15");
                // Goes on instead of stopping, so each surplus row logs its own warning.
                continue;
            }
            GuildUserData& member = guildUserList.emplace_back(row, leaderUserID, subLeaderUserID);
            // The reference is used only until the next emplace_back, which may move the members.
            // The order number is stored in the member and so survives the sort below.
            member.m_GuildUnitData.m_nOrderNum = get_OrderNum(member.m_nGuildListIndex);
        }
    }
    // Only hero power, kills and ids are compared here. Coin counts would read the level through
    // GuildManager's myGuildData, and this guild's own Level is not yet set at this point.
    std::stable_sort(guildUserList.begin(), guildUserList.end(), GuildMemberCompare);
    calc_MyGuildPower();
    encouragePoint = JsonDecode::memberInt(lobby, "GudWspP");
    if (const JsonValue* cheered = JsonDecode::memberList(lobby, "EncgLst")) {
        for (const JsonValue& id : *cheered) {
            int64_t value = 0;
            JsonDecode::TryToLong(id, value);
            // Pushed without looking at the conversion's result, so the list keeps one entry for
            // each element of the reply.
            encourageList.push_back(value);
        }
    }
    const auto periodTime = [&](const char* key) {
        const JsonValue* value = JsonDecode::member(lobby, key);
        // A missing date falls back to the start of the current game day, while one that is
        // present goes to the parser as text.
        if (!value) return TimeManager::GameNow().date();
        std::string text;
        JsonDecode::TryToString(*value, text);
        return TimeManager::ParseExact(text);
    };
    const eng::DateTime preEnd = periodTime("BefDate");
    const int32_t weekValue = JsonDecode::has(lobby, "WtLst") ? JsonDecode::memberInt(lobby, "WtLst") : 127;
    const eng::DateTime nextStart = periodTime("NxtDate");
    guilds.reset_GuildBattleTime(weekValue, preEnd, nextStart);
    Exp = JsonDecode::memberInt(lobby, "GudExp");
    Level = JsonDecode::memberInt(lobby, "GudLv");
    IsTodayJoinGuild = JsonDecode::memberBool(lobby, "IsTodayJoinGuild");
}

GuildData::GuildData(const JsonValue& match, bool enemy) : bEnemy(enemy) {
    // Power and member count come from the reply here and are not computed from the list. The
    // vanguard rows use the five-cell member constructor and stay in the order they arrive, and
    // GuildManager is not touched.
    ptnNum = JsonDecode::memberInt(match, "PtnNum");
    guildIndex = JsonDecode::memberInt(match, "GudIdx");
    rankNum = JsonDecode::memberInt(match, "GudRk");
    totalBattlePoint = JsonDecode::memberInt(match, "GudMonFP");
    name = JsonDecode::memberText(match, "GudNm");
    battleMemberCount = JsonDecode::memberInt(match, "GudMonNum");
    guildRankPoint = JsonDecode::memberInt(match, "GudP");
    if (const JsonValue* vanguard = JsonDecode::memberList(match, "VgdInfo"))
        for (const JsonValue& row : *vanguard) guildUserList.emplace_back(row);
    Level = JsonDecode::memberInt(match, "GudLv");
}

int32_t GuildData::get_OrderNum(int32_t memberSlot) const {
    for (size_t k = 0; k < guildBattleOrderNum.size(); ++k)
        if (guildBattleOrderNum[k] == memberSlot) return static_cast<int32_t>(k + 1);
    return 0;
}

void GuildData::calc_MyGuildPower() {
    // The sum is unsigned because wrapping is well defined there, while signed overflow is not.
    uint32_t total = 0;  // wraps like the server's 32-bit sum
    for (const GuildUserData& member : guildUserList) total += static_cast<uint32_t>(member.dispatchPower());
    totalBattlePoint = static_cast<int32_t>(total);
}

int32_t GuildData::calc_GuildPoint() {
    // During a battle the points last received are shown. At other times the members' current
    // coins are added up, so two calls hours apart can differ.
    if (GuildManager::instance().check_GuildBattleTime()) return guildRankPoint;
    uint32_t total = 0;  // wraps like calc_MyGuildPower
    for (GuildUserData& member : guildUserList) total += static_cast<uint32_t>(member.get_BlkCoCount(false));
    return static_cast<int32_t>(total);
}

GuildUserData* GuildData::get_GuildUserData(int64_t userId) {
    for (GuildUserData& member : guildUserList)
        if (member.m_lUserID == userId) return &member;
    // Callers must expect null: the id may belong to another guild, and members from a match reply
    // carry no user id from their row.
    return nullptr;
}

const GuildUserData* GuildData::get_GuildUserData(int64_t userId) const {
    // Casting const away is sound because the other overload only searches and changes nothing.
    return const_cast<GuildData*>(this)->get_GuildUserData(userId);
}

GuildUserData* GuildData::get_MyGuildUserData() { return get_GuildUserData(UserMain::instance().UserID()); }

bool GuildData::isLeader() const { return leaderUserID == UserMain::instance().UserID(); }

bool GuildData::isSubLeader() const {
    const int64_t me = UserMain::instance().UserID();
    // The size test covers a guild whose list was never filled, as with one built from a match
    // reply.
    for (size_t i = 0; i < subLeaderUserID.size() && i < 2; ++i)
        if (subLeaderUserID[i] == me) return true;
    return false;
}

void GuildData::update_GuildOption(const std::string& intro, const std::string& newNotice, int32_t join,
                                   int32_t minLevel) {
    info = intro;
    notice = newNotice;
    joinType = join;
    limitLevel = minLevel;
}

void GuildData::update_EncourageList(const JsonValue& ids) {
    if (!ids.is_array()) return;
    for (const JsonValue& id : ids) {
        int64_t value = 0;
        JsonDecode::TryToLong(id, value);
        // Only new ids are appended and nothing is removed: a list of 5 and 7 updated with 7 and 9
        // becomes 5, 7, 9. A reply that is not an array leaves the list as it was.
        if (std::find(encourageList.begin(), encourageList.end(), value) == encourageList.end())
            encourageList.push_back(value);
    }
}

// ---- captured world ----

CaptureGuildData::CaptureGuildData(const JsonValue& row)
    : m_sCaptureGuildName(JsonDecode::cellText(row, 3)),
      m_nCaptureGuildIndex(JsonDecode::cellInt(row, 1)),
      m_nWorldIndex(JsonDecode::cellInt(row, 0)),
      m_nClearCount(JsonDecode::cellInt(row, 2)) {
    // The world index packs the dungeon type above bit 12 and the world number into bits 6 to 11.
    // For 24768, shifting by 12 gives type 6, and shifting by 6 gives 387, whose low six bits are
    // world 3.
    m_DungeonType = static_cast<DungeonType>(m_nWorldIndex >> 12);
    m_nCaptureWorldNum = (m_nWorldIndex >> 6) & 63;
}

const GuildBuffTableData* CaptureGuildData::buffTable() const {
    // Keyed by the world number alone, so captured worlds with the same number share a buff row
    // whatever their dungeon type. The row is looked up on each call and not kept in the object.
    return TableDataManager::instance().get_GuildBuffTable(m_nCaptureWorldNum);
}
