// The offer records: when the first-purchase offer opens, how a package sale counts its
// purchases and names itself, what a VIP item grants, and rows too short to read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "events/events/EventManager.h"
#include "events/events/OfferRecords.h"
#include "platform/Log.h"
#include "test_support/EventRows.h"
#include "events/services/EventFixture.h"

namespace {

using namespace eventrows;

// The purchase time and the event lists sit in shared singletons, so a test sets the values it
// depends on before it builds a record. Tests that never call SetNow run at the time EventTest has
// set.
class OfferRecords : public EventTest {};

TEST_F(OfferRecords, TheFirstPurchaseOfferOpensByItsResetTerm) {
    // MinValue stands for an account that has never bought, and such an account finds the offer
    // open under any term while the window runs.
    const eng::DateTime never = eng::DateTime::MinValue;
    struct Case {
        const char* what;
        // The term picks the calendar period in which one purchase closes the offer: 0 the whole
        // window, 1 the day, 2 the week starting on Sunday, 3 the month, 4 the year. Any other
        // value acts like 0. Periods are calendar ones, not elapsed time: under term 3 a purchase
        // on 31 December reopens the offer on 1 January, one day later.
        int term;
        eng::DateTime bought, now;
        bool open;
    };
    // The window runs from 1 November 2026 to 28 February 2027.
    const Case cases[] = {
        {"never bought, term 0", 0, never, When(2026, 12, 25), true},
        {"never bought, term 4", 4, never, When(2026, 12, 25), true},
        {"never bought, unknown term", 7, never, When(2026, 12, 25), true},
        {"bought before the window", 0, When(2026, 10, 30), When(2026, 12, 25), true},
        {"term 0: bought in this window", 0, When(2026, 11, 2), When(2027, 2, 27), false},
        {"term 1: bought this morning", 1, When(2026, 12, 25, 9), When(2026, 12, 25, 23, 59), false},
        {"term 1: bought yesterday", 1, When(2026, 12, 24, 23, 59), When(2026, 12, 25, 0, 1), true},
        {"term 2: Saturday's purchase on Sunday", 2, When(2026, 12, 26, 22), When(2026, 12, 27, 1), true},
        {"term 2: Sunday's purchase on Saturday", 2, When(2026, 12, 27, 1), When(2027, 1, 2, 23), false},
        {"term 2: Sunday's purchase a week later", 2, When(2026, 12, 27, 1), When(2027, 1, 3, 0, 1), true},
        {"term 3: same month", 3, When(2026, 12, 1), When(2026, 12, 31), false},
        {"term 3: next month", 3, When(2026, 12, 31), When(2027, 1, 1), true},
        {"term 4: same year", 4, When(2027, 1, 1), When(2027, 2, 1), false},
        {"term 4: next year", 4, When(2026, 12, 2), When(2027, 1, 1), true},
        {"unknown term: bought once", 7, When(2026, 11, 2), When(2027, 2, 1), false},
        {"before the window", 1, never, When(2026, 10, 31, 23), false},
        {"after the window", 1, never, When(2027, 2, 28, 0, 1), false},
    };
    for (const Case& c : cases) {
        SetNow(c.now);
        // Clock and purchase time are both in place before the record is built, so a case holds
        // whether the record reads them in its constructor or in isPossible.
        UserMain::instance().FirstPkgBuyTime = c.bought;
        const FirstBuyPackageData offer(FirstBuyPackage(c.term, "2026-11-01 00:00:00", "2027-02-28 00:00:00"));
        EXPECT_EQ(offer.isPossible(), c.open) << c.what;
    }
}

TEST_F(OfferRecords, TheFirstPurchaseRecordReadsItsRowAndClosesWithoutRewards) {
    const FirstBuyPackageData offer(FirstBuyPackage(1));
    EXPECT_EQ(offer.EvIdx, 5);
    EXPECT_TRUE(offer.isFirstBuyPackageType(MoneyType::PackageCash));
    EXPECT_FALSE(offer.isFirstBuyPackageType(MoneyType::Gold));
    ASSERT_EQ(offer.RewardItemList.size(), 2u);
    EXPECT_EQ(offer.RewardItemList[1].itemIconType(), MoneyType::Gold);
    EXPECT_EQ(offer.RewardItemList[1].itemCount(), 10000);
    // This open result is the baseline for the two checks below: with clock and purchase time
    // unchanged, only the missing reward row can close the offer.
    EXPECT_TRUE(offer.isPossible());
    // The server's answer for a player who bought: an empty first row.
    EXPECT_FALSE(FirstBuyPackageData(Wrap(JsonValue::array({JsonValue::array()}))).isPossible());
    // A reply with no row at all must read like one with an empty row, so the constructor may not
    // assume a first element.
    EXPECT_FALSE(FirstBuyPackageData(Wrap(JsonValue::array())).isPossible());
}

TEST_F(OfferRecords, APackageSaleCountsItsPurchasesAndStaysClosedOnceClosed) {
    // 22 columns: one bought, one allowed.
    EXPECT_EQ(PackageEventData(PackageRow(1, 12, 1)).comSta, KEventComSta::RewardCom);

    // Three allowed and two bought leave one purchase.
    PackageEventData sale(PackageRow(1, 12, 3, 2));
    EXPECT_EQ(sale.comSta, KEventComSta::Run);
    EXPECT_EQ(sale.PossibleBuyCnt(), 1);
    ASSERT_EQ(sale.rewardItemList.size(), 1u);
    EXPECT_EQ(sale.rewardItemList[0].ItNum, 300);
    EXPECT_TRUE(sale.bPopFlg);
    // Passing Run counts one more purchase: 2 of 3 becomes 3 of 3, nothing is left and the state
    // moves to RewardCom.
    sale.updateEventState(KEventComSta::Run);
    EXPECT_EQ(sale.comSta, KEventComSta::RewardCom);
    EXPECT_EQ(sale.PossibleBuyCnt(), 0);

    // Built before its start: closed, and still closed once the start has passed.
    SetNow(When(2026, 12, 19));
    PackageEventData early(PackageRow(2, 12, 3, 0));
    EXPECT_EQ(early.comSta, KEventComSta::Closed);
    EXPECT_FALSE(early.bPopFlg);
    SetNow(When(2026, 12, 21));
    // Without an argument the call only refreshes the state. The clock is now past the start, yet
    // Closed is final for this object, so the refresh does not open it.
    early.updateEventState();
    EXPECT_EQ(early.comSta, KEventComSta::Closed);

    // A sold-out sale rebuilt after its end reads closed.
    SetNow(When(2026, 12, 31));
    // The counts match the first check of this test, which read RewardCom, so here the passed end
    // date takes precedence over being sold out.
    EXPECT_EQ(PackageEventData(PackageRow(3, 12, 1, 1)).comSta, KEventComSta::Closed);
}

TEST_F(OfferRecords, ASaleIsKeyedByItsIndexesAndStartDay) {
    const PackageEventData sale(PackageRow(3, 12, 2, 0, "2019-05-01 10:00:00", "2019-05-31 00:00:00"));
    // The key reads as 15 followed directly by 5/1/2019: 15 equals 3 + 12, the row's first two
    // arguments, and the start day is written month first without leading zeros.
    EXPECT_EQ(sale.saveKey(), "155/1/2019");
}

TEST_F(OfferRecords, AVIPItemGrantsItsFilledSlotsInKeyOrder) {
    // A slot counts as filled when its ItTp is not 0. Slot 2 has an index and a count but type 0,
    // so it is dropped like the blank slot 4, and slots 1, 3 and 5 become entries 0, 1 and 2.
    const JsonValue member = {{"ShopIdx", 3}, {"ItTp", 2}, {"ItNum", 120}, {"Buyflg", 1}, {"VwCh", 300},
                              {"1", {{"ItTp", 3}, {"ItIdx", 0}, {"ItNum", 5000}}},
                              {"2", {{"ItTp", 0}, {"ItIdx", 4}, {"ItNum", 1}}},
                              {"3", {{"ItTp", 28}, {"ItIdx", 7}, {"ItNum", 10}}},
                              {"4", {{"ItTp", 0}, {"ItIdx", 0}, {"ItNum", 0}}},
                              {"5", {{"ItTp", 8}, {"ItIdx", 0}, {"ItNum", 60}}}};
    VIPShopData item(13, member);
    EXPECT_EQ(item.ShopType, 13);
    EXPECT_EQ(item.VwCh, 300);
    ASSERT_EQ(item.GetItemList.size(), 3u);
    EXPECT_EQ(item.GetItemList[0].itemIconType(), MoneyType::Gold);
    EXPECT_EQ(item.GetItemList[1].itemID(), 7);
    EXPECT_EQ(item.GetItemList[2].itemCount(), 60);
    // The flag falls from the row's 1 to 0 on a purchase, so a nonzero BuyFlg does not mean
    // bought.
    item.set_Buy();
    EXPECT_EQ(item.BuyFlg, 0);
}

TEST_F(OfferRecords, ARowShorterThanItsLayoutIsSkippedWithALogLine) {
    EventManager& events = EventManager::instance();
    // The row is taken by value, so the caller's full row keeps its last column. It must not be
    // empty, or the index would wrap.
    const auto shortened = [](JsonValue row) {
        row.erase(row.size() - 1);
        return row;
    };
    struct Case {
        const char* key;
        JsonValue full;
        // Called only after the reply has been delivered, so it sees the list as the reader left
        // it. The SysConEvList entry reports just empty or not, which leaves the log check to show
        // that its short row was refused.
        std::function<size_t()> count;
    };
    const Case cases[] = {
        {"LgnEvLst", LoginRow(1, 10, 3, 1, 99), [&] { return events.m_LoginEventList.size(); }},
        {"MsnEvList", MissionRow(2, 10, 5), [&] { return events.m_MissionEventList.size(); }},
        {"FirstBuyRwdLst", BuyCashRow(2, 0), [&] { return events.m_BuyCashEventList.size(); }},
        {"NumItemLst", ShopRow(3, 5), [&] { return events.m_ShopEventList.size(); }},
        {"ChgItemLst", TradeRow(4), [&] { return events.m_TradeEventList.size(); }},
        {"SysConEvList", ConstantRow(0, 6, 2), [&] { return events.Dic_SysOpConEvData.empty() ? 0u : 1u; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        platform::LogCapture log;
        // Clears what the previous case loaded; otherwise the count of one below could include
        // older rows.
        events.initEvent();
        events.set_EventData(nullptr);
        // Answers the request that set_EventData has just queued. Requests that follow from the
        // answer are drained at the end of the loop, so the next case's reply cannot reach one of
        // them.
        ASSERT_TRUE(NetRecorder::Current().deliverNext(
            JsonValue{{c.key, Wrap(JsonValue::array({c.full, shortened(c.full)}))}}));
        EXPECT_EQ(c.count(), 1u);
        EXPECT_TRUE(log.containsSubstr(std::string(c.key) + ": row of " + std::to_string(c.full.size() - 1)));
        while (NetRecorder::Current().pendingCount()) ASSERT_TRUE(NetRecorder::Current().deliverNext(JsonValue()));
    }

    platform::LogCapture log;
    // Package sales arrive through their own receiver, so they are checked outside the table of
    // cases. The full row has 22 columns, hence the 21 in the log line.
    events.ReceivePackageEventData({{"PkgEvLst", Wrap(JsonValue::array({PackageRow(1, 2, 3), shortened(PackageRow(1, 2, 3))}))}});
    EXPECT_EQ(events.packageEventList().size(), 1u);
    EXPECT_TRUE(log.containsSubstr("PkgEvLst: row of 21"));
    JsonValue first = FirstBuyPackage(1);
    // The row has 24 columns, so erasing index 23 removes the last one and leaves the 23 that the
    // log reports.
    first["Data"][0].erase(23);
    EXPECT_TRUE(FirstBuyPackageData(first).RewardItemList.empty());
    EXPECT_TRUE(log.containsSubstr("FirstBuyPkgLstReceive: row of 23"));
}

}  // namespace
