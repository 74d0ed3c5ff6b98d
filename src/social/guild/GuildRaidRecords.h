#pragma once
// What the guild raid screens read from the raid tables and from the server's raid replies besides
// the raid record itself: the normal and Jin forms of a raid stage, the entrant bonus, the reward
// tiers grouped into rank ranges, the weekly reward ranges, the countdown text, and the rows of the
// yesterday, weekly and target-choice replies, each bounded and checked.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/wire/Json.h"
#include "engine/DateTime.h"

class GuildRaidTableData;
class GuildRaidWeekReward;
class RaidReward;
class StageTableData;

// The state of a boss row's target button.
enum class BossRaidBtnState : int32_t { None = 0, Change = 1, Select = 2, NeedBattlePoint = 3 };

namespace guildraid {

// Entrants that raise the reward bonus: the 10- and 15-member thresholds.
inline constexpr int32_t RewardCount[2] = {10, 15};
// Rows kept of a reply's lists; the rest is dropped with a log line.
inline constexpr size_t kMaxYesterdayRows = 100;
inline constexpr size_t kYesterdayCells = 10;

// The bonus in percent that n members with damage earn: 0, then the 10-member bonus, then the
// 15-member one.
int32_t BonusPercent(int32_t entrants);
// value × b / 100 with the product in integers and the division in single precision, truncated.
int32_t BonusOf(int32_t value, int32_t percent);

bool IsJinStage(int32_t stageIndex);
// The same world and stage number as a normal raid boss (6) or as its Jin version (7).
int32_t NormalStageOf(int32_t stageIndex);
int32_t JinStageOf(int32_t stageIndex);

// The stage and guild raid rows of a raid stage; none (with a log line naming `who`) when either
// table lacks it.
const GuildRaidTableData* RaidRow(int32_t stageIndex, std::string_view who);
const StageTableData* StageRow(int32_t stageIndex, std::string_view who);
// The stage is a normal raid boss: its world has dungeon type 6.
bool IsNormalRaidWorld(int32_t stageIndex);

// "{0}:{1}:{2}": whole hours plain from 10 on, two digits below; minutes and seconds two digits.
// A span already past reads 00:00:00.
std::string LeftTimeText(eng::TimeSpan span);

// One line of the rank reward table: the ranks it covers and the tier it shows.
struct RankRewardLine {
    int32_t start = 0;
    int32_t end = 0;
    const RaidReward* data = nullptr;
};
// Tiers grouped from the second row on, rows of rank 0 skipped: neighbours paying the same gold and
// black coins share a line, which shows the last tier it holds.
std::vector<RankRewardLine> GroupRankRewards(const std::vector<RaidReward>& rows);

// What a reward line shows: the amounts, the added amounts and whether the added labels show.
struct RewardAmounts {
    int32_t gold = 0, blackCoin = 0, addGold = 0, addBlackCoin = 0;
    bool showAdded = false;
};
// A Jin stage pays half (integer division) and adds the other half; a bonus adds its share of the
// full amount.
RewardAmounts RankRewardAmounts(const RaidReward& row, bool jin, int32_t bonusPercent);

// One range of the weekly rewards: first rank, last rank (-1 = open) and its row.
struct WeekRewardRange {
    int32_t start = 0;
    int32_t end = 0;
    const GuildRaidWeekReward* row = nullptr;
};
// A next row more than one rank on closes a range before it; the last range is open; a row whose
// first reward has type 0 is left out.
std::vector<WeekRewardRange> WeekRewardRanges(const std::vector<GuildRaidWeekReward>& rows);

// One row of yesterday's member ranking.
struct YesterdayRankRow {
    int32_t rank = 0, damage = 0, level = 0;
    std::string nick;
    int32_t heroId = 0, power = 0, heroLevel = 0, upgrade = 0, evolution = 0, transcend = 0;
};
// The 1032 reply: yesterday's stage and its rows; rows of fewer than ten cells or of the wrong
// kinds are skipped and rows past 100 dropped, each with a log line. False for a stage without
// rows in the stage and guild raid tables, or a reply without a list.
bool ReadYesterdayRank(const JsonValue& reply, int32_t& stage, std::vector<YesterdayRankRow>& rows);

// One boss of the weekly reply, built from its cells by position.
class BossRaidWeekInfoData {
public:
    BossRaidWeekInfoData() = default;
    // False for a row of fewer than five cells or of the wrong kinds.
    static bool Read(const JsonValue& row, BossRaidWeekInfoData& out);

    int32_t stageIndex() const { return m_nStageIndex; }
    int32_t guildRank() const { return m_nMyGuildRank; }
    int64_t totalDamage() const { return m_lTotalDamage; }
    int32_t comboCnt() const { return m_nComboCnt; }
    int32_t totalGuildCnt() const { return m_nTotalGuildCnt; }

    int32_t m_nStageIndex = 0;
    int32_t m_nMyGuildRank = 0;
    int64_t m_lTotalDamage = 0;
    int32_t m_nComboCnt = 0;
    int32_t m_nTotalGuildCnt = 0;
};
// The 1033 reply: the week's end (false `endRead` for one that does not parse, with a log line) and
// one record per known raid stage; unknown stages and repeats are dropped with a log line.
struct BossRaidWeekInfo {
    eng::DateTime end = eng::DateTime::MinValue;
    bool endRead = false;
    std::map<int32_t, BossRaidWeekInfoData> rows;
};
BossRaidWeekInfo ReadBossRaidWeekInfo(const JsonValue& reply);

// The 1031 reply: the chosen stage, the Jin opener, and for a Jin upgrade the currency's total.
struct RaidTargetReply {
    int32_t SetStgIdx = 0;
    int64_t RaidUserID = 0;
    int32_t ItTp = 0;
    int64_t ItNum = 0;
    bool hasItem = false;
};
// False (with a log line) when the chosen stage is missing or names no known raid stage.
bool ReadRaidTargetReply(const JsonValue& reply, RaidTargetReply& out);

}  // namespace guildraid
