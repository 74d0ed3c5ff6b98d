#pragma once
// The guild state: the player's own guild, the opponent of a guild battle, the match list and its
// counters, the capture worlds with their buffs, the guild boss raid, the badge flags that replies
// raise on the side, and the members online.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/rows/StageEventType.h"
#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "player/records/AlchemyData.h"
#include "social/guild/GuildRaidData.h"
#include "social/guild/GuildRecords.h"

class NETPACKET;

class GuildManager {
public:
    static GuildManager& instance();

    // The player's guild and the opponent guild: never none; replaced, not cleared. Guild index 0
    // means no guild.
    std::shared_ptr<GuildData> myGuildData = std::make_shared<GuildData>();
    std::shared_ptr<GuildData> enemyGuildData = std::make_shared<GuildData>();

    // ---- login load ----
    // Asks for the player's guild lobby; the reply replaces myGuildData.
    void load_MyGuildData();
    // Replies of the guild lobby request: the lobby data, and a refused request.
    void GuildDataLoadReceive(const JsonValue& data);
    void GuildLoadResultReceive(const JsonValue& data);
    void update_MyGuildName(const std::string& name) { myGuildData->update_GuildName(name); }
    void update_MyGuildOption(const std::string& intro, const std::string& notice, int32_t joinType,
                              int32_t limitLevel) {
        myGuildData->update_GuildOption(intro, notice, joinType, limitLevel);
    }

    // ---- time windows ----
    // Previous battle period end, next period start (plus the battle start hour) and weekdays.
    void reset_GuildBattleTime(int32_t weekValue, eng::DateTime preEnd, eng::DateTime nextStart);
    // True while guild battles run: an allowed weekday, from the start hour to before the end hour.
    bool check_GuildBattleTime() const;
    // The entry check before a guild battle attack; shows why not.
    bool check_GuildBattle() const;
    // Today's raid window with its reward wait, computed on the first call of the process.
    bool check_GuildBossRaidTime();
    // A join request waits, or battles run with attacks left, or a raid reward waits.
    bool check_Alarm() const;

    // ---- side-channel flags: rows [kind, time A, time B] piggy-backed on replies ----
    void check_UpdateGuildData(const JsonValue& row);
    void check_BossRaidReward(const JsonValue& row);

    // ---- online members ----
    // Clears the online set and asks the socket for it.
    void Send_GuildConLst();
    // The socket's GUILD_CONNECT_CHECK answer: an int count, then that many user ids. False
    // (nothing changed) for a body that holds fewer.
    bool Recv_GuildContLst(NETPACKET& packet);
    // The members online, by the low 32 bits of their user ids.
    std::map<int32_t, bool> GuildContLst;
    // A new online list arrived and the guild screen has not applied it yet.
    bool bRefreshGuildMem = false;

    // ---- capture worlds ----
    // The reply of the capture-world holders: rebuilds the capture map (the first row of a world
    // wins) and the ranking reset time.
    void set_CaptureGuildData(const JsonValue& data);
    // Asks for the holders again once the weekly ranking has been reset, outside a tutorial.
    void check_CaptureRankReset();
    // The holder of a capture world; none when the world is not held.
    const CaptureGuildData* get_CaptureGuild(int32_t worldNum) const { return captureGuildDic.find(worldNum); }
    // The buffs summed over every capture world the guild holds now; none when it holds none.
    std::optional<OrderedMap<StageEventType, float>> get_CaptureGuildBuff(int32_t guildIndex) const;
    // The buffs of a guild level: none for level 0, an empty map without a level row.
    std::optional<OrderedMap<StageEventType, float>> get_GuildLevelBuff(int32_t guildLevel) const;

    // ---- guild battle ----
    // Every option line of the opponent member's alchemy items; none without an entry.
    std::optional<std::vector<AlchemyOptionData>> get_EnemyAlchemyOpList(int32_t memberSlot) const;

    // ---- guild raid ----
    // The raid lobby reply: updates the record or makes it.
    void set_GuildRaidData(const JsonValue& data);
    // The raid start reply's entries left; the boss HP is not used.
    void set_GuildRaidData(int32_t enterCount, int32_t bossHp);
    // The raid result reply, then the battle's damage added to the player's own map entry.
    void set_GuildRaidResult(int32_t damage, const JsonValue& data);

    // ---- state ----
    std::map<int32_t, std::vector<AlchemyData>> enemyAlchemyDic;  // by member slot
    bool isNewRequest = false;     // a join request waits
    bool isBossRaidReward = false;  // a raid reward waits
    std::vector<GuildData> battleEnemyList;
    int32_t guildBattleCount = 0;  // attacks left today
    int32_t getBlackCoin = 0;      // gained by the last guild battle
    int32_t getGuildPoint = 0;
    // Black coins of the guild in the current battle period: made, looted, lost.
    int32_t makeBlk = 0;
    int32_t lootBlk = 0;
    int32_t lostBlk = 0;
    eng::DateTime preGuildBattleEndTime;
    eng::DateTime nextGuildBattleStartTime;
    int32_t guildBattleWeekValue = 0;  // Sunday 1 ... Saturday 64, summed; 0 = every day
    // Which guild holds each capture world, by world number.
    OrderedMap<int32_t, CaptureGuildData> captureGuildDic;
    int32_t dayCaptureCtn = 0;  // capture dungeon entries left today
    int32_t rsCaptureCtn = 0;   // capture entry resets done
    eng::DateTime captureResetTime;  // next weekly reset of the capture ranking
    std::vector<GuildUnitData> myGuildUnitList;     // first team, then reserves
    std::vector<GuildUnitData> enemyGuildUnitList;  // in vanguard order
    std::shared_ptr<GuildRaidData> guildRaidData;   // none until created
    bool bCheckGuildBossTime = false;
    eng::DateTime raidStartTime;
    eng::DateTime raidEndTime;

    // Back to the state of a new manager; the two guild records become empty ones.
    void reset() { *this = GuildManager(); }
};
