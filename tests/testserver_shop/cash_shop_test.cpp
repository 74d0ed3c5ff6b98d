// The cash shop against the local game server, played by taps: the diamond tab's rows (passes
// first, package products never), prices from the store or the fallback text, the passes locked
// while active and asked about once ended, the VIP bar, a purchase that raises the VIP level with
// its toast and level-up popups, the level-up popup's timing, the back key while the store works,
// purchases switched off, and the soul-stone tab's list and reset clock.
#include <gtest/gtest.h>

#include "CashShopHarness.h"
#include "app/TimeManager.h"
#include "engine/Clock.h"
#include "shop/shops/screens/UI_LobbyShop.h"

namespace {

TEST_F(CashShop, TheDiamondTabListsThePassesFirstAndNoPackageProduct) {
    // The table copy gains a growth, a package, a level-package and a repeatable-package product.
    const auto table = data / "tables" / "table_11.json";
    std::string text = ReadFile(table);
    const size_t end = text.rfind(']', text.rfind(']') - 1);
    ASSERT_NE(end, std::string::npos);
    text.insert(end + 1, R"(, [19, 1, 1, 0, 0, 999, "com.example.rpg.grow"], [32, 1, 1, 0, 0, 999, "com.example.rpg.pkg"],
        [65, 1, 1, 0, 0, 999, "com.example.rpg.lvpkg"], [75, 1, 1, 0, 0, 999, "com.example.rpg.ovl"])");
    std::ofstream(table) << text;
    LogIn();
    CashShopUI* s = Enter();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(RowTypes(s), (std::vector<int>{37, 68, 76, 1, 1, 1, 2}));
    for (size_t i = 0; i < s->diaRows().size(); ++i)
        EXPECT_FLOAT_EQ(s->diaRows()[i]->transform().localPosition().x, 260.f * float(i) - 360.f) << i;
    // The store's price on this market; the fallback text for an empty one.
    EXPECT_EQ(RowLabel(Row(s, MoneyType::Cash, 1), "BuyBtn/PriceText"), "$0.99");
    EXPECT_EQ(RowLabel(Row(s, MoneyType::Cash, 2), "TotalText"), StringFormat(TextData::ShopUIText.get(21), "330"));
}

TEST_F(CashShop, AnEmptyStorePriceShowsTheFallbackAndTheVipBarFollowsTheLadder) {
    Store().offers = {{"com.example.rpg.gem60", {"", 0.0, "", true}}, {"com.example.rpg.gem980", {}}};
    LogIn();
    CashShopUI* s = Enter();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(RowLabel(Row(s, MoneyType::Cash, 1), "BuyBtn/PriceText"), StringFormat(TextData::ShopUIText.get(7), "99"));
    EXPECT_EQ(RowLabel(Row(s, MoneyType::Cash, 3), "BuyBtn/PriceText"), "$0.99");
    // VIP 2 with 450 of the 900 points of VIP 3: half the bar.
    EXPECT_EQ(LabelText("VipTitleBack/VipPointText"), "450 / 900");
    EXPECT_EQ(s->m_VipBar->width(), 152);
    EXPECT_TRUE(Visible("VipTitleBack/VipBar"));
    struct Case {
        int32_t level, points;
        std::string text;
        bool bar;
    };
    for (const Case& c : {Case{8, 7000, "MAX", true}, Case{2, 20, "20 / 900", false}}) {
        user().m_VIPLv = c.level;
        user().m_VIPPoint = c.points;
        s->updateVipInfo();
        EXPECT_EQ(LabelText("VipTitleBack/VipPointText"), c.text);
        EXPECT_EQ(Visible("VipTitleBack/VipBar"), c.bar);
    }
}

TEST_F(CashShop, ABuyRaisingTheVipLevelShowsTheToastThenEachLevelAndTheLevelUpsKeepTheirTime) {
    LogIn();
    CashShopUI* s = Enter();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Buy(Row(s, MoneyType::Cash, 3)));
    ASSERT_TRUE(RunUntil([&] { return !s->purchase()->busy() && PopupKind() == "TimePop"; }));
    EXPECT_EQ(server->purchases().size(), 1u);
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(63));
    EXPECT_EQ(LabelText("VipTitleBack/VipLevelText"), "4");
    DismissToast();
    auto* first = TopPopup<VipLevelUpPopup>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->level(), 3);
    // A press too early does nothing; after half a second it closes.
    ASSERT_TRUE(Tap(first->object()->Find("m_Mask")));
    Step(2);
    EXPECT_EQ(TopPopup<VipLevelUpPopup>(), first);
    Step(15);
    ASSERT_TRUE(Tap(first->object()->Find("m_Mask")));
    ASSERT_TRUE(RunUntil([&] { return TopPopup<VipLevelUpPopup>() && TopPopup<VipLevelUpPopup>()->level() == 4; }, 10));
    // The second counted nothing while under the first; alone it closes after 10 s shown.
    EXPECT_LT(TopPopup<VipLevelUpPopup>()->runTime(), 0.2f);
    Step(280);
    EXPECT_NE(TopPopup<VipLevelUpPopup>(), nullptr);
    Step(30);
    EXPECT_EQ(TopPopup<VipLevelUpPopup>(), nullptr);
}

