#pragma once
// The guild service. For now only the player's own guild record, settable; the guild screens,
// requests and replies come with the guild subsystem.
#include <cstdint>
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

class GuildManager {
public:
    static GuildManager& instance() {
        static GuildManager manager;
        return manager;
    }

    // The player's guild; none without one.
    std::shared_ptr<GuildData> myGuildData;

    void reset() {
        myGuildData.reset();
        guildDataRows.clear();
        bossRaidRewardRows.clear();
    }

    // ---- stand-in until the guild badges land: rows [kind, time A, time B] that the server
    // piggy-backs on replies (the new-join-request badge; the boss raid reward flag), recorded as
    // JSON text ----
    void check_UpdateGuildData(const JsonValue& row) { guildDataRows.push_back(JsonDump(row)); }
    void check_BossRaidReward(const JsonValue& row) { bossRaidRewardRows.push_back(JsonDump(row)); }
    std::vector<std::string> guildDataRows;
    std::vector<std::string> bossRaidRewardRows;
};
