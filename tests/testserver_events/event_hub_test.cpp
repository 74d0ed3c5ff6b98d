// The event hub and its rows against the local game server: which events make tabs and in what
// order, tab selection by tap (a drag of the column selects nothing), the login, mission, trade
// and shop rows with their claims, trades, shop gates and refreshes, and the hub shown again.
#include <gtest/gtest.h>

#include "EventHubHarness.h"
#include "app/TimeManager.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "platform/Settings.h"
#include "toolkit/GUICamera.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/TextLabel.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

class EventHub : public EventHubE2E {
protected:
    // The finished look: a claimed or closed event (a claimed login event reads as closed again).
    static bool Finished(const EventListItem* row) {
        return row && (row->comSta() == KEventComSta::RewardCom || row->comSta() == KEventComSta::Closed) &&
               !row->m_CmdBtn->enabled() && row->m_CmdBtnText->spriteName() == "ButtonText_125";
    }
};

TEST_F(EventHub, TabsGoByTitleCodeOneAGroup) {
    LogInWithHubEvents();
    ASSERT_FALSE(HasFatalFailure());
    UI_Event* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    // Login 10 (two events, one closed), the ticket login 11, trade 20, the mission key of 30,
    // buy-cash 40, shop 50 and trade 60, whatever kind made them first. The shop event of title 10
    // and the first-purchase bonus (41) make none.
    EXPECT_EQ(TabCodes(hub), (std::vector<int32_t>{10, 11, 20, 30, 40, 50, 60}));
    EXPECT_EQ(hub->m_EventBtnList[2]->eventType(), KEventType::TradeEvent);
    EXPECT_EQ(hub->m_EventBtnList[3]->eventType(), KEventType::MissionEvent);
    EXPECT_EQ(hub->m_EventBtnList[3]->missionEventKey(), "101_30");
    EXPECT_EQ(hub->m_TopScroll->contentHeight, 700.f);
    for (size_t i = 0; i < hub->m_EventBtnList.size(); ++i)
        EXPECT_EQ(hub->m_EventBtnList[i]->transform().localPosition().y, 210.f - 100.f * float(i)) << i;
    // Tab 0 first: both login events of title 10, the closed one finished-looking.
    EXPECT_EQ(hub->m_CurrentEventIndex, 0);
    EXPECT_EQ(RowIndexes(hub), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(hub->m_EventItemList[0]->comSta(), KEventComSta::Complete);
    EXPECT_EQ(hub->m_EventItemList[1]->comSta(), KEventComSta::Closed);
    EXPECT_FALSE(hub->m_EventItemList[1]->m_CmdBtn->enabled());
    EXPECT_EQ(hub->m_EventItemList[1]->m_CmdBtnText->spriteName(), "ButtonText_125");
    EXPECT_EQ(LabelText("Center/TitleText"), "Winter login");
    // The dots: a login to claim, a mission at its goal.
    EXPECT_TRUE(TabOf(hub, 10)->alarmShown());
    EXPECT_TRUE(TabOf(hub, 30)->alarmShown());
    EXPECT_FALSE(TabOf(hub, 50)->alarmShown());
}

TEST_F(EventHub, ATapSelectsAnotherTabButADragOfTheColumnDoesNot) {
    LogInWithHubEvents();
    ASSERT_FALSE(HasFatalFailure());
    UI_Event* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    const std::vector<eng::Ref<EventListItem>> before = hub->m_EventItemList;
    // The selected tab again: the same rows.
    ASSERT_TRUE(TapTab(hub, 10));
    EXPECT_EQ(hub->m_EventItemList, before);

    hub->m_CenterScroll->contentHeight = 2000.f;
    hub->m_CenterScroll->SetScroll(120.f);
    ASSERT_TRUE(TapTab(hub, 30));
    EXPECT_EQ(hub->m_CurrentEventIndex, 3);
    // The mission rows in event index order, rebuilt from the top.
    EXPECT_EQ(RowIndexes(hub), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(hub->m_CenterScroll->scrollPos(), 0.f);
    EXPECT_EQ(hub->m_CenterScroll->contentHeight, 170.f * 2 + 10.f);

    // A press carried down the column for about 0.3 s chooses nothing.
    EventBtnListItem* trade = TabOf(hub, 20);
    Step(4);
    tk::GUICamera* cam = tk::GUICamera::Main();
    const eng::Vector3 w = trade->m_Button->transform().position();
    const eng::Vector2 from = cam ? cam->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y};
    eng::Input::instance().Drag(from, {from.x, from.y - 30.f}, 10);
    Step(14);
    EXPECT_EQ(hub->m_CurrentEventIndex, 3);
    EXPECT_EQ(RowIndexes(hub), (std::vector<int32_t>{11, 12}));
}

TEST_F(EventHub, LoginRowsClaimAndATicketOnlyRewardSaysSo) {
    LogInWithHubEvents();
    ASSERT_FALSE(HasFatalFailure());
    UI_Event* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    auto* login = RowAt<LoginEventListItem>(hub, 0);
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(login->items().size(), 1u);
    ASSERT_TRUE(TapCommand(login));
    EXPECT_EQ(Members("GetLgnEvRwd", "EvIdx"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(user().playerPoint(MoneyType::Gold), 5000005000);
    EXPECT_TRUE(Finished(login));
    EXPECT_FALSE(TabOf(hub, 10)->alarmShown());
    // The refresh after the claim keeps the icons it had.
    EXPECT_EQ(login->items().size(), 1u);
    // Finished: a second tap sends nothing.
    login->TouchCmdBtn();
    Step(4);
    EXPECT_EQ(server->requests("GetLgnEvRwd").size(), 1u);

    ASSERT_TRUE(TapTab(hub, 11));
    auto* ticket = RowAt<LoginEventListItem>(hub, 0);
    ASSERT_NE(ticket, nullptr);
    ASSERT_TRUE(TapCommand(ticket));
    EXPECT_EQ(Members("GetLgnEvRwd", "EvIdx"), (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(59));
    EXPECT_TRUE(Finished(ticket));
}

TEST_F(EventHub, MissionRowsShowTheirProgressAndClaimAtTheGoal) {
    LogInWithHubEvents();
    ASSERT_FALSE(HasFatalFailure());
    UI_Event* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(TapTab(hub, 30));
    auto* done = RowAt<MissionEventListItem>(hub, 0);
    auto* running = RowAt<MissionEventListItem>(hub, 1);
    ASSERT_TRUE(done && running);
    // Seven counted against a goal of five shows the goal on both sides.
    EXPECT_NE(done->m_EventText->text().find("(5/5)"), std::string::npos) << done->m_EventText->text();
    EXPECT_NE(running->m_EventText->text().find("(3/10)"), std::string::npos) << running->m_EventText->text();
    EXPECT_FALSE(running->m_CmdBtn->enabled());
    EXPECT_NE(done->m_GetRewardBtnEffect.get(), nullptr);
    ASSERT_TRUE(TapCommand(done));
    EXPECT_EQ(Members("GetMsnEvRwd", "MsnEvIdx"), (std::vector<std::string>{"11"}));
    EXPECT_EQ(user().playerPoint(MoneyType::Gold), 5000002000);
    EXPECT_TRUE(Finished(done));
    EXPECT_EQ(done->m_GetRewardBtnEffect.get(), nullptr);
    EXPECT_EQ(events().get_MissionEventData(11)->m_ComSta, KEventComSta::RewardCom);
    EXPECT_FALSE(TabOf(hub, 30)->alarmShown());
}

TEST_F(EventHub, TradeRowsLayTheirItemsOutAndTradeAfterTheQuestion) {
    LogInWithHubEvents();
    ASSERT_FALSE(HasFatalFailure());
    UI_Event* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(TapTab(hub, 60));
    auto* big = RowAt<TradeEventListItem>(hub, 0);
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(big->m_NeedIcons.size(), 2u);
    EXPECT_EQ(big->m_NeedIcons[0]->transform().localPosition().x, 102.f);
    EXPECT_EQ(big->m_NeedIcons[1]->transform().localPosition().x, 27.f);
    ASSERT_EQ(big->m_RewardIcons.size(), 1u);
    EXPECT_EQ(big->m_RewardIcons[0]->transform().localPosition().x, 232.f);
    // Held against needed on the needed items' plates.
    EXPECT_EQ(big->m_NeedIcons[0]->m_ItemName->text(), StringFormat(TextData::StatInfoText[9], user().get_EtcItemCount(33), 2));
    // A yearly trade reads as one of the event's period.
    EXPECT_EQ(big->TxtInitKind->text(), TextData::TranscendenceUIText.get(14));
    EXPECT_EQ(TradeEventListItem::InitKindText(0), TradeEventListItem::InitKindText(4));

    ASSERT_TRUE(TapTab(hub, 20));
    auto* trade = RowAt<TradeEventListItem>(hub, 0);
    ASSERT_NE(trade, nullptr);
    ASSERT_EQ(trade->comSta(), KEventComSta::Complete);
    EXPECT_EQ(trade->m_CmdBtnText->spriteName(), "ButtonText_97");
    EXPECT_EQ(trade->TxtInitKind->text(), TextData::TranscendenceUIText.get(11));
    // No: nothing sent.
    ASSERT_TRUE(Tap(trade->m_CmdBtn->object()));
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(115));
    ASSERT_TRUE(Click("btn_No"));
    EXPECT_TRUE(server->requests("BuyChgItem").empty());
    ASSERT_TRUE(Tap(trade->m_CmdBtn->object()));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::BuyChgItem); }));
    Step(2);
    EXPECT_EQ(Members("BuyChgItem", "ShopIdx"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(user().playerPoint(MoneyType::Gold), 4999999000);
    EXPECT_EQ(user().get_UnitPiece(1), 17);
    EXPECT_TRUE(Finished(trade));
}

TEST_F(EventHub, ShopRowsLeadToTheirShopOrSayTheLevel) {
    LogInWithHubEvents();
    ASSERT_FALSE(HasFatalFailure());
    server->setReply("ShopNumEvtLst", EventVariant("ShopNumEvtLst_hub.json"));
    UI_Event* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(TapTab(hub, 50));
    EXPECT_EQ(RowIndexes(hub), (std::vector<int32_t>{5, 8}));
    auto* rank = RowAt<ShopEventListItem>(hub, 0);
    auto* normal = RowAt<ShopEventListItem>(hub, 1);
    ASSERT_TRUE(rank && normal);
    // Shop 4 opens at a level the player has not reached: its button is off.
    EXPECT_FALSE(rank->shopOpen());
    EXPECT_FALSE(rank->m_CmdBtn->enabled());
    EXPECT_TRUE(normal->m_CmdBtn->enabled());
    EXPECT_NE(rank->m_EventText->text().find(StringFormat(TextData::EventUIText.get(3), 3)), std::string::npos);
    const ShopTableData* shop4 = TableDataManager::instance().get_ShopTableData(ShopType(4));
    ASSERT_NE(shop4, nullptr);
    rank->TouchCmdBtn();
    Step(2);
    EXPECT_EQ(PopupText(), StringFormat(TextData::PopUpText.get(4), shop4->openTeamLv()));
    DismissToast();
    // Below the lowest level of any shop the toast names that level, whichever shop it is.
    const int32_t level = user().playerLv();
    const int32_t lowest = TableDataManager::instance().getDungeonShopOpenLv();
    user().playerLv(lowest - 1);
    normal->TouchCmdBtn();
    Step(2);
    EXPECT_EQ(PopupText(), StringFormat(TextData::PopUpText.get(4), lowest));
    DismissToast();
    user().playerLv(level);

    // The open shop: the lobby shop on that shop; back, the hub asks each shop row's stock again.
    ASSERT_TRUE(Tap(normal->m_CmdBtn->object()));
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::LobbyShopUI; }));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::ItemLst); }));
    Step(4);
    PopUpManager::instance().releaseAllPopUp();
    server->clearRequests();
    UI().TouchBackUIBtn();
    ASSERT_TRUE(RunUntil([] { return Hub() != nullptr; }));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::ShopNumEvtLst); }));
    Step(2);
    EXPECT_EQ(server->requests("ShopNumEvtLst").size(), 2u);
    // Each row takes its record from the new list; the one gone from it keeps what it showed.
    EXPECT_NE(rank->m_EventText->text().find(StringFormat(TextData::EventUIText.get(3), 2)), std::string::npos);
    EXPECT_NE(normal->m_EventText->text().find(StringFormat(TextData::EventUIText.get(3), 4)), std::string::npos);
    EXPECT_EQ(rank->items().size(), 1u);
}