TEST_F(CashShop, PassesAreLockedWhileActiveAndAskOnceEnded) {
    LogIn({{{"GetUserInfo", StoreVariant("GetUserInfo_monthpay.json")}}, {}});
    CashShopUI* s = Enter();
    ASSERT_NE(s, nullptr);
    // The soul-stone pass runs to 2099: locked, its time left shown, a tap does nothing.
    CashShopListItem* soul = Row(s, MoneyType::AnySoulStnMonthPay, 0);
    ASSERT_NE(soul, nullptr);
    EXPECT_TRUE(soul->locked());
    ASSERT_TRUE(Buy(soul));
    EXPECT_EQ(Popups(), 0);
    // The diamond pass ended yesterday: the question first, then the purchase on Yes.
    ASSERT_TRUE(Buy(Row(s, MoneyType::MonthPay, 0)));
    ASSERT_EQ(PopupKind(), "NormalPop");
    EXPECT_NE(PopupText().find(StringFormat(TextData::PopUpText.get(52), 30, GameData::MonthPayRewardNum, 30)), std::string::npos);
    EXPECT_TRUE(Store().purchasesStarted.empty());
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return !s->purchase()->busy() && PopupKind() == "TimePop"; }));
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(64));
    EXPECT_TRUE(Row(s, MoneyType::MonthPay, 0)->locked());
    EXPECT_EQ(server->purchases().size(), 1u);
}

TEST_F(CashShop, TheBackKeyWaitsForTheStoreAndPurchasesSwitchedOffOnlyToast) {
    LogIn();
    CashShopUI* s = Enter();
    ASSERT_NE(s, nullptr);
    Store().purchase = platform::SandboxPurchase::NoAnswer;
    ASSERT_TRUE(Buy(Row(s, MoneyType::Cash, 1)));
    EXPECT_TRUE(s->purchase()->busy());
    EXPECT_FALSE(s->Check_BackKeyEvent());
    auto* plugin = dynamic_cast<InappPluginIAP*>(PlatformManager::instance().plugin());
    ASSERT_NE(plugin, nullptr);
    plugin->OnPurchaseFailed(*Store().FindByStoreId("com.example.rpg.gem60"), platform::StorePurchaseFailure::UserCancelled);
    Step(2);
    EXPECT_TRUE(s->Check_BackKeyEvent());

    GameData::InAppOn = false;
    ASSERT_TRUE(Buy(Row(s, MoneyType::Cash, 1)));
    GameData::InAppOn = true;
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(39));
    EXPECT_EQ(Store().purchasesStarted.size(), 1u);
}

}  // namespace

