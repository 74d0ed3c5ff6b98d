#pragma once
// One entry of a ranking board: who holds the rank and the value the board is ranked by, or a
// guild and its place. The ranking cache keeps these per board; a player record can be made from
// one. A server row is read by position; the columns each row kind reads are listed with its
// constructor, and a parser checks a row's length against `k...Columns` before building one.
#include <cstdint>
#include <string>

#include "data/wire/Json.h"

// The ranking screen's main tabs.
enum class RankingTabType : int32_t {
    RankBattle = 0,
    RankBattle15 = 1,
    Power = 2,
    Guild = 3,
    GuildBossWeekReward = 4,
    WorldBossRank = 5,
};
inline constexpr int32_t kRankingTabCount = 6;

// The boards, one per small tab of the ranking screen.
enum class RankingSmallTabType : int32_t {
    RealTimeRanking = 0,
    TOP100 = 1,
    RankBattle15RealTime = 2,
    RankBattle15PreWeek = 3,
    AllPower = 4,
    PartyPower = 5,
    GuildPower = 6,
    GuildBattle = 7,
    GuildBossWeekReward1 = 8,
    GuildBossWeekReward2 = 9,
    GuildBossWeekReward3 = 10,
    GuildBossWeekReward4 = 11,
    GuildBossWeekReward5 = 12,
    GuildBossWeekReward6 = 13,
    WorldBossRealTime = 14,
    WorldBossPreTime = 15,
};
inline constexpr int32_t kRankingSmallTabCount = 16;

class RankingData {
public:
    // Columns each row kind needs: the last column its constructor reads, plus one.
    static constexpr size_t kUserColumns = 8;  // a ninth, the guild name, is optional
    static constexpr size_t kRankBattle15Columns = 11;
    static constexpr size_t kWorldBossColumns = 9;
    static constexpr size_t kGuildBossColumns = 10;
    static constexpr size_t kGuildColumns = 5;

    RankingData() = default;
    // An arena or power board row: 0 place, 1 user id, 2 level, 3 nickname, 5 portrait (0 reads
    // as hero 1), 6 frame, 7 value, 8 guild name when the row has it.
    explicit RankingData(const JsonValue& values);
    // A fifteen-unit board row: 0 place, 1 user id, 2 level, 4 nickname, 7 value, 8 portrait,
    // 9 frame, 10 guild name.
    RankingData(const JsonValue& values, bool bRankBattle15);
    // World boss rows (0 place, 1 level, 2 frame, 3 portrait, 4 damage, 5 user id, 7 nickname,
    // 8 guild name) and guild boss rows (0 guild place, 1 guild id, 4 score, 8 guild name,
    // 9 guild level); any other type only marks the row's tab.
    RankingData(const JsonValue& values, RankingTabType type);
    // A guild board row: 0 place, 1 guild id, 2 name, 3 points or power, 4 level.
    RankingData(const JsonValue& values, bool isGuildRanking, int32_t nRankFlag);
    // The player's own row: the profile from the account, the guild name from the player's guild
    // record when the player is in a guild and the record is loaded.
    RankingData(int32_t nRank, int64_t nRankVal);
    // The player's guild on a guild boss board.
    RankingData(RankingTabType type, int32_t gudIdx, int32_t gudRk, int64_t point, std::string gudName,
                int32_t guildLevel);
    // The player's guild on a guild board.
    RankingData(int32_t idx, int32_t rank, int32_t point, std::string name, bool isMyGuildRanking, int32_t nRankFlag,
                int32_t gldLevel);

    int32_t UserRk = 0;  // place on the board, 1 first; 0 unranked
    int64_t UserID = 0;
    int32_t UserLv = 0;
    std::string NkNm;
    int32_t RepMonIdx = 0;  // portrait hero
    int32_t FrmIdx = 0;     // portrait frame
    int64_t RkVal = 0;      // the value the board ranks by (points, power, damage, score)
    int32_t GuildIDX = 0;
    std::string GuildName;
    int32_t GuildRanking = 0;
    int32_t GuildRankingPoint = 0;
    int32_t GuildLevel = 0;
    bool isGuildRank = false;
    bool isMyRank = false;
    // Guild boards: non-zero for the guild points board, 0 for guild battle power.
    int32_t GuildRankingTypeFlag = 0;
    RankingTabType RankTabType = RankingTabType::RankBattle;
};
