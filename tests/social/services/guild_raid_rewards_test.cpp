// What the guild raid's reward and standing screens compute from the tables: the entrant bonus,
// the daily rank reward lines with the Jin split and the bonus, the weekly reward ranges, and the
// lobby's countdown text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DefineClass.h"
#include "data/rows/GuildTables.h"
#include "data/rows/RowReader.h"
#include "social/guild/GuildRaidRecords.h"

namespace {

using guildraid::RankRewardLine;

struct Line {
    int32_t start, end, gold, coins;
    bool operator==(const Line&) const = default;
};

std::vector<Line> Lines(const std::vector<RaidReward>& rows) {
    std::vector<Line> out;
    for (const RankRewardLine& l : guildraid::GroupRankRewards(rows)) out.push_back({l.start, l.end, l.data->Gold, l.data->BlcCo});
    return out;
}

// A table 50 row: the rank, then five rewards of which the first has the type given.
GuildRaidWeekReward WeekRow(int32_t rank, MoneyType first) {
    const JsonValue cells = JsonValue::array({24641, rank, int32_t(first), 0, 100, 3, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    RowReader r(cells, "GuildRaidWeekReward");
    return GuildRaidWeekReward(r);
}

class GuildRaidRewards : public ::testing::Test {
protected:
    void SetUp() override { DefineClass::ResetDefaults(); }
    void TearDown() override { DefineClass::ResetDefaults(); }
};

TEST_F(GuildRaidRewards, TiersGroupFromTheSecondRowAndShowTheRowBeforeTheOneThatClosedThem) {
    // (rank, coins, gold): the first row never shows; equal neighbours share a line.
    const std::vector<RaidReward> part = {{0, 5, 0}, {1, 100, 1000}, {2, 80, 800}, {3, 80, 800}, {10, 50, 500}};
    EXPECT_EQ(Lines(part), (std::vector<Line>{{1, 1, 1000, 100}, {2, 3, 800, 80}, {10, 10, 500, 50}}));
    // Rank-0 rows between or after the tiers are skipped: they neither close a line nor pay one.
    const std::vector<RaidReward> gap = {{1, 9, 9}, {2, 80, 800}, {0, 1, 1}, {3, 80, 800}, {0, 2, 2}, {4, 60, 600}, {0, 50, 500}};
    EXPECT_EQ(Lines(gap), (std::vector<Line>{{2, 3, 800, 80}, {4, 4, 600, 60}}));
    EXPECT_TRUE(Lines({{1, 100, 1000}}).empty());
    EXPECT_TRUE(Lines({}).empty());
}

TEST_F(GuildRaidRewards, TheBonusFollowsTheEntrantsAndTheJinSplitHalvesByIntegerDivision) {
    const struct {
        int32_t entrants, percent;
    } bonus[] = {{0, 0}, {9, 0}, {10, 20}, {12, 20}, {14, 20}, {15, 50}, {30, 50}};
    for (const auto& b : bonus) EXPECT_EQ(guildraid::BonusPercent(b.entrants), b.percent) << b.entrants;

    const struct {
        RaidReward row;
        bool jin;
        int32_t percent;
        guildraid::RewardAmounts shown;
    } cases[] = {
        {{1, 101, 1000}, true, 0, {500, 50, 500, 50, true}},
        {{1, 101, 1000}, false, 0, {1000, 101, 0, 0, false}},
        {{1, 101, 1000}, false, 20, {1000, 101, 200, 20, true}},
        {{1, 101, 1000}, true, 50, {500, 50, 1000, 100, true}},
        {{1, 7, 33}, false, 15, {33, 7, 4, 1, true}},
    };
    for (const auto& c : cases) {
        const guildraid::RewardAmounts a = guildraid::RankRewardAmounts(c.row, c.jin, c.percent);
        SCOPED_TRACE(std::to_string(c.row.BlcCo) + (c.jin ? " jin " : " ") + std::to_string(c.percent));
        EXPECT_EQ(a.gold, c.shown.gold);
        EXPECT_EQ(a.blackCoin, c.shown.blackCoin);
        EXPECT_EQ(a.addGold, c.shown.addGold);
        EXPECT_EQ(a.addBlackCoin, c.shown.addBlackCoin);
        EXPECT_EQ(a.showAdded, c.shown.showAdded);
    }
    // The share of a large amount is taken in single precision after an integer product (in double
    // precision it would be 16777217).
    EXPECT_EQ(guildraid::BonusOf(16777217, 100), 16777218);
}

TEST_F(GuildRaidRewards, WeeklyRangesCloseBeforeAGapEndOpenAndSkipRowsWithoutAReward) {
    const std::vector<GuildRaidWeekReward> rows = {WeekRow(1, MoneyType::BlkCo), WeekRow(2, MoneyType::BlkCo),
                                                   WeekRow(3, MoneyType::BlkCo), WeekRow(11, MoneyType::BlkCo)};
    std::vector<std::pair<int32_t, int32_t>> ranges;
    for (const auto& r : guildraid::WeekRewardRanges(rows)) ranges.emplace_back(r.start, r.end);
    EXPECT_EQ(ranges, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 2}, {3, 10}, {11, -1}}));

    const std::vector<GuildRaidWeekReward> holed = {WeekRow(1, MoneyType::BlkCo), WeekRow(4, MoneyType::None),
                                                    WeekRow(8, MoneyType::BlkCo)};
    ranges.clear();
    for (const auto& r : guildraid::WeekRewardRanges(holed)) ranges.emplace_back(r.start, r.end);
    EXPECT_EQ(ranges, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {8, -1}}));
}

TEST_F(GuildRaidRewards, TheCountdownWritesHoursPlainFromTenAndTwoDigitsBelow) {
    const struct {
        eng::TimeSpan span;
        const char* text;
    } cases[] = {
        {eng::TimeSpan(0, 12, 5, 3), "12:05:03"}, {eng::TimeSpan(0, 7, 5, 3), "07:05:03"},
        {eng::TimeSpan(1, 2, 0, 0), "26:00:00"},  {eng::TimeSpan(0, 0, 0, 59), "00:00:59"},
        {eng::TimeSpan(0, 0, 0, -5), "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(guildraid::LeftTimeText(c.span), c.text);
}

}  // namespace
