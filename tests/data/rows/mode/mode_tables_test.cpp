/*
 * Checks the rows of several game modes: challenge tower, real raid, Elba buffs and rank rewards.
 * Most tests build a row from JSON text, compare the columns by position, and build it again one
 * column short to see it fail. The raid rows also decide whether they are open, from week and hour
 * bit masks and the current game time, and PvP rows take that answer from a row kept in the table
 * store. The opening-time tests share a fixture that fixes the clock on a Friday at 12:30.
 */
#include <gtest/gtest.h>

#include "test_support/RewardExpect.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/context/GameContext.h"
#include "data/rows/ModeTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "test_support/BuiltRow.h"

using eng::Clock;
using eng::DateTime;

namespace {

// Drops the last column of a JSON array text.
std::string WithoutLast(const std::string& row) {
    // The row is parsed and not cut at its last comma, because a text column may contain commas
    // itself. It must hold at least one column: on an empty array size() - 1 would wrap around to
    // a huge index.
    JsonValue v = JsonValue::parse(row);
    v.erase(v.size() - 1);
    return v.dump();
}

using Reward = ExpectedReward;

// Five reward triples: gold, a soul stone and three empty ones.
const std::string kRaidRewards = "3, 0, 1000, 28, 10005, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0";

}  // namespace

// ---------------------------------------------------------------- challenge tower

