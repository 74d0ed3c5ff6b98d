#include "social/guild/GuildManager.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "engine/Clock.h"
#include "net/NetManager.h"
#include "net/NetPacket.h"
#include "net/NetSockets.h"
#include "net/ReplyKeys.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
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
    const GuildData* guild = GuildManager::instance().myGuildData.get();
    if (!guild) return std::nullopt;
    return NetSenders::GuildOptions{guild->name, guild->info, guild->notice, guild->joinType, guild->limitLevel};
}, true);
}  // namespace

GuildManager& GuildManager::instance() { return g_member.get(); }

namespace {

// The server's answer that the player no longer belongs to a guild.
constexpr int32_t kResultNoGuild = 809;

// A period time of the lobby reply; today at 00:00:00 when the reply leaves it out.
eng::DateTime PeriodTime(const JsonValue& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end()) return TimeManager::GameNow().date();
    std::string text;
    JsonDecode::TryToString(*it, text);
    return TimeManager::ParseExact(text);
}

}  // namespace

void GuildManager::load_MyGuildData() {
    NetManager::instance().SendGuildInfo(
        UserMain::instance().GuildIdx(), [this](const JsonValue& data) { GuildDataLoadReceive(data); },
        [this](const JsonValue& data) { GuildLoadResultReceive(data); });
}

void GuildManager::GuildDataLoadReceive(const JsonValue& data) {
    auto guild = std::make_shared<GuildData>(data);
    makeBlk = JsonDecode::memberInt(data, "TotDayGudP");
    lootBlk = JsonDecode::memberInt(data, "TotGetGudP");
    lostBlk = JsonDecode::memberInt(data, "TotLosGudP");
    if (data.is_object()) {
        const eng::DateTime preEnd = PeriodTime(data, "BefDate");
        const int32_t weekValue = data.contains("WtLst") ? JsonDecode::memberInt(data, "WtLst") : 127;
        const eng::DateTime nextStart = PeriodTime(data, "NxtDate");
        reset_GuildBattleTime(weekValue, preEnd, nextStart);
    } else {
        const eng::DateTime today = TimeManager::GameNow().date();
        reset_GuildBattleTime(127, today, today);
    }
    guild->guildIndex = UserMain::instance().GuildIdx();
    myGuildData = std::move(guild);
    if (NetSockets::instance().state == NETSTATE::CONNECT) NetSockets::instance().SendGuildJoin(myGuildData->name);
}

void GuildManager::GuildLoadResultReceive(const JsonValue& data) {
    if (JsonDecode::memberInt(data, "ResultCode") != kResultNoGuild) return;
    UserMain::instance().GuildIdx(0);
    if (myGuildData) {
        myGuildData->guildIndex = 0;
        myGuildData->Level = 0;
    }
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

void GuildManager::reset_GuildBattleTime(int32_t weekValue, eng::DateTime preEnd, eng::DateTime nextStart) {
    preGuildBattleEndTime = preEnd;
    nextGuildBattleStartTime = nextStart.AddHours(DefineClass::GuildBattleStartHour);
    guildBattleWeekValue = weekValue;
}

void GuildManager::set_CaptureGuildData(const JsonValue& data) {
    const JsonValue* holders = nullptr;
    if (data.is_object()) {
        const auto it = data.find("LastOcptGudLst");
        if (it != data.end() && it->is_object()) holders = &*it;
    }
    std::string resetText;
    if (data.is_object() && data.contains("OcptRkRwdTm")) JsonDecode::TryToString(data["OcptRkRwdTm"], resetText);
    else if (holders && holders->contains("OcptRkRwdTm")) JsonDecode::TryToString((*holders)["OcptRkRwdTm"], resetText);
    captureResetTime = TimeManager::ParseExact(resetText).AddDays(7);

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

std::optional<OrderedMap<StageEventType, float>> GuildManager::get_CaptureGuildBuff(int32_t guildIndex) const {
    if (guildIndex == 0) return std::nullopt;
    OrderedMap<StageEventType, float> buffs;
    for (const auto& [worldNum, world] : captureGuildDic) {
        if (world.captureGuildIndex() != guildIndex) continue;
        const GuildBuffTableData* row = world.buffTable();
        if (!row) continue;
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
    if (row->PAtk() > 0) buffs.set(StageEventType::AD, row->PAtk());
    if (row->MAtk() > 0) buffs.set(StageEventType::AP, row->MAtk());
    if (row->AtkSpdUp() > 0) buffs.set(StageEventType::AttackSpeed, row->AtkSpdUp());
    if (row->CoolTimeDown() > 0) buffs.set(StageEventType::ReduceCoolTime, row->CoolTimeDown());
    return buffs;
}

namespace {

// The socket reads the own guild's name and hands over the online list through its link.
const bool kSocketLink = [] {
    NetSockets::GuildLink& link = NetSockets::guildLink();
    link.myGuildName = [] {
        const auto& guild = GuildManager::instance().myGuildData;
        return guild ? guild->name : std::string();
    };
    link.onlineMembers = [](NETPACKET& packet) { return GuildManager::instance().Recv_GuildContLst(packet); };
    return true;
}();

}  // namespace

bool GuildManager::Recv_GuildContLst(NETPACKET& packet) {
    const int32_t count = packet.Getint();
    if (packet.readFailed() || count < 0 ||
        static_cast<size_t>(count) > (packet.buffer.size() - static_cast<size_t>(packet.DataIndex)) / 4)
        return false;
    onlineMembers.clear();
    for (int32_t i = 0; i < count; ++i) onlineMembers.insert(packet.Getint());
    memberListDirty = true;
    return true;
}
