// The lobby shop against the local game server: entering from the lobby, the grid of a tab in its
// order and prices, buying by touch (a sideways drag buys nothing), sold-out rows, a row the
// server says is gone, closed tabs, entering on a chosen shop (and from a hero's where-to-get row),
// empty lists and the rotation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ShopHarness.h"
#include "app/TimeManager.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Clock.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "screens/heroes/SoStone_NaviWindow.h"
#include "screens/items/Navigation_Obj.h"
#include "shop/shops/screens/GoldItemSellPopup.h"
#include "shop/shops/screens/UI_LobbyShop.h"
#include "toolkit/GUICamera.h"
#include "toolkit/ScrollArea.h"
#include "ui/ScreenParts.h"

namespace {

class LobbyShop : public ShopE2E {
protected:
    void TearDown() override {
        eng::Clock::instance().useWallClock();
        ShopE2E::TearDown();
    }
    // Opens the shop as the lobby's shop building does (or, given a shop, as a screen sending the
    // player to that shop does) and runs until its first list is in.
    UI_LobbyShop* Enter(ShopType shop = ShopType::None) {
        UI().Dismiss_UI();
        if (shop == ShopType::None)
            UI().addUIMenu(UI_InfoType::LobbyShopUI);
        else
            UI().Open<UI_LobbyShop>({shop});
        EXPECT_TRUE(RunUntil([] { return Screen() && !NetManager::instance().IsPending(NetRequest::ItemLst); }));
        Step(12);
        return Screen();
    }
    static UI_LobbyShop* Screen() { return dynamic_cast<UI_LobbyShop*>(UI().NowUiBase()); }
    static const std::vector<eng::Ref<ShopListItem>>& Rows(const UI_LobbyShop* s) { return s->m_ItemList[size_t(s->m_nTabIdx)]; }
    static ShopListItem* Slot(const UI_LobbyShop* s, int slot) {
        for (const eng::Ref<ShopListItem>& r : Rows(s))
            if (r->shopIDX() == slot) return r.get();
        return nullptr;
    }
    static std::vector<int> Slots(const UI_LobbyShop* s) {
        std::vector<int> out;
        for (const eng::Ref<ShopListItem>& r : Rows(s)) out.push_back(r->shopIDX());
        return out;
    }
    static std::string Price(const ShopListItem* r) { return r->m_PriceText->text(); }
    // Presses a row, moves the pointer by (dx, dy) over some frames, and releases.
    // `eachFrame` runs after each frame that follows the drag, where the purchase's answer may land.
    void DragOn(ShopListItem* r, float dx, float dy, const std::function<void()>& eachFrame = {}) {
        Step(10);
        tk::GUICamera* cam = tk::GUICamera::Main();
        const eng::Vector3 w = r->m_BuyBtn->transform().position();
        const eng::Vector2 from = cam ? cam->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y};
        eng::Input::instance().Drag(from, {from.x + dx, from.y + dy}, 6);
        for (int frame = 0; frame < 8; ++frame) {
            Step(1);
            if (eachFrame) eachFrame();
        }
    }
    void CloseSellPopup() {
        if (auto* sell = TopPopup<GoldItemSellPopup>()) {
            sell->TouchNoButton();
            Step(2);
        }
    }
};

TEST_F(LobbyShop, TheFirstTabListsItsRowsInOrderWithTheirPrices) {
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    UI_LobbyShop* s = Enter();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_ShopType, ShopType::NormalShop);
    EXPECT_EQ(Members("ItemLst", "ShopTp"), (std::vector<std::string>{"1"}));
    // No gold items held: no sell popup.
    EXPECT_EQ(Popups(), 0);
    // The event row, the sale, the soul stone, then the higher slots first.
    EXPECT_EQ(Slots(s), (std::vector<int>{1, 2, 3, 6, 5, 4}));
    EXPECT_EQ(Price(Slot(s, 1)), "2000");
    EXPECT_EQ(Price(Slot(s, 2)), "750");
    EXPECT_EQ(Price(Slot(s, 3)), "50000");
    EXPECT_EQ(Price(Slot(s, 5)), "1000");
    EXPECT_TRUE(Slot(s, 4)->m_bBuyFlg);
    EXPECT_TRUE(ui::Shown(Slot(s, 4)->m_SoldOut));
    EXPECT_TRUE(ui::Shown(Slot(s, 1)->m_EventMark));
    EXPECT_TRUE(ui::Shown(Slot(s, 3)->m_HeroFrame));
    EXPECT_FALSE(ui::Shown(Slot(s, 3)->m_TitleBack));
    const std::vector<std::pair<float, float>> at = {{-366.f, 97.f}, {-366.f, -97.f}, {-110.f, 97.f}};
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_EQ(Rows(s)[i]->transform().localPosition().x, at[i].first) << i;
        EXPECT_EQ(Rows(s)[i]->transform().localPosition().y, at[i].second) << i;
    }
    EXPECT_EQ(s->m_ScrollArea->contentHeight, 256.f * 3);
    // Refresh price slot 0 of shop 1, in diamonds.
    EXPECT_EQ(LabelText("RefreshBtn/RefreshPriceText"), "10");
}