TEST(ChallengeTowerConceptData, ReadsEveryColumnByPosition) {
    const std::string row = R"([12, 5, 3, 2, 45000, 1, 3, 2, 7, 9, 150, "Tower 12", "Keep the carriage alive"])";
    Built<ChallengeTowerConceptData> b(row);
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const ChallengeTowerConceptData& c = b.row;
    EXPECT_EQ(c.Index(), 12);
    EXPECT_EQ(c.Mode(), ChallengeTowerMode::ESCORT);
    EXPECT_EQ(c.Difficulty(), ChallengeTowerDifficulty::HARD);
    EXPECT_EQ(c.NeedTicketCnt(), 2);
    EXPECT_EQ(c.NeedPower(), 45000);
    // Columns 5 to 7 form one list in row order. The values 1, 3, 2 are unsorted, so a sorted or
    // reversed list would not pass.
    EXPECT_EQ(c.HeroStartPos(), (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(c.RewardItemIndex(), 7);
    EXPECT_EQ(c.RewardItemSubIndex(), 9);
    EXPECT_EQ(c.RewardItemCnt(), 150);
    EXPECT_EQ(c.StgName(), "Tower 12");
    EXPECT_EQ(c.StgTip(), "Keep the carriage alive");

    Built<ChallengeTowerConceptData> shortRow(WithoutLast(row));
    EXPECT_FALSE(shortRow.ok());
}

TEST(ChallengeTowerWaveData, ReadsEveryColumnByPosition) {
    const std::string row = "[12, 4, 1, 30512, 60, 12, 3, 5, 2, 1234, 5000000000, true, 1, 2, 3, 4, 5, 6, 1]";
    Built<ChallengeTowerWaveData> b(row);
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const ChallengeTowerWaveData& w = b.row;
    EXPECT_EQ(w.Index(), 12);
    EXPECT_EQ(w.Position(), 4);
    EXPECT_EQ(w.ChallengeTowerTeam(), ChallengeTowerTeam::BOSS);
    EXPECT_EQ(w.MonIndex(), 30512);
    EXPECT_EQ(w.MonLevel(), 60);
    EXPECT_EQ(w.MonDelayTime(), 12);  // joins later
    EXPECT_EQ(w.MonEvolution(), 3);
    EXPECT_EQ(w.MonUpgrade(), 5);
    EXPECT_EQ(w.MonPolishing(), 2);
    EXPECT_EQ(w.MonEquipGrade(), 1234);
    EXPECT_EQ(w.MonEquipUpgrade(), 5000000000LL);  // beyond 32 bits
    EXPECT_TRUE(w.IsModeTarget());
    // The six skills sit in the columns right after the mode target. The 1 that follows them in
    // the row is the cool time and not a seventh skill.
    EXPECT_EQ(w.SkillList(), (std::array<int32_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(w.MainSkillCoolTime(), 1);

    Built<ChallengeTowerWaveData> shortRow(WithoutLast(row));
    EXPECT_FALSE(shortRow.ok());
}

TEST(ChallengeTowerWaveData, ModeTargetColumnIsABoolean) {
    // Numbers count as true when they are not 0, so 2 is true, and the text "True" is accepted.
    // Other text such as "yes", or an array, makes the whole row fail.
    struct Case {
        const char* column;
        bool ok;
        bool target;
    } cases[] = {
        {"true", true, true}, {"false", true, false}, {"1", true, true},      {"0", true, false},
        {"2", true, true},    {"\"True\"", true, true}, {"\"yes\"", false, false}, {"[1]", false, false},
    };
    for (const auto& c : cases) {
        Built<ChallengeTowerWaveData> b(std::string("[1, 0, 0, 101, 1, 0, 0, 0, 0, 0, 0, ") + c.column +
                                        ", 0, 0, 0, 0, 0, 0, 0]");
        EXPECT_EQ(b.ok(), c.ok) << c.column;
        // The target is compared only for rows that were read; after a failure the test expects no
        // particular value.
        if (c.ok) {
            EXPECT_EQ(b.row.IsModeTarget(), c.target) << c.column;
        }
    }
}

TEST(ChallengeTowerShopItemData, ReadsEveryColumnByPosition) {
    Built<ChallengeTowerShopItemData> b("[3, 29, 1005, 10, 250]");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    EXPECT_EQ(b.row.SlotNum(), 3);
    EXPECT_EQ(b.row.ItTp(), MoneyType::PmtMtr);
    EXPECT_EQ(b.row.ItIdx(), 1005);
    EXPECT_EQ(b.row.ItNum(), 10);
    EXPECT_EQ(b.row.ItCost(), 250);

    Built<ChallengeTowerShopItemData> shortRow("[3, 29, 1005, 10]");
    EXPECT_FALSE(shortRow.ok());
}

// ---------------------------------------------------------------- RealRaidTableData

TEST(RealRaidTableData, BothRowForms) {
    // Both forms have 21 columns, so the length cannot tell them apart. The first value does: in
    // these cases -1 to 2 is a type, while 3 and 30 are taken as the level of a row without a type
    // column, which becomes type 1.
    struct Case {
        std::string row;
        int32_t type, level, world, week, hour, exp, index;
    } cases[] = {
        {"[1, 30, 2, 0, 0, 500, " + kRaidRewards + "]", 1, 30, 2, 0, 0, 500, 482},
        {"[2, 40, 0, 127, 16777215, 0, " + kRaidRewards + "]", 2, 40, 0, 127, 16777215, 0, 640},
        {"[0, 10, 1, 1, 2, 3, " + kRaidRewards + "]", 0, 10, 1, 1, 2, 3, 161},
        {"[-1, 10, 1, 1, 2, 3, " + kRaidRewards + "]", -1, 10, 1, 1, 2, 3, 161},
        // No type column: a raid row shifted left; column 5 is not read.
        {"[30, 2, 0, 0, 500, \"unused\", " + kRaidRewards + "]", 1, 30, 2, 0, 0, 500, 482},
        {"[3, 5, 8, 4, 600, 0, " + kRaidRewards + "]", 1, 3, 5, 8, 4, 600, 53},
    };
    for (const auto& c : cases) {
        Built<RealRaidTableData> b(c.row);
        ASSERT_TRUE(b.ok()) << b.reader.error();
        const RealRaidTableData& r = b.row;
        EXPECT_EQ(r.type(), c.type) << c.row;
        EXPECT_EQ(r.enterUserLevel(), c.level) << c.row;
        EXPECT_EQ(r.worldNum(), c.world) << c.row;
        EXPECT_EQ(r.weekValue(), c.week) << c.row;
        EXPECT_EQ(r.hourValue(), c.hour) << c.row;
        EXPECT_EQ(r.userExp(), c.exp) << c.row;
        // The index is level * 16 + world: 30 * 16 + 2 = 482, and 3 * 16 + 5 = 53.
        EXPECT_EQ(r.index(), c.index) << c.row;
        // Shifting out the low four bits gives the level back, which holds while the world number
        // stays below 16.
        EXPECT_EQ(r.index() >> 4, c.level);

        // Five icons in both forms, the empty triples too.
        const auto& items = r.getItemList();
        // Fatal, because the lines below index the list up to 4.
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(items[0].type(), MoneyType::Gold);
        EXPECT_EQ(items[0].tableID(), 0);
        EXPECT_EQ(items[0].count(), 1000);
        EXPECT_EQ(items[1].type(), MoneyType::SoStn);
        EXPECT_EQ(items[1].tableID(), 10005);
        EXPECT_EQ(items[1].count(), 2);
        EXPECT_EQ(items[1].m_nEvolNum, 0);
        for (size_t i = 2; i < 5; ++i) EXPECT_EQ(items[i].type(), MoneyType::None);
    }
}

TEST(RealRaidTableData, ShortRowsFailInBothForms) {
    // The type column stays at 1 here, so the row is still taken as the longer form and fails for
    // its missing last reward count.
    EXPECT_FALSE(Built<RealRaidTableData>(WithoutLast("[1, 30, 2, 0, 0, 500, " + kRaidRewards + "]")).ok());
    EXPECT_FALSE(Built<RealRaidTableData>(WithoutLast("[30, 2, 0, 0, 500, 0, " + kRaidRewards + "]")).ok());
}

class RealRaidOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        // 2026-12-25 is a Friday.
        DateTime noon;
        ASSERT_TRUE(DateTime::TryMake(2026, 12, 25, 12, 30, 0, noon));
        Clock::instance().setFixed(noon);
    }
    void TearDown() override { GameContext::current().Fresh(); }
    // Kept out of SetUp so that a test can also run without a TimeManager.
    void startClock() {
        eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
        ASSERT_NE(TimeManager::instance(), nullptr);
    }
    // The type must be one that is recognised in column 0, such as the 0, 1 and 2 used below; a 3
    // would be read as a level and shift the other columns. The row is returned by value because
    // the Built that holds it ends with this function.
    static RealRaidTableData Row(int type, int week, int hour) {
        const std::string text = "[" + std::to_string(type) + ", 1, 1, " + std::to_string(week) + ", " +
                                 std::to_string(hour) + ", 0, " + kRaidRewards + "]";
        Built<RealRaidTableData> b(text);
        EXPECT_TRUE(b.ok()) << b.reader.error();
        return b.row;
    }
};

TEST_F(RealRaidOpenTest, RaidRowsGoByTheirOwnMasks) {
    startClock();
    // One bit for each weekday with Sunday as bit 0: Friday is 1 << 5 = 32 and Saturday 1 << 6 =
    // 64. The hour mask has bit n for hour n, so 12:30 falls under bit 12.
    const int friday = 32, saturday = 64;
    const int noonBit = 1 << 12, onePmBit = 1 << 13;
    // A mask of 0 sets no limit. When both masks are set, the day and the hour must both match.
    EXPECT_TRUE(Row(1, 0, 0).Check_Open(nullptr));
    EXPECT_TRUE(Row(1, friday, noonBit).Check_Open(nullptr));
    EXPECT_TRUE(Row(1, friday | saturday, 0).Check_Open(nullptr));
    EXPECT_TRUE(Row(1, 0, noonBit | onePmBit).Check_Open(nullptr));
    EXPECT_FALSE(Row(1, saturday, 0).Check_Open(nullptr));
    // The day fits, but bit 13 stands for the hour from 13:00, and it is 12:30.
    EXPECT_FALSE(Row(1, friday, onePmBit).Check_Open(nullptr));
    // Other types are never open.
    const RealRaidTableData open = Row(1, 0, 0);
    EXPECT_FALSE(Row(0, 0, 0).Check_Open(&open));
}

TEST_F(RealRaidOpenTest, PvpRowsGoByTheKeptPvpRow) {
    startClock();
    // This one matches the fixed time, Friday in hour 12. The closed one names Saturday only.
    const RealRaidTableData openPvp = Row(2, 32, 1 << 12);
    const RealRaidTableData closedPvp = Row(2, 64, 0);
    // The row's own masks say open all the time; only the kept row counts.
    const RealRaidTableData self = Row(2, 0, 0);
    EXPECT_TRUE(self.Check_Open(&openPvp));
    EXPECT_FALSE(self.Check_Open(&closedPvp));

    platform::LogCapture log;
    // Passing null means that there is no kept row, so the answer is closed. This differs from
    // calling without an argument, which looks in the store.
    EXPECT_FALSE(self.Check_Open(nullptr));
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "tempTable : False"));
    EXPECT_TRUE(self.Check_Open(&openPvp));
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "tempTable : True"));

    // Without an argument the store's kept row decides.
    TableDataManager::releaseTableData();
    // The store has just been released and holds no PvP row yet, so the answer is closed.
    EXPECT_FALSE(self.Check_Open());
    TableDataManager::instance().pRealPVPTableData = openPvp;
    EXPECT_TRUE(self.Check_Open());
    // Replacing the kept row changes the next answer, so self does not hold on to an earlier one.
    TableDataManager::instance().pRealPVPTableData = closedPvp;
    EXPECT_FALSE(self.Check_Open());
    TableDataManager::releaseTableData();
}

