/*
 * Checks the shop, cash store, VIP, package and post rows, each built from JSON text through
 * Built, which keeps the row together with its reader. Most tests change a few columns or cut the
 * row short, then look at the getters, the reader's verdict and, where bad data is tolerated, the
 * captured log. Shop opening also depends on the account in UserMain, so those cases run in a
 * fixture that makes the context fresh.
 */
#include <gtest/gtest.h>

#include "test_support/RewardExpect.h"

#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/context/GameContext.h"
#include "data/rows/EconomyTables.h"
#include "data/text/TextData.h"
#include "engine/DateTime.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "test_support/BuiltRow.h"

using platform::LogCapture;
using platform::LogLevel;

namespace {

// The first `n` columns of a JSON array text.
std::string Take(const std::string& row, size_t n) {
    // Works on parsed values, so a comma inside a string cannot split a column. An n beyond the
    // row's length returns the whole row.
    JsonValue v = JsonValue::parse(row);
    JsonValue out = JsonValue::array();
    for (size_t i = 0; i < n && i < v.size(); ++i) out.push_back(v[i]);
    return out.dump();
}

using Item = ExpectedReward;

// A shop row: type, VIP level, player level, reset hour 5, every 24 h, paid in GoBell, prices
// 10..100, sellers 101, 0, 102, 0, 0.
std::string ShopRow(int type, int vipLv, int teamLv) {
    // Gives 21 columns in all: six settings, ten prices and five sellers.
    return "[" + std::to_string(type) + ", " + std::to_string(vipLv) + ", " + std::to_string(teamLv) +
           ", 5, 24, 2, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 101, 0, 102, 0, 0]";
}

// For tests that write to the UserMain singleton; the context is made fresh on both sides so that
// one test's levels do not reach the next.
class Account : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
    // Sets the two account values that the shop checks compare with the row's opening levels.
    static void Set(int32_t vipLv, int32_t level) {
        UserMain::instance().m_VIPLv = vipLv;
        UserMain::instance().m_UserLevel = level;
    }
};

}  // namespace

// ---------------------------------------------------------------- ShopTableData