TEST_F(LobbyShop, ABonusQuantityIsFreeAndASaleCutsThePrice) {
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    const eng::DateTime now = TimeManager::GameNow();
    EventManager& events = EventManager::instance();
    events.set_SysOpConEvtData({ConType::NORMAL, int32_t(Con_Nomal_Idx::SPP_GBL), 2, now.AddDays(-1), now.AddDays(1)});
    events.set_SysOpConEvtData({ConType::NORMAL, int32_t(Con_Nomal_Idx::SP_SALE_GBL), 20, now.AddDays(-1), now.AddDays(1)});
    UI_LobbyShop* s = Enter();
    ASSERT_NE(s, nullptr);
    // Hero 1's five soul stones show as ten and cost the five, less the sale: 50,000 -> 40,000
    // (ten would cost 80,000); the discounted row 750 -> 600.
    ASSERT_NE(Slot(s, 3)->m_Icon, nullptr);
    EXPECT_EQ(Slot(s, 3)->m_Icon->have(), 10);
    EXPECT_EQ(Price(Slot(s, 3)), "40000");
    EXPECT_EQ(Slot(s, 2)->m_Icon->have(), 2);
    EXPECT_EQ(Price(Slot(s, 2)), "600");
    // The bought-out row stays sold out under the bonus.
    EXPECT_TRUE(Slot(s, 4)->m_bBuyFlg);
}

TEST_F(LobbyShop, ATouchBuysButASidewaysDragDoesNot) {
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    UI_LobbyShop* s = Enter();
    ASSERT_NE(s, nullptr);
    DragOn(Slot(s, 1), 20.f, 0.f);
    EXPECT_TRUE(server->requests("BuyItem").empty());
    // The sold-out mark is watched from the first frame it shows: the answer may land within the
    // drag's own frames, and the mark's spring starts then.
    eng::Object* mark = Slot(s, 1)->m_SoldOut.get();
    ASSERT_NE(mark, nullptr);
    float smallest = 1.f, largest = 0.f;
    bool spun = false;
    const auto watch = [&] {
        if (!mark->activeInHierarchy()) return;
        smallest = std::min(smallest, mark->transform().localScale().x);
        largest = std::max(largest, mark->transform().localScale().x);
        spun = spun || mark->transform().localRotation() != eng::Quaternion::identity();
    };
    DragOn(Slot(s, 1), 0.f, 30.f, watch);
    ASSERT_TRUE(RunUntil([&] {
        watch();
        return !NetManager::instance().IsPending(NetRequest::BuyItem);
    }));
    ASSERT_EQ(Payloads("BuyItem").size(), 1u);
    const JsonValue p = Payloads("BuyItem")[0];
    EXPECT_EQ(JsonDump(p["ShopTp"]), "1");
    EXPECT_EQ(JsonDump(p["ShopIdx"]), "1");
    EXPECT_EQ(JsonDump(p["Price"]), "2000");
    EXPECT_EQ(user().get_EtcItemCount(33), 2);
    EXPECT_EQ(user().playerPoint(MoneyType::Gold), 4999998000);
    EXPECT_EQ(Price(Slot(s, 1)), "0");
    EXPECT_TRUE(Slot(s, 1)->m_bBuyFlg);
    // The sold-out mark springs in from nothing with a spin, then rests upright at its size.
    EXPECT_TRUE(mark->activeInHierarchy());
    for (int frame = 0; frame < 30; ++frame) {
        Step(1);
        watch();
    }
    EXPECT_LT(smallest, 0.5f);
    EXPECT_GT(largest, 1.f);  // the spring overshoots
    EXPECT_TRUE(spun);
    EXPECT_EQ(mark->transform().localScale(), eng::Vector3::one());
    EXPECT_EQ(mark->transform().localRotation(), eng::Quaternion::identity());

    // A bought row and a sold-out one only say so.
    for (int slot : {1, 4}) {
        ASSERT_TRUE(Tap(Slot(s, slot)->m_BuyBtn->object()));
        EXPECT_EQ(PopupText(), "Already bought.");
        DismissToast();
    }
    EXPECT_EQ(server->requests("BuyItem").size(), 1u);
    // Too dear for the diamonds held: the top-up question, nothing sent.
    ASSERT_TRUE(Tap(Slot(s, 5)->m_BuyBtn->object()));
    EXPECT_GT(Popups(), 0);
    EXPECT_EQ(server->requests("BuyItem").size(), 1u);
}

TEST_F(LobbyShop, ARowTheServerSaysIsGoneLeavesTheGrid) {
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    UI_LobbyShop* s = Enter();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Tap(Slot(s, 6)->m_BuyBtn->object()));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::BuyItem); }));
    Step(2);
    EXPECT_EQ(Slots(s), (std::vector<int>{1, 2, 3, 5, 4}));
    EXPECT_EQ(Rows(s)[3]->transform().localPosition().x, -110.f);
    EXPECT_EQ(Rows(s)[3]->transform().localPosition().y, -97.f);
}