TEST_F(RealRaidOpenTest, WithoutAGameClockOnlyTheAlwaysOpenRaidIsOpen) {
    // Confirms that there is no TimeManager, as the results below depend on that.
    ASSERT_EQ(TimeManager::instance(), nullptr);
    const RealRaidTableData pvp = Row(2, 32, 0);
    EXPECT_TRUE(Row(1, 0, 0).Check_Open(nullptr));
    // The device clock stands on a Friday, which bit 32 would match. Without a TimeManager a mask
    // that is not 0 still counts as closed, while a raid with both masks at 0 needs no time at
    // all.
    EXPECT_FALSE(Row(1, 32, 0).Check_Open(nullptr));
    EXPECT_FALSE(pvp.Check_Open(&pvp));
}

// ---------------------------------------------------------------- ElbaBuffTableData

TEST(ElbaBuffTableData, ReadsColumnsAndSkipsColumnThree) {
    // Column 3 holds an object, which no number column could accept, and the row is still read.
    // The column keeps its place, though: the text is at index 4.
    Built<ElbaBuffTableData> b(R"([7, 3, 50, {"not": "read"}, "Revive with {0}% HP"])");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    EXPECT_EQ(b.row.buffTypeIndex(), 7);
    EXPECT_EQ(b.row.elbaBuffType(), ElbaBuffType::Revival);
    EXPECT_EQ(b.row.value(), 50);
    // The {0} stays in the text; the row does not put its value 50 there.
    EXPECT_EQ(b.row.infoText(), "Revive with {0}% HP");

    Built<ElbaBuffTableData> shortRow("[7, 3, 50, 0]");
    EXPECT_FALSE(shortRow.ok());
}

