// The growth package against the local game server with the offers folder (an unbought growth
// package of four level rewards at 10, 20, 30 and 60, the player at level 25), played by taps: the
// rows' states by purchase, level and last claim, claims strictly in order with the reply applied
// as new totals, the purchase that makes the reachable rows claimable in place, a refused 710 or a
// reply without its item changing nothing, the information line, and not today.
#include <gtest/gtest.h>

#include "PackageHarness.h"
#include "data/text/CsFormat.h"
#include "events/events/EventManager.h"
#include "player/records/GameData.h"
#include "shop/store/screens/GrowEventUI.h"
#include "toolkit/Sprite.h"
#include "ui/UtilMain.h"

namespace {

using K = UI_InfoType;
constexpr int32_t kCategory = 20;
constexpr int32_t kRow1 = (7 << 13) | (kCategory << 7) | 1;

class GrowthPackage : public Offers {
protected:
    static LevelEventData* Event() { return EventManager::instance().m_LevelEventList.find(kCategory); }
    GrowEventUI* LogInAndOpen() {
        LogInPastOffers();
        if (HasFatalFailure()) return nullptr;
        return Reopen();
    }
    GrowEventUI* Reopen() { return Show<GrowEventUI>(K::GrowEventUI); }
    static std::vector<int32_t> States(const GrowEventUI* s) {
        std::vector<int32_t> out;
        for (const eng::Ref<GrowEventListItem>& r : s->rows()) out.push_back(r->currentState());
        return out;
    }
    static std::string Row(int k, const std::string& part) { return "m_ScrollArea/Content/m_Tr/Row" + std::to_string(k) + "/" + part; }
    // Taps a row's button and says what the player saw: the toast's text, "sent <index>" for a
    // claim request, or "nothing".
    std::string Press(int k) {
        const size_t sent = Payloads("GetMissionReward").size();
        if (!Tap(TopPart(Row(k, "m_CmdBtn")))) return "no button";
        // A toast comes at once; a request is seen once the server has read it.
        RunUntil([&] { return PopupKind() == "TimePop" || Payloads("GetMissionReward").size() > sent; }, 30);
        if (PopupKind() == "TimePop") {
            const std::string text = PopupText();
            DismissToast();
            return text;
        }
        const std::vector<std::string> claims = Members("GetMissionReward", "MsnIdx");
        return claims.size() > sent ? "sent " + claims.back() : "nothing";
    }
};

TEST_F(GrowthPackage, RowsFollowThePurchaseTheLevelAndTheLastClaim) {
    LogIn();
    ASSERT_EQ(TopKind(), K::GrowEventUI) << "the lobby opens the unbought package by itself";
    OffersInTurn();
    struct Case {
        int32_t bought, level, lastClaim;
        std::vector<int32_t> states;
    };
    using S = GrowEventListItem::State;
    const Case cases[] = {
        {1, 25, 0, {S::Claimable, S::Claimable, S::Locked, S::Locked}},
        {1, 25, kRow1, {S::Claimed, S::Claimable, S::Locked, S::Locked}},
        {1, 60, kRow1 + 3, {S::Claimed, S::Claimed, S::Claimed, S::Claimed}},
        {1, 9, 0, {S::Locked, S::Locked, S::Locked, S::Locked}},
        {0, 60, 0, {S::Locked, S::Locked, S::Locked, S::Locked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bought << " lv " << c.level << " last " << c.lastClaim);
        Event()->GwFlg = c.bought;
        Event()->RwdIDX = c.lastClaim;
        user().playerLv(c.level);
        GrowEventUI* s = Reopen();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(States(s), c.states);
        // Rows in table order, 100 apart from 6 down; the scroll spans one row more and 15.
        ASSERT_EQ(s->rows().size(), 4u);
        EXPECT_EQ(s->rows()[3]->transform().localPosition().y, 6.f - 300.f);
        EXPECT_EQ(s->m_ScrollArea->contentHeight, 515.f);
        EXPECT_EQ(Visible("m_CheckIcon"), c.bought == 1);
        EXPECT_EQ(s->m_BuyBtn->enabled(), c.bought == 0);
        const bool claimable = c.states[1] == S::Claimable;
        EXPECT_EQ(s->rows()[1]->m_BtnImg->spriteName(), claimable ? "CommonButton_02_off" : "CommonButton_Disable");
        EXPECT_EQ(s->rows()[1]->m_BtnText->spriteName(), claimable ? "ButtonText_108" : c.states[1] == S::Claimed ? "ButtonText_125" : "ButtonText_25");
        EXPECT_EQ(Visible(Row(0, "m_CheckImg")), c.states[0] == S::Claimed);
        UI().TouchBackUIBtn();
        Step(5);
    }
}

TEST_F(GrowthPackage, ClaimsGoStrictlyInOrderAndApplyTheRepliesTotals) {
    GrowEventUI* s = LogInAndOpen();
    ASSERT_NE(s, nullptr);
    Event()->GwFlg = 1;
    s->update_List();
    const int64_t stamina = user().playerPoint(MoneyType::WtBell);
    const std::string refused = TextData::PopUpText.get(36);
    EXPECT_EQ(Press(1), refused) << "the second before the first";
    EXPECT_EQ(Press(2), TextData::UnitUIText.get(19)) << "locked at level 25 below 30";
    EXPECT_EQ(Press(0), "sent " + std::to_string(kRow1));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::GetMissionReward); }));
    Step(2);
    EXPECT_EQ(Event()->RwdIDX, kRow1);
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 1580);
    EXPECT_EQ(user().playerPoint(MoneyType::WtBell), 51);
    EXPECT_EQ(GameData::PreTeamWtBell, stamina);
    EXPECT_EQ(States(s), (std::vector<int32_t>{1, 0, 2, 2}));
    PopUpManager::instance().releaseAllPopUp();
    EXPECT_EQ(Press(0), TextData::PopUpText.get(35));
    EXPECT_EQ(Press(1), "sent " + std::to_string(kRow1 + 1));
}