TEST(ShopTableData, ReadsEveryColumnByPosition) {
    Built<ShopTableData> b(ShopRow(7, 3, 40));
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const ShopTableData& s = b.row;
    EXPECT_EQ(s.shopIDX(), ShopType::SoStnShop);
    EXPECT_EQ(s.openVIPLv(), 3);
    EXPECT_EQ(s.openTeamLv(), 40);
    EXPECT_EQ(s.baseTime(), 5);
    EXPECT_EQ(s.resetTerm(), 24);
    EXPECT_EQ(s.resetType(), MoneyType::GoBell);
    EXPECT_EQ(s.resetNum(), (std::array<int32_t, 10>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(s.monIDX(), (std::array<int32_t, 5>{101, 0, 102, 0, 0}));
}

TEST(ShopTableData, ShortRowFails) {
    // Cutting the 21 columns to 20 removes index 20, and the error text has to contain that
    // number.
    Built<ShopTableData> b(Take(ShopRow(1, 0, 0), 20));
    EXPECT_FALSE(b.ok());
    EXPECT_NE(b.reader.error().find("20"), std::string::npos) << b.reader.error();
}

// The ten prices cover the counts 0-1, 2-4, 5-8, 9-13, 14-19, 20-29, 30-49, 50-99, 100-199 and 200
// upwards. A count of 14 therefore costs the fifth price, 50. Negative counts stay on the first
// price and huge ones on the last, so no count indexes outside the array.
TEST(ShopTableData, PriceLadderClimbsInWideningSteps) {
    Built<ShopTableData> b(ShopRow(10, 0, 0));
    ASSERT_TRUE(b.ok()) << b.reader.error();
    struct Case {
        int32_t count, price;
    } cases[] = {
        {INT_MIN, 10}, {-1, 10}, {0, 10}, {1, 10}, {2, 20},   {4, 20},   {5, 30},   {8, 30},
        {9, 40},       {13, 40}, {14, 50}, {19, 50}, {20, 60}, {29, 60}, {30, 70}, {49, 70},
        {50, 80},      {99, 80}, {100, 90}, {199, 90}, {200, 100}, {INT_MAX, 100},
    };
    for (const auto& c : cases) EXPECT_EQ(b.row.get_ResetNum(c.count), c.price) << c.count;
}

TEST_F(Account, ShopOpensByTypeVipAndLevel) {
    struct Case {
        ShopType type;
        int vipOpen, levelOpen, vip, level;
        bool open;
    } cases[] = {
        // The soul-stone shop opens by either VIP or player level.
        {ShopType::SoStnShop, 3, 40, 3, 10, true},
        {ShopType::SoStnShop, 3, 40, 0, 40, true},
        {ShopType::SoStnShop, 3, 40, 0, 39, false},
        {ShopType::SoStnShop, 3, 40, 2, 39, false},
        // Guild, Elba and rank shops open by player level only.
        {ShopType::GuildShop, 3, 40, 9, 39, false},
        {ShopType::ElbaShop, 0, 40, 0, 40, true},
        {ShopType::RankShop, 0, 40, 5, 12, false},
        // Every other type is open whatever its levels say.
        {ShopType::NormalShop, 9, 99, 0, 1, true},
        {ShopType::VIPShop, 9, 99, 0, 0, true},
        {static_cast<ShopType>(99), 9, 99, 0, 0, true},
    };
    for (const auto& c : cases) {
        Set(c.vip, c.level);
        Built<ShopTableData> b(ShopRow(static_cast<int>(c.type), c.vipOpen, c.levelOpen));
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(b.row.check_ShopOpen(), c.open)
            << static_cast<int>(c.type) << " vip " << c.vip << " level " << c.level;
        // The two single checks compare plain levels for every type, even where check_ShopOpen
        // ignores them: the normal shop is open at VIP 0 and level 1 although both of these are
        // false.
        EXPECT_EQ(b.row.check_ShopOpenLv(), c.level >= c.levelOpen);
        EXPECT_EQ(b.row.check_ShopOpenVIPLv(), c.vip >= c.vipOpen);
    }
}

// ---------------------------------------------------------------- CashStoreData

TEST(CashStoreData, ReadsEveryColumnAndDerivesTheKey) {
    Built<CashStoreData> b(R"([2, 0, 300, 30, 300, 3300, "com.game.gobell300", 4400])");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const CashStoreData& c = b.row;
    EXPECT_EQ(c.itemType(), MoneyType::GoBell);
    EXPECT_EQ(c.itemID(), 0);
    EXPECT_EQ(c.itemCount(), 300);
    EXPECT_EQ(c.eventBonus(), 30);
    EXPECT_EQ(c.vipPoint(), 300);
    EXPECT_EQ(c.cashNum(), 3300);
    EXPECT_EQ(c.productID(), "com.game.gobell300");
    EXPECT_EQ(c.price(), 4400);
    // Not a column but derived from the first two: 2 * 1024 + 0.
    EXPECT_EQ(c.cashStoreIndex(), 2048);
}

// The key is type * 1024 + item. An item id has room up to 1023; one more would reach the first
// key of the next type, as 2 * 1024 + 1024 equals 3 * 1024 + 0.
TEST(CashStoreData, KeyPacksTypeAndItem) {
    struct Case {
        int type, item;
        int32_t key;
    } cases[] = {{3, 0, 3072}, {1, 5, 1029}, {37, 1023, 37 * 1024 + 1023}, {0, 0, 0}};
    for (const auto& c : cases) {
        Built<CashStoreData> b("[" + std::to_string(c.type) + ", " + std::to_string(c.item) + R"(, 1, 0, 0, 0, ""])");
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(b.row.cashStoreIndex(), c.key) << c.type << "/" << c.item;
        // The static function must agree with the key stored in the row, since callers can look up
        // by either.
        EXPECT_EQ(CashStoreData::MakeCashStoreIndex(static_cast<MoneyType>(c.type), c.item), c.key);
    }
}

// Only the eighth column may be absent, and the price is then 0. With six columns the product id
// is missing too and the row is refused.
TEST(CashStoreData, PriceIsOptionalAndSixColumnsFail) {
    Built<CashStoreData> seven(R"([2, 0, 300, 0, 300, 3300, "p"])");
    ASSERT_TRUE(seven.ok()) << seven.reader.error();
    EXPECT_EQ(seven.row.price(), 0);
    EXPECT_EQ(seven.row.productID(), "p");

    Built<CashStoreData> six(R"([2, 0, 300, 0, 300, 3300])");
    EXPECT_FALSE(six.ok());
}

// The pass kinds 37, 68 and 76 take their names from CashShopText entries 0, 1 and 2 and ignore
// the count. Other kinds join the count, a space and the UserPointText entry for the kind; if that
// entry is missing, the space stays, as in "5000 ".
TEST(CashStoreData, ItemNameOfPassesAndOfAmounts) {
    TextData::CashShopText.set(0, "Monthly Pass");
    TextData::CashShopText.set(1, "Soul Pass");
    TextData::CashShopText.set(2, "Premium Pass");
    TextData::UserPointText.set(2, "Gems");
    // Kind 37 gets a text here as well, so a lookup in the wrong table would show up in the name.
    TextData::UserPointText.set(37, "must not be used");
    struct Case {
        int type, count;
        std::string name;
    } cases[] = {
        {37, 1, "Monthly Pass"},
        {37, 900, "Monthly Pass"},  // whatever the count
        {68, 30, "Soul Pass"},
        {76, 30, "Premium Pass"},
        {2, 300, "300 Gems"},
        {3, 5000, "5000 "},  // a point without a name
    };
    for (const auto& c : cases) {
        Built<CashStoreData> b("[" + std::to_string(c.type) + ", 0, " + std::to_string(c.count) + R"(, 0, 0, 0, "p"])");
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(b.row.itemName(), c.name) << c.type;
    }
    // This test has no fixture, so it clears the texts it set itself.
    TextData::CashShopText.clear();
    TextData::UserPointText.clear();
}

// ---------------------------------------------------------------- VIPTableData

namespace {
// 23 columns: every value distinct so a column mix-up shows.
const std::string kVipRow =
    R"([3, 1500, 40, 4, 5, 6, 7, 8, 9, 10, 2, 120, 13, 7, 15, 16, 1, 17, "VIP 3", 19, 250, 1000, 5])";
}  // namespace

TEST(VIPTableData, ReadsEveryColumnByPosition) {
    LogCapture log;
    Built<VIPTableData> b(kVipRow);
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const VIPTableData& v = b.row;
    EXPECT_EQ(v.vipLv(), 3);
    EXPECT_EQ(v.needPoint(), 1500);
    EXPECT_EQ(v.maxClrTk(), 40);
    EXPECT_EQ(v.dailyGoGs(), 4);
    EXPECT_EQ(v.resetWtBell(), 5);
    EXPECT_EQ(v.resetElite(), 6);
    EXPECT_EQ(v.resetRankBattle(), 7);
    EXPECT_EQ(v.resetElba(), 8);
    EXPECT_EQ(v.worshipCnt(), 9);
    EXPECT_EQ(v.buySkPoCnt(), 10);
    EXPECT_TRUE(v.open10Sweep());  // any non-zero value
    EXPECT_EQ(v.maxSkPo(), 120);
    EXPECT_EQ(v.maxPldCnt(), 13);
    EXPECT_TRUE(v.openReinf());  // any non-zero value
    EXPECT_EQ(v.maxCompUnitNum(), 15);
    EXPECT_EQ(v.apnGift(), 16);
    EXPECT_TRUE(v.openRkSkipTm());
    EXPECT_EQ(v.resetRankBattle15(), 17);
    EXPECT_EQ(v.vipText(), "VIP 3");
    // One column feeds both texts.
    EXPECT_EQ(v.vipLvUpText(), "VIP 3");
    EXPECT_EQ(v.resetCaptureBattle(), 19);
    // The source column holds 250 and the next one 1000; both are divided by 100 on reading, while
    // the bag count after them is kept as it is.
    EXPECT_EQ(v.addGoldPer(), 2);
    EXPECT_EQ(v.equipUpgradeSalePer(), 10);
    EXPECT_EQ(v.AlchemyVipBagCnt(), 5);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST(VIPTableData, SwitchColumns) {
    struct Case {
        int sweep, reinforce, skip;
        bool sweepOn, reinforceOn, skipOn;
    } cases[] = {
        {0, 0, 0, false, false, false},
        {1, 1, 1, true, true, true},
        {-1, 5, 2, true, true, false},  // the skip time needs exactly 1
    };
    for (const auto& c : cases) {
        // Parsed anew for each case, so the columns changed below start from the same row every
        // time.
        JsonValue row = JsonValue::parse(kVipRow);
        // Columns 10, 13 and 16 are the sweep, reinforcement and skip-time switches.
        row[10] = c.sweep;
        row[13] = c.reinforce;
        row[16] = c.skip;
        Built<VIPTableData> b(row.dump());
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(b.row.open10Sweep(), c.sweepOn) << c.sweep;
        EXPECT_EQ(b.row.openReinf(), c.reinforceOn) << c.reinforce;
        EXPECT_EQ(b.row.openRkSkipTm(), c.skipOn) << c.skip;
    }
}

// Columns 0 to 19 are required; 20, 21 and 22 hold the gold bonus, the upgrade discount and the
// extra bag slots, and may be missing. Without column 20 two error lines are logged, both about
// index 20 and none about 21. Without column 21 there is one line, and a missing column 22 is
// silent.
TEST(VIPTableData, BonusColumnsAreATailThatShortRowsLeaveAtZero) {
    struct Case {
        size_t columns;
        int32_t gold, sale, bag;
        std::vector<std::string> errors;
    } cases[] = {
        {20, 0, 0, 0,
         {"==== viptabledata index over i = 20,m_sVipText = VIP 3", "==== viptabledata index over i = 20"}},
        {21, 2, 0, 0, {"==== viptabledata index over i = 21"}},
        {22, 2, 10, 0, {}},
        {23, 2, 10, 5, {}},
    };
    for (const auto& c : cases) {
        LogCapture log;
        Built<VIPTableData> b(Take(kVipRow, c.columns));
        ASSERT_TRUE(b.ok()) << c.columns << ": " << b.reader.error();
        EXPECT_EQ(b.row.resetCaptureBattle(), 19) << c.columns;
        EXPECT_EQ(b.row.addGoldPer(), c.gold) << c.columns;
        EXPECT_EQ(b.row.equipUpgradeSalePer(), c.sale) << c.columns;
        EXPECT_EQ(b.row.AlchemyVipBagCnt(), c.bag) << c.columns;
        // The count catches extra lines and the loop below checks the exact wording, so a changed
        // log message has to be changed here too.
        EXPECT_EQ(log.count(LogLevel::Error), c.errors.size()) << c.columns;
        for (const auto& line : c.errors) EXPECT_TRUE(log.contains(LogLevel::Error, line)) << line;
    }

    // Index 19 is the last required column, so a row that ends before it is refused rather than
    // filled with zero.
    Built<VIPTableData> nineteen(Take(kVipRow, 19));
    EXPECT_FALSE(nineteen.ok());
}

// The division truncates toward zero as C++ integers do: 199 gives 1, and -250 gives -2 where
// rounding down would give -3.
TEST(VIPTableData, PercentColumnsUseIntegerDivision) {
    struct Case {
        int gold, sale;
        int32_t goldPer, salePer;
    } cases[] = {{199, 99, 1, 0}, {-250, -199, -2, -1}, {0, 100, 0, 1}};
    for (const auto& c : cases) {
        JsonValue row = JsonValue::parse(kVipRow);
        row[20] = c.gold;
        row[21] = c.sale;
        Built<VIPTableData> b(row.dump());
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(b.row.addGoldPer(), c.goldPer) << c.gold;
        EXPECT_EQ(b.row.equipUpgradeSalePer(), c.salePer) << c.sale;
    }
}

// ---------------------------------------------------------------- LevelPackageTableData

namespace {
// 19 columns: index 7001, levels 10-30, five triples (the second without a kind), multiplier 3.
const std::string kPackageHead = R"([7001, 10, 30, 2, 0, 500, 0, 9, 9, 29, 1201, 5, 35, 402, 2, 27, 10012, 1, 3)";
// The head leaves the array open, so a tail must begin with its own comma.
std::string PackageRow(const std::string& tail = "") { return kPackageHead + tail + "]"; }
}  // namespace

// The triples start at column 3 as kind, id and count. The second is 0, 9, 9 and is dropped for
// its kind, which leaves four rewards.
TEST(LevelPackageTableData, NineteenColumnsEndWithTheMultiplier) {
    Built<LevelPackageTableData> b(PackageRow());
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const LevelPackageTableData& p = b.row;
    EXPECT_EQ(p.buyItIdx(), 7001);
    EXPECT_EQ(p.minOpenUserLv(), 10);
    EXPECT_EQ(p.maxOpenUserLv(), 30);
    ExpectRewards(p.getItemList(), {{MoneyType::GoBell, 0, 500},
                                  {MoneyType::PmtMtr, 1201, 5},
                                  {MoneyType::EtcIt, 402, 2},
                                  {MoneyType::Mon, 10012, 1}});
    EXPECT_EQ(p.VmCh(), 3);
    // Without the display tail its fields keep their defaults: zero, MinValue for no date, and
    // empty text.
    EXPECT_EQ(p.orderNum(), 0);
    EXPECT_EQ(p.iconNum(), 0);
    EXPECT_EQ(p.startTime(), eng::DateTime::MinValue);
    EXPECT_EQ(p.endTime(), eng::DateTime::MinValue);
    EXPECT_EQ(p.titleText(), "");
    EXPECT_EQ(p.backImgUrl(), "");
}

// The tail adds six columns in the order sort number, icon, start, end, title and image, which
// makes 25. A start of "0" means no date.
TEST(LevelPackageTableData, DisplayTailWithDates) {
    Built<LevelPackageTableData> b(PackageRow(R"(, 4, 12, "0", "20240131", "Starter Pack", "img/pkg.png")"));
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const LevelPackageTableData& p = b.row;
    EXPECT_EQ(p.VmCh(), 3);
    EXPECT_EQ(p.orderNum(), 4);
    EXPECT_EQ(p.iconNum(), 12);
    EXPECT_EQ(p.startTime(), eng::DateTime::MinValue);
    eng::DateTime end;
    // An ASSERT, because an expected date that could not be made would leave nothing to compare
    // with.
    ASSERT_TRUE(eng::DateTime::TryMake(2024, 1, 31, 0, 0, 0, end));
    EXPECT_EQ(p.endTime(), end);
    EXPECT_EQ(p.titleText(), "Starter Pack");
    EXPECT_EQ(p.backImgUrl(), "img/pkg.png");
}

// A date needs exactly eight digits and must exist in the calendar: 20240229 is a leap day and
// passes, 20230229 is not and fails. "0", the number 0 and an empty string mean no date and are
// not logged.
TEST(LevelPackageTableData, DateColumns) {
    // A date that is no yyyyMMdd reads as no date, with a log line: the row still sells.
    struct Case {
        const char* column;
        bool logged;
        int year, month, day;  // 0: no date
    } cases[] = {
        {R"("0")", false, 0, 0, 0},
        {R"("")", false, 0, 0, 0},
        {"0", false, 0, 0, 0},          // the number 0
        {"20240229", false, 2024, 2, 29},  // a number column reads as its digits
        {R"("20231231")", false, 2023, 12, 31},
        {R"("2024-01-31")", true, 0, 0, 0},
        {R"("20241301")", true, 0, 0, 0},
        {R"("20230229")", true, 0, 0, 0},
        {R"("2024013")", true, 0, 0, 0},
        {R"("20240131 00:00")", true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        platform::LogCapture log;
        // The case fills the start column, index 21. The end is fixed at "0", which logs nothing,
        // so a captured date message can only come from the start.
        Built<LevelPackageTableData> b(PackageRow(std::string(", 1, 1, ") + c.column + R"(, "0", "t", "u")"));
        EXPECT_TRUE(b.ok()) << c.column << " " << b.reader.error();
        EXPECT_EQ(log.containsSubstr("is not a yyyyMMdd date"), c.logged) << c.column;
        // Stays at MinValue when the case has year 0, the mark for no date.
        eng::DateTime want = eng::DateTime::MinValue;
        if (c.year) {
            ASSERT_TRUE(eng::DateTime::TryMake(c.year, c.month, c.day, 0, 0, 0, want));
        }
        EXPECT_EQ(b.row.startTime(), want) << c.column;
    }
}

// Eighteen columns lack the multiplier, and 20 to 24 break off inside the tail, so only 19 and 25
// load.
TEST(LevelPackageTableData, RowLengths) {
    const std::string full = PackageRow(R"(, 4, 12, "0", "20240131", "Starter Pack", "img/pkg.png")");
    for (size_t columns = 18; columns <= 25; ++columns) {
        Built<LevelPackageTableData> b(Take(full, columns));
        // 19 columns stop at the multiplier; once column 19 exists the whole tail is read.
        const bool loads = columns == 19 || columns == 25;
        EXPECT_EQ(b.ok(), loads) << columns << " columns: " << b.reader.error();
    }
}

// A kind of 0 or below drops the triple, but its three columns are still consumed. The fourth
// triple is therefore read from its own place as 100 gold, and the multiplier still comes from
// column 18.
TEST(LevelPackageTableData, TriplesWithoutKindAreSkippedButLaterOnesRead) {
    Built<LevelPackageTableData> b(R"([1, 1, 99, 0, 5, 5, -1, 5, 5, 0, 0, 0, 3, 0, 100, 0, 1, 1, 2])");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    ExpectRewards(b.row.getItemList(), {{MoneyType::Gold, 0, 100}});
    EXPECT_EQ(b.row.VmCh(), 2);
}

// ---------------------------------------------------------------- OverlapPackageTableData

TEST(OverlapPackageTableData, ReadsTriplesAndMultiplier) {
    // Unlike a level package, this row has no level columns: the triples start at column 1, and
    // the multiplier is column 16, the last of 17.
    Built<OverlapPackageTableData> b(R"([8001, 3, 0, 1000, 0, 7, 7, 29, 1202, 3, 0, 0, 0, 27, 10013, 1, 4])");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    EXPECT_EQ(b.row.buyItIdx(), 8001);
    ExpectRewards(b.row.getItemList(),
                {{MoneyType::Gold, 0, 1000}, {MoneyType::PmtMtr, 1202, 3}, {MoneyType::Mon, 10013, 1}});
    EXPECT_EQ(b.row.VmCh(), 4);

    // The same row without its multiplier is refused, although its triples are complete.
    Built<OverlapPackageTableData> shortRow(R"([8001, 3, 0, 1000, 0, 7, 7, 29, 1202, 3, 0, 0, 0, 27, 10013, 1])");
    EXPECT_FALSE(shortRow.ok());
}

// ---------------------------------------------------------------- PostTableData

TEST(PostTableData, ReadsFourColumns) {
    // In the raw literal \n is a JSON escape; the parser turns it into the line break that the
    // expected content holds.
    Built<PostTableData> b(R"([12, "Welcome", "Support", "Thanks for playing.\nHave fun!"])");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    EXPECT_EQ(b.row.postIDX(), 12);
    EXPECT_EQ(b.row.title(), "Welcome");
    EXPECT_EQ(b.row.sender(), "Support");
    EXPECT_EQ(b.row.content(), "Thanks for playing.\nHave fun!");

    Built<PostTableData> shortRow(R"([12, "Welcome", "Support"])");
    EXPECT_FALSE(shortRow.ok());
}
