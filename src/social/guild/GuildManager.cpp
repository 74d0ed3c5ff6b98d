/*
 * Turns server replies and socket packets into the guild state that screens query. Login goes
 * through load_MyGuildData, whose two replies either replace myGuildData or drop the player back
 * to no guild. The statics in the unnamed namespaces hook the manager into the reply keys, the
 * option sender and the socket, and each reaches it through instance() when called, not at
 * registration. Badge flags are raised by rows that ride on other replies and are read by
 * check_Alarm. Raid replies are passed on to guildRaidData, which is made on first need.
 */
#include "social/guild/GuildManager.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "net/NetManager.h"
#include "net/NetPacket.h"
#include "net/NetSockets.h"
#include "net/ReplyKeys.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "ui/PopUpManager.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

namespace {
GameContext::Member<GuildManager> g_member("GuildManager");
}  // namespace

namespace {
// Guild updates and the boss raid's reward ride on successful replies ("TmLst" kinds 1 and 3).
const ReplyKeys::Registration kGuildReplyKey(ReplyKey::TmLstGuild,
                                             [](const JsonValue& row) { GuildManager::instance().check_UpdateGuildData(row); });
const ReplyKeys::Registration kBossRaidReplyKey(ReplyKey::TmLstBossRaid,
                                                [](const JsonValue& row) { GuildManager::instance().check_BossRaidReward(row); });
// The option requests send the player's guild in full.
const bool kGuildOptions = (NetSenders::MyGuildOptions = []() -> std::optional<NetSenders::GuildOptions> {
    // The pointer is followed without a check, here and in the socket link, so myGuildData must
    // never be set to null.
    const GuildData& guild = *GuildManager::instance().myGuildData;
    if (guild.guildIndex == 0) return std::nullopt;
    return NetSenders::GuildOptions{guild.name, guild.info, guild.notice, guild.joinType, guild.limitLevel};
}, true);
}  // namespace

GuildManager& GuildManager::instance() { return g_member.get(); }

namespace {

// The server's answer that the player no longer belongs to a guild.
constexpr int32_t kResultNoGuild = 809;

// Times A and B of a side-channel row; false when either is missing or unreadable.
bool RowTimes(const JsonValue& row, eng::DateTime& a, eng::DateTime& b) {
    // Element 0 is the kind, so the times sit at 1 and 2 and the row needs at least three
    // elements. On false, a may already be written while b is not, so callers drop both.
    if (!row.is_array() || row.size() < 3) return false;
    std::string textA, textB;
    if (!JsonDecode::TryToString(row[1], textA) || !JsonDecode::TryToString(row[2], textB)) return false;
    return TimeManager::TryParseExact(textA, a) && TimeManager::TryParseExact(textB, b);
}

}  // namespace

void GuildManager::load_MyGuildData() {
    NetManager::instance().SendGuildInfo(
        UserMain::instance().GuildIdx(), [this](const JsonValue& data) { GuildDataLoadReceive(data); },
        [this](const JsonValue& data) { GuildLoadResultReceive(data); });
}

void GuildManager::GuildDataLoadReceive(const JsonValue& data) {
    // A fresh record is built and swapped in, so whoever still holds the old shared pointer keeps
    // the old data. The index comes from UserMain and is set before the swap, so myGuildData never
    // shows a loaded guild with an index not yet assigned.
    auto guild = std::make_shared<GuildData>(data);
    guild->guildIndex = UserMain::instance().GuildIdx();
    myGuildData = std::move(guild);
    // Has to follow the swap, because the name sent is that of the guild just loaded. Without a
    // connected socket nothing is sent here.
    if (NetSockets::instance().state == NETSTATE::CONNECT) NetSockets::instance().SendGuildJoin(myGuildData->name);
}