TEST_F(GrowthPackage, LockedRowsSayWhyOnlyOnceBoughtAndAClaimIsInertWhileOut) {
    GrowEventUI* s = LogInAndOpen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Press(0), "nothing") << "unbought";
    Event()->GwFlg = 1;
    s->update_List();
    EXPECT_EQ(Press(2), TextData::UnitUIText.get(19));
    // A slow reply: a second press while the first claim is out sends nothing.
    server->setFault({"GetMissionReward", testserver::FaultKind::Hold, 0, 1});
    ASSERT_TRUE(Tap(TopPart(Row(0, "m_CmdBtn"))));
    ASSERT_TRUE(RunUntil([] { return NetManager::instance().IsPending(NetRequest::GetMissionReward); }));
    s->rows()[0]->GetGrowEventReward();
    server->clearFaults("GetMissionReward");
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::GetMissionReward); }));
    EXPECT_EQ(Payloads("GetMissionReward").size(), 1u);
}

TEST_F(GrowthPackage, AReplyWithoutItsItemAppliesNothing) {
    GrowEventUI* s = LogInAndOpen();
    ASSERT_NE(s, nullptr);
    Event()->GwFlg = 1;
    s->update_List();
    const int64_t stamina = user().playerPoint(MoneyType::WtBell);
    server->setReply("GetMissionReward", R"({"Data": {"ResultCode": 0, "ItTp": 2, "WtBell": 60}})");
    EXPECT_EQ(Press(0), "sent " + std::to_string(kRow1));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::GetMissionReward); }));
    Step(2);
    EXPECT_EQ(Event()->RwdIDX, 0);
    EXPECT_EQ(user().playerPoint(MoneyType::WtBell), stamina);
    EXPECT_EQ(States(s)[0], GrowEventListItem::Claimable);
}