TEST_F(LobbyShop, ClosedTabsAreRefusedButAChosenShopOpensUnchecked) {
    LogInWithShopItems();
    ASSERT_FALSE(HasFatalFailure());
    UI_LobbyShop* s = Enter(ShopType::SoStnShop);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_ShopType, ShopType::SoStnShop);
    // Taken on the first showing: a later one keeps the tab the player chose.
    EXPECT_EQ(s->openArgs<UI_LobbyShop::Args>(), nullptr);
    EXPECT_EQ(Members("ItemLst", "ShopTp"), (std::vector<std::string>{"7"}));
    // Gold items are held: the sell popup comes with the first show.
    EXPECT_NE(TopPopup<GoldItemSellPopup>(), nullptr);
    CloseSellPopup();
    ASSERT_TRUE(Tap(TopPart("TabBar/Tab0")));
    EXPECT_EQ(s->m_ShopType, ShopType::NormalShop);
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::ItemLst); }));
    ASSERT_TRUE(Tap(TopPart("TabBar/Tab1")));
    EXPECT_EQ(PopupText(), "Opens at a higher VIP level.");
    DismissToast();
    ASSERT_TRUE(Tap(TopPart("TabBar/Tab2")));
    EXPECT_EQ(PopupText(), "Opens at level 15.");
    DismissToast();
    EXPECT_EQ(s->m_ShopType, ShopType::NormalShop);
    // The soul-stone tab's rows stay cached: back on it, nothing more is asked.
    EXPECT_EQ(Members("ItemLst", "ShopTp"), (std::vector<std::string>{"7", "1"}));
}

// A hero's where-to-get row names its shop: the shop it opens shows that shop's tab.
TEST_F(LobbyShop, AWhereToGetRowOpensTheShopItNames) {
    LogInWithShopItems();
    ASSERT_FALSE(HasFatalFailure());
    UnitTableData* hero = TableDataManager::instance().Dic_UnitTable.find(2);
    ASSERT_NE(hero, nullptr);
    const UnitLinkData kept = hero->links();
    hero->links().sellShopList = {ShopType::SoStnShop};
    hero->links().dropStageList.clear();
    GameData::SelectedUnit = nullptr;
    GameData::SelectedUnsummonedUnit = 2;
    UI().addUIMenu(UI_InfoType::SoStone_NaviWindow);
    Step(2);
    auto* navi = dynamic_cast<SoStone_NaviWindow*>(UI().NowUiBase());
    ASSERT_NE(navi, nullptr);
    ASSERT_EQ(navi->m_aList.size(), 1u);
    const bool tapped = Tap(navi->m_aList[0]->m_Btn_StageEnter->object());
    hero->links() = kept;
    GameData::SelectedUnsummonedUnit = 0;
    ASSERT_TRUE(tapped);
    ASSERT_TRUE(RunUntil([] { return Screen() && !NetManager::instance().IsPending(NetRequest::ItemLst); }));
    EXPECT_EQ(Screen()->m_ShopType, ShopType::SoStnShop);
    EXPECT_EQ(Members("ItemLst", "ShopTp"), (std::vector<std::string>{"7"}));
}

TEST_F(LobbyShop, AnEmptyListIsAskedOnceAndTheRotationAsksAgain) {
    LogIn({{{"ItemLst", R"({"Data": {"ResultCode": 0, "RsCnt": 0, "ItemLst": {"Data": []}}})"}}, {}});
    ASSERT_FALSE(HasFatalFailure());
    UI_LobbyShop* s = Enter();
    ASSERT_NE(s, nullptr);
    Step(60);
    EXPECT_EQ(server->requests("ItemLst").size(), 1u);
    EXPECT_TRUE(Rows(s).empty());

    server->clearReplies();
    // Past the rotation moment every cache goes and the current tab is asked once.
    eng::Clock::instance().advance(s->m_RefreshCheckTime - TimeManager::GameNow() + eng::TimeSpan(0, 0, 0, 1));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }, 120));
    EXPECT_EQ(PopupText(), "New items arrived.");
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::ItemLst); }));
    Step(60);
    EXPECT_EQ(server->requests("ItemLst").size(), 2u);
    EXPECT_EQ(Rows(s).size(), 6u);
}

TEST_F(LobbyShop, APaidRefreshReplacesTheTabsRows) {
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    UI_LobbyShop* s = Enter();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Tap(TopPart("RefreshBtn")));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::RsShop); }));
    Step(2);
    EXPECT_EQ(Members("RsShop", "ShopTp"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Slots(s), (std::vector<int>{9, 8, 7}));
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 470);
    EXPECT_EQ(LabelText("RefreshBtn/RefreshPriceText"), "10");
    EXPECT_EQ(s->m_nRefreshCount[0], 1);
}

}  // namespace
