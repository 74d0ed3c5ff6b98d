// The cash shop against the local game server, played by taps: the diamond tab's rows (passes
// first, package products never), prices from the store or the fallback text, the passes locked
// while active and asked about once ended, the VIP bar, a purchase that raises the VIP level with
// its toast and level-up popups, the level-up popup's timing, the back key while the store works
// and purchases switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ShopHarness.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "net/InappPlugin.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "platform/StoreBilling.h"
#include "shop/store/CashShopUI.h"
#include "shop/store/StorePurchase.h"
#include "shop/store/screens/CashShopScreen.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"

namespace {

platform::SandboxStore& Store() { return static_cast<platform::SandboxStore&>(platform::StoreBilling::Current()); }

class CashShop : public ShopE2E {
protected:
    void SetUp() override {
        ShopE2E::SetUp();
        platform::StoreBilling::SetCurrent(nullptr);
    }
    static std::string StoreVariant(const std::string& file) {
        return ReadFile(TestDataDir() / "server" / "store" / "variants" / file);
    }
    CashShopUI* Enter() {
        UI().Dismiss_UI();
        UI().addUIMenu(UI_InfoType::CashShopUI);
        auto* s = dynamic_cast<CashShopUI*>(UI().NowUiBase());
        // In place once its bringing in has ended and the VIP lists asked for are in.
        EXPECT_TRUE(RunUntil([s] { return s && !NetManager::instance().IsPending(NetRequest::VIPItemLst); }));
        Step(5);
        return s;
    }
    static std::vector<int> RowTypes(CashShopUI* s) {
        std::vector<int> out;
        for (CashShopListItem* r : s->diaRows()) out.push_back(int(r->product().itemType()));
        return out;
    }
    static CashShopListItem* Row(CashShopUI* s, MoneyType type, int32_t id) {
        for (CashShopListItem* r : s->diaRows())
            if (r->product().itemType() == type && r->product().itemID() == id) return r;
        return nullptr;
    }
    // Scrolls the row to the middle of the list, as the player drags it there, and taps it.
    bool Buy(CashShopListItem* row) {
        if (!row || !RunUntil([] { return eng::Input::instance().enabled(); })) return false;
        auto* s = dynamic_cast<CashShopUI*>(UI().NowUiBase());
        if (s && s->m_ScrollArea) {
            const float most = std::max(0.f, s->m_ScrollArea->contentHeight - s->m_ScrollArea->width);
            s->m_ScrollArea->SetScroll(std::clamp(row->transform().localPosition().x, 0.f, most));
        }
        return Tap(row->object()->Find("BuyBtn"));
    }
    static std::string RowLabel(CashShopListItem* row, const std::string& path) {
        auto* mesh = row ? row->object()->Find(path)->GetComponent<tk::TextMesh>() : nullptr;
        return mesh ? mesh->text() : "<none>";
    }
};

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
