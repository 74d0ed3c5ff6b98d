// The full event load: the request, the records each list row becomes, the order of the load-end
// callback, and the states the records compute.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/MoneyType.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "events/events/EventManager.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "test_support/EventRows.h"
#include "test_support/NetRecorder.h"

namespace {

// Year and month are fixed, so a test names a moment by day and hour alone: At(25, 12) is noon on
// 25 December 2026.
eng::DateTime At(int d, int h) {
    eng::DateTime t;
    eng::DateTime::TryMake(2026, 12, d, h, 0, 0, t);
    return t;
}

using namespace eventrows;

// SetUp gives every test a fresh game context, a clock held at noon on the 25th and a player of
// level 15. The event states depend on the clock and the level, so a test that needs other values
// changes them itself.
class EventLoad : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        eng::Clock::instance().setFixed(At(25, 12));
        // Level 15 is inside the 1 to 99 range of login rows 1 and 2 but below the 20 to 30 range
        // of row 3, so one load yields both open and closed login events.
        UserMain::instance().playerLv(15);
    }
    void TearDown() override { GameContext::current().Fresh(); }

    // One reply with every list in it. Rows refer to each other by number: the second value of a
    // login, shop or trade row picks the title row 10 or 11, and ShopIdx 41 ties the needed and
    // reward items to trade 41. Trade 42 gets no items on purpose. Some lists are wrapped arrays
    // of positional rows, others are objects whose member names ("a", "x", "y") carry no meaning
    // for the load.
    static JsonValue FullReply() {
        return JsonValue{
            {"EvTxt", Wrap(JsonValue::array({JsonValue::array({10, "Winter", "Log in daily", "http://e/10", "t"}),
                                             JsonValue::array({11, "Hunt", "Hunt text", "http://e/11", ""})}))},
            {"LgnEvLst", Wrap(JsonValue::array({LoginRow(1, 10, 58, 1, 99), LoginRow(2, 10, 3, 1, 99),
                                                LoginRow(3, 10, 3, 20, 30)}))},
            {"MsnEvList", Wrap(JsonValue::array({MissionRow(21, 11, 5), MissionRow(22, 11, 3)}))},
            {"FirstBuyRwdLst", Wrap(JsonValue::array({BuyCashRow(1, 0), BuyCashRow(2, 1)}))},
            {"NumItemLst", Wrap(JsonValue::array({JsonValue::array({31, 10, 2, 3, 0, 100, 0, kStart, kEnd}),
                                                  JsonValue::array({32, 10, 2, 3, 0, 100, 4, kStart, kEnd})}))},
            {"ChgItemLst", Wrap(JsonValue::array({JsonValue::array({41, 10, 1, 0, kStart, kEnd}),
                                                  JsonValue::array({42, 10, 1, 0, kStart, kEnd, 2})}))},
            {"BuyItemLst", {{"a", {{"ShopIdx", 41}, {"Buyflg", 1},
                                   {"1", {{"ItTp", 3}, {"ItIdx", 0}, {"ItNum", 500}}},
                                   {"2", {{"ItTp", 0}, {"ItIdx", 0}, {"ItNum", 9}}}}}}},
            {"ItemLst", {{"a", {{"ShopIdx", 41}, {"1", {{"ItTp", 5}, {"ItIdx", 0}, {"ItNum", 30}}}}}}},
            {"SysConEvList", Wrap(JsonValue::array({JsonValue::array({0, 6, 2, kStart, kEnd}),
                                                    JsonValue::array({1, 1619, 30, kStart, kEnd})}))},
            {"AtdEvLst", {{"x", {{"AtdEvIdx", 3}, {"Event_SDay", 20261201.0}, {"Event_EDay", 20261210}}},
                          {"y", {{"AtdEvIdx", 4}, {"Event_SDay", 20261220.7}, {"Event_EDay", 20261231}}}}},
            {"FirstBuyPkgLst", FirstBuyPackage(1)},
        };
    }
    NetRecorder m_net;  // the web client, answered by hand
};