TEST_F(GrowthPackage, ThePurchaseMakesTheReachableRowsClaimableInPlaceAndARefusalChangesNone) {
    LogIn();
    ASSERT_EQ(TopKind(), K::GrowEventUI);
    auto* s = dynamic_cast<GrowEventUI*>(UI().NowUiBase());
    ASSERT_NE(s, nullptr);
    // Refused: the record and the rows stay as they were.
    server->setFault({"CashBuyItem_Store", testserver::FaultKind::ResultCode, 7, 1});
    ASSERT_TRUE(Tap(TopPart("m_BuyBtn")));
    ASSERT_TRUE(RunUntil([&] { return !s->purchase()->busy() && Payloads("CashBuyItem_Store").size() == 1; }));
    Step(5);
    EXPECT_EQ(Event()->GwFlg, 0);
    EXPECT_EQ(States(s), (std::vector<int32_t>{2, 2, 2, 2}));
    PopUpManager::instance().releaseAllPopUp();
    // The store keeps the refused purchase for the next login's resend; the player buys anew.
    Store().ConfirmPendingPurchase("com.example.rpg.grow1");
    Step(2);
    // Granted: the screen stays with its rows redrawn and the button off with its mark.
    ASSERT_TRUE(Tap(TopPart("m_BuyBtn")));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }));
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(64));
    EXPECT_EQ(Members("CashBuyItem_Store", "EvIdx").back(), "0");
    EXPECT_EQ(Event()->GwFlg, 1);
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 1480);
    EXPECT_EQ(TopKind(), K::GrowEventUI);
    EXPECT_EQ(States(s), (std::vector<int32_t>{0, 0, 2, 2}));
    EXPECT_FALSE(s->m_BuyBtn->enabled());
    EXPECT_TRUE(Visible("m_CheckIcon"));
    EXPECT_FALSE(user().check_GrowPackagePop()) << "a bought package is not offered again";
}

TEST_F(GrowthPackage, TheInformationLineAddsEveryRewardToThePurchasesDiamonds) {
    LogInPastOffers();
    struct Case {
        std::string priceText, price;
    };
    const Case cases[] = {
        {"$9.99", "$9.99"},
        {"", StringFormat(TextData::ShopUIText.get(7), "11,000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        Store().offers = {{"com.example.rpg.grow1", platform::SandboxStore::Offer{c.priceText, 0.0, "", true}}};
        ASSERT_NE(Reopen(), nullptr);
        // 1000 at purchase and 100 + 200 + 300 + 500 at the levels.
        EXPECT_EQ(LabelText("m_GrowItemInfo"), StringFormat(TextData::EventUIText.get(12), "2,100", c.price));
        EXPECT_EQ(LabelText("m_TopObj/m_GetDiaNum"), "1,000");
        EXPECT_EQ(LabelText("m_TopObj/m_GetVipPointNum"), "500");
        EXPECT_EQ(LabelText(Row(2, "m_CondiText")), StringFormat(TextData::EventUIText.get(14), 30));
        UI().TouchBackUIBtn();
        Step(5);
    }
}

TEST_F(GrowthPackage, NotTodayStopsTheAutomaticOpeningUntilTheDateChangesNotTheButton) {
    LogIn();
    ASSERT_EQ(TopKind(), K::GrowEventUI);
    ASSERT_TRUE(user().check_GrowPackagePop());
    ASSERT_TRUE(Tap(TopPart("m_TodayNotShowBtn")));
    ASSERT_TRUE(RunUntil([] { return TopKind() != K::GrowEventUI; }));
    EXPECT_TRUE(GameData::OpenGrowPackage);
    EXPECT_FALSE(user().check_GrowPackagePop());
    // Another device day.
    platform::Settings::instance().SetInt(user().get_GrowPackageSaveName(), TimeManager::get_TodayValue() - 1);
    EXPECT_TRUE(user().check_GrowPackagePop());
    platform::Settings::instance().SetInt(user().get_GrowPackageSaveName(), TimeManager::get_TodayValue());
    OffersInTurn();
    ASSERT_EQ(TopKind(), K::Lobby_Menu);
    // The lobby's layout leaves its growth button hidden: its click, as a tap on it would run it.
    eng::Object* grow = LobbyScreen()->Part("m_GrowBtn");
    ASSERT_NE(grow, nullptr);
    grow->GetComponent<tk::TouchItem>()->FireClick();
    EXPECT_TRUE(RunUntil([] { return TopKind() == K::GrowEventUI; }));
}

TEST_F(GrowthPackage, WithoutAGrowthEventTheScreenIsEmptyWithItsToast) {
    LogInPastOffers();
    EventManager::instance().m_LevelEventList.clear();
    GrowEventUI* s = Reopen();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->rows().empty());
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(31));
    EXPECT_FALSE(user().check_GrowPackagePop());
}

}  // namespace