void GuildManager::GuildLoadResultReceive(const JsonValue& data) {
    // Any other result code leaves the state untouched. For this one both the account's index and
    // the record's are zeroed before the UI is released and brought in again, so that the screens
    // come up on the state without a guild.
    if (JsonDecode::memberInt(data, "ResultCode") != kResultNoGuild) return;
    UserMain::instance().GuildIdx(0);
    myGuildData->guildIndex = 0;
    myGuildData->Level = 0;
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

// ---- time windows ----

void GuildManager::reset_GuildBattleTime(int32_t weekValue, eng::DateTime preEnd, eng::DateTime nextStart) {
    preGuildBattleEndTime = preEnd;
    // The hour is added here, so pass nextStart without it. The end of the previous period is
    // stored as given.
    nextGuildBattleStartTime = nextStart.AddHours(DefineClass::GuildBattleStartHour);
    guildBattleWeekValue = weekValue;
}

bool GuildManager::check_GuildBattleTime() const {
    const eng::DateTime now = TimeManager::GameNow();
    // Wednesday is day 3, so its bit is 8. A week value of 42 (2 + 8 + 32) allows Monday,
    // Wednesday and Friday: 42 & 8 is 8 and passes, while Tuesday's 42 & 4 is 0 and fails.
    const int32_t dayBit = 1 << static_cast<int>(now.dayOfWeek());  // Sunday 1 ... Saturday 64
    if (guildBattleWeekValue != 0 && (guildBattleWeekValue & dayBit) == 0) return false;
    return now.hour() >= DefineClass::GuildBattleStartHour && now.hour() < DefineClass::GuildBattleEndHour;
}

bool GuildManager::check_GuildBattle() const {
    // Attacks are tested before the time, so a player with none left sees that message even
    // outside battle hours, and one call shows at most one popup.
    if (guildBattleCount >= 1) {
        if (check_GuildBattleTime()) return true;
        PopUpManager::instance().addAlertPopDialog(TextData::GuildUIText.get(68));
        return false;
    }
    PopUpManager::instance().addAlertPopDialog(TextData::StageUIText.get(26));
    return false;
}

bool GuildManager::check_GuildBossRaidTime() {
    const eng::DateTime now = TimeManager::GameNow();
    if (!bCheckGuildBossTime) {
        bCheckGuildBossTime = true;
        GuildRaidWindow(now, raidStartTime, raidEndTime);
    }
    return raidStartTime <= now && now < raidEndTime;
}

bool GuildManager::check_Alarm() const {
    // Asks check_GuildBattleTime and not check_GuildBattle, since the latter opens a popup on
    // failure and a badge test must stay silent.
    return isNewRequest || (check_GuildBattleTime() && guildBattleCount > 0) || isBossRaidReward;
}

// ---- side-channel flags ----

void GuildManager::check_UpdateGuildData(const JsonValue& row) {
    eng::DateTime a, b;
    if (!RowTimes(row, a, b)) {
        platform::Log::Warning("check_UpdateGuildData: unreadable row " + JsonDump(row));
        return;
    }
    // Only raises the flag: equal or older times leave it as it was, and a request flagged earlier
    // is not withdrawn by a later row.
    if (a > b) isNewRequest = true;
}

void GuildManager::check_BossRaidReward(const JsonValue& row) {
    eng::DateTime a, b;
    if (!RowTimes(row, a, b)) {
        platform::Log::Warning("check_BossRaidReward: unreadable row " + JsonDump(row));
        return;
    }
    // Both times must also share the day: 10:05 against 09:00 on one day raises the flag, while
    // 00:10 against 23:50 of the evening before does not.
    if (a > b && a.day() == b.day()) isBossRaidReward = true;
}

// ---- online members ----

void GuildManager::Send_GuildConLst() {
    // Until the answer arrives the set is empty, so nobody counts as online in between.
    GuildContLst.clear();
    NetSockets::instance().Send_GuildContLst();
}

namespace {

// The socket reads the own guild's name and hands over the online list through its link.
const bool kSocketLink = [] {
    NetSockets::GuildLink& link = NetSockets::guildLink();
    link.myGuildName = [] { return GuildManager::instance().myGuildData->name; };
    link.onlineMembers = [](NETPACKET& packet) { return GuildManager::instance().Recv_GuildContLst(packet); };
    return true;
}();

}  // namespace

bool GuildManager::Recv_GuildContLst(NETPACKET& packet) {
    const int32_t count = packet.Getint();
    // Each id takes four bytes, so the count is checked against the bytes left before anything is
    // cleared. With 10 bytes left, 10 / 4 allows 2 ids and a count of 3 is refused. Dividing the
    // size avoids the overflow that multiplying a huge count could cause.
    if (packet.readFailed() || count < 0 ||
        static_cast<size_t>(count) > (packet.buffer.size() - static_cast<size_t>(packet.DataIndex)) / 4)
        return false;
    GuildContLst.clear();
    for (int32_t i = 0; i < count; ++i) GuildContLst[packet.Getint()] = true;
    bRefreshGuildMem = true;
    return true;
}

// ---- capture worlds ----

void GuildManager::set_CaptureGuildData(const JsonValue& data) {
    const JsonValue* holders = nullptr;
    if (data.is_object()) {
        const auto it = data.find("LastOcptGudLst");
        if (it != data.end() && it->is_object()) holders = &*it;
    }
    std::string resetText;
    // The time is looked for at the top level first and inside the holders object only when it is
    // absent there.
    if (data.is_object() && data.contains("OcptRkRwdTm")) JsonDecode::TryToString(data["OcptRkRwdTm"], resetText);
    else if (holders && holders->contains("OcptRkRwdTm")) JsonDecode::TryToString((*holders)["OcptRkRwdTm"], resetText);
    // The reply's time plus a week is the next reset. It is set before the early returns below, so
    // a reply without holders still moves it on, which is what stops check_CaptureRankReset from
    // asking again.
    captureResetTime = TimeManager::ParseExact(resetText).AddDays(7);

    // Cleared before the holders are checked: a reply without them leaves no world held, and the
    // capture buffs vanish with it.
    captureGuildDic.clear();
    if (!holders) {
        platform::Log::Error("set_CaptureGuildData: no LastOcptGudLst");
        return;
    }
    const auto rows = holders->find("Data");
    if (rows == holders->end() || !rows->is_array()) return;
    for (const JsonValue& row : *rows) {
        CaptureGuildData world(row);
        captureGuildDic.add(world.captureWorldNum(), std::move(world));  // the first row of a world wins
    }
}

// Asks only when more than three minutes have passed since the reset: for a reset at 00:00, a call
// at 00:02 does nothing and one at 00:04 sends the request.
void GuildManager::check_CaptureRankReset() {
    if (Tutorial::instance().IsPlay()) return;
    // No other throttle: every bring-in after the reset asks until a reply moves the time on.
    if (captureResetTime.AddMinutes(3) < TimeManager::GameNow())
        NetManager::instance().Send_GetOcptGud([this](const JsonValue& data) { set_CaptureGuildData(data); });
}

std::optional<OrderedMap<StageEventType, float>> GuildManager::get_CaptureGuildBuff(int32_t guildIndex) const {
    if (guildIndex == 0) return std::nullopt;
    OrderedMap<StageEventType, float> buffs;
    for (const auto& [worldNum, world] : captureGuildDic) {
        if (world.captureGuildIndex() != guildIndex) continue;
        const GuildBuffTableData* row = world.buffTable();
        if (!row) continue;
        // Worlds with the same buff type add up: values 5 and 3 give one entry of 8. Worlds
        // without a buff row were skipped above, so a guild holding only such worlds gets none.
        buffs[row->guildBuffType()] += static_cast<float>(row->buffValue());
    }
    if (buffs.empty()) return std::nullopt;
    return buffs;
}

std::optional<OrderedMap<StageEventType, float>> GuildManager::get_GuildLevelBuff(int32_t guildLevel) const {
    if (guildLevel == 0) return std::nullopt;
    OrderedMap<StageEventType, float> buffs;
    const GuildLevelTableData* row = TableDataManager::instance().GetGuildLevelData(guildLevel);
    if (!row) return buffs;
    // Values of zero or less are left out, so the map lists only the effects the level really
    // grants.
    if (row->PAtk() > 0) buffs.set(StageEventType::AD, row->PAtk());
    if (row->MAtk() > 0) buffs.set(StageEventType::AP, row->MAtk());
    if (row->AtkSpdUp() > 0) buffs.set(StageEventType::AttackSpeed, row->AtkSpdUp());
    if (row->CoolTimeDown() > 0) buffs.set(StageEventType::ReduceCoolTime, row->CoolTimeDown());
    return buffs;
}

// ---- guild battle ----

std::optional<std::vector<AlchemyOptionData>> GuildManager::get_EnemyAlchemyOpList(int32_t memberSlot) const {
    const auto it = enemyAlchemyDic.find(memberSlot);
    // None means the slot has no entry at all; a member whose items carry no options yields an
    // empty list instead.
    if (it == enemyAlchemyDic.end()) return std::nullopt;
    std::vector<AlchemyOptionData> lines;
    for (const AlchemyData& item : it->second)
        lines.insert(lines.end(), item.OptionList().begin(), item.OptionList().end());
    return lines;
}

// ---- guild raid ----

void GuildManager::set_GuildRaidData(const JsonValue& data) {
    // An existing record is updated in place, so other holders of the pointer see the change and
    // fields absent from the reply can keep their values.
    if (guildRaidData) guildRaidData->upDateData(data);
    else guildRaidData = std::make_shared<GuildRaidData>(data);
}

void GuildManager::set_GuildRaidData(int32_t enterCount, int32_t bossHp) {
    // Without a record the count is dropped, because the lobby reply is what creates one.
    if (guildRaidData) guildRaidData->upDateData(enterCount, bossHp);
}

void GuildManager::set_GuildRaidResult(int32_t damage, const JsonValue& data) {
    if (!guildRaidData) guildRaidData = std::make_shared<GuildRaidData>();
    // The reply goes first because its damage list, when present, replaces the map. Added earlier,
    // the battle's damage would be wiped; this way a reply value of 300 and a battle of 200 end as
    // 500.
    guildRaidData->upDateData(data);
    guildRaidData->upDateDmg(std::to_string(UserMain::instance().UserID()), damage);
}
