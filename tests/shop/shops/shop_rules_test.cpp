// The shops' rules on their own: which server rows are taken, prices, the order of a grid, the
// refresh price slots, rotation moments and the countdown label, and the charge offers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/rows/EconomyTables.h"
#include "data/rows/RowReader.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "shop/shops/ShopList.h"
#include "shop/shops/screens/ChargePopUp.h"
#include "shop/shops/screens/UI_LobbyShop.h"

namespace {

// The expectation only records a failure and carries on, because a fatal assertion cannot be used
// in a function that returns a value. An impossible date therefore fails the calling test, which
// still receives a DateTime.
eng::DateTime At(int day, int hour, int minute, int second = 0) {
    eng::DateTime t;
    EXPECT_TRUE(eng::DateTime::TryMake(2026, 12, day, hour, minute, second, t));
    return t;
}

// A shop row of table 27 with the ten refresh prices 10, 20, ... 100.
ShopTableData Shop(std::vector<int> prices = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}) {
    // Six leading cells, ten prices and five trailing zeros make a row of 21 cells. The columns
    // are read by position, so a caller must pass exactly ten prices or the cells after them
    // shift.
    JsonValue row = JsonValue::array({1, 0, 1, 5, 6, 2});
    for (int p : prices) row.push_back(p);
    for (int i = 0; i < 5; ++i) row.push_back(0);
    RowReader r(row, "shop");
    return ShopTableData(r);
}

TEST(ShopRules, RefreshCountsPickTheirPriceSlot) {
    const ShopTableData shop = Shop();
    // With the default prices slot i costs (i + 1) * 10, so the price reveals which slot was
    // picked: count 5 gives slot 2 and 30. The pairs 1 and 2, 4 and 5, 199 and 200 sit on either
    // side of a slot boundary, and 5000 shows that the last slot has no upper end.
    for (const auto& [count, slot] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {199, 8}, {200, 9}, {5000, 9}}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(shop.get_ResetNum(count), (slot + 1) * 10);
    }
}

TEST(ShopRules, TheRotationStepsFromTheBaseHourWhileTheClockIsLater) {
    struct Case {
        eng::DateTime now;
        int base, term;
        eng::DateTime moment;
    };
    // From base 5 with a term of 6 hours the moments are 05:00, 11:00, 17:00, 23:00 and then 05:00
    // of the next day. At 13:30 the steps pass 5 and 11 and stop at 17; at 23:30 they also pass 23
    // and cross midnight. The term of 0 is paired with a clock before the base hour, where no step
    // is needed.
    for (const Case& c : std::vector<Case>{{At(25, 13, 30), 5, 6, At(25, 17, 0)},
                                           {At(25, 23, 30), 5, 6, At(26, 5, 0)},
                                           {At(25, 17, 0), 5, 6, At(25, 17, 0)},  // equal is kept
                                           {At(25, 4, 0), 5, 6, At(25, 5, 0)},
                                           {At(25, 4, 0), 5, 0, At(25, 5, 0)}}) {
        SCOPED_TRACE(c.now.ToString());
        EXPECT_EQ(shoplist::NextRotation(c.now, c.base, c.term), c.moment);
    }
}

TEST(ShopRules, TheCountdownCountsHoursUpToADayThenDays) {
    // The day form joins entry 1 and entry 4 with nothing between them, which is why the expected
    // text reads "0hleft". A space has to come from the texts themselves.
    TextData::TimeText.set(1, "{0}d {1}h");
    TextData::TimeText.set(4, "left");
    // One second below a full day still uses the clock form, while exactly 24 hours switches to
    // days.
    EXPECT_EQ(shoplist::CountdownText(eng::TimeSpan(0, 23, 59, 59)), "23:59:59");
    EXPECT_EQ(shoplist::CountdownText(eng::TimeSpan(0, 0, 0, 5)), "00:00:05");
    EXPECT_EQ(shoplist::CountdownText(eng::TimeSpan(1, 0, 0, 0)), "1d 0hleft");
    EXPECT_EQ(shoplist::CountdownText(eng::TimeSpan(2, 5, 0, 0)), "2d 5hleft");
}

