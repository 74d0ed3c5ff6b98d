// The package sale events against the local game server with the offers folder (four events: the
// first two purchases from its limit with five real rewards, the second sold out, the third with
// five left, the fourth without its store row), played by taps: the list screen's rows, purchases
// that count only on their own event and grey the row that reaches its limit, one purchase at a
// time, not today, an empty list; the single-event screens 76 and 77.
#include <gtest/gtest.h>

#include "PackageHarness.h"
#include "data/text/CsFormat.h"
#include "data/text/TextDataShared.h"
#include "events/events/EventManager.h"
#include "player/records/GameData.h"
#include "shop/store/screens/LevelPackageUI.h"
#include "shop/store/screens/PackageEventUI.h"
#include "ui/CustomGrid.h"

namespace {

using K = UI_InfoType;

// Drives the list and single-event screens by real taps, then checks three places against each
// other: the parts a row shows, the live event list, and what the store and server recorded. The
// tests log in before they touch the list, and edit it before opening the screen that has to show
// the edit.
class SalePackages : public Offers {
protected:
    // Hands out the manager's own list by reference, so a test that clears it, erases from it or
    // moves an EndTime changes the game's data and not a copy.
    static std::vector<PackageEventData>& Events() { return EventManager::instance().m_PackageEventList; }
    // What a row shows: its count text, its buy price text, grey, check mark, arrow.
    struct RowView {
        std::string count, price;
        bool grey, check, arrow;
        bool operator==(const RowView&) const = default;
    };
    // Grey is read from the red channel alone, where anything below 1 counts; the exact shade is
    // checked once, on green, in the first test.
    static RowView View(const eng::Ref<UIEventPackageItem>& r) {
        return {r->TxtBuyCnt->text(), r->TxtBuyPrice->text(), r->ImgBtnBuy->color().r < 1.f, ui::Shown(r->CheckIconObj),
                ui::Shown(r->IconArrow)};
    }
    static std::string Left(int n) { return StringFormat(TextData::ShopUIText.get(11), n); }
    // True means only that the tap was delivered, not that a purchase began: the tap on a sold-out
    // row is expected to return true as well. The index is not checked, so k must be a row that
    // exists.
    bool TapRow(UIEventPackage* s, size_t k) {
        return RunUntil([] { return eng::Input::instance().enabled(); }) && Tap(ui::ObjectOf(s->rows()[k]->BtnBuyObj));
    }
};

TEST_F(SalePackages, RowsShowEachEventsStateAndARowWithoutItsProductHides) {
    LogIn();
    // The lobby's chain: the growth package first, then the sales.
    EXPECT_EQ(OffersInTurn(), (std::vector<std::pair<K, int32_t>>{{K::GrowEventUI, 0}, {K::UI_EventPackage, 0}, {K::FirstBuyPackage, 0}}));
    auto* s = Show<UIEventPackage>(K::UI_EventPackage);
    ASSERT_NE(s, nullptr);
    // The hidden fourth row still counts here, which keeps row k in step with event k.
    ASSERT_EQ(s->rows().size(), 4u);
    const std::string bought = TextData::ShopUIText.get(19);
    EXPECT_EQ(View(s->rows()[0]), (RowView{Left(2), "$0.99", false, false, true}));
    EXPECT_EQ(View(s->rows()[1]), (RowView{Left(0), bought, true, true, false}));
    EXPECT_EQ(View(s->rows()[2]), (RowView{Left(5), "$0.99", false, false, true}));
    EXPECT_FALSE(s->rows()[3]->object()->activeSelf());
    // EXPECT_EQ compares floats without tolerance, so the expected shade is written as the same
    // division instead of a rounded decimal.
    EXPECT_EQ(s->rows()[1]->ImgBtnBuy->color().g, 122.f / 255.f);
    // The crossed-out price is the store's × the event's value multiplier.
    EXPECT_EQ(s->rows()[0]->TxtOriPrice->text(), packageprice::Crossed("USD", 0.99 * 3));
    EXPECT_EQ(s->rows()[0]->TxtOriPriceTitle->text(), TextData::ShopUIText.get(18));
    // Five real rewards and the VIP points; a reward of count 0 is dropped.
    ASSERT_EQ(s->rows()[0]->icons().size(), 6u);
    EXPECT_EQ(s->rows()[0]->icons().back()->transform().localScale().x, 0.9f);
    EXPECT_EQ(s->rows()[1]->icons().size(), 2u);
    EXPECT_EQ(LabelText("TxtTitle"), TextData::EventUIText.get(10));
}

TEST_F(SalePackages, EachPurchaseCountsOnItsRowAndTheLastGreysItAtOnce) {
    LogInPastOffers();
    auto* s = Show<UIEventPackage>(K::UI_EventPackage);
    ASSERT_NE(s, nullptr);
    // Taken before any purchase, so the comparison after both purchases shows that row one's sales
    // left this row alone.
    const RowView third = View(s->rows()[2]);
    ASSERT_TRUE(TapRow(s, 0));
    // The toast marks the end of the purchase. It has to be dismissed before the top screen is
    // read or the next row is tapped.
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }));
    DismissToast();
    EXPECT_EQ(TopKind(), K::UI_EventPackage) << "the list stays after a purchase";
    EXPECT_EQ(View(s->rows()[0]), (RowView{Left(1), "$0.99", false, false, true}));
    ASSERT_TRUE(TapRow(s, 0));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }));
    DismissToast();
    // Read through the same screen pointer, without reopening: the row goes from 2 left to 1 to 0
    // in place, and the second step also turns on the grey and the check mark and drops the arrow.
    EXPECT_EQ(View(s->rows()[0]), (RowView{Left(0), TextData::ShopUIText.get(19), true, true, false}));
    EXPECT_EQ(Events()[0].comSta, KEventComSta::RewardCom);
    EXPECT_EQ(View(s->rows()[2]), third);
    // The event's index goes with each purchase, in the payload the server checked and in 710.
    EXPECT_EQ(Members("CashBuyItem_Store", "EvIdx"), (std::vector<std::string>{"21", "21"}));
    ASSERT_EQ(server->purchases().size(), 2u);
    EXPECT_EQ(server->purchases()[1].outcome, testserver::PurchaseOutcome::Grant);
    // A sold-out row takes no purchase.
    ASSERT_TRUE(TapRow(s, 0));
    // Gives a wrongly started purchase some frames to show up before the count is checked.
    Step(5);
    EXPECT_EQ(Store().purchasesStarted.size(), 2u);
}

