// The challenge tower's shop against the local server, driven by taps: a buy marks its row, a
// bought slot only toasts, a double tap sends one buy, and a period that ends while the shop is
// open (or ended days ago) asks once for the new period's slots and rebuilds the rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/text/TextData.h"
#include "modes/tower/screens/ChallengeTowerShop.h"
#include "testserver_challenge_tower/TowerFixture.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

class TowerShop : public TowerE2E {
protected:
    static ChallengeTowerShop* Shop() { return dynamic_cast<ChallengeTowerShop*>(UI().NowUiBase()); }

    // The tower screen's shop button after a won floor (18 stones), the shop opened on its reply.
    void Open() {
        LogIn40();
        GetList();
        UserMain::instance().updateSeverPoint(MoneyType::EternityStone, 18);
        server->clearRequests();
        UI().addUIMenu(UI_InfoType::ChallengeTower);
        Step(5);
        ASSERT_TRUE(Tap(TopPart("BtnShop")));
        ASSERT_TRUE(RunUntil([] { return Shop() != nullptr; }, 200));
        Step(5);
    }
    static bool Bought(int32_t slot) {
        const std::string row = "ItemListScroll/ItemListGrid/Slot_" + std::to_string(slot) + "/BtnBuy";
        return Visible(row + "/TxtAlreadyBuy") && !Visible(row + "/PriceObj");
    }
    static eng::Object* BuyButton(int32_t slot) {
        return TopPart("ItemListScroll/ItemListGrid/Slot_" + std::to_string(slot) + "/BtnBuy");
    }
};

TEST_F(TowerShop, ABuyMarksItsRowAndABoughtSlotOnlyToasts) {
    Open();
    EXPECT_EQ(server->requests("ChlTwShopBuyLst").size(), 1u);
    ASSERT_EQ(Shop()->itemDic().size(), 3u);
    EXPECT_EQ(LabelText("TxtTitle"), TextData::ChallengeTowerUIText.get(17));
    // Slot 2 came bought with the list.
    EXPECT_FALSE(Bought(1));
    EXPECT_TRUE(Bought(2));
    EXPECT_FALSE(Bought(3));
    EXPECT_EQ(LabelText("ItemListScroll/ItemListGrid/Slot_1/BtnBuy/PriceObj/TxtCost"), "15");

    // A double tap on slot 1 sends one buy. The buy's answer is held until both taps are in, so
    // the second surely lands while the buy is out (one landing after the answer would tap a
    // bought slot and leave its toast open).
    server->setFault({"ChlTwShopBuyItem", testserver::FaultKind::Hold, 0, 1, ""});
    ASSERT_TRUE(Tap(BuyButton(1)));
    ASSERT_TRUE(Net().IsPending(NetRequest::ChlTwShopBuyItem));
    ASSERT_TRUE(ShellHarness::Tap(BuyButton(1)));
    server->clearFaults("ChlTwShopBuyItem");
    ASSERT_TRUE(Answered(NetRequest::ChlTwShopBuyItem));
    Step(5);
    const std::vector<JsonValue> sent = Payloads("ChlTwShopBuyItem");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["SlotNum"], 1);
    EXPECT_EQ(sent[0]["ItTp"], 3);
    EXPECT_EQ(sent[0]["ItNum"], 100000);
    EXPECT_EQ(Held(MoneyType::EternityStone), 3);
    EXPECT_EQ(Held(MoneyType::Gold), 5000100000);
    EXPECT_TRUE(Bought(1));
    EXPECT_FALSE(Bought(3));

    // A bought slot toasts and sends nothing.
    ASSERT_TRUE(Tap(BuyButton(2)));
    Step(5);
    EXPECT_EQ(PopupKind(), "TimePop");
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(30));
    DismissToast();
    // Too few stones for slot 3 (300): the notice, no buy.
    ASSERT_TRUE(Tap(BuyButton(3)));
    Step(5);
    EXPECT_EQ(PopupText(), TextData::ChallengeTowerUIText.get(16));
    EXPECT_EQ(server->requests("ChlTwShopBuyItem").size(), 1u);
}

TEST_F(TowerShop, AnEndedPeriodAsksOnceAndRebuildsTheRows) {
    struct Case {
        const char* what;
        double daysBehind;  // the period's end before now at the check
    };
    const Case cases[] = {{"ends while open", 0.0}, {"three days behind", 3.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Tower().reset();
        Open();
        server->clearRequests();
        // The next period: slot 3 bought, slot 2 open again.
        Serve("ChlTwShopBuyLst", R"({"Data": {"ResultCode": 0, "ChallengeTowerShopBuySlotLst": [3]}})");
        const eng::DateTime now = TimeManager::GameNow();
        Tower().NextShopListResetTime(now.AddDays(-c.daysBehind));
        ASSERT_TRUE(RunUntil([this] { return !server->requests("ChlTwShopBuyLst").empty(); }, 200));
        ASSERT_TRUE(Answered(NetRequest::ChlTwShopBuyLst));
        Step(90);  // past the next countdown
        EXPECT_EQ(server->requests("ChlTwShopBuyLst").size(), 1u);
        EXPECT_GT(Tower().NextShopListResetTime(), TimeManager::GameNow());
        EXPECT_LE(Tower().NextShopListResetTime(), now.AddDays(1.0));
        EXPECT_TRUE(Shop()->refreshListItem());
        ASSERT_EQ(Shop()->itemDic().size(), 3u);
        EXPECT_FALSE(Bought(2));
        EXPECT_TRUE(Bought(3));
    }
}
