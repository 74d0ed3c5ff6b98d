#pragma once
// The guild service. For now only the player's own guild record, settable; the guild screens,
// requests and replies come with the guild subsystem.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/wire/Json.h"

// One guild as the server describes it.
struct GuildData {
    int32_t guildIndex = 0;
    int32_t Level = 0;
    std::string name;
    std::string info;    // introduction
    std::string notice;
    int32_t joinType = 0;
    int32_t limitLevel = 0;  // minimum player level to join
};

// ---- stand-in until the guild raid lands: the raid record as the login fill creates it (empty
// damage map and rank list) and the entries it sets ----
struct GuildRaidData {
    std::map<int64_t, int32_t> RaidDmgDic;  // member user id -> damage
    std::vector<int64_t> RaidDmgRankList;   // member user ids from rank 1
    int32_t RaidEnterCnt = 0;
};
// ---- end of guild raid stand-in ----

class GuildManager {
public:
    static GuildManager& instance() {
        static GuildManager manager;
        return manager;
    }

    // The player's guild; none without one.
    std::shared_ptr<GuildData> myGuildData;
    // The opponent guild of the arena and guild battles; none until one is set.
    std::shared_ptr<GuildData> enemyGuildData;

    void reset() {
        myGuildData.reset();
        enemyGuildData.reset();
        dayCaptureCtn = 0;
        rsCaptureCtn = 0;
        guildRaidData.reset();
        guildDataRows.clear();
        bossRaidRewardRows.clear();
    }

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