// The callback copies what it can see at the moment it runs, so the checks after the delivery can
// tell the state during the callback from the final state.
TEST_F(EventLoad, TheFullReplyFillsEveryListAndCallsBackBeforeTheConstants) {
    EventManager& events = EventManager::instance();
    // The reply has no constant 99, so this one must be gone after the load.
    events.set_SysOpConEvtData(SysOpConEvtData{ConType::NORMAL, 99, 1, At(1, 0), At(31, 0)});
    int calls = 0;
    // Starts true, and the attendance copy starts at 0, so that a callback that never ran could
    // not pass the checks for false and -1 below.
    bool constantsReadFirst = true;
    int32_t atdSeenByCallback = 0;
    events.initEvent();
    events.set_EventData([&] {
        ++calls;
        // Code 6 comes only from the reply. Finding it here would mean that the constants were
        // read before the callback.
        constantsReadFirst = !events.Dic_SysOpConEvData.empty() && events.get_SysOpConEvtData(ConType::NORMAL, 6);
        atdSeenByCallback = events.AtdEvListIdx();
    });
    // Checked before the reply is delivered: the refresh time does not wait for the answer.
    EXPECT_EQ(events.refreshTime(), At(25, 12));
    ASSERT_EQ(NetRecorder::Current().requests().size(), 1u);
    EXPECT_EQ(NetRecorder::Current().requests()[0].type, NetRequest::GetAllMsnEvLst);
    ASSERT_TRUE(NetRecorder::Current().deliverNext(FullReply()));

    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(constantsReadFirst);
    // -1 is the index while no attendance event has been read. The callback therefore runs before
    // the attendance list as well as before the constants, and a caller cannot rely on either
    // inside it.
    EXPECT_EQ(atdSeenByCallback, -1);

    ASSERT_EQ(events.m_EventTItleList.size(), 2u);
    ASSERT_EQ(events.m_LoginEventList.size(), 3u);
    // Title and URL are not in the login row; they come from title row 10, which the row names.
    EXPECT_EQ(events.m_LoginEventList[0].Title, "Winter");
    EXPECT_EQ(events.m_LoginEventList[0].URL, "http://e/10");
    EXPECT_EQ(events.m_LoginEventList[0].m_ComSta, KEventComSta::Run);       // first reward of kind 58
    EXPECT_EQ(events.m_LoginEventList[1].m_ComSta, KEventComSta::Complete);  // claimable at once
    EXPECT_EQ(events.m_LoginEventList[2].m_ComSta, KEventComSta::Closed);    // level 15 below 20
    ASSERT_EQ(events.m_MissionEventList.size(), 2u);
    EXPECT_EQ(events.m_MissionEventList[0].nGlCount, 5);
    EXPECT_EQ(events.m_MissionEventList[0].Text, "Hunt text");  // no mission code row
    ASSERT_EQ(events.m_BuyCashEventList.size(), 2u);
    // The two rows differ in their second argument as well as their index: 1 marks the purchase
    // reward as already received, 0 does not.
    EXPECT_EQ(events.m_BuyCashEventList[1].getEventState(), KEventComSta::RewardCom);
    EXPECT_EQ(events.m_BuyCashEventList[0].ItIdx, 5);
    // Shop rows 31 and 32 differ, apart from the index, only in their seventh value: 0 closes the
    // event, 4 leaves it running.
    ASSERT_EQ(events.m_ShopEventList.size(), 2u);
    EXPECT_EQ(events.m_ShopEventList[0].m_ComSta, KEventComSta::Closed);  // sold out
    EXPECT_EQ(events.m_ShopEventList[1].m_ComSta, KEventComSta::Run);

    ASSERT_EQ(events.m_TradeEventList.size(), 2u);
    const TradeEventData& trade = events.m_TradeEventList[0];
    ASSERT_EQ(trade.needItemList.size(), 1u);  // the slot of count 9 but type 0 is skipped
    EXPECT_EQ(trade.needItemList[0].ItNum, 500);
    EXPECT_EQ(trade.BuyFlag, 1);
    // The reward arrives in ItemLst, apart from the needed items in BuyItemLst, and joins the same
    // record through ShopIdx 41.
    ASSERT_EQ(trade.rewardItemList.size(), 1u);
    EXPECT_EQ(trade.rewardItemList[0].ItTp, 5);
    // InitKind is the optional seventh value of a trade row. Row 41 ends after six values and
    // still loads.
    EXPECT_EQ(events.m_TradeEventList[1].InitKind, 2);
    EXPECT_EQ(events.m_TradeEventList[1].m_ComSta, KEventComSta::RewardCom);  // nothing to trade

    // The constants are rebuilt from the reply: the earlier one is gone.
    EXPECT_EQ(events.get_SysOpConEvtData(ConType::NORMAL, 99), nullptr);
    // A constant is looked up by type and code together. The first value of the row gives the
    // type: 0 is NORMAL, 1 is SKIN_SALE.
    ASSERT_NE(events.get_SysOpConEvtData(ConType::NORMAL, 6), nullptr);
    EXPECT_EQ(events.get_SysOpConEvtData(ConType::SKIN_SALE, 1619)->conVal, 30);
    // The last attendance member wins; its days are cut to integers.
    EXPECT_EQ(events.AtdEvListIdx(), 4);
    EXPECT_EQ(events.atdStartTime, 20261220);
    EXPECT_EQ(events.atdEndTime, 20261231);
    ASSERT_TRUE(events.m_FirstBuyPackageData.has_value());
    EXPECT_EQ(events.m_FirstBuyPackageData->RewardItemList.size(), 2u);

    // The mission events queue their progress and the package events.
    ASSERT_EQ(NetRecorder::Current().requests().size(), 3u);
    // Request 0 is the load itself; these two are sent while its reply is handled, in this order.
    EXPECT_EQ(NetRecorder::Current().requests()[1].type, NetRequest::GetMsnEvLst);
    EXPECT_EQ(NetRecorder::Current().requests()[2].type, NetRequest::GetPkgEvLst);
}