TEST(ShopRules, PricesTakeTheDiscountThenTheQuantityThenTheSale) {
    struct Case {
        int64_t unit;
        int32_t multiple, discount, quantity;
        // An empty optional means that no sale applies. A value is a percentage taken off the
        // total.
        std::optional<int32_t> sale;
        int64_t price;
    };
    // 100 at a discount of 2500 is 75, three of them are 225, and a sale of 20 percent takes 45
    // more to leave 180. The last case passes the range of 32 bits, so the product has to be
    // computed in 64 bits.
    for (const Case& c : std::vector<Case>{{100, 1, 2500, 3, std::nullopt, 225},
                                           {100, 1, 2500, 3, 20, 180},
                                           {100, 2, 0, 1, std::nullopt, 200},
                                           {33, 1, 5000, 1, std::nullopt, 17},  // 33 - 16 (the half truncated)
                                           {100, 1, 10000, 4, std::nullopt, 0},
                                           {2000000000, 2, 0, 1, std::nullopt, 4000000000}}) {
        SCOPED_TRACE(std::to_string(c.unit) + " x" + std::to_string(c.multiple) + " -" + std::to_string(c.discount));
        // The table holds the discount in ten-thousandths, as the server rows do, and Price takes
        // it as a fraction: 2500 becomes 0.25.
        EXPECT_EQ(shoplist::Price(c.unit, c.multiple, float(c.discount) / 10000.f, c.quantity, c.sale), c.price);
    }
}

TEST(ShopRules, SoulStonesArePricedByTheirCurrency) {
    // The item type and the paying currency together choose the price of a soul stone. An item of
    // another type, such as gold in the last line, gets 0 here.
    EXPECT_EQ(ShopListItem::UnitPrice(MoneyType::SoStn, 3, MoneyType::Gold), 10000);
    EXPECT_EQ(ShopListItem::UnitPrice(MoneyType::SoStn, 3, MoneyType::GoBell), 40);
    EXPECT_EQ(ShopListItem::UnitPrice(MoneyType::SoStn, 3, MoneyType::RedCo), 50);
    EXPECT_EQ(ShopListItem::UnitPrice(MoneyType::Gold, 3, MoneyType::Gold), 0);
}

TEST(ShopRules, BadRowsAreSkippedWithALogLine) {
    platform::LogCapture log;
    // Only the first and the last row are accepted. Each of the others breaks one rule: cell
    // count, a text or a fraction where a whole number belongs, a negative quantity or limit, a
    // discount outside 0 to 10000, a value beyond 32 bits, or an object instead of a list. The
    // last row holds the accepted extremes, quantity 0 and discount 10000.
    const JsonValue reply = JsonValue::parse(R"({"ItemLst": {"Data": [
        [1, 35, 33, 2, 3, 0, 0, 1],
        [2, 35, 33, 2, 3, 0, 0],
        [3, 35, 33, 2, 3, 0, 0, 1, 9],
        [4, 35, "33", 2, 3, 0, 0, 1],
        [5, 35, 33, 2.5, 3, 0, 0, 1],
        [6, 35, 33, -1, 3, 0, 0, 1],
        [7, 35, 33, 2, 3, 0, -1, 1],
        [8, 35, 33, 2, 3, 0, 10001, 1],
        [9, 35, 33, 2, 3, 0, 0, -1],
        [10, 35, 33, 2, 3, 0, 0, 4294967296],
        {"a": 1},
        [12, 35, 33, 0, 3, 1, 10000, 0]
    ]}})");
    const std::vector<ShopEntry> rows = shoplist::ReadList(reply);
    // Fatal, because the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (ShopEntry{1, MoneyType::EtcIt, 33, 2, MoneyType::Gold, 0, 0, 1}));
    EXPECT_EQ(rows[1].shopIdx, 12);
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 10u);
    // The number in the log is the zero-based position in the reply and not the shop index: the
    // entry with index 6 is row 5.
    EXPECT_TRUE(log.containsSubstr("row 5 skipped: quantity -1"));
    EXPECT_TRUE(log.containsSubstr("row 7 skipped: discount 10001"));
}

TEST(ShopRules, AReplyGivesAtMostTwoHundredRows) {
    platform::LogCapture log;
    JsonValue reply = JsonValue::parse(R"({"ItemLst": {"Data": []}})");
    // Each of the 230 rows is valid on its own, so only the limit can drop the last 30.
    for (int i = 0; i < 230; ++i) reply["ItemLst"]["Data"].push_back(JsonValue::array({i, 35, 33, 1, 3, 0, 0, 1}));
    EXPECT_EQ(shoplist::ReadList(reply).size(), 200u);
    EXPECT_TRUE(log.containsSubstr("30 rows past 200 left out"));
    EXPECT_TRUE(shoplist::ReadList(JsonValue::parse(R"({"RsCnt": 1})")).empty());
}