TEST_F(SalePackages, ASecondRowWhileAPurchaseIsOutChangesNothingAndARefusalCountsNone) {
    LogInPastOffers();
    auto* s = Show<UIEventPackage>(K::UI_EventPackage);
    ASSERT_NE(s, nullptr);
    // Holding the reply keeps the first purchase pending until clearFaults; otherwise it could
    // finish before the second row is tried.
    server->setFault({"CashBuyItem_Store", testserver::FaultKind::Hold, 0, 1});
    ASSERT_TRUE(TapRow(s, 0));
    ASSERT_TRUE(RunUntil([] { return NetManager::instance().IsPending(NetRequest::CashBuyItem_Store); }));
    // Calling the handler directly skips TapRow's wait for enabled input, so the attempt lands
    // while the first request is still out.
    s->rows()[2]->OnClick_Buy();
    server->clearFaults("CashBuyItem_Store");
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }));
    DismissToast();
    EXPECT_EQ(Store().purchasesStarted.size(), 1u);
    // BuyCnt counts purchases made, not those left. It stood at 1 with two left, a limit of 3, and
    // this one purchase takes it to 2.
    EXPECT_EQ(Events()[0].BuyCnt, 2);
    EXPECT_EQ(Events()[2].BuyCnt, 0);
    EXPECT_EQ(View(s->rows()[2]).count, Left(5));
    // Refused by the server: nothing counted, the row as it was.
    server->setFault({"CashBuyItem_Store", testserver::FaultKind::ResultCode, 7, 1});
    ASSERT_TRUE(TapRow(s, 2));
    // Not being busy is also true before a purchase starts, so the wait asks for the second
    // payload too; the first one belongs to the earlier purchase on row one.
    ASSERT_TRUE(RunUntil([&] { return !s->purchase()->busy() && Payloads("CashBuyItem_Store").size() == 2; }));
    Step(5);
    EXPECT_EQ(Events()[2].BuyCnt, 0);
    EXPECT_EQ(View(s->rows()[2]).count, Left(5));
}

