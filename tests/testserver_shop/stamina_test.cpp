// The stamina refill window as the inventory's screen against the local game server: the potions
// it lists and where, the count limits, the stamina ceiling on a use, the reply applied, and the
// last potion closing the screen.
#include <gtest/gtest.h>

#include "ShopHarness.h"
#include "shop/shops/screens/ChargeWtBellWindow.h"

namespace {

// Opens the refill window for a logged-in player, works it by taps, and compares what it shows
// with the UseEtcIt payloads that reach the server. Login has to come first, because the icons are
// built from the potions in the user's record. OpenScreen returns the window and the two static
// helpers read its icons back as ids or objects. Stamina and potion counts live in the shared user
// record, which the tests change directly to set up a case and read again after a reply.
class StaminaWindow : public ShopE2E {
protected:
    // Null comes back when another screen is on top; the same cast serves below to show that the
    // window has closed.
    ChargeWtBellWindow* OpenScreen() {
        UI().addUIMenu(UI_InfoType::ChargeWtBellWindow);
        Step(5);
        return dynamic_cast<ChargeWtBellWindow*>(UI().NowUiBase());
    }
    static std::vector<int32_t> Ids(const ChargeWtBellWindow* w) {
        std::vector<int32_t> out;
        for (const eng::Ref<Item_IconObj>& i : w->icons()) out.push_back(i->tableID());
        return out;
    }
    static std::vector<Item_IconObj*> Icons(const ChargeWtBellWindow* w) {
        std::vector<Item_IconObj*> out;
        for (const eng::Ref<Item_IconObj>& i : w->icons()) out.push_back(i.get());
        return out;
    }
};

TEST_F(StaminaWindow, ListsThePotionsHeldAndClampsTheCount) {
    LogInWithShopItems();
    ASSERT_FALSE(HasFatalFailure());
    ChargeWtBellWindow* w = OpenScreen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Ids(w), (std::vector<int32_t>{49, 51}));
    EXPECT_EQ(IconXs(Icons(w)), (std::vector<float>{0.f, 100.f}));
    EXPECT_TRUE(Visible("MaskObj"));
    EXPECT_EQ(w->transform().localPosition().z, -1200.f);
    ASSERT_TRUE(Tap(w->icons()[1]->object()));
    ASSERT_TRUE(Tap(TopPart("m_MaxBtn")));
    // 12000 are held, yet the max button stops at 9999: the cap is on one use, while the second
    // number stays the stock.
    EXPECT_EQ(LabelText("SellCountNum"), "9999 / 12000");
    ASSERT_TRUE(Tap(TopPart("m_Btn_Out")));
    EXPECT_EQ(dynamic_cast<ChargeWtBellWindow*>(UI().NowUiBase()), nullptr);

    // Held 0, 0 and 3: one icon, at x 0, for 51.
    user().set_UpdateEtcItem(49, 0);
    user().set_UpdateEtcItem(51, 3);
    w = OpenScreen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Ids(w), (std::vector<int32_t>{51}));
    EXPECT_EQ(IconXs(Icons(w)), (std::vector<float>{0.f}));
    EXPECT_TRUE(server->requests("UseEtcIt").empty());
}

TEST_F(StaminaWindow, AUseIsSentOnlyWhileTheStaminaStaysBelowTheCeiling) {
    // The reply carries totals, not gains: 879 + 120 = 999 stamina, and 12000 - 4 = 11996 potions.
    LogInWithShopItems({{"UseEtcIt", R"({"Data": {"ResultCode": 0, "TarExp": 999, "TarGrd": 51, "EtcItCnt": 11996}})"}});
    ASSERT_FALSE(HasFatalFailure());
    ChargeWtBellWindow* w = OpenScreen();
    ASSERT_NE(w, nullptr);
    // Potion 51 has no table row: 30 stamina each, 120 for four.
    ASSERT_TRUE(Tap(w->icons()[1]->object()));
    // The count starts at 1, so three taps make 4.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap(TopPart("m_PlusBtn")));
    ASSERT_EQ(LabelText("SellCountNum"), "4 / 12000");
    // 880 + 120 = 1000 is refused and 879 + 120 = 999 goes through, so a use must end below 1000.
    user().updateSeverPoint(MoneyType::WtBell, 880);
    ASSERT_TRUE(Tap(TopPart("m_Btn_Sell")));
    EXPECT_EQ(PopupKind(), "TimePop");
    EXPECT_EQ(PopupText(), "Stamina is too high.");
    EXPECT_TRUE(server->requests("UseEtcIt").empty());
    DismissToast();

    user().updateSeverPoint(MoneyType::WtBell, 879);
    ASSERT_TRUE(Tap(TopPart("m_Btn_Sell")));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::UseEtcIt); }));
    ASSERT_EQ(Payloads("UseEtcIt").size(), 1u);
    const JsonValue p = Payloads("UseEtcIt")[0];
    EXPECT_EQ(JsonDump(p["EtcItClssfctn"]), "2");
    EXPECT_EQ(JsonDump(p["EtcItIdx"]), "51");
    EXPECT_EQ(JsonDump(p["EtcItCnt"]), "4");
    EXPECT_EQ(JsonDump(p["MonIdx"]), "0");
    EXPECT_EQ(JsonDump(p["Tuto"]), "false");
    // The server's totals: stamina and the potions left.
    EXPECT_EQ(user().playerPoint(MoneyType::WtBell), 999);
    EXPECT_EQ(user().get_EtcItemCount(51), 11996);
    EXPECT_EQ(PopupText(), "Stamina refilled.");
    w = dynamic_cast<ChargeWtBellWindow*>(UI().NowUiBase());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Ids(w), (std::vector<int32_t>{49, 51}));
}

TEST_F(StaminaWindow, TheLastPotionUsedClosesTheScreen) {
    LogIn({{{"GetEtcItLst", R"({"Data": {"ResultCode": 0, "EtcItLst": {"Data": [[49, 1]]}}})"},
            {"UseEtcIt", R"({"Data": {"ResultCode": 0, "TarExp": 141, "TarGrd": 49, "EtcItCnt": 0}})"}},
           {}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(OpenScreen(), nullptr);
    // No icon is tapped first: the window opens with its potion already chosen.
    ASSERT_TRUE(Tap(TopPart("m_Btn_Sell")));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::UseEtcIt); }));
    Step(2);
    EXPECT_EQ(user().get_EtcItemCount(49), 0);
    EXPECT_EQ(user().playerPoint(MoneyType::WtBell), 141);
    EXPECT_EQ(dynamic_cast<ChargeWtBellWindow*>(UI().NowUiBase()), nullptr);
}

}  // namespace
