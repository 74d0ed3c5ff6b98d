// The seven-day screen against the local game server: only the first Clear day is claimed, by the
// button or its own row; each claim's reward lands as the server's 64-bit total; the claim that
// leaves nothing closes the screen; the first day's message waits 1.8 s and never shows once the
// screen is gone; opened without a list it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EventHubHarness.h"
#include "engine/Particles.h"
#include "events/missions/MissionManager.h"
#include "events/missions/screens/UI_Challenge7EventRH.h"
#include "platform/Log.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

constexpr int32_t SevenDay(int day) { return 9 * 8192 + day * 128 + 1; }

class Challenge7 : public EventHubE2E {
protected:
    // The lobby screen brings the seven-day screen by itself on arrival while a day waits for its
    // claim; these tests open it as the lobby's button does, so they stand in the minimal lobby.
    Challenge7() { minimalLobby = true; }
    // The lobby's seven-day button: the list named, then the screen.
    UI_Challenge7EventRH* OpenChallenge(bool named = true) {
        if (named) MissionManager::instance().EventPopupType.push_back(MissionType::Challenge7);
        UI().addUIMenu(UI_InfoType::Challenge7);
        Step(4);
        return dynamic_cast<UI_Challenge7EventRH*>(UI().NowUiBase());
    }
    bool Settle() {
        return RunUntil([] {
            const NetManager& net = NetManager::instance();
            return !net.bConnecting && net.waitQueueCount() == 0;
        });
    }
    static bool OnTop() { return dynamic_cast<UI_Challenge7EventRH*>(UI().NowUiBase()) != nullptr; }
    // Game time: the harness steps 1/30 s a frame.
    void Seconds(float s) { Step(int(s * 30.f)); }
    std::vector<std::string> Claims() const { return Members("GetMissionReward", "MsnIdx"); }
};

TEST_F(Challenge7, OnTheFirstDayTheOneClaimClosesTheScreenAndNoMessageFollows) {
    std::string all = ReadFile(TestDataDir() / "server" / "GetAllMsnLst.json");
    const std::string tail = "[82049, 0, 0]";
    all.replace(all.find(tail), tail.size(),
                tail + ", [73857, 1, 1], [73985, 0, 0], [74113, 0, 0], [74241, 0, 0], [74369, 0, 0], [74497, 0, 0], [74625, 0, 0]");
    LogIn({{{"GetAllMsnLst", all}}, {}});
    ASSERT_FALSE(HasFatalFailure());
    TutoManager::instance().clearStartChecks();
    UI_Challenge7EventRH* screen = OpenChallenge();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TitleTextImg->spriteName(), "ImageText_49");
    EXPECT_EQ(screen->m_nRewardIndex, 0);
    EXPECT_TRUE(ui::Shown(screen->m_RewardBtn));
    const auto& checks = TutoManager::instance().startChecks();
    EXPECT_NE(std::find(checks.begin(), checks.end(), "TutoStoryStartCheck:Challenge7_PopOpen"), checks.end());
    EXPECT_TRUE(screen->m_ChallengeList[0]->effectShown());
    // The last row shows no day text.
    EXPECT_FALSE(ui::Shown(screen->m_ChallengeList[6]->m_DayText));
    EXPECT_EQ(screen->m_ChallengeList[1]->m_DayText->text(), "Day 2");

    ASSERT_TRUE(Tap(screen->m_RewardBtn->object()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Claims(), (std::vector<std::string>{std::to_string(SevenDay(1))}));
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 680);
    EXPECT_FALSE(OnTop());
    EXPECT_EQ(MissionManager::instance().m_Challenge7MissionList[0].sta(), MissionSta::Complete);
    Seconds(2.5f);
    EXPECT_NE(PopupKind(), "TimePop");
}