TEST_F(SalePackages, NotTodayFlagsOnlyTheFirstEventsKey) {
    LogInPastOffers();
    auto* s = Show<UIEventPackage>(K::UI_EventPackage);
    ASSERT_NE(s, nullptr);
    // Buying on the third row first shows that the day's flag follows the first event and not the
    // row last used.
    ASSERT_TRUE(TapRow(s, 2));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }));
    DismissToast();
    ASSERT_TRUE(Tap(TopPart("TodayNotShowBtn")));
    ASSERT_TRUE(RunUntil([] { return TopKind() != K::UI_EventPackage; }));
    EventManager& events = EventManager::instance();
    // False is the flagged state: this event may not open by itself again today.
    EXPECT_FALSE(events.isTodayOpenPackageEvt(Events()[0].saveKey()));
    for (size_t k : {1u, 2u, 3u}) EXPECT_TRUE(events.isTodayOpenPackageEvt(Events()[k].saveKey())) << k;
    // Resetting this flag leaves the day's flag as the only one of the two that can hold the
    // opening back.
    GameData::OpenPackageEvent[0] = false;
    EXPECT_FALSE(events.check_PackageEventPop()) << "the day's flag holds the automatic opening";
}

TEST_F(SalePackages, AnEmptyListHidesTheLobbyButtonAndOpensNothing) {
    LogInPastOffers();
    Events().clear();
    // Reset so that the refusal below comes from the empty list and not from an opening already
    // made.
    GameData::OpenPackageEvent[0] = false;
    // The list was emptied directly, so the button has to be refreshed by hand.
    LobbyScreen()->update_PackageBtn();
    EXPECT_FALSE(LobbyScreen()->Part("m_PackageEvent1Btn")->activeSelf());
    EXPECT_FALSE(EventManager::instance().check_PackageEventPop());
    // Asked for directly, the screen still opens, but with no rows and no end time.
    auto* s = Show<UIEventPackage>(K::UI_EventPackage);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->rows().empty());
    EXPECT_FALSE(Visible("TxtEndTime"));
}

