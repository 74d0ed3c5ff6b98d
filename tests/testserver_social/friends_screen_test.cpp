// The friends screen and its "my friends" tab against the local game server: the first tab by the
// friends known before the reload, tab switching, the friend rows and the history, gifts (one,
// all, and a drag that is no tap), removal and the friend details.
#include <algorithm>

#include "FriendsHarness.h"
#include "social/friends/screens/BroInfo.h"

namespace {

using Tab = UI_Bro::BroTabType;

// Collects the local y of each row in list order, so one vector comparison checks the count, the
// order and the spacing of the rows together. An empty list gives an empty vector.
std::vector<float> Ys(const std::vector<eng::Ref<MyBroListItem>>& rows) {
    std::vector<float> out;
    for (const eng::Ref<MyBroListItem>& r : rows) out.push_back(r->transform().localPosition().y);
    return out;
}

}  // namespace

class FriendsScreen : public FriendsE2E {};

// Tab bar buttons 0, 1 and 2 are the search, friends and reward tabs. With an empty friend list
// the screen starts on search, and a tap on button 1 ends in a toast with m_CurrentType unchanged.
TEST_F(FriendsScreen, WithNoFriendsItOpensOnTheSearchTabAndRefusesTheFriendsTab) {
    UI_Bro* s = Open(FriendList({}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_CurrentType, Tab::BroList);
    EXPECT_TRUE(Visible("BroListUI"));
    EXPECT_FALSE(Visible("MyBroUI"));
    EXPECT_EQ(Payloads("BroLstRecm").size(), 1u);
    ASSERT_TRUE(Tap(TopPart("TabBar/m_BotBtn1")));
    EXPECT_EQ(PopupKind(), "TimePop");
    EXPECT_EQ(PopupText(), "No friends yet.");
    EXPECT_EQ(s->m_CurrentType, Tab::BroList);
    // The history is loaded with the friends tab, so no request here shows that the tab was
    // refused before it began to load.
    EXPECT_TRUE(server->requests("BroHis").empty());
    DismissToast();

    // The reward tab without friends: every level out of reach under the empty texts.
    ASSERT_TRUE(Tap(TopPart("TabBar/m_BotBtn2")));
    BroRewardUI* rewards = Rewards();
    ASSERT_NE(rewards, nullptr);
    EXPECT_TRUE(Visible("BroRewardUI/m_EmptyObj"));
    EXPECT_FALSE(Visible("BroRewardUI/m_RewardTitleObj"));
    EXPECT_EQ(rewards->m_EmptyTitleText->text(), "No friends yet.");
    EXPECT_EQ(rewards->m_EmptyInfoText->text(), "Invite players from the search tab.");
    // The ten level rows are built even without friends. They are all NotReward with the button
    // switched off, while the empty texts take the place of the title.
    ASSERT_EQ(rewards->m_BroGetRewardList.size(), 10u);
    for (const eng::Ref<BroGetRewardListItem>& row : rewards->m_BroGetRewardList) {
        EXPECT_EQ(row->m_State, BroGetRewardListItem::RewardState::NotReward) << row->m_nLevel;
        EXPECT_FALSE(row->m_GetRewardBtn->object()->activeSelf());
    }
    // The height agrees with ten rows of 100 plus 10, so levels out of reach still take up scroll
    // room.
    EXPECT_EQ(rewards->m_RewardScrollArea->contentHeight, 1010.f);
}

// The variant holds three friends, 501, 502 and 503, so the screen opens on the friends tab
// without a tap.
TEST_F(FriendsScreen, TheFriendsTabListsFriendsAndTheNewestHistoryFirst) {
    UI_Bro* s = Open(RewardsVariant());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_CurrentType, Tab::MyBro);
    MyBroUI* mine = Mine();
    ASSERT_NE(mine, nullptr);
    // The screen's reload and the tab's own, then the history.
    EXPECT_EQ(Payloads("MyBroLst").size(), 2u);
    EXPECT_EQ(Payloads("BroHis").size(), 1u);
    // Rows stand 152 apart from 125 downwards: 125, 125 - 152 = -27, -27 - 152 = -179. The content
    // height of 466 is 3 * 152 + 10.
    EXPECT_EQ(Ys(mine->m_MyBroList), (std::vector<float>{125.f, -27.f, -179.f}));
    EXPECT_EQ(mine->m_Scroll->contentHeight, 466.f);
    EXPECT_EQ(Text(mine->m_BroCountText->object()), "(3/10)");
    eng::Object* rin = TopPart("MyBroUI/m_Scroll/m_ListTr/MyBro503");
    ASSERT_NE(rin, nullptr);
    EXPECT_EQ(Text(rin, "m_BroInfo/m_BroName"), "Rin");
    EXPECT_EQ(Text(rin, "m_BroInfo/m_BroVIPLv"), "VIP 0");
    EXPECT_EQ(Text(rin, "m_WtBellPresentBtn/m_WtGiftTextCount"), "20");
    EXPECT_EQ(Text(mine->m_SendWtBellCnt->object()), "20");

    ASSERT_EQ(mine->m_HistoryList.size(), 3u);
    // The two newest entries carry the same time, so their texts cannot tell them apart. The
    // places are checked by y instead, 100 apart from 150 down, and the height of 310 is 3 * 100 +
    // 10.
    const BroHistoryListItem* top = mine->m_HistoryList[0].get();
    EXPECT_EQ(Y(top), 150.f);
    EXPECT_EQ(Text(top->object(), "m_TimeText"), "2026-12-30 20:05:00");
    EXPECT_EQ(Text(mine->m_HistoryList[1]->object(), "m_TimeText"), "2026-12-30 20:05:00");
    EXPECT_EQ(Y(mine->m_HistoryList[1].get()), 50.f);
    EXPECT_EQ(mine->m_HistoryList[2]->m_MsgTextLabel->text(), "Kell sent you 20 stamina.");
    EXPECT_EQ(Y(mine->m_HistoryList[2].get()), -50.f);
    EXPECT_EQ(mine->m_HisScrollArea->contentHeight, 310.f);

    // The current tab again reloads nothing and keeps its rows.
    const eng::Ref<MyBroListItem> first = mine->m_MyBroList[0];
    ASSERT_TRUE(Tap(TopPart("TabBar/m_BotBtn1")));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Payloads("MyBroLst").size(), 2u);
    EXPECT_EQ(Payloads("BroHis").size(), 1u);
    // The request counts alone would not notice rows rebuilt from data already held, so the first
    // row is also compared with the one kept from before the tap.
    EXPECT_EQ(mine->m_MyBroList[0], first);
    // The tab bar moves with the tab: the marker stands under the current one.
    EXPECT_EQ(s->m_aBotBtn[1]->transform().localPosition().x, 196.f);
    EXPECT_EQ(s->m_SelectTitleObj->transform().localPosition().x, 196.f);
}