TEST_F(Challenge7, DaysAreClaimedInOrderUntilNoneIsLeft) {
    LogIn({{{"GetAllMsnLst", ReadFile(TestDataDir() / "server" / "events" / "variants" / "GetAllMsnLst_days.json")}}, {}});
    ASSERT_FALSE(HasFatalFailure());
    UI_Challenge7EventRH* screen = OpenChallenge();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->m_ChallengeList.size(), 7u);
    const auto& rows = screen->m_ChallengeList;
    // Diamonds show their sprite and a tooltip record, soul stones an item icon and none.
    EXPECT_TRUE(ui::Shown(rows[0]->m_ItemTypeIcon));
    EXPECT_TRUE(rows[0]->m_InfoItemData.has_value());
    EXPECT_FALSE(ui::Shown(rows[2]->m_ItemTypeIcon));
    ASSERT_NE(rows[2]->m_ItemIcon, nullptr);
    EXPECT_EQ(rows[2]->m_ItemIcon->type(), MoneyType::SoStn);
    EXPECT_FALSE(rows[2]->m_InfoItemData.has_value());
    // Large counts are drawn smaller.
    struct Scale {
        size_t row;
        const char* text;
        float scale;
    };
    for (const Scale& c : {Scale{0, "200", 1.f}, Scale{1, "150000", 0.8f}, Scale{3, "2000000", 0.7f}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rows[c.row]->m_ItemCountText->text(), c.text);
        EXPECT_FLOAT_EQ(rows[c.row]->m_ItemCountText->transform().localScale().x, c.scale);
    }

    // A Clear day that is not the first: its row sends nothing.
    ASSERT_TRUE(Tap(rows[2]->m_ItemTouchEvent->object()));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Claims().empty());

    // The button claims day 1; the particle plays where day 1 stands, and the screen stays.
    ASSERT_TRUE(Tap(screen->m_RewardBtn->object()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Claims(), (std::vector<std::string>{std::to_string(SevenDay(1))}));
    EXPECT_EQ(screen->m_nRewardIndex, 1);
    EXPECT_TRUE(rows[1]->effectShown());
    EXPECT_FALSE(rows[0]->effectShown());
    EXPECT_TRUE(ui::Shown(rows[0]->m_CheckIcon));
    const eng::Vector3 anchor = rows[0]->m_ItemTr->transform().position();
    const eng::Vector3 at = screen->GetRewardPaticle->transform().position();
    EXPECT_FLOAT_EQ(at.x, anchor.x);
    EXPECT_FLOAT_EQ(at.z, anchor.z - 100.f);
    EXPECT_TRUE(screen->GetRewardPaticle->isPlaying());
    EXPECT_TRUE(OnTop());
    // The first day's message 1.8 s after its claim.
    Seconds(1.5f);
    EXPECT_NE(PopupKind(), "TimePop");
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }, 30));
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(43));
    DismissToast();

    // Day 2 by its own row: gold's 64-bit total lands exactly.
    ASSERT_TRUE(Tap(rows[1]->m_ItemTouchEvent->object()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(user().playerPoint(MoneyType::Gold), 5000150000);
    ASSERT_TRUE(Tap(screen->m_RewardBtn->object()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(user().get_ItemCount(MoneyType::SoStn, 1), 22);
    EXPECT_TRUE(OnTop());
    // Day 4, the last Clear one: the screen closes.
    ASSERT_TRUE(Tap(screen->m_RewardBtn->object()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Claims(), (std::vector<std::string>{std::to_string(SevenDay(1)), std::to_string(SevenDay(2)),
                                                  std::to_string(SevenDay(3)), std::to_string(SevenDay(4))}));
    EXPECT_EQ(user().playerPoint(MoneyType::Gold), 5002150000);
    EXPECT_FALSE(OnTop());
    EXPECT_EQ(Popups(), 0);
}

// The list form of a day, on its own over the screen: its button by state, and its own claim.
TEST_F(Challenge7, TheListFormDrawsItsStateAndClaimsItsOwnDay) {
    LogIn({{{"GetAllMsnLst", ReadFile(TestDataDir() / "server" / "events" / "variants" / "GetAllMsnLst_days.json")}}, {}});
    ASSERT_FALSE(HasFatalFailure());
    UI_Challenge7EventRH* screen = OpenChallenge();
    ASSERT_NE(screen, nullptr);
    eng::Object* o = tk::Layouts::Instantiate(Challenge7ListItem::kLayout);
    ASSERT_NE(o, nullptr);
    o->SetParent(screen->object(), false);
    o->transform().setLocalPosition({0.f, -120.f, -20.f});
    auto* row = o->GetComponent<Challenge7ListItem>();
    ASSERT_NE(row, nullptr);
    std::vector<MissionData>& days = MissionManager::instance().m_Challenge7MissionList;
    ASSERT_GE(days.size(), 2u);
    MissionData& day2 = days[1];
    ASSERT_EQ(day2.idx(), SevenDay(2));
    ASSERT_EQ(day2.sta(), MissionSta::Clear);
    row->set_ListItem(MissionType::Challenge7, day2);
    EXPECT_EQ(row->dayLabel->text(), "Day 2");
    ASSERT_NE(row->m_pRewardItemIcon, nullptr);
    EXPECT_EQ(row->m_pRewardItemIcon->type(), MoneyType::Gold);

    struct State {
        MissionSta sta;
        const char* label;  // empty: the label hidden
        bool enabled, effect, mark;
    };
    for (const State& c : {State{MissionSta::Close, "ButtonText_Lock", false, false, false},
                           State{MissionSta::Open, "ButtonText_135", false, false, false},
                           State{MissionSta::Complete, "", false, false, true},
                           State{MissionSta::Clear, "ButtonText_124", true, true, false}}) {
        SCOPED_TRACE(int(c.sta));
        day2.sta(c.sta);
        row->update_State();
        EXPECT_EQ(ui::Shown(row->btn_sprite), *c.label != '\0');
        if (*c.label) { EXPECT_EQ(row->btn_sprite->spriteName(), c.label); }
        EXPECT_EQ(row->btn_command->enabled(), c.enabled);
        EXPECT_EQ(static_cast<bool>(row->m_CompleteEffect), c.effect);
        EXPECT_EQ(ui::Shown(row->completeObj), c.mark);
    }

    // Its own claim, though day 1 is still to take: gold's 64-bit total lands exactly.
    ASSERT_TRUE(Tap(row->btn_command->object()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Claims(), (std::vector<std::string>{std::to_string(SevenDay(2))}));
    EXPECT_EQ(user().playerPoint(MoneyType::Gold), 5000150000);
    const MissionData* claimed = row->m_pData();
    ASSERT_NE(claimed, nullptr);
    EXPECT_EQ(claimed->sta(), MissionSta::Complete);
    EXPECT_TRUE(ui::Shown(row->completeObj));
    EXPECT_FALSE(ui::Shown(row->btn_sprite));
    EXPECT_FALSE(row->btn_command->enabled());
}

// A claim reply whose reward is not whole numbers: the day is still taken (the server took it),
// nothing is added, and a log line says why.
TEST_F(Challenge7, AClaimReplyWithoutAWholeRewardAddsNothingAndSaysSo) {
    LogIn({{{"GetAllMsnLst", ReadFile(TestDataDir() / "server" / "events" / "variants" / "GetAllMsnLst_days.json")}}, {}});
    ASSERT_FALSE(HasFatalFailure());
    UI_Challenge7EventRH* screen = OpenChallenge();
    ASSERT_NE(screen, nullptr);
    server->setReply("GetMissionReward", R"({"Data": {"ResultCode": 0, "ItTp": 2, "ItIdx": 0, "ItNum": [680]}})");
    const int64_t diamonds = user().playerPoint(MoneyType::GoBell);
    platform::LogCapture log;
    ASSERT_TRUE(Tap(screen->m_RewardBtn->object()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Claims(), (std::vector<std::string>{std::to_string(SevenDay(1))}));
    EXPECT_TRUE(log.containsSubstr("names no reward"));
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), diamonds);
    EXPECT_EQ(MissionManager::instance().m_Challenge7MissionList[0].sta(), MissionSta::Complete);
    EXPECT_EQ(screen->m_nRewardIndex, 1);
    EXPECT_TRUE(OnTop());
}

TEST_F(Challenge7, OpenedWithoutAListItClosesWithALogLine) {
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    platform::LogCapture log;
    MissionManager::instance().EventPopupType.clear();
    EXPECT_EQ(OpenChallenge(false), nullptr);
    EXPECT_TRUE(log.containsSubstr("opened without a list"));
    EXPECT_TRUE(server->requests("GetMissionReward").empty());
}

}  // namespace
