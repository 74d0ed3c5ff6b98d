/*
 * Checks that the sale price of a skin row follows the constants held by the EventManager
 * singleton and the current time. The fixture fixes the clock at noon, a test files constants with
 * a time window, and the price is read from a row built on the spot. The price is worked out on
 * each call, so one row gives different prices as the clock moves.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/context/GameContext.h"
#include "data/rows/HeroTables.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"

using eng::Clock;
using eng::DateTime;

namespace {

DateTime At(int h, int mi = 0, int s = 0) {
    DateTime t;
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand in a
    // function that returns a DateTime.
    EXPECT_TRUE(DateTime::TryMake(2026, 12, 25, h, mi, s, t));
    return t;
}

SysOpConEvtData Constant(ConType kind, int index, int value, DateTime start, DateTime end) {
    SysOpConEvtData data;
    data.conTp = kind;
    data.conIdx = index;
    data.conVal = value;
    data.Event_STime = start;
    data.Event_ETime = end;
    return data;
}

class SkinSaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        Clock::instance().setFixed(At(12));
    }
    void TearDown() override { GameContext::current().Fresh(); }

    UnitSkinTableData Skin(int index, int price) {
        JsonValue row = JsonValue::array({index, 2, price, "Skin"});
        RowReader r(row, "UnitSkinTableData");
        UnitSkinTableData skin(r);
        // The reader is asked after the row is built, because it is the reader that records a
        // column that could not be read.
        EXPECT_TRUE(r.ok());
        return skin;
    }
};

}  // namespace

TEST_F(SkinSaleTest, ASaleCountsStrictlyInsideItsWindow) {
    EventManager& events = EventManager::instance();
    events.set_SysOpConEvtData(Constant(ConType::SKIN_SALE, 1618, 30, At(11), At(13)));
    const UnitSkinTableData skin = Skin(1618, 1000);
    // 30 is a percentage taken off: 1000 less 30% is 700.
    EXPECT_EQ(skin.get_SalePrice(), 700);
    ASSERT_NE(events.get_SysOpConEvtData(ConType::SKIN_SALE, 1618), nullptr);
    EXPECT_EQ(events.get_SysOpConEvtData(ConType::SKIN_SALE, 1618)->conVal, 30);

    // Both ends are excluded: at 11:00:00 and 13:00:00 there is no sale, one second inside there
    // is.
    const struct {
        DateTime now;
        bool open;
    } moments[] = {
        {At(10, 59, 59), false}, {At(11), false}, {At(11, 0, 1), true}, {At(12, 59, 59), true}, {At(13), false},
    };
    for (const auto& m : moments) {
        Clock::instance().setFixed(m.now);
        EXPECT_EQ(events.get_SysOpConEvtData(ConType::SKIN_SALE, 1618) != nullptr, m.open) << m.now.ToString();
        EXPECT_EQ(skin.get_SalePrice(), m.open ? 700 : 1000) << m.now.ToString();
    }
}

TEST_F(SkinSaleTest, OnlyTheSaleOfThatSkinApplies) {
    EventManager& events = EventManager::instance();
    // One constant shares only the kind with skin 1618, the other only the index. Neither may
    // lower its price.
    events.set_SysOpConEvtData(Constant(ConType::SKIN_SALE, 1619, 50, At(11), At(13)));
    events.set_SysOpConEvtData(Constant(ConType::NORMAL, 1618, 50, At(11), At(13)));
    EXPECT_EQ(Skin(1618, 1000).get_SalePrice(), 1000);
    EXPECT_EQ(Skin(1619, 1000).get_SalePrice(), 500);

    // A later constant of the same kind and index replaces the earlier one.
    events.set_SysOpConEvtData(Constant(ConType::SKIN_SALE, 1619, 10, At(11), At(13)));
    EXPECT_EQ(Skin(1619, 1000).get_SalePrice(), 900);
    EXPECT_EQ(events.Dic_SysOpConEvData.find(ConType::SKIN_SALE)->size(), 1u);

    events.reset();
    EXPECT_EQ(Skin(1619, 1000).get_SalePrice(), 1000);
}

TEST_F(SkinSaleTest, TheWindowIsJudgedOnTheServerAdjustedClock) {
    // The server runs two hours behind the device: at device 12:00 it is 10:00 on the server.
    eng::Object* object = eng::Object::Create("TimeManager");
    TimeManager* clock = object->AddComponent<TimeManager>();
    ASSERT_EQ(TimeManager::instance(), clock);
    clock->ReceiveServerTime(JsonValue{{"ServerTime", At(10).ToString()}});

    EventManager& events = EventManager::instance();
    events.set_SysOpConEvtData(Constant(ConType::SKIN_SALE, 1618, 30, At(9), At(11)));
    events.set_SysOpConEvtData(Constant(ConType::SKIN_SALE, 1619, 30, At(11), At(13)));
    // At server time 10:00 the 9 to 11 window is open and the 11 to 13 window is not. Judged at
    // device noon, the two results would be swapped.
    EXPECT_EQ(Skin(1618, 1000).get_SalePrice(), 700);
    EXPECT_EQ(Skin(1619, 1000).get_SalePrice(), 1000);
    eng::Object::DestroyImmediate(object);
}