// A mission event's state is its count against its goal, except that a claimed state from the
// server overrides the count for good.
TEST_F(EventLoad, MissionEventProgressFollowsTheCountUnlessTheServerSaysClaimed) {
    EventManager& events = EventManager::instance();
    // A load without a callback is valid.
    events.set_EventData(nullptr);
    ASSERT_TRUE(NetRecorder::Current().deliverNext(FullReply()));
    // The 420 reply: [index, count, state]; an index without a record is skipped.
    ASSERT_EQ(NetRecorder::Current().nextPending()->type, NetRequest::GetMsnEvLst);
    // Event 21 has 5 of 5 and state 0, so it becomes Complete. Event 22 has 0 of 3 but state 2, so
    // it counts as claimed.
    ASSERT_TRUE(NetRecorder::Current().deliverNext(JsonValue{
        {"InitEvMsnLst", Wrap(JsonValue::array({JsonValue::array({21, 5, 0}), JsonValue::array({22, 0, 2}),
                                                JsonValue::array({99, 5, 0})}))}}));
    EXPECT_EQ(events.m_MissionEventList.size(), 2u);
    EXPECT_EQ(events.get_MissionEventData(21)->getEventState(), KEventComSta::Complete);
    EXPECT_EQ(events.get_MissionEventData(22)->getEventState(), KEventComSta::RewardCom);
    // 10 is well past the goal of 3, yet a claimed event must not become claimable again.
    events.get_MissionEventData(22)->updateMissionEventData(10);
    EXPECT_EQ(events.get_MissionEventData(22)->getEventState(), KEventComSta::RewardCom);
    // The new count replaces the old one: 4 is below the goal of 5, so the event falls back to
    // Run. Adding it would give 9 and keep it Complete.
    events.get_MissionEventData(21)->updateMissionEventData(4);
    EXPECT_EQ(events.get_MissionEventData(21)->getEventState(), KEventComSta::Run);
}

TEST_F(EventLoad, AReplyWithoutMissionEventsAsksForNothingMoreAndEmptyFormsAddNothing) {
    EventManager& events = EventManager::instance();
    int calls = 0;
    events.set_EventData([&] { ++calls; });
    JsonValue reply = FullReply();
    reply.erase("MsnEvList");
    // Both item lists are objects when filled; here they come as empty arrays, which must read as
    // no items.
    reply["BuyItemLst"] = JsonValue::array();
    reply["ItemLst"] = JsonValue::array();
    ASSERT_TRUE(NetRecorder::Current().deliverNext(reply));
    EXPECT_EQ(calls, 1);
    // Still only the load request: without mission events there is no progress or package request.
    EXPECT_EQ(NetRecorder::Current().requests().size(), 1u);
    EXPECT_TRUE(events.m_MissionEventList.empty());
    EXPECT_TRUE(events.m_TradeEventList[0].needItemList.empty());
    // Buyflg travels with the needed items, so this state comes from the empty item list, not from
    // a flag.
    EXPECT_EQ(events.m_TradeEventList[0].getEventState(), KEventComSta::RewardCom);

    // A reply with no lists at all is an empty load, not a failure.
    events.initEvent();
    events.set_EventData([&] { ++calls; });
    // A default JsonValue is null, not even an object, and the callback must still run.
    ASSERT_TRUE(NetRecorder::Current().deliverNext(JsonValue()));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(events.m_LoginEventList.empty());
}