// The same rule as for three rows, at the length of a full list: 125 - 9 * 152 = -1243 for the
// last row and 10 * 152 + 10 = 1530 for the content.
TEST_F(FriendsScreen, TenFriendsMakeAListOf1530WithTheLastRowAtMinus1243) {
    std::vector<std::string> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back("[" + std::to_string(600 + i) + ", 0, " + std::to_string(3000 + i) +
                       R"(, 1, 1, 5, 0, 1, 1, 1, "P)" + std::to_string(i) + R"(", "", ""])");
    Open(FriendList(rows));
    MyBroUI* mine = Mine();
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->m_MyBroList.size(), 10u);
    EXPECT_EQ(mine->m_Scroll->contentHeight, 1530.f);
    EXPECT_EQ(Y(mine->m_MyBroList.back().get()), -1243.f);
    // Everybody has today's gift: no gift to all.
    EXPECT_FALSE(Visible("MyBroUI/m_AllSendWtBell"));
}

// The tenth column of a friend row says whether today's gift was sent. Only B (9) has a 1 there,
// so the request must name 12, 7 and 30. The ids are not in numeric order, which shows that the
// list order is kept.
TEST_F(FriendsScreen, TheGiftToAllSendsTheFriendsLeftInListOrderAndHides) {
    Open(FriendList({R"([12, 0, 4012, 1, 1, 5, 0, 1, 1, 0, "A", "", ""])", R"([9, 0, 4009, 1, 1, 5, 0, 1, 1, 1, "B", "", ""])",
                     R"([7, 0, 4007, 1, 1, 5, 0, 1, 1, 0, "C", "", ""])", R"([30, 0, 4030, 1, 1, 5, 0, 1, 1, 0, "D", "", ""])"}));
    // The reply also names 99, which is no friend in the list. The client has to pass over an
    // unknown id and still mark the others.
    server->setReply("BroActPwGift", R"({"Data": {"ResultCode": 0, "ApprntInfo": [12, 7, 30, 99]}})");
    ASSERT_NE(Mine(), nullptr);
    ASSERT_TRUE(Visible("MyBroUI/m_AllSendWtBell"));
    ASSERT_TRUE(Tap(TopPart("MyBroUI/m_AllSendWtBell")));
    EXPECT_EQ(PopupText(), "Send 20 stamina?");
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(Answered());
    const std::vector<JsonValue> sent = Payloads("BroActPwGift");
    ASSERT_EQ(sent.size(), 1u);
    // The gift to all sends its ids as one comma-separated text, while a gift to one friend sends
    // ConIdx as a number.
    EXPECT_EQ(sent[0]["ConIdx"], "12,7,30");
    // The loop covers B as well, whose flag was set from the start and must survive the answer.
    for (const auto& bro : BroManager::instance().myBroDataList()) EXPECT_TRUE(bro->TodayPresent) << bro->UserName;
    EXPECT_FALSE(Visible("MyBroUI/m_AllSendWtBell"));
    EXPECT_EQ(Mine()->m_MyBroList[0]->m_WtGiftBtnImg->spriteName(), "CommonButton_Disable");
    EXPECT_FALSE(Mine()->m_MyBroList[0]->m_WtBellPresentBtn->enabled());
}