TEST_F(SalePackages, TheCountdownCountsToTheFirstEventsEnd) {
    LogInPastOffers();
    struct Case {
        double seconds;  // from now to the first event's end
        bool shown;
        std::string part;
    };
    // The last digit of the seconds is left out so that passing frames don't break the match.
    // 3723.5 s is 01:02:03.5, which may lose 3.5 s and still read 01:02:0; the second case is two
    // days and 01:00:01.5, with 1.5 s to spare. An end already past hides the label.
    const Case cases[] = {
        {3723.5, true, "01:02:0"},
        {2 * 86400.0 + 3600.0 + 1.5, true, "2" + TextData::TimeText.get(8) + "  01:00:0"},
        {-5.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Set afresh from the current time in each case, so time spent on earlier cases doesn't
        // eat into the margin.
        Events()[0].EndTime = TimeManager::GameNow().AddSeconds(c.seconds);
        for (K kind : {K::UI_EventPackage, K::PackageUI1}) {
            Show<UIBase>(kind);
            const std::string label = kind == K::PackageUI1 ? "m_EndTimeText" : "TxtEndTime";
            EXPECT_EQ(Visible(label), c.shown);
            if (c.shown) EXPECT_NE(LabelText(label).find(c.part), std::string::npos) << LabelText(label);
            UI().TouchBackUIBtn();
            Step(3);
        }
    }
}

TEST_F(SalePackages, TheSingleScreensShowTheFirstAndSecondEvents) {
    LogInPastOffers();
    auto* one = Show<PackageEventUI>(K::PackageUI1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(LabelText("m_titleText"), StringFormat(TextDataShared::StatInfoText[0], TextData::EventUIText.get(10), 1));
    // Five rewards and the VIP points, 95 apart and centred on x 190.
    EXPECT_EQ(IconXs([&] {
                  // Borrowed pointers for IconXs; the screen keeps ownership. Six icons span five
                  // gaps of 95, or 475, so the first sits at 190 - 237.5 = -47.5.
                  std::vector<Item_IconObj*> icons;
                  for (const auto& i : one->icons()) icons.push_back(i.get());
                  return icons;
              }()),
              (std::vector<float>{-47.5f, 47.5f, 142.5f, 237.5f, 332.5f, 427.5f}));
    EXPECT_TRUE(one->m_BuyBtn->enabled());
    EXPECT_FALSE(Visible("m_CheckIcon"));
    UI().TouchBackUIBtn();
    Step(3);
    auto* two = Show<PackageEventUI>(K::PackageUI2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(LabelText("m_titleText"), StringFormat(TextDataShared::StatInfoText[0], TextData::EventUIText.get(10), 2));
    EXPECT_FALSE(two->m_BuyBtn->enabled()) << "sold out";
    EXPECT_TRUE(Visible("m_CheckIcon"));
    EXPECT_EQ(two->icons().size(), 2u);
}

TEST_F(SalePackages, TheSingleScreensPricesShrinkWhenTheCrossedOutTextIsLong) {
    LogInPastOffers();
    struct Case {
        // Every case must fill this, as the loop dereferences it unchecked.
        std::optional<platform::SandboxStore::Offer> offer;
        std::string crossed, sale;
        float size;
    };
    const std::string& krw = TextData::ShopUIText.get(7);
    // The crossed-out price is three times the sale price: 9.9 gives 29.7 and 1,234,567 gives
    // 3,703,701. The long one shrinks both texts to 0.8, not just its own. An offer with no price
    // text falls back to won amounts, 5500 and 3 x 5500 = 16500.
    const Case cases[] = {
        {platform::SandboxStore::Offer{"$9.90", 9.9, "USD", true}, "USD 29.7", "$9.90", 1.f},
        {platform::SandboxStore::Offer{"₩1,234,567", 1234567.0, "KRW", true}, "KRW 3,703,701", "₩1,234,567", 0.8f},
        {platform::SandboxStore::Offer{"", 0.0, "", true}, StringFormat(krw, 16500), StringFormat(krw, 5500), 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crossed);
        // Replaces the whole offer map before the screen opens, so no price from an earlier case
        // is left.
        Store().offers = {{"com.example.rpg.sale1", *c.offer}};
        auto* s = Show<PackageEventUI>(K::PackageUI1);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_oriPriceText->text(), c.crossed);
        EXPECT_EQ(s->m_buyPriceText->text(), c.sale);
        EXPECT_EQ(s->m_oriPriceText->characterSize(), c.size);
        EXPECT_EQ(s->m_buyPriceText->characterSize(), c.size);
        UI().TouchBackUIBtn();
        Step(3);
    }
}

TEST_F(SalePackages, TheSingleScreenCountsItsPurchaseThenClosesAndNotTodayFlagsItsKey) {
    LogInPastOffers();
    ASSERT_NE(Show<PackageEventUI>(K::PackageUI1), nullptr);
    ASSERT_TRUE(RunUntil([] { return eng::Input::instance().enabled(); }));
    ASSERT_TRUE(Tap(TopPart("m_BuyBtn")));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }));
    EXPECT_EQ(Events()[0].BuyCnt, 2);
    EXPECT_EQ(Members("CashBuyItem_Store", "EvIdx"), (std::vector<std::string>{"21"}));
    // Unlike the list, which stays open after a purchase, this screen closes itself.
    EXPECT_NE(TopKind(), K::PackageUI1);
    DismissToast();
    // The second event is sold out, yet its screen still opens and its not-today button still
    // works.
    ASSERT_NE(Show<PackageEventUI>(K::PackageUI2), nullptr);
    ASSERT_TRUE(Tap(TopPart("m_todayNotShowBtn")));
    ASSERT_TRUE(RunUntil([] { return TopKind() != K::PackageUI2; }));
    EXPECT_FALSE(EventManager::instance().isTodayOpenPackageEvt(Events()[1].saveKey()));
    EXPECT_TRUE(EventManager::instance().isTodayOpenPackageEvt(Events()[0].saveKey()));
}

TEST_F(SalePackages, AScreenWithoutItsEventSellsNothing) {
    LogInPastOffers();
    // Keeps only the first event, so the second screen has none to show. The list must hold at
    // least one event for begin() + 1 to be valid.
    Events().erase(Events().begin() + 1, Events().end());
    auto* two = Show<PackageEventUI>(K::PackageUI2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->eventData(), nullptr);
    EXPECT_FALSE(two->m_BuyBtn->enabled());
    EXPECT_FALSE(Visible("m_EndTimeText"));
    EXPECT_TRUE(two->icons().empty());
    // The button is disabled, so the handler is called directly to show that it refuses by itself
    // when there is no event.
    two->TouchBuyBtn();
    Step(3);
    EXPECT_TRUE(Store().purchasesStarted.empty());
}

}  // namespace
