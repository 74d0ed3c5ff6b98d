// The friends screen's reward tab against the local game server, over reward levels 10, 20 and 30
// of the test's own: the state of each level for the selected friend, the claim and its total,
// the order claims must keep, and the reward rows reused from friend to friend.
#include "FriendsHarness.h"
#include "data/MoneyType.h"
#include "player/account/UserMain.h"

namespace {

using State = BroGetRewardListItem::RewardState;

// Judged by the states expected below, the fourth and sixth numbers bound the open rewards. For
// Ann, 15 and 25 put level 10 below the range, 20 inside it and 30 above it. Ben's 5 and 35 take
// in all three levels.
const char* const kAnn = R"([701, 0, 5001, 15, 0, 25, 0, 1, 1, 1, "Ann", "", ""])";
const char* const kBen = R"([702, 0, 5002, 5, 0, 35, 0, 1, 1, 1, "Ben", "", ""])";

}  // namespace

class FriendRewards : public FriendsE2E {
protected:
    // The base set-up runs first because the table goes into the data folder that it prepares, and
    // the file is in place before any test logs in.
    void SetUp() override {
        FriendsE2E::SetUp();
        std::ofstream(data / "tables" / "table_38.json") << R"({"TableId": 38, "Value": [[10, 100], [20, 200], [30, 300]]})";
    }
    // Logs in with a known balance of 1200 bells, which the claim test needs to work out the gain.
    // The tab is tapped once no friend request is pending, so the rewards are built from a
    // complete list. The result is null if the login fails, so callers check it first.
    BroRewardUI* OpenRewards(const std::vector<std::string>& friends) {
        LogIn({{{"MyBroLst", FriendList(friends)}}, {{"GetUserInfo", {{"SvBell", 1200}}}}});
        if (HasFatalFailure()) return nullptr;
        UI().Dismiss_UI();
        UI().addUIMenu(UI_InfoType::BroUI);
        EXPECT_TRUE(RunUntil([] { return Screen() && Settled(); }));
        EXPECT_TRUE(Tap(TopPart("TabBar/m_BotBtn2")));
        return Rewards();
    }
    static std::vector<State> States(const BroRewardUI* panel) {
        std::vector<State> out;
        for (const eng::Ref<BroGetRewardListItem>& row : panel->m_BroGetRewardList) out.push_back(row->m_State);
        return out;
    }
    // The rows' objects are named after their reward level, not their position, so level 20 is
    // found as "Reward20".
    static eng::Object* Claim(int level) {
        return TopPart("BroRewardUI/m_RewardScrollArea/m_RewardListTr/Reward" + std::to_string(level) + "/m_GetRewardBtn");
    }
};

TEST_F(FriendRewards, AClaimTakesTheServersTotalAndTurnsTheBadgesOff) {
    BroRewardUI* panel = OpenRewards({kAnn});
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->m_BroRewardList.size(), 1u);
    // The first friend is selected by opening the tab; nothing in the test has tapped a friend
    // yet.
    EXPECT_EQ(panel->m_SelectBroItem, panel->m_BroRewardList[0]);
    EXPECT_TRUE(Visible("BroRewardUI/m_BroScrollArea/m_BroListTr/RewardBro701/m_SelectObj"));
    EXPECT_EQ(LabelText("BroRewardUI/m_RewardTitleObj/m_RewardTitleText"), "Ann's growth rewards");
    EXPECT_EQ(States(panel), (std::vector<State>{State::Disable, State::Enable, State::NotReward}));
    EXPECT_EQ(panel->m_BroGetRewardList[0]->m_GetRewardText->spriteName(), "ButtonText_126");
    EXPECT_EQ(panel->m_BroGetRewardList[1]->m_GetRewardText->spriteName(), "ButtonText_50");
    EXPECT_EQ(panel->m_BroGetRewardList[1]->m_GuideText->text(), "Friend reaches Lv.20");
    EXPECT_EQ(LabelText("BroRewardUI/m_RewardScrollArea/m_RewardListTr/Reward20/m_RewardCnt"), "200");
    EXPECT_EQ(Y(panel->m_BroGetRewardList[2].get()), -53.f);
    EXPECT_EQ(panel->m_RewardScrollArea->contentHeight, 303.f);
    EXPECT_TRUE(Visible("BroRewardUI/m_BroScrollArea/m_BroListTr/RewardBro701/m_RewardAlarm"));
    EXPECT_TRUE(Screen()->m_BroRewardAlarm->activeSelf());

    // The server's total is the reward: 1500 held after it, 1200 before, 300 gained.
    server->setReply("BroRewardRecv", R"({"Data": {"ResultCode": 0, "SvBell": 1500}})");
    ASSERT_TRUE(Tap(Claim(20)));
    ASSERT_TRUE(Answered());
    const std::vector<JsonValue> sent = Payloads("BroRewardRecv");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["ConIdx"], 701);
    EXPECT_EQ(sent[0]["RwdUserLv"], 20);
    Step(2);
    EXPECT_EQ(PopupText(), "You received 300 bells.");
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::SvBell), 1500);
    // A claimed level has a state of its own, distinct from level 10, which was not open to be
    // claimed.
    EXPECT_EQ(States(panel), (std::vector<State>{State::Disable, State::GetReward, State::NotReward}));
    EXPECT_TRUE(Visible("BroRewardUI/m_RewardScrollArea/m_RewardListTr/Reward20/m_GetRewardMark"));
    EXPECT_EQ(BroManager::instance().myBroDataList()[0]->RewardBroLv, 20);
    // After the claim level 20 is taken and level 30 is not reached, so nothing is left to collect
    // and the friend's badge, the tab's badge and the manager's check all go off together.
    EXPECT_FALSE(Visible("BroRewardUI/m_BroScrollArea/m_BroListTr/RewardBro701/m_RewardAlarm"));
    EXPECT_FALSE(Screen()->m_BroRewardAlarm->activeSelf());
    EXPECT_FALSE(BroManager::instance().check_BroReward());
}