// ---------------------------------------------------------------- rank rewards

template <class T>
void CheckFiveTripleRow() {
    // The rank and five triples of type, id and count make 16 columns. T needs rank() and
    // getItemData().
    const std::string row = "[3, 28, 10005, 5, 3, 0, 100000, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
    Built<T> b(row);
    ASSERT_TRUE(b.ok()) << b.reader.error();
    EXPECT_EQ(b.row.rank(), 3);
    // Empty triples stay in the list as None entries, so an item keeps the position it has in the
    // row.
    ExpectRewards(b.row.getItemData(), {{MoneyType::SoStn, 10005, 5},
                                        {MoneyType::Gold, 0, 100000},
                                        {MoneyType::None, 0, 0},
                                        {MoneyType::None, 0, 0},
                                        {MoneyType::None, 0, 0}});
    EXPECT_FALSE(Built<T>(WithoutLast(row)).ok());
}

TEST(RankRewardRows, FiveFixedTriplesEmptyOnesIncluded) {
    CheckFiveTripleRow<RankBattle15RewardTable>();
    CheckFiveTripleRow<WorldBossRewardTable>();
}

template <class T>
void CheckColosseumRows() {
    // Unlike the fixed rows above, the list has no set length. Triples are read from column 1 on,
    // those with a type of 0 or below are left out, and an incomplete one at the end is ignored.
    // In the first case gold is the third triple of the row but the second reward.
    struct Case {
        std::string row;
        int32_t rank;
        std::vector<Reward> rewards;
    } cases[] = {
        {"[5, 28, 0, 100, 0, 0, 0, 3, 0, 5000]", 5, {{MoneyType::SoStn, 0, 100}, {MoneyType::Gold, 0, 5000}}},
        {"[5, 28, 0, 100, 3]", 5, {{MoneyType::SoStn, 0, 100}}},  // a trailing partial triple
        {"[6, -1, 0, 100, 81, 2, 3]", 6, {{MoneyType::BloodTicket, 2, 3}}},
        {"[7, 0, \"x\", \"y\", 2, 0, 40]", 7, {{MoneyType::GoBell, 0, 40}}},  // a skipped triple is not read
        {"[5, 28, 0]", 5, {}},
        {"[5]", 5, {}},
    };
    for (const auto& c : cases) {
        Built<T> b(c.row);
        ASSERT_TRUE(b.ok()) << c.row << ": " << b.reader.error();
        EXPECT_EQ(b.row.Rank(), c.rank) << c.row;
        ExpectRewards(b.row.RewardItemData(), c.rewards);
    }
    // The rank is the one column that must be there: "[5]" is read with no rewards, an empty row
    // fails.
    EXPECT_FALSE(Built<T>("[]").ok());
    // Bad text fails the row here because type 28 makes its triple count. Behind a type of 0 the
    // same text is passed over.
    EXPECT_FALSE(Built<T>("[5, 28, \"x\", 100]").ok());
}

TEST(ColosseumRewardRows, WholeTriplesWithARealType) {
    CheckColosseumRows<ColosseumOfBloodMonthRewardData>();
    CheckColosseumRows<ColosseumOfBloodWeekRewardData>();
}