// Bora (501) and Rin (503) still lack today's gift and Kell (502) has it. The gift to all
// therefore stays after Bora's gift and goes after Rin's, though Kell's row is not touched.
TEST_F(FriendsScreen, AGiftIsATapUntilThePointerMoves20PixelsAndTheLastGiftHidesTheGiftToAll) {
    Open(RewardsVariant());
    ASSERT_NE(Mine(), nullptr);
    eng::Object* bora = TopPart("MyBroUI/m_Scroll/m_ListTr/MyBro501/m_WtBellPresentBtn");
    // The longer drag comes first because it must leave no popup. The 19-pixel move then opens the
    // question that the rest of the test answers, which pins the limit between 19 and 20.
    DragUp(bora, 20.f);
    EXPECT_EQ(Popups(), 0) << "a drag of 20 pixels is a scroll";
    DragUp(bora, 19.f);
    ASSERT_EQ(Popups(), 1) << "a move of 19 pixels still taps";
    EXPECT_EQ(PopupText(), "Send 20 stamina?");
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(Answered());
    std::vector<JsonValue> sent = Payloads("BroActPwGift");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["ConIdx"], 501);
    // After the answer the sender's own button is disabled, so the same friend cannot be tapped
    // for a second gift.
    EXPECT_FALSE(bora->GetComponent<tk::TouchItem>()->enabled());
    EXPECT_TRUE(Visible("MyBroUI/m_AllSendWtBell")) << "Rin is left";
    ASSERT_TRUE(Tap(TopPart("MyBroUI/m_Scroll/m_ListTr/MyBro503/m_WtBellPresentBtn")));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Payloads("BroActPwGift").size(), 2u);
    EXPECT_FALSE(Visible("MyBroUI/m_AllSendWtBell"));
}

// The question is answered with No first. The request log must still be empty then, so the single
// BroCut checked later can only come from the Yes.
TEST_F(FriendsScreen, AFriendIsRemovedOnlyOnYes) {
    Open(RewardsVariant());
    MyBroUI* mine = Mine();
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(Tap(TopPart("MyBroUI/m_Scroll/m_ListTr/MyBro502/m_BroCutBtn")));
    EXPECT_EQ(PopupText(), "Remove this friend?");
    ASSERT_TRUE(Click("btn_No"));
    Step(5);
    EXPECT_TRUE(server->requests("BroCut").empty());
    ASSERT_TRUE(Tap(TopPart("MyBroUI/m_Scroll/m_ListTr/MyBro502/m_BroCutBtn")));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(Answered());
    const std::vector<JsonValue> sent = Payloads("BroCut");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["ConIdx"], 502);
    // The frames let the row leave the scene before it is looked up by name.
    Step(2);
    EXPECT_EQ(TopPart("MyBroUI/m_Scroll/m_ListTr/MyBro502"), nullptr);
    // Rin moves up from -179 to the free place at -27, and the height falls by one row, 466 - 152
    // = 314. Row list, manager and counter must all agree on two friends.
    EXPECT_EQ(Ys(mine->m_MyBroList), (std::vector<float>{125.f, -27.f}));
    EXPECT_EQ(mine->m_Scroll->contentHeight, 314.f);
    EXPECT_EQ(BroManager::instance().myBroDataList().size(), 2u);
    EXPECT_EQ(Text(mine->m_BroCountText->object()), "(2/10)");
}

