// The challenge tower's screen and rule window against the local server, driven by taps: the
// portals as the list has them, the paid reset and its ticket check, the list asked again when
// its time comes, the rule window's tabs, and the counter-attack menu's way in.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/text/TextData.h"
#include "modes/tower/screens/ChallengeTowerScreens.h"
#include "screens/lobby/UICounterAttack.h"
#include "platform/Log.h"
#include "testserver_challenge_tower/TowerFixture.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

class TowerScreens : public TowerE2E {
protected:
    static UIChallengeTower* TowerScreen() { return dynamic_cast<UIChallengeTower*>(UI().NowUiBase()); }
    static ChallengeTowerRule* RuleWindow() { return dynamic_cast<ChallengeTowerRule*>(UI().NowUiBase()); }

    // The list applied and the tower screen opened, as the counter-attack menu opens it; a later
    // list request is answered by `next`, or by the fixture sequence from its start.
    void Open(const char* listVariant = nullptr, const char* next = nullptr) {
        LogIn40();
        if (listVariant) Serve("ChlTwGetLst", TowerVariant(listVariant));
        GetList();
        server->reset();
        if (next) Serve("ChlTwGetLst", TowerVariant(next));
        UI().addUIMenu(UI_InfoType::ChallengeTower);
        ASSERT_TRUE(RunUntil([] { return TowerScreen() != nullptr; }, 100));
        Step(5);
        Idle();
    }
    static std::string Sprite(const std::string& path) {
        eng::Object* o = TopPart(path);
        auto* s = o ? o->GetComponent<tk::Sprite>() : nullptr;
        return s ? s->spriteName() : "<no sprite " + path + ">";
    }
};

TEST_F(TowerScreens, PortalsShowTheirModeDifficultyRewardAndClearedMark) {
    Open();
    ASSERT_EQ(TowerScreen()->portalList().size(), 3u);
    struct Case {
        int32_t portal;
        std::string mode, background;
        bool cleared;
    };
    // Stage 6: a battle floor, easy; stage 2: cleared; stage 7: an escort floor, normal.
    const Case cases[] = {{1, "Challenge_3", "Challenge_diff_1", false},
                          {2, "Challenge_2", "Challenge_diff_4", true},
                          {3, "Challenge_5", "Challenge_diff_2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.portal);
        const std::string row = "PortalListGrid/Portal_" + std::to_string(c.portal);
        EXPECT_EQ(Sprite(row + "/ImgMode"), c.mode);
        EXPECT_EQ(Sprite(row + "/ImgPortalBg"), c.background);
        EXPECT_EQ(Visible(row + "/ImgComplete"), c.cleared);
        EXPECT_TRUE(Visible(row + "/RewardItemIconTr"));
    }
    EXPECT_EQ(LabelText("BtnShop/TxtBtnShop"), TextData::ChallengeTowerUIText.get(15));
    EXPECT_EQ(LabelText("BtnPortalReset/TxtBtnPortalResetCnt"), "1");
    // A cleared portal takes no tap; an open one leads to its entry screen.
    ASSERT_TRUE(Tap(TopPart("PortalListGrid/Portal_2/BtnPortal")));
    Step(5);
    EXPECT_NE(TowerScreen(), nullptr);
    EXPECT_EQ(Tower().SelectedListIndex(), -1);
    ASSERT_TRUE(Tap(TopPart("PortalListGrid/Portal_3/BtnPortal")));
    EXPECT_EQ(Tower().SelectedListIndex(), 3);
    EXPECT_EQ(Tower().GetSelectConceptData(), Tower().GetConceptData(3));
}

TEST_F(TowerScreens, APortalTheListLacksIsAnEmptyRowThatTakesNoTap) {
    platform::LogCapture log;
    Open("ChlTwGetLst_odd.json");
    EXPECT_TRUE(log.containsSubstr("no portal 1"));
    EXPECT_FALSE(Visible("PortalListGrid/Portal_1/ImgMode"));
    EXPECT_FALSE(Visible("PortalListGrid/Portal_1/RewardItemIconTr"));
    ASSERT_TRUE(Tap(TopPart("PortalListGrid/Portal_1/BtnPortal")));
    Step(5);
    EXPECT_NE(TowerScreen(), nullptr);
    EXPECT_EQ(Tower().SelectedListIndex(), -1);
}

TEST_F(TowerScreens, TheResetAsksForATicketAndSendsOneRequestPerTap) {
    // Without a reset ticket: the buy notice, no request.
    Open("ChlTwGetLst_zero.json", "ChlTwGetLst_zero.json");
    ASSERT_TRUE(Tap(TopPart("BtnPortalReset")));
    Step(5);
    EXPECT_EQ(PopupKind(), "TimePop");
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(67));
    EXPECT_TRUE(server->requests("ChlTwReset").empty());
    DismissToast();

    // With tickets: a double tap sends one reset; the rows show the new portals. The reset's
    // answer is held until both taps are in, so the second surely lands while the reset is out
    // (one landing after the answer would spend the second ticket).
    UserMain::instance().updateSeverPoint(MoneyType::ChallegePortalReset, 2);
    Idle();
    server->setFault({"ChlTwReset", testserver::FaultKind::Hold, 0, 1, ""});
    eng::Object* reset = TopPart("BtnPortalReset");
    ASSERT_TRUE(Tap(reset));
    ASSERT_TRUE(Net().IsPending(NetRequest::ChlTwReset));
    ASSERT_TRUE(ShellHarness::Tap(reset));
    server->clearFaults("ChlTwReset");
    ASSERT_TRUE(Answered(NetRequest::ChlTwReset));
    Step(5);
    EXPECT_EQ(server->requests("ChlTwReset").size(), 1u);
    EXPECT_EQ(Held(MoneyType::ChallegePortalReset), 1);
    EXPECT_EQ(TowerScreen()->portalList().size(), 3u);
    EXPECT_EQ(Sprite("PortalListGrid/Portal_2/ImgMode"), "Challenge_3");  // stage 3 now, not cleared
    EXPECT_FALSE(Visible("PortalListGrid/Portal_2/ImgComplete"));
}

