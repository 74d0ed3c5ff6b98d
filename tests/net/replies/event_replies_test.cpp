// The event and offer replies of the local game server read by the event manager over real HTTP:
// the VIP shop lists keyed by their shop type, and the shop events' stock refresh.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/MainState.h"
#include "events/events/EventManager.h"
#include "net/NetFixture.h"
#include "net/NetManager.h"

namespace {

class EventReplies : public nettest::NetFixture {
protected:
    void SetUp() override {
        nettest::NetFixture::SetUp();
        Connect();
        Main::instance().mainState = MainState::Menu;
    }
};

TEST_F(EventReplies, TheVIPListsComeKeyedByTheirShopType) {
    EventManager& events = EventManager::instance();
    events.set_VIPShopData();
    ASSERT_TRUE(Idle());
    const std::vector<VIPShopData>& daily = events.VIPShopList();
    ASSERT_EQ(daily.size(), 7u);
    EXPECT_EQ(daily[0].ShopType, 14);
    ASSERT_EQ(daily[1].GetItemList.size(), 3u) << "two of its five slots hold nothing";
    EXPECT_EQ(daily[1].GetItemList[1].itemIconType(), MoneyType::SoStn);
    const std::vector<VIPShopData>& limited = events.VIPSpecialShopList();
    ASSERT_EQ(limited.size(), 8u);
    EXPECT_EQ(limited[0].BuyFlg, 0);
    EXPECT_EQ(limited[2].ShopIdx, 3);
    EXPECT_EQ(limited[2].VwCh, 900);
}

TEST_F(EventReplies, TheStockRefreshRebuildsTheShopEvents) {
    EventManager& events = EventManager::instance();
    NetManager::instance().SendGetShopEventList([&events](const JsonValue& data) { events.ShopEventReceive(data); });
    ASSERT_TRUE(Idle());
    ASSERT_EQ(events.m_ShopEventList.size(), 2u);
    ASSERT_NE(events.get_ShopEventData(41), nullptr);
    EXPECT_EQ(events.get_ShopEventData(41)->getEventState(), KEventComSta::Run);
    EXPECT_EQ(events.get_ShopEventData(42)->getEventState(), KEventComSta::Closed) << "sold out";
}

}  // namespace