TEST_F(EventHub, ShownAgainTheHubKeepsItsTabsAndRefreshesItsRows) {
    LogInWithHubEvents();
    ASSERT_FALSE(HasFatalFailure());
    UI_Event* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    const std::vector<eng::Ref<EventBtnListItem>> tabs = hub->m_EventBtnList;
    // The buy-cash tab shows its text and period, and notes when it was seen.
    platform::Settings::instance().SetString(TextData::BuyCashEventKey, "");
    ASSERT_TRUE(TapTab(hub, 40));
    EXPECT_TRUE(hub->m_EventItemList.empty());
    EXPECT_EQ(hub->m_EventInfoText->text(), "Buy diamonds this week for a bonus.");
    EXPECT_TRUE(Visible("Center/TimeObj"));
    Step(2);
    EXPECT_EQ(LabelText("Center/TimeObj/TimeText").rfind("Ends in ", 0), 0u) << LabelText("Center/TimeObj/TimeText");
    eng::DateTime seen;
    EXPECT_TRUE(TimeManager::TryParseExact(platform::Settings::instance().GetString(TextData::BuyCashEventKey), seen));

    ASSERT_TRUE(TapTab(hub, 10));
    // The claimable login ends while another screen is on top.
    for (LoginEventData& e : events().m_LoginEventList)
        if (e.nIDX == 1) e.EndTime = TimeManager::GameNow().AddDays(-1);
    UI().Dismiss_UI();
    UI().addUIMenu(UI_InfoType::LobbyShopUI);
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::ItemLst); }));
    PopUpManager::instance().releaseAllPopUp();
    UI().TouchBackUIBtn();
    ASSERT_TRUE(RunUntil([] { return Hub() != nullptr; }));
    Step(2);
    EXPECT_EQ(hub->m_EventBtnList, tabs);
    EXPECT_EQ(hub->m_CurrentEventIndex, 0);
    ASSERT_EQ(RowIndexes(hub), (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(Finished(hub->m_EventItemList[0].get()));
    EXPECT_FALSE(TabOf(hub, 10)->alarmShown());
}

}  // namespace