class RowOrder : public ::testing::Test {
protected:
    // Sets just the four fields that the ordering looks at. The fixture keeps the owning object,
    // since the returned component lives on it and must stay valid until the comparison is done.
    ShopListItem* Row(int kind, int discount, MoneyType type, int slot) {
        eng::Object* o = eng::Object::Create("row");
        m_objects.push_back(o);
        auto* r = o->AddComponent<ShopListItem>();
        r->m_nItemKind = kind;
        r->m_fDiscountRate = float(discount) / 10000.f;
        r->m_ItemType = type;
        r->m_nShopIdx = slot;
        return r;
    }
    void TearDown() override {
        for (eng::Object* o : m_objects) eng::Object::DestroyImmediate(o);
    }
    std::vector<eng::Object*> m_objects;
};

TEST_F(RowOrder, EventsThenSalesThenSoulStonesThenTheHigherSlot) {
    using M = MoneyType;
    struct Case {
        ShopListItem* a;
        ShopListItem* b;
        int order;  // < 0: a first
    };
    // In the first three cases the losing row has slot 9 against 1, so the slot rule alone would
    // give the opposite answer and the earlier rule must win. The fourth falls through to the
    // slots, where 7 goes before 3. The fifth shows that differing item types alone do not
    // separate two rows.
    for (const Case& c : std::vector<Case>{{Row(1, 0, M::EtcIt, 1), Row(0, 2500, M::EtcIt, 9), -1},
                                           {Row(0, 2500, M::PmtMtr, 1), Row(0, 0, M::SoStn, 9), -1},
                                           {Row(0, 0, M::SoStn, 1), Row(0, 0, M::EtcIt, 9), -1},
                                           {Row(0, 0, M::EtcIt, 3), Row(0, 0, M::UpMtr, 7), 1},
                                           {Row(0, 0, M::EtcIt, 3), Row(0, 0, M::UpMtr, 3), 0}}) {
        const int got = ShopListItemCompare::Compare(*c.a, *c.b);
        // Reduces the result to its sign, as the size of the number carries no meaning.
        EXPECT_EQ((got > 0) - (got < 0), c.order);
        // Swapping the arguments must flip the sign. A sort gives no dependable order with a
        // comparison that breaks this.
        const int back = ShopListItemCompare::Compare(*c.b, *c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.order);
    }
}

TEST(ChargeOffers, GoldGrowsWithLevelAndTodaysExchanges) {
    EXPECT_EQ(ChargePopUp::GoldOffer(30, 2), 90000);
    EXPECT_EQ(ChargePopUp::GoldOffer(14, 0), 64000);
}

TEST(ChargeOffers, AMultiExchangeRunsOverTheSlotsOfOnePrice) {
    const ShopTableData rising = Shop();
    const ShopTableData flat = Shop({10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
    const ShopTableData twoSteps = Shop({10, 10, 10, 20, 30, 40, 50, 60, 70, 80});
    struct Case {
        const ShopTableData* shop;
        int count;
        int n;
        int64_t price;
    };
    // The run ends where the price changes, not where the slot does. From count 1 the next
    // exchange would already cost 20, so only one is offered. With twoSteps the first three slots
    // cost the same and nine exchanges at 10 make 90. A price that never changes stops at 20
    // exchanges, wherever the count starts.
    for (const Case& c : std::vector<Case>{{&rising, 0, 2, 20},      // counts 0 and 1 in slot 0
                                           {&rising, 2, 3, 60},      // counts 2 to 4 in slot 1
                                           {&rising, 1, 1, 10},
                                           {&flat, 0, 20, 200},      // one price: the ceiling
                                           {&flat, 150, 20, 200},
                                           {&twoSteps, 0, 9, 90}}) {  // slots 0 to 2 share 10: counts 0 to 8
        SCOPED_TRACE(c.count);
        const ChargePopUp::Multi m = ChargePopUp::MultiOffer(*c.shop, c.count);
        EXPECT_EQ(m.n, c.n);
        EXPECT_EQ(m.price, c.price);
    }
}

}  // namespace
