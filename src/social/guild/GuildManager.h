#pragma once
// The guild service: the player's own guild as the lobby reply gives it, the holders of the capture
// worlds, and the guild buffs of both for battles. The guild screens, battles and the raid come
// with the guild subsystem.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <set>
#include <vector>

#include "data/rows/StageEventType.h"
#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "social/guild/GuildRecords.h"

// ---- stand-in until the guild raid lands: the raid record as the login fill creates it (empty
// damage map and rank list) and the entries it sets ----
struct GuildRaidData {
    std::map<int64_t, int32_t> RaidDmgDic;  // member user id -> damage
    std::vector<int64_t> RaidDmgRankList;   // member user ids from rank 1
    int32_t RaidEnterCnt = 0;
    // Packed stage index of the open raid stage; its dungeon type is the index shifted right by 12.
    int32_t OpenStgIdx = 0;
};
// ---- end of guild raid stand-in ----

class NETPACKET;

class GuildManager {
public:
    static GuildManager& instance();

    // The player's guild; none without one.
    std::shared_ptr<GuildData> myGuildData;
    // The opponent guild of the arena and guild battles; none until one is set.
    std::shared_ptr<GuildData> enemyGuildData;

    // The reply of the capture-world holders: rebuilds the capture map (the first row of a world
    // wins) and the ranking reset time.
    void set_CaptureGuildData(const JsonValue& data);
    // Asks for the player's guild lobby; the reply replaces myGuildData.
    void load_MyGuildData();
    // Replies of the guild lobby request: the lobby data, and a refused request.
    void GuildDataLoadReceive(const JsonValue& data);
    void GuildLoadResultReceive(const JsonValue& data);
    // Previous battle period end, next period start (plus the battle start hour) and weekdays.
    void reset_GuildBattleTime(int32_t weekValue, eng::DateTime preEnd, eng::DateTime nextStart);

    // The holder of a capture world; none when the world is not held.
    const CaptureGuildData* get_CaptureGuild(int32_t worldNum) const { return captureGuildDic.find(worldNum); }
    // Stand-in until the capture rankings land: the world map asks for the capture owners to be
    // refreshed when due; counted.
    void check_CaptureRankReset() { ++captureRankResetChecks; }
    int captureRankResetChecks = 0;

    // The buffs summed over every capture world the guild holds now; none when it holds none.
    std::optional<OrderedMap<StageEventType, float>> get_CaptureGuildBuff(int32_t guildIndex) const;
    // The buffs of a guild level; none without a row or a positive value.
    std::optional<OrderedMap<StageEventType, float>> get_GuildLevelBuff(int32_t guildLevel) const;

    // Which guild holds each capture world, by world number.
    OrderedMap<int32_t, CaptureGuildData> captureGuildDic;
    eng::DateTime captureResetTime;  // next weekly reset of the capture ranking
    // Black coins of the guild in the current battle period: made, looted, lost.
    int32_t makeBlk = 0;
    int32_t lootBlk = 0;
    int32_t lostBlk = 0;
    eng::DateTime preGuildBattleEndTime;
    eng::DateTime nextGuildBattleStartTime;
    int32_t guildBattleWeekValue = 0;  // Sunday 1 ... Saturday 64, summed; 0 = every day

    // The guild members online, from the socket's GUILD_CONNECT_CHECK answer: an int count, then
    // that many user ids. False (nothing changed) for a body that holds fewer.
    bool Recv_GuildContLst(NETPACKET& packet);
    std::set<int32_t> onlineMembers;
    // The member list shows the online marks again.
    bool memberListDirty = false;

    void reset() {
        myGuildData.reset();
        enemyGuildData.reset();
        captureGuildDic.clear();
        captureResetTime = eng::DateTime();
        captureRankResetChecks = 0;
        makeBlk = lootBlk = lostBlk = 0;
        preGuildBattleEndTime = eng::DateTime();
        nextGuildBattleStartTime = eng::DateTime();
        guildBattleWeekValue = 0;
        onlineMembers.clear();
        memberListDirty = false;
        dayCaptureCtn = 0;
        rsCaptureCtn = 0;
        guildRaidData.reset();
        guildDataRows.clear();
        bossRaidRewardRows.clear();
        guildBossRaidTime = guildBattleTime = false;
    }

    // ---- stand-in until the guild raid and guild battle land: whether their time windows are
    // open now (the lobby's guild badge; settable) ----
    bool guildBossRaidTime = false, guildBattleTime = false;
    bool check_GuildBossRaidTime() const { return guildBossRaidTime; }
    bool check_GuildBattleTime() const { return guildBattleTime; }
    // ---- end of time-window stand-in ----

    // ---- stand-in until the capture worlds and the guild raid land: what the login fill sets ----
    int32_t dayCaptureCtn = 0;  // capture dungeon entries left today
    int32_t rsCaptureCtn = 0;   // capture count resets still allowed today
    std::shared_ptr<GuildRaidData> guildRaidData;  // none until created
    // ---- end of login-fill stand-in ----

    // ---- stand-in until the guild badges land: rows [kind, time A, time B] that the server
    // piggy-backs on replies (the new-join-request badge; the boss raid reward flag), recorded as
    // JSON text ----
    void check_UpdateGuildData(const JsonValue& row) { guildDataRows.push_back(JsonDump(row)); }
    void check_BossRaidReward(const JsonValue& row) { bossRaidRewardRows.push_back(JsonDump(row)); }
    std::vector<std::string> guildDataRows;
    std::vector<std::string> bossRaidRewardRows;
};