TEST_F(TowerScreens, AnExpiredListIsAskedForOnceAndTheCheckReArmsOnlyForALaterTime) {
    struct Case {
        const char* what;
        const char* next;  // the reply to the renewed list; none for the fixture sequence
        bool rearmed;
    };
    const Case cases[] = {{"a later time", nullptr, true}, {"a zero time", "ChlTwGetLst_zero.json", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Tower().reset();
        platform::LogCapture log;
        Open("ChlTwGetLst_expired.json", c.next);
        ASSERT_TRUE(RunUntil([this] { return !server->requests("ChlTwGetLst").empty(); }, 100));
        ASSERT_TRUE(Answered(NetRequest::ChlTwGetLst));
        Step(30);
        EXPECT_EQ(server->requests("ChlTwGetLst").size(), 1u);
        EXPECT_EQ(TowerScreen()->checkResetList(), c.rearmed);
        EXPECT_EQ(log.containsSubstr("not asked again"), !c.rearmed);
    }
}

TEST_F(TowerScreens, TheRuleWindowSwitchesTabsOnlyOnAChange) {
    Open();
    ASSERT_TRUE(Tap(TopPart("BtnRule")));
    ASSERT_TRUE(RunUntil([] { return RuleWindow() != nullptr; }, 100));
    Step(5);
    ChallengeTowerRule* rule = RuleWindow();
    EXPECT_EQ(rule->currentTab(), 0);
    EXPECT_TRUE(Visible("RuleTab0"));
    EXPECT_FALSE(Visible("RuleTab1"));
    EXPECT_EQ(LabelText("TxtTitle"), TextData::CounterAttackUIText.get(24));
    EXPECT_NE(LabelText("RuleTab0/MonthRewardScroll/Content/TxtBasicRule").find("Eternity Stones"), std::string::npos);
    ASSERT_EQ(rule->modeRows().size(), 5u);

    struct Case {
        const char* button;
        int32_t tab;
        std::string title;
    };
    const Case cases[] = {{"BtnRuleTab1", 1, TextData::ChallengeTowerUIText.get(1)},
                          {"BtnRuleTab1", 1, TextData::ChallengeTowerUIText.get(1)},
                          {"BtnRuleTab0", 0, TextData::CounterAttackUIText.get(24)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Tap(TopPart(c.button)));
        EXPECT_EQ(rule->currentTab(), c.tab);
        EXPECT_EQ(LabelText("TxtTitle"), c.title);
        EXPECT_EQ(Visible("RuleTab1"), c.tab == 1);
        EXPECT_EQ(Sprite(std::string(c.button) + "/Back"), "CommonButton_02_off");
    }
    // The modes tab: mode i + 1's icon, name and tip, light rows on even places.
    const ChallengeTowerModeListItem* escort = rule->modeRows()[4].get();
    ASSERT_NE(escort, nullptr);
    EXPECT_EQ(escort->IconMode.get()->spriteName(), "Challenge_5");
    EXPECT_EQ(ui::Shown(escort->ImgBackLite), true);
    EXPECT_EQ(ui::Shown(rule->modeRows()[3].get()->ImgBackLite), false);

    ASSERT_TRUE(Tap(TopPart("m_closeBtn")));
    EXPECT_TRUE(RunUntil([] { return TowerScreen() != nullptr; }, 100));
}

// The counter-attack menu's tower entry: the saved tower party loaded, the list asked once however
// often the entry is chosen while it is out, and the tower screen on its reply.
TEST_F(TowerScreens, TheMenusTowerEntryLoadsThePartyAsksTheListOnceAndOpensTheTower) {
    LogIn40();
    UserMain::instance().set_PartyInfo(DungeonType::ChallengeTower, 0, {2, 0, 1});
    server->clearRequests();
    UI().Dismiss_UI();
    UI().addBotUIMenu(UI_InfoType::CounterAttack);
    Step(2);
    auto* menu = dynamic_cast<UICounterAttack*>(UI().NowUiBase());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(LabelText("MenuBtn2/TxtBtnTitle"), "Challenge Tower");
    ASSERT_TRUE(Tap(TopPart("MenuBtn2")));
    menu->OnClickMenu(UICounterAttack::kTowerEntry);  // again while the list is out
    ASSERT_TRUE(RunUntil([] { return TowerScreen() != nullptr; }, 300));
    Idle();
    EXPECT_EQ(server->requests("ChlTwGetLst").size(), 1u);
    EXPECT_EQ(Tower().PartyList(), (std::map<int32_t, int32_t>{{0, 2}, {1, 0}, {2, 1}}));
    EXPECT_EQ(TowerScreen()->portalList().size(), 3u);
}
