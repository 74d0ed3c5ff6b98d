// The gold item sell popup against the local game server: which etc items it lists and where,
// the one-at-a-time sale with the toast of what the server paid, and a refused sale that leaves
// the rest listed with the popup still closable.
#include <gtest/gtest.h>

#include "ShopHarness.h"
#include "shop/shops/screens/GoldItemSellPopup.h"

namespace {

class SellPopup : public ShopE2E {
protected:
    GoldItemSellPopup* Open() {
        PopUpManager::instance().addPopDialog(PopUpUI::GoldItemSellPopup, PopupData(PopupType::None, std::string()));
        Step(12);
        return TopPopup<GoldItemSellPopup>();
    }
};

TEST_F(SellPopup, ListsTheHeldGoldItemsAndSellsThemOneAfterAnother) {
    LogInWithShopItems();
    ASSERT_FALSE(HasFatalFailure());
    GoldItemSellPopup* pop = Open();
    ASSERT_NE(pop, nullptr);
    // 31 and 48 lie outside the gold items, 34 is held 0 times; the worth is 33's 4 x 50.
    EXPECT_EQ(pop->m_SellItemIndexList, (std::vector<int32_t>{32, 33, 47}));
    EXPECT_EQ(PopupLabel("PriceText"), "200");
    ASSERT_EQ(pop->m_ItemList.size(), 3u);
    EXPECT_EQ(IconXs(pop->m_ItemList), (std::vector<float>{-100.f, 0.f, 100.f}));

    // A second tap while the sale runs sends nothing more (the first sale's answer held until it
    // is in, so the sale surely still runs).
    server->setFault({"SaleItem", testserver::FaultKind::Hold, 0, 1, ""});
    ASSERT_TRUE(Tap(PopupPart("SellBtn")));
    ShellHarness::Tap(PopupPart("SellBtn"));
    server->clearFaults("SaleItem");
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }));
    EXPECT_EQ(Members("SaleItem", "ItIdx"), (std::vector<std::string>{"32", "33", "47"}));
    EXPECT_EQ(Members("SaleItem", "ItNum"), (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(Members("SaleItem", "ItTp"), (std::vector<std::string>{"35", "35", "35"}));
    // The replies paid 300, 200 and 500: the toast tells their sum, not the table's 200.
    EXPECT_EQ(PopupText(), "You received Gold x1000.");
    EXPECT_EQ(user().playerPoint(MoneyType::Gold), 5000001000);
    for (int id : {32, 33, 47}) EXPECT_EQ(user().get_EtcItemCount(id), 0) << id;
    EXPECT_EQ(user().get_EtcItemCount(31), 2);
    EXPECT_EQ(TopPopup<GoldItemSellPopup>(), nullptr);
}

TEST_F(SellPopup, ARefusedSaleEndsItWithTheRestListedAndTheCloseWorking) {
    WriteShopReply("SaleItem_33.json", R"({"Data": {"ResultCode": 5}})");
    LogInWithShopItems();
    ASSERT_FALSE(HasFatalFailure());
    GoldItemSellPopup* pop = Open();
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(Tap(PopupPart("SellBtn")));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::SaleItem); }));
    Step(2);
    EXPECT_EQ(server->requests("SaleItem").size(), 2u);
    EXPECT_FALSE(pop->m_bSell);
    EXPECT_EQ(pop->m_SellItemIndexList, (std::vector<int32_t>{33, 47}));
    EXPECT_EQ(user().get_EtcItemCount(32), 0);
    EXPECT_EQ(user().get_EtcItemCount(33), 4);
    // The result-code popup goes, then the sell popup closes by its own button.
    while (PopupKind() != "GoldItemSellPopup" && Popups() > 0) {
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        top->sendPopResult(PopResult::OK, PopupParam());
        Step(2);
    }
    ASSERT_EQ(PopupKind(), "GoldItemSellPopup");
    ASSERT_TRUE(Tap(PopupPart("CloseBtn")));
    EXPECT_EQ(TopPopup<GoldItemSellPopup>(), nullptr);
    EXPECT_EQ(server->requests("SaleItem").size(), 2u);
}

TEST_F(SellPopup, TheRowIsCentredOnlyWhileItFitsTheArea) {
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        std::vector<int> ids;
        std::vector<float> xs;
    };
    for (const Case& c : std::vector<Case>{{{32, 47}, {-50.f, 50.f}},
                                           {{40}, {0.f}},
                                           {{32, 33, 34, 35, 36, 37}, {-224.f, -124.f, -24.f, 76.f, 176.f, 276.f}}}) {
        SCOPED_TRACE(c.ids.size());
        for (int id = 31; id <= 48; ++id) user().set_UpdateEtcItem(id, 0);
        for (int id : c.ids) user().set_UpdateEtcItem(id, 2);
        GoldItemSellPopup* pop = Open();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(IconXs(pop->m_ItemList), c.xs);
        pop->TouchNoButton();
        Step(2);
    }
}

}  // namespace
