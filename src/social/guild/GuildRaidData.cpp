/*
 * Works out the daily raid window and keeps the raid record built from replies. A full reply goes
 * through upDateData, which reads the fields, rebuilds the damage map and its ranking, then
 * refreshes the window that the time checks compare with the game clock. Boss figures are not
 * stored: they are looked up by OpenStgIdx on each call, so changing that index changes them all
 * at once.
 */
#include "social/guild/GuildRaidData.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"
#include "social/guild/GuildManager.h"

namespace {

// A guild holds fifteen members; a map far longer than that is no guild's.
constexpr size_t kMaxDamageEntries = 100;

// A damage map key: a decimal user id in the signed 32-bit range, nothing else.
bool ParseUserKey(const std::string& key, int32_t& out) {
    const char* end = key.data() + key.size();
    const auto [ptr, ec] = std::from_chars(key.data(), end, out);
    // Reading stops at the first character that is no digit, so "12a" gives 12 with text left
    // over, and the end test refuses it. A number beyond 32 bits fails through ec.
    return !key.empty() && ec == std::errc() && ptr == end;
}

bool ReadDamage(const JsonValue& value, int32_t& out) {
    if (!value.is_number_integer()) return false;
    const auto v = value.get<int64_t>();
    // Checked at 64 bits before narrowing, so 3000000000 is refused instead of wrapping to a
    // negative damage.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

void GuildRaidWindow(eng::DateTime now, eng::DateTime& start, eng::DateTime& end) {
    const eng::DateTime today = now.date();
    start = today.AddHours(DefineClass::GUILDRAID_STARTTIME);
    // The end is the last second of the closing hour plus the reward wait. With an end hour of 24
    // and a wait of five minutes, 23:59:59 becomes 00:04:59 of the next day.
    end = today + eng::TimeSpan(0, DefineClass::GUILDRAID_ENDTIME - 1, 59, 59);
    end = end.AddMinutes(DefineClass::GUILDRAID_REWARDWAITMIN);
    if (DefineClass::GUILDRAID_ENDTIME == 24) {
        // The minute limit is fixed: the reward wait of the day before ends at 00:04:59.
        if (now.hour() == 0 && now.minute() <= 4) {
            // At 00:02 today's window has yet to open, while yesterday's is still in its reward
            // wait. Moving both ends back a day keeps that wait reachable.
            start = start.AddHours(-24);
            end = end.AddHours(-24);
        }
    } else if (now > end) {
        // Once today's window and its wait are over, tomorrow's is given, so the start can serve
        // as the next opening time.
        start = start.AddHours(24);
        end = end.AddHours(24);
    }
}

void GuildRaidData::upDateData(const JsonValue& reply) {
    RaidEnterCnt = JsonDecode::toInt("RaidEnterCnt", reply);
    // The three stage indexes keep their old value when the reply lacks them, whereas the total
    // damage below falls back to 0.
    if (JsonDecode::has(reply, "ClrStgIdx")) ClrStgIdx = JsonDecode::toInt("ClrStgIdx", reply);
    if (JsonDecode::has(reply, "OpenStgIdx")) OpenStgIdx = JsonDecode::toInt("OpenStgIdx", reply);
    // Has to come after OpenStgIdx is read, since the row is looked up by it.
    checkRaidRow();
    JinUserID = JsonDecode::toLong("RaidUserID", reply);
    if (JsonDecode::has(reply, "SetStgIdx")) SetStgIdx = JsonDecode::toInt("SetStgIdx", reply);
    TotalDmg = 0;
    if (JsonDecode::has(reply, "RaidDmg")) TotalDmg = JsonDecode::toInt("RaidDmg", reply);
    RaidEnterMemCnt = 0;
    if (const JsonValue* damages = JsonDecode::member(reply, "RaidDmgLst")) {
        // The old map and ranking go only when the reply brings a list; one that is not an object
        // still empties them.
        RaidDmgLst.clear();
        RaidDmgRankList.clear();
        if (damages->is_object()) {
            for (const auto& [key, value] : damages->items()) {
                // The ranking grows only by accepted entries, so skipped ones do not use up the
                // limit.
                if (RaidDmgRankList.size() == kMaxDamageEntries) {
                    platform::Log::Warning("GuildRaidData: damage entries past " + std::to_string(kMaxDamageEntries) + " dropped");
                    break;
                }
                int32_t user = 0, damage = 0;
                if (!ParseUserKey(key, user) || !ReadDamage(value, damage)) {
                    platform::Log::Warning("GuildRaidData: damage entry skipped: " + key);
                    continue;
                }
                RaidDmgLst[key] = damage;
                RaidDmgRankList.emplace_back(static_cast<int64_t>(user), damage);
                // A member listed with 0 damage is ranked but does not count as having entered.
                if (damage > 0) ++RaidEnterMemCnt;
            }
        } else {
            platform::Log::Warning("GuildRaidData: RaidDmgLst is not an object");
        }
        rankDamage();
    }
    setWindow();
}

void GuildRaidData::upDateData(int32_t nEnterCnt, int32_t /*nBossHP*/) { RaidEnterCnt = nEnterCnt; }

// Touches the map alone; the total and the ranking stay as the last reply left them.
void GuildRaidData::upDateDmg(const std::string& userID, int32_t nAddDmg) { RaidDmgLst[userID] += nAddDmg; }

void GuildRaidData::rankDamage() {
    // Highest damage first; the stable sort leaves equal damages in the order they were read.
    std::stable_sort(RaidDmgRankList.begin(), RaidDmgRankList.end(),
                     [](const GuildRaidRankData& a, const GuildRaidRankData& b) { return b.Damage < a.Damage; });
    int32_t rank = 1;
    for (size_t i = 0; i < RaidDmgRankList.size(); ++i) {
        RaidDmgRankList[i].Rank = rank;
        // Ties share a rank and the next lower damage takes its position in the list: 500, 300,
        // 300, 100 rank 1, 2, 2, 4.
        if (i + 1 < RaidDmgRankList.size() && RaidDmgRankList[i + 1].Damage < RaidDmgRankList[i].Damage)
            rank = static_cast<int32_t>(i + 2);
    }
}

void GuildRaidData::setWindow() { GuildRaidWindow(TimeManager::GameNow(), raidStartTime, raidEndTime); }

bool GuildRaidData::check_GuildRaidTime() const {
    const eng::DateTime now = TimeManager::GameNow();
    return raidStartTime <= now && now < raidEndTime;
}

bool GuildRaidData::check_GuildRaidWaitRewardTime() const {
    const eng::DateTime now = TimeManager::GameNow();
    // This span is the tail of the raid window, so check_GuildRaidTime is normally true during it
    // as well.
    return raidEndTime.AddMinutes(-DefineClass::GUILDRAID_REWARDWAITMIN) <= now && now < raidEndTime;
}

void GuildRaidData::set_OpenStageIndex(int32_t stageIndex) {
    OpenStgIdx = stageIndex;
    checkRaidRow();
}

void GuildRaidData::checkRaidRow() const {
    // Only warns. The index is kept, and the lookups below answer null or 0 until a valid stage is
    // set.
    if (!raidTable()) platform::Log::Warning("GuildRaidData: no guild raid row for stage " + std::to_string(OpenStgIdx));
}

void GuildRaidData::reset_DmgList() {
    TotalDmg = 0;
    RaidEnterMemCnt = 0;
    RaidDmgLst.clear();
    // The ranking rows stay with their users and only the numbers are zeroed, while the map is
    // emptied.
    for (GuildRaidRankData& row : RaidDmgRankList) {
        row.Rank = 0;
        row.Damage = 0;
    }
}

const GuildUserData* GuildRaidData::get_JinUser() const {
    return GuildManager::instance().myGuildData->get_GuildUserData(JinUserID);
}

const GuildRaidTableData* GuildRaidData::raidTable() const {
    return TableDataManager::instance().get_GuildRaidTableData(OpenStgIdx);
}

const UnitTableData* GuildRaidData::unitTable() const {
    const GuildRaidTableData* row = raidTable();
    return row ? TableDataManager::instance().get_UnitTable(row->BossMonIdx) : nullptr;
}

int32_t GuildRaidData::BossHp() const {
    const GuildRaidTableData* row = raidTable();
    return row ? row->BossMaxHP : 0;
}

float GuildRaidData::raidProgressValue() const {
    const int32_t hp = BossHp();
    if (hp == 0) return 0.f;
    // Not capped: 1200 damage on a boss of 800 gives 1.5.
    return static_cast<float>(TotalDmg) / static_cast<float>(hp);
}

bool GuildRaidData::isRaidClear() const {
    // The row test matters because BossHp is 0 without a row, and a total of 0 would then pass as
    // a clear.
    return raidTable() && TotalDmg >= BossHp();
}
