/*
 * Checks how guild and town rows turn JSON arrays into typed values. Most rows are built in one
 * step through `Built<T>`, whose reader then tells whether the columns were all there. A raid
 * stage works differently: it starts from its key alone, and boss and reward rows are merged into
 * it later through `Merge`. The most black coin a stage can give also depends on mutable constants
 * in `DefineClass`, so the test that changes them runs in a fixture that puts them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DefineClass.h"
#include "data/rows/GuildTables.h"
#include "test_support/BuiltRow.h"

namespace {

// Hands one row to a merge operation of a raid stage; false when the row did not read.
template <class Apply>
bool Merge(GuildRaidTableData& stage, const std::string& text, Apply apply) {
    // Declared before the reader, so the parsed JSON outlives it.
    const JsonValue row = JsonValue::parse(text);
    RowReader r(row, "GuildRaidTableData");
    apply(stage, r);
    return r.ok();
}
// A reward row is one ranking tier: stage key, damage rank, black coin, gold. Each call adds a
// tier.
bool AddReward(GuildRaidTableData& stage, const std::string& text) {
    return Merge(stage, text, [](GuildRaidTableData& s, RowReader& r) { s.set_StageRewardData(r); });
}
// A boss row holds stage key, black coin per clear, boss id, boss HP and battle points. It fills
// the stage's own fields and leaves the tiers alone.
bool AddBoss(GuildRaidTableData& stage, const std::string& text) {
    return Merge(stage, text, [](GuildRaidTableData& s, RowReader& r) { s.set_StageData(r); });
}

// Equals 24641: 6 from bit 12 up, 1 in bits 6 to 11 and 1 in the low six bits.
constexpr int32_t kRaidStage = 6 * 4096 + 1 * 64 + 1;

// Saves and restores the constants a test changes.
class RaidConstants : public ::testing::Test {
protected:
    // The constants are static and shared by the whole test process, so they are read before the
    // test body can change them.
    void SetUp() override {
        bonus = DefineClass::GUILDRAID_15BONUS;
        members = DefineClass::MAX_GUILD_USERNUM;
        raids = DefineClass::MAX_BossRaidNUM;
    }
    // GoogleTest runs this even when an ASSERT ends the test early, so later tests still see the
    // old values.
    void TearDown() override {
        DefineClass::GUILDRAID_15BONUS = bonus;
        DefineClass::MAX_GUILD_USERNUM = members;
        DefineClass::MAX_BossRaidNUM = raids;
    }
    int32_t bonus = 0, members = 0, raids = 0;
};

}  // namespace

// ---------------------------------------------------------------- GuildLevelTableData

TEST(GuildLevelTableData, BonusesAreHundredthsOfAPercent) {
    Built<GuildLevelTableData> b("[5, 12000, 150, 0, 0, 500, 1000, 0, 0]");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const GuildLevelTableData& g = b.row;
    EXPECT_EQ(g.Level(), 5);
    EXPECT_EQ(g.NeedExp(), 12000);
    EXPECT_FLOAT_EQ(g.PAtk(), 1.5f);
    EXPECT_EQ(g.MAtk(), 0.f);
    EXPECT_EQ(g.UserExp(), 0.f);
    EXPECT_FLOAT_EQ(g.GldEncourangement(), 5.f);
    EXPECT_FLOAT_EQ(g.BlkCoin(), 10.f);
    EXPECT_EQ(g.AtkSpdUp(), 0.f);
    EXPECT_EQ(g.CoolTimeDown(), 0.f);
}

// Every bonus column has its own value, so two swapped columns would show up here.
TEST(GuildLevelTableData, EachColumnInItsPlaceInSinglePrecision) {
    Built<GuildLevelTableData> b("[9, 1, 101, 202, 303, 404, 505, 606, 707]");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const GuildLevelTableData& g = b.row;
    // Exactly the float quotient, not a double one rounded afterwards.
    EXPECT_EQ(g.PAtk(), 101.f / 100.f);
    EXPECT_EQ(g.MAtk(), 202.f / 100.f);
    EXPECT_EQ(g.UserExp(), 303.f / 100.f);
    EXPECT_EQ(g.GldEncourangement(), 404.f / 100.f);
    EXPECT_EQ(g.BlkCoin(), 505.f / 100.f);
    EXPECT_EQ(g.AtkSpdUp(), 606.f / 100.f);
    EXPECT_EQ(g.CoolTimeDown(), 707.f / 100.f);

    // Eight of the nine columns: a missing last bonus fails the row and does not default to 0.
    Built<GuildLevelTableData> shortRow("[9, 1, 101, 202, 303, 404, 505, 606]");
    EXPECT_FALSE(shortRow.ok());
}

// ---------------------------------------------------------------- GuildRaidTableData

TEST(GuildRaidTableData, StageKeyAloneHasNothingElse) {
    const GuildRaidTableData stage(kRaidStage);
    EXPECT_EQ(stage.StgIDX, kRaidStage);
    EXPECT_EQ(stage.RwdBlcCo, 0);
    EXPECT_EQ(stage.BossMonIdx, 0);
    EXPECT_EQ(stage.BossMaxHP, 0);
    EXPECT_EQ(stage.ClrBattlePoint, 0);
    EXPECT_EQ(stage.m_nMaxRewardBlackCoin, 0);
    EXPECT_TRUE(stage.rankingReward().empty());
    // With no tiers merged yet the lookup gives null, so callers have to check the result.
    EXPECT_EQ(stage.get_RewardData(1), nullptr);
}

TEST(GuildRaidTableData, BossAndRewardRowsMergeInEitherOrder) {
    const std::string boss = "[" + std::to_string(kRaidStage) + ", 2, 30001, 5000000, 80000]";
    // Ranks 0, 1 and 5 give 100, 50 and 20 black coins. Only the last two count towards the
    // maximum: 50 + 20 = 70.
    const std::vector<std::string> rewards = {
        "[" + std::to_string(kRaidStage) + ", 0, 100, 1000]",
        "[" + std::to_string(kRaidStage) + ", 1, 50, 500]",
        "[" + std::to_string(kRaidStage) + ", 5, 20, 200]",
    };
    for (bool bossFirst : {true, false}) {
        // A fresh stage for each order, because merged tiers accumulate.
        GuildRaidTableData stage(kRaidStage);
        if (bossFirst) {
            ASSERT_TRUE(AddBoss(stage, boss));
        }
        for (const auto& row : rewards) ASSERT_TRUE(AddReward(stage, row));
        if (!bossFirst) {
            ASSERT_TRUE(AddBoss(stage, boss));
        }

        EXPECT_EQ(stage.StgIDX, kRaidStage);
        EXPECT_EQ(stage.RwdBlcCo, 2);
        EXPECT_EQ(stage.BossMonIdx, 30001);
        EXPECT_EQ(stage.BossMaxHP, 5000000);
        EXPECT_EQ(stage.ClrBattlePoint, 80000);
        // Tiers keep the order in which they were merged, so index 2 is the row for rank 5.
        ASSERT_EQ(stage.rankingReward().size(), 3u);
        EXPECT_EQ(stage.rankingReward()[2].DmgRk, 5);
        EXPECT_EQ(stage.rankingReward()[2].BlcCo, 20);
        EXPECT_EQ(stage.rankingReward()[2].Gold, 200);
        // The tier of rank 0 is not counted.
        EXPECT_EQ(stage.m_nMaxRewardBlackCoin, 70);
    }
}

TEST(GuildRaidTableData, ShortRowsFailAndChangeNothing) {
    GuildRaidTableData stage(kRaidStage);
    // The key in the row is 1, not the stage's own, and the merge still succeeds: picking the
    // right stage for a row is up to the caller.
    ASSERT_TRUE(AddBoss(stage, "[1, 2, 30001, 5000000, 80000]"));
    // The nines would show up in the fields if the merge stored columns before knowing that the
    // row is complete.
    EXPECT_FALSE(AddBoss(stage, "[1, 9, 9, 9]"));
    EXPECT_EQ(stage.RwdBlcCo, 2);
    EXPECT_EQ(stage.BossMonIdx, 30001);
    EXPECT_EQ(stage.BossMaxHP, 5000000);
    EXPECT_EQ(stage.ClrBattlePoint, 80000);

    // Gold is missing. Neither the tier list nor the running coin total may move, or the two would
    // disagree.
    EXPECT_FALSE(AddReward(stage, "[1, 3, 40]"));
    EXPECT_TRUE(stage.rankingReward().empty());
    EXPECT_EQ(stage.m_nMaxRewardBlackCoin, 0);
}

// A tier covers the ranks after the previous tier up to its own. Rank 2 lies past tier 1 and gets
// tier 3, and rank 4 gets tier 10. Ranks beyond the last tier still get the last one, and 0 or
// negative ranks get the first. The tiers are merged here in ascending rank order.
TEST(GuildRaidTableData, RewardForARank) {
    GuildRaidTableData stage(kRaidStage);
    ASSERT_TRUE(AddReward(stage, "[1, 1, 30, 300]"));
    ASSERT_TRUE(AddReward(stage, "[1, 3, 20, 200]"));
    ASSERT_TRUE(AddReward(stage, "[1, 10, 10, 100]"));
    struct Case {
        int32_t rank;
        int32_t tierRank;
    } cases[] = {{1, 1}, {2, 3}, {3, 3}, {4, 10}, {10, 10}, {11, 10}, {1000, 10}, {0, 1}, {-5, 1}};
    for (const auto& c : cases) {
        const RaidReward* reward = stage.get_RewardData(c.rank);
        ASSERT_NE(reward, nullptr) << c.rank;
        EXPECT_EQ(reward->DmgRk, c.tierRank) << c.rank;
    }
}

TEST_F(RaidConstants, MostBlackCoinAddsTheTopBonusAndEveryClear) {
    struct Case {
        int32_t bonus, members, raids, tiers, clearCoin;
        int32_t expected;
    } cases[] = {
        // trunc(1.15 × 70) = 80, plus 2 × 30 × 3.
        {15, 30, 3, 70, 2, 260},
        {0, 15, 1, 70, 0, 70},
        {50, 15, 1, 100, 4, 150 + 60},
        // 1.15 × 13 = 14.95: truncated, not rounded.
        {15, 1, 1, 13, 0, 14},
    };
    // The bonus percentage scales the tier total alone. Coins per clear are multiplied by members
    // and raids and added unscaled: 100 × 1.5 = 150, plus 4 × 15 × 1 = 60.
    for (const auto& c : cases) {
        DefineClass::GUILDRAID_15BONUS = c.bonus;
        DefineClass::MAX_GUILD_USERNUM = c.members;
        DefineClass::MAX_BossRaidNUM = c.raids;
        GuildRaidTableData stage(kRaidStage);
        // Set directly instead of through reward rows, so each case can choose its tier total
        // freely.
        stage.m_nMaxRewardBlackCoin = c.tiers;
        stage.RwdBlcCo = c.clearCoin;
        EXPECT_EQ(stage.get_MaxRewardBlackCoin(), c.expected) << c.bonus << " " << c.tiers;
    }
}

// ---------------------------------------------------------------- GuildBuffTableData

TEST(GuildBuffTableData, GoldAndExpBuffsAreKeptInPercent) {
    // Types 1 and 2 arrive in hundredths of a percent and are divided by 100, cut towards zero:
    // 2550 becomes 25, 199 becomes 1 and -250 becomes -2. The other types listed keep their value
    // as given.
    struct Case {
        int type, value;
        int32_t stored;
    } cases[] = {
        {1, 2550, 25}, {2, 199, 1}, {2, -250, -2}, {5, 300, 300}, {9, 2550, 2550}, {0, 77, 77}, {50, 1000, 1000},
    };
    for (const auto& c : cases) {
        const GuildBuffTableData buff(3, c.type, c.value);
        EXPECT_EQ(buff.worldNum(), 3);
        EXPECT_EQ(buff.guildBuffType(), static_cast<StageEventType>(c.type));
        EXPECT_EQ(buff.buffValue(), c.stored) << c.type << " " << c.value;
    }
    // Passing the enum instead of a number must scale in the same way.
    EXPECT_EQ(GuildBuffTableData(4, StageEventType::StageGold, 2550).buffValue(), 25);
}

// ---------------------------------------------------------------- GuildRaidWeekReward

TEST(GuildRaidWeekReward, KeepsEveryTripleEmptyOnesToo) {
    // After stage and rank come five triples of kind, item id and count, 17 columns in all. The
    // triple 29, 1203, 2 becomes two of item 1203 of kind PmtMtr.
    Built<GuildRaidWeekReward> b("[" + std::to_string(kRaidStage) +
                                 ", 11, 6, 0, 300, 0, 0, 0, 29, 1203, 2, 0, 0, 0, 3, 0, 50000]");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    EXPECT_EQ(b.row.stageIndex(), kRaidStage);
    EXPECT_EQ(b.row.damageRnk(), 11);
    const auto& items = b.row.rewardItemList();
    // Triples of zeros stay in the list as kind None, so an index in the list is still the
    // position in the row.
    ASSERT_EQ(items.size(), 5u);
    const MoneyType kinds[] = {MoneyType::BlkCo, MoneyType::None, MoneyType::PmtMtr, MoneyType::None, MoneyType::Gold};
    const int32_t ids[] = {0, 0, 1203, 0, 0};
    const int64_t counts[] = {300, 0, 2, 0, 50000};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(items[i].itemIconType(), kinds[i]) << i;
        EXPECT_EQ(items[i].itemID(), ids[i]) << i;
        EXPECT_EQ(items[i].itemCount(), counts[i]) << i;
        EXPECT_EQ(items[i].AlchemyTypeNSlot(), -1) << i;
    }

    // Only the last count is missing, yet the whole row fails; the incomplete triple is not just
    // dropped.
    Built<GuildRaidWeekReward> shortRow("[1, 11, 6, 0, 300, 0, 0, 0, 29, 1203, 2, 0, 0, 0, 3, 0]");
    EXPECT_FALSE(shortRow.ok());
}

// ---------------------------------------------------------------- small rows

TEST(GuildAndTownRows, ReadColumnsInOrderAndFailShort) {
    {
        Built<GuildBattleRewardData> b("[2, 30000, 150]");
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(b.row.rank(), 2);
        EXPECT_EQ(b.row.gold(), 30000);
        EXPECT_EQ(b.row.blackCoin(), 150);
        EXPECT_FALSE(Built<GuildBattleRewardData>("[2, 30000]").ok());
    }
    {
        // The first column is the number of the town type: 1 is GoldMine, and 2 is ExpMine in the
        // test below.
        Built<TownLimitTableData> b("[1, 3, 25]");
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(b.row.townType(), TownType::GoldMine);
        EXPECT_EQ(b.row.openSlotNum(), 3);
        EXPECT_EQ(b.row.userLevel(), 25);
        EXPECT_FALSE(Built<TownLimitTableData>("[1, 3]").ok());
    }
    {
        Built<BroRewardTableData> b("[10, 50]");
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(b.row.level, 10);
        EXPECT_EQ(b.row.reward, 50);
        EXPECT_FALSE(Built<BroRewardTableData>("[10]").ok());
    }
}

TEST(TownPointTableData, FactorsAreTenThousandths) {
    Built<TownPointTableData> b("[2, 2500, 10000, 1, 12345]");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    EXPECT_EQ(b.row.townType(), TownType::ExpMine);
    EXPECT_EQ(b.row.strValue(), 0.25f);
    EXPECT_EQ(b.row.dexValue(), 1.f);
    // 1/10000 has no exact float form, so this exact comparison holds only if the row also divides
    // in single precision.
    EXPECT_EQ(b.row.intValue(), 1.f / 10000.f);
    EXPECT_EQ(b.row.conValue(), 12345.f / 10000.f);

    EXPECT_FALSE(Built<TownPointTableData>("[2, 2500, 10000, 1]").ok());
}