TEST_F(FriendRewards, ClaimsGoInLevelOrderAndTheRowsServeEveryFriend) {
    BroRewardUI* panel = OpenRewards({kAnn, kBen});
    ASSERT_NE(panel, nullptr);
    // A copy is taken before the friend changes, so the later comparisons show that the same row
    // objects were refilled.
    const std::vector<eng::Ref<BroGetRewardListItem>> rows = panel->m_BroGetRewardList;
    ASSERT_TRUE(Tap(TopPart("BroRewardUI/m_BroScrollArea/m_BroListTr/RewardBro702/m_RewardViewBtn")));
    EXPECT_EQ(panel->m_SelectBroItem, panel->m_BroRewardList[1]);
    EXPECT_FALSE(Visible("BroRewardUI/m_BroScrollArea/m_BroListTr/RewardBro701/m_SelectObj"));
    EXPECT_EQ(panel->m_BroGetRewardList, rows) << "the same rows show the other friend";
    EXPECT_EQ(LabelText("BroRewardUI/m_RewardTitleObj/m_RewardTitleText"), "Ben's growth rewards");
    EXPECT_EQ(States(panel), (std::vector<State>{State::Enable, State::Enable, State::Enable}));

    ASSERT_TRUE(Tap(Claim(30)));
    EXPECT_EQ(PopupKind(), "TimePop");
    EXPECT_EQ(PopupText(), "Claim the lower rewards first.");
    // The order is checked in the client: level 30 is open for Ben, but 10 and 20 are unclaimed,
    // so nothing reaches the server.
    EXPECT_TRUE(server->requests("BroRewardRecv").empty());
    DismissToast();
    server->setReply("BroRewardRecv", R"({"Data": {"ResultCode": 0, "SvBell": 1300}})");
    ASSERT_TRUE(Tap(Claim(10)));
    ASSERT_TRUE(Answered());
    const std::vector<JsonValue> sent = Payloads("BroRewardRecv");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["ConIdx"], 702);
    EXPECT_EQ(sent[0]["RwdUserLv"], 10);

    // Leaving the tab and coming back selects the first friend again on the same rows.
    ASSERT_TRUE(Click("btn_OK"));
    ASSERT_TRUE(Tap(TopPart("TabBar/m_BotBtn0")));
    ASSERT_TRUE(Answered());
    ASSERT_TRUE(Tap(TopPart("TabBar/m_BotBtn2")));
    EXPECT_EQ(panel->m_BroGetRewardList, rows);
    EXPECT_EQ(panel->m_SelectBroItem, panel->m_BroRewardList[0]);
    // Ann's states are the same as at the start, so Ben's claim and the shared rows have left
    // nothing behind.
    EXPECT_EQ(States(panel), (std::vector<State>{State::Disable, State::Enable, State::NotReward}));
}