TEST_F(FriendsScreen, DetailsShowTheFriendsPartyOfSlotsOneToFiveAndCloseBackToTheList) {
    Open(RewardsVariant());
    ASSERT_NE(Mine(), nullptr);
    // Opening the screen has already loaded the friend list, so the reload on return is measured
    // against this count and not against a fixed number.
    const size_t loads = Payloads("MyBroLst").size();
    ASSERT_TRUE(Tap(TopPart("MyBroUI/m_Scroll/m_ListTr/MyBro502/m_broInfoBtn")));
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::BroDetailInfo; }));
    const std::vector<JsonValue> asked = Payloads("GetMonParties");
    ASSERT_EQ(asked.size(), 1u);
    // The party is asked for with PtnID 1003, a different id from the 502 that names the row and
    // is sent for a gift or a removal.
    EXPECT_EQ(asked[0]["PtnID"], 1003);
    EXPECT_EQ(asked[0]["MonPtTp"], 2);
    auto* detail = dynamic_cast<BroDetailInfo*>(UI().NowUiBase());
    ASSERT_NE(detail, nullptr);
    Step(2);
    EXPECT_EQ(LabelText("m_Window/m_userName"), "Kell");
    EXPECT_EQ(LabelText("m_Window/m_userLv"), "18");
    EXPECT_EQ(LabelText("m_Window/m_guildName"), "Locked") << "no guild";
    EXPECT_EQ(LabelText("m_Window/m_TeamTitleText"), "Team");
    ASSERT_EQ(detail->m_UnitIconList.size(), 2u) << "slot 6 is never read";
    // Two icons are centred on zero with 115 between them, so they stand at 57.5 and -57.5, the
    // first one on the right.
    EXPECT_EQ(detail->m_UnitIconList[0]->transform().localPosition().x, 57.5f);
    EXPECT_EQ(detail->m_UnitIconList[1]->transform().localPosition().x, -57.5f);
    const BroData& kell = *BroManager::instance().UIBroData;
    EXPECT_EQ(kell.unitList[0].unitTableID(), 2);
    EXPECT_EQ(kell.unitList[1].unitTableID(), 4);
    // Without this check the total below would also match if both powers were zero.
    EXPECT_GT(kell.unitList[0].power(), 0);
    EXPECT_EQ(LabelText("m_Window/m_userMonFP"), std::to_string(kell.unitList[0].power() + kell.unitList[1].power()));

    ASSERT_TRUE(Tap(TopPart("m_Window/m_CloseBtn")));
    // The friends screen comes back on top some frames after the tap, and its reload must be
    // answered before the requests are counted.
    ASSERT_TRUE(RunUntil([] { return Screen() != nullptr; }));
    ASSERT_TRUE(Answered());
    // Back on top, the screen reloads the friend list in the manager and keeps its tab.
    EXPECT_EQ(Payloads("MyBroLst").size(), loads + 1);
    EXPECT_EQ(Screen()->m_CurrentType, Tab::MyBro);
}

// Icon i of n stands at ((n - 1) / 2 - i) * 115. For five heroes the first is at 2 * 115 = 230,
// the third at 0 and the last at -230. A single hero stands at 0.
TEST(FriendDetail, HeroIconsStand115ApartCentredOnZero) {
    struct Case {
        int n;
        std::vector<float> xs;
    };
    for (const Case& c : {Case{1, {0.f}}, Case{3, {115.f, 0.f, -115.f}}, Case{5, {230.f, 115.f, 0.f, -115.f, -230.f}}}) {
        std::vector<float> xs;
        for (int i = 0; i < c.n; ++i) xs.push_back(BroDetailInfo::HeroX(c.n, i));
        // Exact float comparison works here because multiples of 115 are whole numbers and have an
        // exact float value.
        EXPECT_EQ(xs, c.xs) << c.n << " heroes";
    }
}