TEST_F(EventLoad, InitEventEmptiesTheListsButKeepsTheAttendanceAndTheFirstPurchaseRecord) {
    EventManager& events = EventManager::instance();
    events.set_EventData(nullptr);
    ASSERT_TRUE(NetRecorder::Current().deliverNext(FullReply()));
    // FullReply holds no level event, so one is set directly to see whether initEvent leaves it
    // alone.
    events.set_LevelEventData(JsonValue{{"MsnIdx", 57473}, {"ItIdx", 1}});

    events.initEvent();
    EXPECT_TRUE(events.m_EventTItleList.empty());
    EXPECT_TRUE(events.m_LoginEventList.empty());
    EXPECT_TRUE(events.m_MissionEventList.empty());
    EXPECT_TRUE(events.m_BuyCashEventList.empty());
    EXPECT_TRUE(events.m_ShopEventList.empty());
    EXPECT_TRUE(events.m_TradeEventList.empty());
    EXPECT_TRUE(events.Dic_SysOpConEvData.empty());
    EXPECT_EQ(events.AtdEvListIdx(), 4);
    EXPECT_TRUE(events.m_FirstBuyPackageData.has_value());
    EXPECT_EQ(events.m_LevelEventList.size(), 1u);
}

// Here records are built straight from rows, without a load, and asked for their state again after
// the clock, the level or the player's holdings change.
TEST_F(EventLoad, RecordStatesFollowWindowLevelAndHoldings) {
    // A login event out of the player's level range stays closed once closed.
    LoginEventData login;
    login.InitEventData(LoginRow(1, 0, 3, 10, 20), nullptr);
    EXPECT_EQ(login.getEventState(), KEventComSta::Complete);
    // One above the upper limit of 20.
    UserMain::instance().playerLv(21);
    EXPECT_EQ(login.getEventState(), KEventComSta::Closed);
    // Back inside 10 to 20, but asking for the state at level 21 stored Closed in the record, and
    // that is not undone.
    UserMain::instance().playerLv(15);
    EXPECT_EQ(login.getEventState(), KEventComSta::Closed);

    // The server's "no time" end is the earliest moment: closed at once.
    LoginEventData ended;
    ended.InitEventData(LoginRow(2, 0, 3, 1, 99, "0000-00-00 00:00:00"), nullptr);
    EXPECT_EQ(ended.getEventState(), KEventComSta::Closed);

    // A trade needs what the player holds.
    TradeEventData trade;
    trade.InitEventData(JsonValue::array({5, 0, 1, 0, kStart, kEnd}), nullptr);
    trade.set_NeedItemList({{"Buyflg", 1}, {"1", {{"ItTp", 3}, {"ItIdx", 0}, {"ItNum", 500}}}});
    // One short of the 500 needed; the check below at exactly 500 passes, so the comparison
    // includes equality.
    UserMain::instance().updateSeverPoint(MoneyType::Gold, 499);
    EXPECT_EQ(trade.getEventState(), KEventComSta::Run);
    UserMain::instance().updateSeverPoint(MoneyType::Gold, 500);
    EXPECT_EQ(trade.getEventState(), KEventComSta::Complete);
    // The player still holds 500 gold, which alone would give Complete; the received state takes
    // precedence.
    trade.updateEventState(KEventComSta::RewardCom);
    EXPECT_EQ(trade.getEventState(), KEventComSta::RewardCom);

    // A login event window includes both ends; the game clock sits exactly on the end.
    eng::Clock::instance().setFixed(At(30, 0));
    LoginEventData edge;
    edge.InitEventData(LoginRow(3, 0, 3, 1, 99), nullptr);
    EXPECT_TRUE(edge.isEventEnable());

    BuffEventData buff;
    buff.InitEventDataKeyed({{"BufTp", 2}, {"EvTitCd", 10}, {"WrdIdx", 64}, {"AdDrR", 150},
                             {"Event_Stime", kStart}, {"Event_Etime", kEnd}},
                            nullptr);
    // The rate arrives in percent and is kept as a factor: 150 becomes 1.5.
    EXPECT_FLOAT_EQ(buff.nRate, 1.5f);
    EXPECT_EQ(buff.nWorldIDX, 64);
    // The clock still stands on kEnd, so the buff too is running at the last moment of its window.
    EXPECT_EQ(buff.getEventState(), KEventComSta::Run);
}

}  // namespace
