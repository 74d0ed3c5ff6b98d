// The event manager's answers to the screens: running events and what is new, the growth events,
// the day flags of the automatic offers, the VIP lists and the stock refresh, and what a restart
// into another account leaves behind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextDataShared.h"
#include "events/events/EventManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "test_support/EventRows.h"
#include "events/services/EventFixture.h"

namespace {

using namespace eventrows;

// Runs the real event manager against replies written by hand. Load brings in a whole set of event
// lists; the narrower tests call a single receiver or setter directly.
class EventChecks : public EventTest {
protected:
    EventManager& events() { return EventManager::instance(); }
    // A full event load answered with `data`; the follow-up requests are answered empty.
    void Load(const JsonValue& data) {
        // Both calls are made for each load, so a case in a table does not see the rows of the
        // case before it.
        events().initEvent();
        events().set_EventData(nullptr);
        // A failed ASSERT leaves only this helper, not the calling test. In the loop below it also
        // ends the wait when a reply cannot be delivered, which would otherwise go on forever.
        ASSERT_TRUE(NetRecorder::Current().deliverNext(data));
        while (NetRecorder::Current().pendingCount()) ASSERT_TRUE(NetRecorder::Current().deliverNext(JsonValue()));
    }
    // Packs a mission index as type * 8192 + main * 128 + sub: Msn(7, 1, 2) is 57344 + 128 + 2 =
    // 57474. Sub must stay below 128 and main below 64, or they run into the field above. Sub 0
    // stands for the category as a whole.
    static int32_t Msn(int type, int main, int sub) { return type << 13 | main << 7 | sub; }
};

TEST_F(EventChecks, RunningEventsAndNewOnesByKind) {
    struct Case {
        const char* what;
        JsonValue data;
        bool running, fresh;
    };
    const char* past = "2026-12-21 00:00:00";
    // The fixture's player is level 15, so a login event from level 20 to 99 does not run. A
    // purchase row of money type 1 is the first-purchase bonus and does not count as an event;
    // type 2 does. A shop row with 0 left is sold out.
    const Case cases[] = {
        {"nothing", JsonValue::object(), false, false},
        {"a claimable login event", {{"LgnEvLst", Wrap({LoginRow(1, 10, 3, 1, 99)})}}, true, true},
        {"a login event of kind 58", {{"LgnEvLst", Wrap({LoginRow(1, 10, 58, 1, 99)})}}, true, false},
        {"a login event above the level", {{"LgnEvLst", Wrap({LoginRow(1, 10, 3, 20, 99)})}}, false, false},
        {"a login event ended", {{"LgnEvLst", Wrap({LoginRow(1, 10, 3, 1, 99, past)})}}, false, false},
        {"a mission event short of its goal", {{"MsnEvList", Wrap({MissionRow(1, 10, 5)})}}, true, false},
        {"a first-purchase bonus only", {{"FirstBuyRwdLst", Wrap({BuyCashRow(1, 0)})}}, false, false},
        {"a purchase event", {{"FirstBuyRwdLst", Wrap({BuyCashRow(2, 0)})}}, true, true},
        // New is told by the start alone: the hub has not shown it yet.
        {"a purchase event ended", {{"FirstBuyRwdLst", Wrap({BuyCashRow(2, 0, kStart, past)})}}, false, true},
        {"a sold-out shop event", {{"NumItemLst", Wrap({ShopRow(1, 0)})}}, false, false},
        {"a shop event", {{"NumItemLst", Wrap({ShopRow(1, 4)})}}, true, false},
        {"a trade already made", {{"ChgItemLst", Wrap({TradeRow(1)})}}, true, false},
        {"a trade ended", {{"ChgItemLst", Wrap({TradeRow(1, past)})}}, false, false},
    };
    for (const Case& c : cases) {
        Load(c.data);
        // Running and new are separate answers: neither follows from the other, as the unfinished
        // mission event (running, not new) and the ended purchase event (new, not running) show.
        EXPECT_EQ(events().check_EventCount(), c.running) << c.what;
        EXPECT_EQ(events().check_NewEvent(), c.fresh) << c.what;
    }
}

TEST_F(EventChecks, APurchaseEventIsNewOnlyWhenItStartedAfterTheHubLastShowedIt) {
    Load({{"FirstBuyRwdLst", Wrap({BuyCashRow(1, 0, "2026-12-24 00:00:00"), BuyCashRow(2, 0, "2026-12-24 00:00:00")})}});
    platform::Settings& settings = platform::Settings::instance();
    struct Case {
        const char* seen;
        bool fresh;
    };
    // The start must be strictly later than the saved time: seen one second before is new, seen at
    // the very second is not. Text that is no date counts as never shown.
    const Case cases[] = {
        {"2026-12-23 23:59:59", true}, {"2026-12-24 00:00:00", false}, {"2026-12-25 08:00:00", false},
        {"not a date", true},          {"", true},
    };
    for (const Case& c : cases) {
        // The setting is read again at each check, so one load serves all the cases.
        settings.SetString(TextDataShared::BuyCashEventKey, c.seen);
        EXPECT_EQ(events().check_NewEvent(), c.fresh) << c.seen;
    }
}

TEST_F(EventChecks, TheGrowthEventIsTheFirstUnboughtOrTheFirstWithRewardsLeft) {
    JsonValue rows = JsonValue::array();
    // The low seven bits of the index are sub, so the goals are 10 for sub 1 and 20 for sub 2.
    // Category 1 has two rewards, categories 2 and 3 one each.
    for (int32_t idx : {Msn(7, 1, 1), Msn(7, 1, 2), Msn(7, 2, 1), Msn(7, 3, 1)})
        rows.push_back(JsonValue::array({idx, 1, 0, 10 * (idx & 127), 3, 0, 100, 1, 0}));
    ASSERT_TRUE(TableDataManager::instance().load_MissionTableData(rows));
    // Makes a stored record. ItIdx repeats the category so that the found event can be told by a
    // small number, and RwdMsnIdx is the last reward taken, 0 for none.
    const auto growth = [](int main, int bought, int lastReward) {
        return JsonValue{{"MsnIdx", Msn(7, main, 0)}, {"ItIdx", main}, {"UserGwFlg", bought},
                         {"RwdMsnIdx", lastReward}, {"ExeCnt", 0}};
    };
    struct Case {
        const char* what;
        std::vector<JsonValue> stored;
        int want;  // the found event's ItIdx; 0 = none
    };
    // Msn(7, 1, 2) is the last reward of category 1, so a record holding it has nothing left. In
    // the third case 1 is therefore passed over and 2, not bought, is the answer; in the fourth 2
    // is bought but has its reward left, and still comes before the unbought 3.
    const Case cases[] = {
        {"none stored", {}, 0},
        {"bought with rewards left comes first", {growth(1, 1, 0), growth(2, 0, 0)}, 1},
        {"the first not bought", {growth(1, 1, Msn(7, 1, 2)), growth(2, 0, 0), growth(3, 0, 0)}, 2},
        {"bought with rewards left", {growth(1, 1, Msn(7, 1, 2)), growth(2, 1, 0), growth(3, 0, 0)}, 2},
        {"every reward taken: the last", {growth(1, 1, Msn(7, 1, 2)), growth(3, 1, Msn(7, 3, 1))}, 3},
    };
    for (const Case& c : cases) {
        // Records outlive a case unless released, and a leftover category would change which one
        // is found first.
        events().releaseAccountState();
        for (const JsonValue& g : c.stored) events().set_LevelEventData(g);
        const LevelEventData* found = events().Get_FindGrowData();
        EXPECT_EQ(found ? found->ItIdx : 0, c.want) << c.what;
    }

    // A growth event without its mission index names no category: it is not kept.
    platform::LogCapture log;
    events().releaseAccountState();
    // Other members cannot stand in for the missing index: even with "MainCat" given, the record
    // is dropped and logged.
    events().set_LevelEventData({{"MainCat", 1}, {"GwFlg", false}});
    EXPECT_TRUE(events().levelEventList().empty());
    EXPECT_EQ(events().levelEventData(), nullptr);
    EXPECT_TRUE(log.containsSubstr("growth event without \"MsnIdx\""));

    // The answer keeps its category and reads that category's current record.
    events().set_LevelEventData(growth(2, 0, 0));
    ASSERT_NE(events().levelEventData(), nullptr);
    events().set_LevelEventData(growth(1, 0, 0));
    // Category 2 is now bought with its only reward taken, while 1 is still unbought. A fresh
    // search would pick 1, yet the answer stays with 2 and shows the new flag.
    events().set_LevelEventData(growth(2, 1, Msn(7, 2, 1)));
    ASSERT_NE(events().levelEventData(), nullptr);
    EXPECT_EQ(events().levelEventData()->MainCategory(), 2);
    EXPECT_EQ(events().levelEventData()->GwFlg, 1);
}

TEST_F(EventChecks, TheGrowthAlarmWaitsForTheRewardLevel) {
    // One reward with goal 15, the level the player has, so the checks sit right on the boundary.
    ASSERT_TRUE(TableDataManager::instance().load_MissionTableData(
        JsonValue::array({JsonValue::array({Msn(7, 4, 1), 1, 0, 15, 3, 0, 100, 1, 0})})));
    events().set_LevelEventData({{"MsnIdx", Msn(7, 4, 0)}, {"UserGwFlg", 0}});
    UserMain::instance().playerLv(15);
    EXPECT_FALSE(events().check_LevelEventAlarm()) << "not bought";
    events().set_LevelEventData({{"MsnIdx", Msn(7, 4, 0)}, {"UserGwFlg", 1}});
    // The alarm needs three things at once: the event bought, the level at or above the goal, and
    // the reward not yet taken. Each of the other checks breaks one of them.
    EXPECT_TRUE(events().check_LevelEventAlarm());
    UserMain::instance().playerLv(14);
    EXPECT_FALSE(events().check_LevelEventAlarm());
    UserMain::instance().playerLv(15);
    events().set_LevelEventData({{"MsnIdx", Msn(7, 4, 0)}, {"UserGwFlg", 1}, {"RwdMsnIdx", Msn(7, 4, 1)}});
    EXPECT_FALSE(events().check_LevelEventAlarm()) << "taken";
}

TEST_F(EventChecks, DayFlagsHoldForTheDeviceDayTheyWereSavedOn) {
    EventManager& e = events();
    // True means the offer may still open today. With no flags stored this holds for any name, and
    // saving one name below leaves the others open.
    EXPECT_TRUE(e.isTodayOpenPackageEvt("FirstBuyPackage"));
    e.PackageEventOpenSave("FirstBuyPackage", true);
    EXPECT_FALSE(e.isTodayOpenPackageEvt("FirstBuyPackage"));
    EXPECT_TRUE(e.isTodayOpenPackageEvt("155/1/2019"));
    platform::Settings& settings = platform::Settings::instance();
    // The day is saved as the day of the month, apart from the flags themselves.
    EXPECT_EQ(settings.GetInt(EventManager::pkgEvtDayKey), 25);
    EXPECT_EQ(JsonValue::parse(settings.GetString(EventManager::pkgEvtData)), (JsonValue{{"FirstBuyPackage", true}}));

    // Loaded again the same day: still shown today.
    e.releaseAccountState();
    // Releasing the state drops only the flags in memory; this call reads them back from the
    // settings, where the saved day still matches.
    e.checkPackageOpenSaveData();
    EXPECT_FALSE(e.isTodayOpenPackageEvt("FirstBuyPackage"));

    // The next day the flags in memory are gone, and the saved ones are not read back.
    SetNow(When(2026, 12, 26, 0, 1));
    // One minute past midnight is enough: the calendar day decides, not 24 hours since the save.
    EXPECT_TRUE(e.isTodayOpenPackageEvt("FirstBuyPackage"));
    e.checkPackageOpenSaveData();
    EXPECT_TRUE(e.isTodayOpenPackageEvt("FirstBuyPackage"));
    // Saved on another day, the old flags are not written out again.
    SetNow(When(2026, 12, 25, 23));
    // Back on the saved day, so that the flags of the 25th can be in memory when the clock moves
    // on and a new one is saved.
    e.checkPackageOpenSaveData();
    SetNow(When(2026, 12, 26, 9));
    e.PackageEventOpenSave("155/1/2019", true);
    EXPECT_EQ(JsonValue::parse(settings.GetString(EventManager::pkgEvtData)), (JsonValue{{"155/1/2019", true}}));

    // Unreadable flags are none, with a log line.
    for (const char* saved : {"[true]", "{\"FirstBuyPackage\": 1}", "not json"}) {
        // A new capture for each round, so a log line from one text cannot satisfy the check for
        // the next.
        platform::LogCapture log;
        e.releaseAccountState();
        // Only the flags are overwritten. The saved day is still the 26th, the current day, so the
        // text really is parsed and not passed over for its date.
        settings.SetString(EventManager::pkgEvtData, saved);
        e.checkPackageOpenSaveData();
        EXPECT_FALSE(e.todayOpenPassPackageEvent.has_value()) << saved;
        EXPECT_TRUE(log.containsSubstr("\"pkgEvtData\" holds no flags")) << saved;
    }
}

TEST_F(EventChecks, ThePackageListIsReplacedByEachReplyAndStartsTheFlags) {
    EventManager& e = events();
    e.ReceivePackageEventData(JsonValue::object());
    // No value means the flags were never started, which differs from started and empty, the state
    // after the first list arrives.
    EXPECT_FALSE(e.todayOpenPassPackageEvent.has_value()) << "no list, nothing changes";
    e.ReceivePackageEventData({{"PkgEvLst", Wrap({PackageRow(1, 12, 2, 0), PackageRow(2, 13, 1)})}});
    ASSERT_EQ(e.packageEventList().size(), 2u);
    EXPECT_EQ(e.packageEventList()[1].comSta, KEventComSta::RewardCom);
    ASSERT_TRUE(e.todayOpenPassPackageEvent.has_value());
    EXPECT_EQ(e.todayOpenPassPackageEvent->size(), 0u);
    // A list without rows empties what is held, whereas a reply without the list, as above, leaves
    // it alone.
    e.ReceivePackageEventData({{"PkgEvLst", Wrap(JsonValue::array())}});
    EXPECT_TRUE(e.packageEventList().empty());
}

TEST_F(EventChecks, BothVIPListsStayEmptyUntilBothRepliesArrived) {
    EventManager& e = events();
    // A leftover row put in by hand: asking for the shops must empty the list at once, before
    // either reply is in.
    e.m_VIPShopList.emplace_back(14, JsonValue{{"ShopIdx", 9}});
    e.set_VIPShopData();
    EXPECT_TRUE(e.VIPShopList().empty());
    ASSERT_EQ(NetRecorder::Current().requests().size(), 2u);
    EXPECT_EQ(NetRecorder::Current().requests()[0].type, NetRequest::VIPItemLst);
    const auto item = [](int idx, int flag) {
        return JsonValue{{"ShopIdx", idx}, {"ItTp", 2}, {"ItNum", 50}, {"Buyflg", flag},
                         {"1", {{"ItTp", 3}, {"ItIdx", 0}, {"ItNum", 1000}}}};
    };
    ASSERT_TRUE(NetRecorder::Current().deliverNext({{"ShopTp", 14}, {"ItemLst", {{"1", item(1, 1)}, {"2", item(2, 1)}}}}));
    // Each reply fills only the list of its own shop type: 14 the VIP shop, 13 the special one.
    // The special list stays empty until the second reply.
    EXPECT_EQ(e.VIPShopList().size(), 2u);
    EXPECT_TRUE(e.VIPSpecialShopList().empty());
    // Both items carry index 3, which sets up the purchase check below.
    ASSERT_TRUE(NetRecorder::Current().deliverNext({{"ShopTp", 13}, {"ItemLst", {{"1", item(3, 1)}, {"2", item(3, 1)}}}}));
    ASSERT_EQ(e.VIPSpecialShopList().size(), 2u);
    e.initEvent();
    EXPECT_EQ(e.VIPSpecialShopList().size(), 2u) << "the event lists' reload keeps them";
    // A purchase turns the item's flag from 1 to 0 and stops at the first match.
    e.set_BuyVIPSpShop(3);
    EXPECT_EQ(e.VIPSpecialShopList()[0].BuyFlg, 0);
    EXPECT_EQ(e.VIPSpecialShopList()[1].BuyFlg, 1) << "only the first of that index";

    // The empty form (a list) changes nothing; another shop type is dropped with a log line.
    platform::LogCapture log;
    e.VIPShopListReceive({{"ShopTp", 14}, {"ItemLst", JsonValue::array()}});
    e.VIPShopListReceive({{"ShopTp", 5}, {"ItemLst", {{"1", item(4, 1)}}}});
    EXPECT_EQ(e.VIPShopList().size(), 2u);
    EXPECT_TRUE(log.containsSubstr("VIPShopListReceive: no VIP shop type 5"));

    // At most a hundred members of one reply are read.
    JsonValue many = JsonValue::object();
    // The keys run from k1000 to k1119, all of one length, so their text order is also their
    // number order.
    for (int i = 0; i < 120; ++i) many["k" + std::to_string(1000 + i)] = item(i, 1);
    e.VIPShopListReceive({{"ShopTp", 14}, {"ItemLst", many}});
    // 100 and not 102: the reply replaces the two items held before it.
    EXPECT_EQ(e.VIPShopList().size(), 100u);
    EXPECT_TRUE(log.containsSubstr("120 items, only the first 100 read"));
}

TEST_F(EventChecks, StockRefreshRebuildsTheShopEventsFromTheirKeyedRows) {
    // The title text comes with the full load only. The refresh below carries just the title code
    // 10 and must still find "Market".
    Load({{"EvTxt", Wrap({JsonValue::array({10, "Market", "", "", ""})})}, {"NumItemLst", Wrap({ShopRow(1, 4)})}});
    // A refresh row is an object with named members, and remainCnt decides the state: 2 left is
    // running, 0 is closed.
    const auto keyed = [](int idx, int remain) {
        return JsonValue{{"EvIdx", idx},    {"EvTitCd", 10}, {"ShopTp", 2},           {"ItTp", 3},
                         {"ItIdx", 0},      {"ItNum", 100},  {"remainCnt", remain},    {"Event_Stime", kStart},
                         {"Event_Etime", kEnd}};
    };
    EventManager& e = events();
    e.ShopEventReceive(JsonValue::object());
    EXPECT_EQ(e.m_ShopEventList.size(), 1u) << "without the list nothing changes";
    e.ShopEventReceive({{"NumItemLst", JsonValue::array({keyed(7, 2), keyed(8, 0)})}});
    ASSERT_EQ(e.m_ShopEventList.size(), 2u);
    EXPECT_EQ(e.get_ShopEventData(7)->Title, "Market");
    EXPECT_EQ(e.get_ShopEventData(7)->getEventState(), KEventComSta::Run);
    EXPECT_EQ(e.get_ShopEventData(8)->getEventState(), KEventComSta::Closed);
    // Event 1 from the full load is gone: the refresh replaces the list and does not merge into
    // it.
    EXPECT_EQ(e.get_ShopEventData(1), nullptr);
}

TEST_F(EventChecks, PiggyBackedCountsAndClaimsReachTheirRecords) {
    Load({{"MsnEvList", Wrap({MissionRow(1, 10, 5, 31), MissionRow(2, 10, 5, 31)})},
          {"LgnEvLst", Wrap({LoginRow(3, 10, 3, 1, 99)})},
          {"FirstBuyRwdLst", Wrap({BuyCashRow(1, 0)})}});
    EventManager& e = events();
    // Each entry is an event index and its count. The empty entry, the unknown index 99 and the
    // bare number 7 are passed over without disturbing the good one.
    e.update_MissionEventCount(JsonValue::array({JsonValue::array({1, 5}), JsonValue::array(), JsonValue::array({99, 3}), 7}));
    EXPECT_EQ(e.get_MissionEventData(1)->getEventState(), KEventComSta::Complete);
    // Events 1 and 2 share this key, but only event 1 was counted up, so the 5 shows which of them
    // answers.
    EXPECT_EQ(e.get_MissionEventCount("31_10"), 5) << "the first of the key";
    EXPECT_EQ(e.get_MissionEventCount("31_11"), 0);
    e.update_EventDataComState(KEventType::MissionEvent, 1, KEventComSta::RewardCom);
    EXPECT_EQ(e.get_MissionEventData(1)->getEventState(), KEventComSta::RewardCom);
    e.update_EventDataComState(KEventType::LoginEvent, 3, KEventComSta::RewardCom);
    // The same claimed state reads differently by kind: a mission event reports its reward as
    // taken, a login event is closed.
    EXPECT_EQ(e.get_LoginEventData(3)->getEventState(), KEventComSta::Closed);
    e.update_EventDataComState(KEventType::TradeEvent, 99, KEventComSta::RewardCom);  // no record: nothing
    // Purchase records are found by money type together with a second number: 5 matches the loaded
    // row, 6 finds nothing.
    e.update_BuyCashEventBuyFlag(MoneyType::Cash, 5, 1);
    EXPECT_EQ(e.get_BuyCashEventData(MoneyType::Cash, 5)->getEventState(), KEventComSta::RewardCom);
    EXPECT_EQ(e.get_BuyCashEventData(MoneyType::Cash, 6), nullptr);
}

TEST_F(EventChecks, ConstantsAnswerWhileRunningAndInListOrder) {
    // Constant 25 starts on the 26th, half a day after the fixed noon of the 25th, so it is held
    // but not running.
    Load({{"SysConEvList", Wrap({ConstantRow(0, 24, 2), ConstantRow(0, 10, 3), ConstantRow(0, 25, 1, "2026-12-26 00:00:00"),
                                 ConstantRow(1, 1619, 30)})}});
    EventManager& e = events();
    const std::vector<SysOpConEvtData> active =
        e.get_SysOpAtiveEvtLst({Con_Nomal_Idx::WEEK_DGN_REWARD, Con_Nomal_Idx::WKDGN_ENTERCNT, Con_Nomal_Idx::WKDGN_ALLOPEN});
    ASSERT_EQ(active.size(), 2u);
    // The reply had 24 before 10; the answer follows the list passed in.
    EXPECT_EQ(active[0].conIdx, 10);
    EXPECT_EQ(active[1].conIdx, 24);
    EXPECT_EQ(e.get_SysOpConEvtData(ConType::NORMAL, Con_Nomal_Idx::WKDGN_ALLOPEN), nullptr) << "not started";
    EXPECT_EQ(e.get_SysOpConEvtData(ConType::SKIN_SALE, 1619)->get_SkinMonIdx(), 101);
}

TEST_F(EventChecks, ALongReplyIsCutWithOneLogLine) {
    JsonValue rows = JsonValue::array();
    for (int i = 0; i < 1005; ++i) rows.push_back(LoginRow(i, 10, 3, 1, 99));
    // The capture must exist before Load, since the line is written while the reply is read.
    platform::LogCapture log;
    Load({{"LgnEvLst", Wrap(rows)}});
    EXPECT_EQ(events().m_LoginEventList.size(), 1000u);
    EXPECT_TRUE(log.containsSubstr("LgnEvLst: 1005 rows, only the first 1000 read"));
    JsonValue packages = JsonValue::array();
    // One row above the limit, which for packages is 100 and not the 1000 of the login list.
    for (int i = 0; i < 101; ++i) packages.push_back(PackageRow(i, 1, 2, 0));
    events().ReceivePackageEventData({{"PkgEvLst", Wrap(packages)}});
    EXPECT_EQ(events().packageEventList().size(), 100u);
}

TEST_F(EventChecks, ARestartIntoAnotherAccountForgetsTheGrowthEventAndTheDayFlags) {
    events().set_LevelEventData({{"MsnIdx", Msn(7, 1, 0)}, {"UserGwFlg", 0}, {"ItIdx", 4}});
    ASSERT_NE(events().levelEventData(), nullptr);
    events().PackageEventOpenSave("FirstBuyPackage", true);
    bool ran = false;
    // Goes through the restart table instead of calling the release directly, so the test also
    // covers that the manager has its step there.
    for (const GameContext::RestartStep& step : GameContext::current().restartTable())
        if (std::string_view(step.name) == "EventManager") {
            step.run();
            ran = true;
        }
    // Without this a missing step would show up only as leftover state in the checks below.
    ASSERT_TRUE(ran);
    // The next account's user record holds no growth event.
    EXPECT_EQ(events().levelEventData(), nullptr);
    EXPECT_TRUE(events().levelEventList().empty());
    EXPECT_FALSE(events().todayOpenPassPackageEvent.has_value());
}

}  // namespace