namespace {

TEST_F(CashShop, TheSoulStoneTabAsksOnceAndItsClockRunsOnlyWhileShown) {
    // An empty list is asked for once, however often the tab is shown.
    LogIn({{{"ItemLst", R"({"Data": {"ResultCode": 0, "RsCnt": 0, "ItemLst": {"Data": []}}})"}}, {}});
    CashShopUI* s = Enter();
    ASSERT_NE(s, nullptr);
    for (CashShopType tab : {CashShopType::SoStnShop, CashShopType::DiaShop, CashShopType::SoStnShop}) {
        ASSERT_TRUE(ShowTab(s, tab));
        ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::ItemLst); }));
    }
    EXPECT_EQ(Members("ItemLst", "ShopTp"), (std::vector<std::string>{"7"}));
    EXPECT_TRUE(s->soulRows().empty());
    EXPECT_FALSE(Visible("VipTitleBack"));

    // The reset passes while another tab is shown: nothing is asked until the tab is back.
    server->clearReplies();
    ASSERT_TRUE(ShowTab(s, CashShopType::DiaShop));
    eng::Clock::instance().advance(s->soulResetTime() - TimeManager::GameNow() + eng::TimeSpan(0, 0, 0, 1));
    Step(120);
    EXPECT_EQ(server->requests("ItemLst").size(), 1u);
    ASSERT_TRUE(ShowTab(s, CashShopType::SoStnShop));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }, 120));
    EXPECT_EQ(PopupText(), TextData::ShopUIText.get(1));
    ASSERT_TRUE(RunUntil([&] { return !s->soulRows().empty(); }));
    Step(60);
    EXPECT_EQ(server->requests("ItemLst").size(), 2u);
    // Two rows a column from the upper left.
    const std::vector<eng::Ref<ShopListItem>>& rows = s->soulRows();
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(rows[i]->transform().localPosition().x, -366.f + 256.f * float(i / 2)) << i;
        EXPECT_FLOAT_EQ(rows[i]->transform().localPosition().y, 97.f - 194.f * float(i % 2)) << i;
    }
    EXPECT_FLOAT_EQ(s->m_ScrollArea->contentHeight, 256.f * 3.f);
    EXPECT_NE(LabelText("Info3/ResetTimeText"), "");
}

}  // namespace

namespace {

TEST_F(CashShop, ThePurchaseEndsTheDoubleBonusAndAClosedOfferRefreshesEveryRow) {
    // The 300 diamonds come twice until bought; the purchase also closes the first-purchase offer.
    WriteStoreReply("CashBuyItem_Store_1_2.json",
                    R"({"Data": {"ResultCode": 0, "UserInfo": {"GoBell": 810, "VIPLv": 2, "VIPP": 480, "FirstBuyPkgTime": "${NOW}"}}})");
    LogIn({{{"GetAllMsnEvLst", StoreVariant("GetAllMsnEvLst_doublebonus.json")}}, {}});
    CashShopUI* s = Enter();
    ASSERT_NE(s, nullptr);
    CashShopListItem* doubled = Row(s, MoneyType::Cash, 2);
    ASSERT_NE(doubled, nullptr);
    EXPECT_TRUE(doubled->doubleBonus());
    EXPECT_EQ(RowLabel(doubled, "TotalText"), StringFormat(TextData::ShopUIText.get(21), "600"));
    EXPECT_EQ(RowLabel(doubled, "SubText1"), TextData::ShopUIText.get(5));
    for (int32_t id : {1, 3}) EXPECT_TRUE(Row(s, MoneyType::Cash, id)->m_OfferBadge->activeSelf()) << id;

    ASSERT_TRUE(Buy(doubled));
    ASSERT_TRUE(RunUntil([&] { return !s->purchase()->busy() && PopupKind() == "TimePop"; }));
    EXPECT_TRUE(s->offerChanged());
    EXPECT_FALSE(doubled->doubleBonus());
    EXPECT_EQ(RowLabel(doubled, "TotalText"), StringFormat(TextData::ShopUIText.get(21), "330"));
    // Rows not bought are drawn again too: no offer badge is left.
    for (int32_t id : {1, 2, 3}) EXPECT_FALSE(Row(s, MoneyType::Cash, id)->m_OfferBadge->activeSelf()) << id;
}

}  // namespace
