// The mission screen by taps: the tab it opens on, the rows and their places, claims and their
// refusal, the gauges and their rewards, the special chain and the go shortcuts.
#include "testserver_missions/MissionHarness.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "ui/screens/ScreenLayouts.h"
#include "data/rows/EconomyTables.h"
#include "data/tables/TableDataManager.h"
#include "events/missions/screens/MissionComPopup.h"
#include "events/missions/screens/MissionMainUI.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/lobby/tutorial/TutoTargets.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Toggle.h"
#include "ui/widgets/Item_IconObj.h"
#include "toolkit/TouchItem.h"

namespace {

using K = UI_InfoType;

// The shared account's full list with its mission rows replaced.
std::string AllMissions(const std::string& rows, const std::string& gauges = "[[0, 5, 2, 0], [1, 10, 0, 0], [2, 20, 0, 0]]") {
    // Both arguments go in as raw text, so each must be a complete JSON array with its outer
    // brackets. In a mission row the first number is the index and the third the state: [8321, 20,
    // 1] is ready to claim, [129, 2, 0] is still open.
    return R"({"Data": {"ResultCode": 0, "InitMsnLst": {"Data": )" + rows + R"(}, "ProcMsnLst": {"Data": )" + gauges + "}}}";
}

// Fixture for the tests below. Its helpers keep nothing between calls: they ask the top screen
// again, so they stay usable after a claim, a reload or a rebuilt screen, where a row or screen
// pointer taken earlier may no longer fit.
class MissionScreenTest : public MissionE2E {
protected:
    // Dismisses the current screen, adds the wanted one and runs four steps before looking. The
    // result is null when the mission screen did not end up on top, so callers assert it before
    // use.
    MissionMainUI* Open(K kind = K::MissionList_Mission) {
        UI().Dismiss_UI();
        UI().addUIMenu(kind);
        Step(4);
        return Screen();
    }
    // The cast gives null for a different top screen as well as for none.
    static MissionMainUI* Screen() { return dynamic_cast<MissionMainUI*>(UI().NowUiBase()); }
    // The tab number is both the index in toggleGroub and the SelectMenuIndex the tap leads to: 0
    // daily, 1 weekly, 3 permanent. Screen() is not checked here, so the mission screen must be on
    // top.
    bool TapTab(int tab) { return Tap(Screen()->toggleGroub[size_t(tab)]->object()); }
    // The indexes come in the order of shownRows. A row without mission data gives -1, so it
    // spoils a comparison instead of dropping out of it unseen.
    static std::vector<int32_t> RowMissions() {
        std::vector<int32_t> out;
        for (const MissionListItem* r : Screen()->shownRows()) out.push_back(r->missionData() ? r->missionData()->idx() : -1);
        return out;
    }
    // Null means that the mission is not listed, which is how the claim test tells that a row has
    // left.
    static MissionListItem* Row(int32_t idx) {
        for (MissionListItem* r : Screen()->shownRows())
            if (r->missionData() && r->missionData()->idx() == idx) return r;
        return nullptr;
    }
    // The position is relative to the parent, and a lower row has the smaller value.
    static float Y(const eng::Component* c) { return c->transform().localPosition().y; }
    // A missing sprite reads as an empty name, so the comparison fails with a message instead of
    // the test crashing.
    static std::string SpriteOf(const eng::Ref<tk::Sprite>& s) { return s.get() ? s->spriteName() : std::string(); }
};

// Two tabs, 1 and 3, have something to claim and both show their icon; the screen must pick the
// lower one. Daily 129 is open but not claimable, so tab 0 is passed over although it has a row.
TEST_F(MissionScreenTest, OpensOnTheLowestTabWithSomethingToClaim) {
    // Weekly 8321 and permanent 24705 claimable, no daily.
    LogIn({{{"GetAllMsnLst", AllMissions("[[129, 2, 0], [8321, 20, 1], [24705, 10, 1]]")}}, {}});
    MissionMainUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->SelectMenuIndex(), 1);
    EXPECT_TRUE(screen->toggleGroub[1]->isOn());
    EXPECT_EQ(RowMissions(), (std::vector<int32_t>{8321}));
    EXPECT_FALSE(ui::Shown(screen->m_AlramIcons[0]));
    EXPECT_TRUE(ui::Shown(screen->m_AlramIcons[1]));
    EXPECT_TRUE(ui::Shown(screen->m_AlramIcons[3]));
    // The mission manager refers to the same screen object that is on top, not to an earlier one.
    EXPECT_EQ(missions().MsnMainUI.get(), screen);
}

// Checks the layout by numbers: slots are 135 apart, and the top one is at 150. With the pass row
// in that slot the mission rows follow at 15, -120 and -255.
TEST_F(MissionScreenTest, TheDailyTabStacksThePassRowTheEventsAndTheDailies) {
    LogIn({{{"GetAllMsnLst", AllMissions("[[129, 2, 0], [130, 3, 0], [257, 0, 0], [258, 1, 0], [385, 4, 0], "
                                         "[8321, 4, 0], [57473, 1, 0], [58497, 0, 0]]")}},
           {}});
    MissionMainUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->SelectMenuIndex(), 0);
    ASSERT_NE(screen->passRow(), nullptr);
    EXPECT_EQ(Y(screen->passRow()), 150.f);
    const std::vector<MissionListItem*> rows = screen->shownRows();
    // Eight missions were sent, but 8321 is a weekly one and belongs to the next tab, which leaves
    // seven.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0]->missionData()->idx(), 57473);
    EXPECT_EQ(Y(rows[0]), 15.f);
    EXPECT_EQ(Y(rows[1]), -120.f);
    EXPECT_EQ(Y(rows[2]), -255.f);
    // The pass row counts towards the height: eight slots of 135 make 1080.
    EXPECT_EQ(screen->scrollList->contentHeight, 1080.f);
    // The pass row's amount is mission 57985's; its two texts, wider than 310 together at the
    // font's size, shrink by one factor and stand 30 apart.
    const tk::TextMesh* first = screen->passRow()->m_InfoText1.get();
    const tk::TextMesh* second = screen->passRow()->m_InfoText2.get();
    ASSERT_TRUE(first && second);
    EXPECT_NE(second->text().find("120"), std::string::npos);
    // The two bounds together show that the text really was shrunk, and not down to nothing. A
    // text that fitted at the default size would fail the second check.
    EXPECT_GT(first->fontSize(), 0);
    EXPECT_LT(first->fontSize(), first->font().defaultSize);
    EXPECT_EQ(second->fontSize(), first->fontSize());
    // The gap of 30 is part of the 310 available; the extra unit is tolerance for measured widths.
    EXPECT_LE(first->bounds().size.x + second->bounds().size.x + 30.f, 311.f);
    EXPECT_EQ(first->transform().localPosition().x, -150.f);
    // The second text starts where the first ends, plus the gap. With a first text 140 wide it
    // would stand at -150 + 140 + 30 = 20.
    EXPECT_FLOAT_EQ(second->transform().localPosition().x, -150.f + first->bounds().size.x + 30.f);

    // The weekly tab: no pass row, rows from the top slot.
    ASSERT_TRUE(TapTab(1));
    EXPECT_EQ(screen->SelectMenuIndex(), 1);
    // The pass row object still exists on this tab and is merely inactive, so it can be asked for
    // its state.
    EXPECT_FALSE(screen->passRow()->object()->activeSelf());
    ASSERT_EQ(RowMissions(), (std::vector<int32_t>{8321}));
    EXPECT_EQ(Y(screen->shownRows()[0]), 150.f);
    EXPECT_EQ(screen->scrollList->contentHeight, 135.f);
}

// Runs on the shared account, where daily 130 is ready to claim and 129 is still open, so one list
// shows both kinds of button. The claim's reply then changes both missions at once.
TEST_F(MissionScreenTest, RowsShowTheirStateAndAClaimLeavesTheList) {
    LogIn();
    MissionMainUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->SelectMenuIndex(), 0);
    MissionListItem* cleared = Row(130);
    ASSERT_NE(cleared, nullptr);
    EXPECT_TRUE(ui::Shown(cleared->completeObj));
    EXPECT_EQ(SpriteOf(cleared->btn_sprite), "ButtonText_50");
    EXPECT_TRUE(cleared->effectShown());
    MissionListItem* open = Row(129);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(SpriteOf(open->btn_sprite), "ButtonText_96");
    EXPECT_TRUE(ui::Shown(open->btn_command));

    // 130's claim: the reward applied, 130 gone, and 129, at its goal in the reply, cleared.
    const int64_t gold = UserMain::instance().playerPoint(MoneyType::Gold);
    ASSERT_TRUE(Tap(cleared->btn_command->object()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Payloads("GetMissionReward").size(), 1u);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), gold + 1000);
    // Rows are looked up again from here on, because the reply has changed the list since cleared
    // and open were taken.
    EXPECT_EQ(Row(130), nullptr);
    ASSERT_NE(Row(129), nullptr);
    EXPECT_EQ(Row(129)->missionData()->sta(), MissionSta::Clear);
    // 129's banner covers the screen until it goes by itself.
    ASSERT_EQ(Banners().size(), 1u);
    ASSERT_TRUE(WaitBannersGone());

    // A permanent mission in progress has no button.
    ASSERT_TRUE(TapTab(3));
    ASSERT_EQ(screen->SelectMenuIndex(), 3);
    MissionListItem* permanent = Row(32897);
    ASSERT_NE(permanent, nullptr);
    EXPECT_FALSE(ui::Shown(permanent->btn_command));
}

// The amount shown for this mission must come from the VIP table and not from the mission's own
// row. The row's code is therefore changed in the table file before LogIn, so that the session
// works with the edited table.
TEST_F(MissionScreenTest, TheClearTicketMissionGivesWhatTheVipLevelAllows) {
    // Daily event 57473 made the clear-ticket mission (code 772).
    const auto table = data / "tables" / "table_13.json";
    std::string text = ReadFile(table);
    const std::string row = "[57473, 1, 0, 3,";
    // Without a match find returns npos and the replace below would throw, so a changed table
    // stops the test here with a clear message.
    ASSERT_NE(text.find(row), std::string::npos);
    text.replace(text.find(row), row.size(), "[57473, 772, 0, 3,");
    // The stream is a temporary: it is closed at the end of this statement, so the file is fully
    // written before the login.
    std::ofstream(table) << text;
    LogIn();
    const VIPTableData* vip = TableDataManager::instance().get_VIPTableData(UserMain::instance().VIPLv());
    ASSERT_NE(vip, nullptr);
    // If the two amounts were equal, the checks below would pass whichever of them was shown.
    ASSERT_NE(vip->maxClrTk(), 5000);  // the table amount
    MissionMainUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    MissionListItem* ticket = Row(57473);
    ASSERT_NE(ticket, nullptr);
    ASSERT_NE(ticket->m_pRewardItemIcon, nullptr);
    EXPECT_EQ(ticket->m_pRewardItemIcon->have(), vip->maxClrTk());
    // Its banner says the same.
    missions().updateMissionData(JsonValue::array({JsonValue::array({57473, 3})}));
    Step(2);
    ASSERT_EQ(Banners().size(), 1u);
    auto* banner = dynamic_cast<MissionComPopup*>(Banners()[0]);
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->itemIcon(), nullptr);
    EXPECT_EQ(banner->itemIcon()->have(), vip->maxClrTk());
}

// A refusal must lead to a fresh list, but to one reload and not a loop of them.
TEST_F(MissionScreenTest, ARefusedClaimReloadsTheMissionsOnce) {
    LogIn();
    server->setReply("GetMissionReward", R"({"Data": {"ResultCode": 5}})");
    MissionMainUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The login has already loaded the mission list; clearing here leaves the reload as the one
    // GetAllMsnLst that is counted.
    server->clearRequests();
    ASSERT_TRUE(Tap(Row(130)->btn_command->object()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Payloads("GetAllMsnLst").size(), 1u);
    ASSERT_NE(Row(130), nullptr);  // still there, drawn again from the reload
    // The reload brings the account's unchanged list, in which 130 is still ready to claim, so the
    // player can try again.
    EXPECT_EQ(Row(130)->missionData()->sta(), MissionSta::Clear);
}

TEST_F(MissionScreenTest, TheGaugeButtonIsInertInFlightAndARefusalReloads) {
    LogIn({{{"GetAllMsnLst", MissionVariant("GetAllMsnLst_gauge.json")}}, {}});
    server->setReply("GetMsnComRwd", R"({"Data": {"ResultCode": 5}})");
    MissionMainUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(ui::Shown(screen->m_SpRewardButton));
    Step(10);
    server->clearRequests();
    // Held back, so a slow frame on a busy machine cannot read the answer before the second press.
    server->setFault({"GetMsnComRwd", testserver::FaultKind::Hold, 0, 1});
    // A tap, then the button fired again (as a tutorial fires it, past the input lock) while the
    // first request is in flight: one request.
    ASSERT_TRUE(TapWhereShown(screen->m_SpRewardButton->object()));
    // The second press proves something only while the request is out, so the test waits for that
    // state instead of counting frames.
    ASSERT_TRUE(RunUntil([] { return NetManager::instance().IsPending(NetRequest::GetMsnComRwd); }, 5));
    screen->m_SpRewardButton->FireClick();
    // Lets the held answer through; until then the request would stay pending and Settle could not
    // finish.
    server->clearFaults("GetMsnComRwd");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Payloads("GetMsnComRwd").size(), 1u);
    EXPECT_EQ(Payloads("GetAllMsnLst").size(), 1u);
    // Level 2 is the level from before the press. The accepted claim in the next test raises it to
    // 3.
    EXPECT_EQ(UserMain::instance().VIPLv(), 2);
    // Drawn again from the reload: the gauge is still full and offered.
    EXPECT_TRUE(ui::Shown(screen->m_SpRewardButton));
    EXPECT_EQ(SpriteOf(screen->m_SpRewardBtnText), "ButtonText_51");
}

// Follows the daily gauge from full to used, then looks at the weekly one, which is not full. The
// same button serves both cases, and its sprite tells which action a tap will have: ButtonText_51
// claims, ButtonText_89 opens the guide.
TEST_F(MissionScreenTest, TheDailyGaugeRewardIsTakenOnceADay) {
    LogIn({{{"GetAllMsnLst", MissionVariant("GetAllMsnLst_gauge.json")}}, {}});
    MissionMainUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->SelectMenuIndex(), 0);
    EXPECT_TRUE(ui::Shown(screen->m_SpRewardButton));
    EXPECT_EQ(SpriteOf(screen->m_SpRewardBtnText), "ButtonText_51");
    EXPECT_TRUE(ui::Shown(screen->m_SpRewardEffect));
    ASSERT_TRUE(Tap(screen->m_SpRewardButton->object()));
    ASSERT_TRUE(Settle());
    const std::vector<JsonValue> sent = Payloads("GetMsnComRwd");
    ASSERT_EQ(sent.size(), 1u);
    // The payload names the gauge by type, and the daily one is 0.
    EXPECT_EQ(JsonDump(sent[0]["RwdMsnTp"]), "0");
    EXPECT_EQ(UserMain::instance().VIPLv(), 3);
    EXPECT_EQ(PopupKind(), "VipLevelUpPopup");
    EXPECT_FALSE(ui::Shown(screen->m_SpRewardButton));
    EXPECT_TRUE(ui::Shown(screen->m_SpRewardComIcon));
    // A reload the same day keeps it used.
    missions().get_AllEventData(nullptr);
    ASSERT_TRUE(Settle());
    // Selecting the tab again draws it from the reloaded data, so the checks below do not merely
    // see what was left from the claim.
    screen->MissionTypeChange(0);
    EXPECT_FALSE(ui::Shown(screen->m_SpRewardButton));
    EXPECT_TRUE(ui::Shown(screen->m_SpRewardComIcon));

    // A gauge not yet full offers the VIP guide.
    PopUpManager::instance().releaseAllPopUp();
    ASSERT_TRUE(TapTab(1));
    EXPECT_EQ(SpriteOf(screen->m_SpRewardBtnText), "ButtonText_89");
    EXPECT_FALSE(ui::Shown(screen->m_SpRewardEffect));
    ASSERT_TRUE(Tap(screen->m_SpRewardButton->object()));
    Step(2);
    EXPECT_EQ(PopupKind(), "VIPBenefitGuide2");
}

// The replies are passed directly to the screen's handler, without the server, which allows jumps
// of several levels in one step.
TEST_F(MissionScreenTest, EachVipLevelGainedHasItsPopupUpToTheTable) {
    LogIn();
    MissionMainUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Collects the level carried by each open level-up popup, in list order. A popup of another
    // kind, or one whose data is not an int32_t, is skipped.
    auto levelUps = [] {
        std::vector<int32_t> out;
        for (PopupControl* p : PopUpManager::instance().get_PopupList())
            if (p && p->popupID() == PopUpUI::VipLevelUpPopup && p->m_pPopupData)
                if (const auto* level = std::any_cast<int32_t>(&p->m_pPopupData->popupObj())) out.push_back(*level);
        return out;
    };
    screen->reciveSpComMissionReward(JsonValue{{"VIPLv", 5}, {"VIPP", 900}});
    Step(2);
    // The account starts at level 2, so a jump to 5 gains 3, 4 and 5. The list has the highest
    // first.
    EXPECT_EQ(levelUps(), (std::vector<int32_t>{5, 4, 3}));
    PopUpManager::instance().releaseAllPopUp();
    Step(2);
    // Past the table (its top is 8): the table's levels have theirs, the rest is one log line.
    UserMain::instance().setUserVipData(JsonValue{{"VIPLv", 6}, {"VIPP", 0}});
    platform::LogCapture log;
    screen->reciveSpComMissionReward(JsonValue{{"VIPLv", 99}, {"VIPP", 9000}});
    Step(2);
    EXPECT_EQ(levelUps(), (std::vector<int32_t>{8, 7}));
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 1u);
    // The table limits the popups, not the level, which is stored as received.
    EXPECT_EQ(UserMain::instance().VIPLv(), 99);
}

// The reply has permanent mission 32897 but neither 82049 nor 82050 of the special chain. The tab
// then shows its text without a gauge or a reward button, and the help button still works.
TEST_F(MissionScreenTest, ThePermanentTabShowsTheSpecialChain) {
    LogIn({{{"GetAllMsnLst", AllMissions("[[32897, 0, 0]]")}}, {}});
    MissionMainUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TapTab(3));
    EXPECT_EQ(screen->m_spInfoText->text(), TextData::GlovalText.get(54));
    EXPECT_EQ(Y(screen->m_spInfoText.get()), 135.f);
    EXPECT_FALSE(ui::Shown(screen->m_pGaugeObj));
    EXPECT_FALSE(ui::Shown(screen->m_SpRewardButton));

    // The help button lists the table's special missions.
    ASSERT_TRUE(Tap(screen->m_spMissionHelpBtn->object()));
    Step(2);
    EXPECT_EQ(PopupKind(), "SpMissionListPopUp");
}

// The claimable special mission is the one entry in the list, so the screen opens on tab 3 without
// a tap. The claim's reply brings 82050 already at its goal, so it can be claimed next.
TEST_F(MissionScreenTest, TheSpecialMissionsClaimBringsTheNextOneAtItsGoal) {
    LogIn({{{"GetAllMsnLst", AllMissions("[[82049, 1, 1]]")}}, {}});
    MissionMainUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->SelectMenuIndex(), 3);
    ASSERT_TRUE(ui::Shown(screen->m_SpRewardButton));
    ASSERT_TRUE(Tap(screen->m_SpRewardButton->object()));
    ASSERT_TRUE(Settle());
    const MissionData* next = missions().get_SpecialMission();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->idx(), 82050);
    EXPECT_EQ(next->sta(), MissionSta::Clear);
    // Daily 129 raised a banner when a claim's reply brought it to its goal; the next mission of
    // the chain does not.
    EXPECT_TRUE(Banners().empty());
    EXPECT_TRUE(ui::Shown(screen->m_SpRewardButton));

    // The chain's list: the claimed one marked, the current one with its count.
    ASSERT_TRUE(Tap(screen->m_spMissionHelpBtn->object()));
    Step(2);
    auto* list = dynamic_cast<SpMissionListPopUp*>(PopUpManager::instance().getLastPopUp());
    ASSERT_NE(list, nullptr);
    std::vector<std::pair<int32_t, MissionSta>> rows;
    for (const eng::Ref<MissionListItem>& row : list->rows()) rows.emplace_back(row->missionData()->idx(), row->missionData()->sta());
    // The popup shows 82050 as Open with its count, although the mission itself is at Clear. Only
    // the claimed 82049 has the completion mark.
    EXPECT_EQ(rows, (std::vector<std::pair<int32_t, MissionSta>>{{82049, MissionSta::Complete}, {82050, MissionSta::Open}}));
    // The comparison above does not end the test on failure, so the size is asserted before the
    // rows are indexed.
    ASSERT_EQ(list->rows().size(), 2u);
    EXPECT_TRUE(ui::Shown(list->rows()[0]->completeObj));
    EXPECT_FALSE(ui::Shown(list->rows()[1]->completeObj));
    EXPECT_EQ(list->rows()[1]->missionData()->Count(), 2);
    // The second row is one step of 130 below the first slot at 155, which gives 25.
    EXPECT_EQ(list->rows()[1]->transform().localPosition().y, 155.f - 130.f);
}

// The tutorial must be playing before the screen opens, because the opening on the daily tab is
// what completes its first step. The next step then scrolls the list by itself.
TEST_F(MissionScreenTest, TheTutorialFindsItsTargetsAndStepsThroughTheDailyTab) {
    // 897 last of seven dailies, so that its scroll moves the list.
    LogIn({{{"GetAllMsnLst", AllMissions("[[129, 2, 0], [130, 3, 0], [257, 0, 0], [258, 1, 0], [385, 4, 0], "
                                         "[386, 4, 0], [897, 0, 0]]")}},
           {}});
    // A step that waits for the daily tab (24), then one that scrolls to mission 897 (49).
    TutoManager& tuto = TutoManager::instance();
    // The name in the first entry, T, is the one given to TutoStoryStartCheck below.
    tuto.ParseScript(R"([{"Kind":5,"Start":"","Update":"","End":"","Idx":"","Text":"T"},)"
                     R"({"Kind":0,"Start":"","Update":"24","End":"","Idx":"","Text":"1"},)"
                     R"({"Kind":0,"Start":"49","Update":"","End":"","Idx":"","Text":"2"},)"
                     R"({"Kind":0,"Start":"","Update":"","End":"","Idx":""},)"
                     R"({"Kind":4,"Start":"","Update":"","End":"","Idx":""}])");
    tuto.TutoStoryStartCheck("T");
    ASSERT_TRUE(tuto.IsPlay());
    // Kept from before the screen opens, so that the advance by exactly one step can be checked
    // afterwards.
    const int first = tuto.TutoNowIndex;
    MissionMainUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->SelectMenuIndex(), 0);
    EXPECT_EQ(CheckTutoTargets(tuto, "MissionMainUI", screen->object()), std::vector<std::string>{});
    EXPECT_EQ(CheckTutoTargetFamily(tuto, "MissionMainUI", 20000, screen->object(), RowMissions()), std::vector<std::string>{});
    EXPECT_EQ(tuto.TutoNowIndex, first + 1);
    const std::vector<eng::Ref<MissionListItem>>& pool = screen->pool();
    const auto at = std::find_if(pool.begin(), pool.end(), [](const eng::Ref<MissionListItem>& r) { return r->missionData()->idx() == 897; });
    ASSERT_NE(at, pool.end());
    const float r = float(at - pool.begin());
    // At index 0 the expected scroll would be 0, the same as for a list that did not move.
    ASSERT_GT(r, 0.f);
    EXPECT_GT(screen->scrollList->scrollPos(), 0.f);
    // The scroll is the row's share of the pool applied to the full range: index 6 in a pool of 7
    // would give six sevenths of maxScroll.
    EXPECT_FLOAT_EQ(screen->scrollList->scrollPos(), screen->scrollList->maxScroll() * r / float(pool.size()));
    // The tutorial manager is a single shared instance, so a tutorial left running would reach
    // into later tests.
    tuto.TutoEnd();
}

// Around a battle the tab travels in the saved form, and the rebuilt screen's tabs still answer.
TEST_F(MissionScreenTest, TheTabComesBackFromABattle) {
    LogIn();
    MissionMainUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TapTab(2));
    ASSERT_EQ(screen->SelectMenuIndex(), 2);
    // The order matters: the state is saved before the screens are released, then loaded before
    // they are brought in. The pointer in screen is stale after the release, which is why it is
    // fetched again below.
    UI().save_UI();
    UI().release_UI();
    UI().load_UI();
    UI().BringIn_UI();
    Step(4);
    screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->SelectMenuIndex(), 2);
    EXPECT_TRUE(screen->toggleGroub[2]->isOn());
    // The shared account has no rows on tab 2, so the selected index and the toggle are what show
    // that the tab came back.
    EXPECT_EQ(RowMissions(), (std::vector<int32_t>{}));
    ASSERT_TRUE(TapTab(1));
    EXPECT_EQ(screen->SelectMenuIndex(), 1);
    std::vector<int32_t> weekly = RowMissions();
    // Sorted because this test is about which missions return, not about their order.
    std::sort(weekly.begin(), weekly.end());
    EXPECT_EQ(weekly, (std::vector<int32_t>{8321, 8449}));
}

// One real tap on a go button, then the codes passed directly to moveTermMissionUI, each with the
// level and guild that decide its outcome.
TEST_F(MissionScreenTest, GoShortcutsByCode) {
    LogIn();
    // The go button of daily 129 (code 1): the story map.
    MissionMainUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(Row(129), nullptr);
    ASSERT_TRUE(Tap(Row(129)->btn_command->object()));
    Step(4);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::NormalWorld);

    // Two formats are nested: the level 25 goes into the inner text, and the result goes with a
    // second text into the outer one. It is built after the login, like the other expected texts
    // here.
    const std::string levelLock =
        StringFormat(TextDataShared::StatInfoText[21], StringFormat(TextData::PopUpText.get(4), 25), TextData::KeepOutText.get(3));
    struct Case {
        int32_t code;
        int32_t level;
        int32_t guild;
        K screen;            // on top afterwards; Lobby_Menu when nothing opened
        std::string toast;   // the message shown; empty when none
    };
    // Code 12 appears twice because the guild decides it: guild 7 leads to GuildMain, 0 to
    // GuildList. Code 6 at level 14 is below the required 25 and gives the lock message, while the
    // unknown 9999 opens nothing and says nothing.
    const Case cases[] = {
        {1, 14, 0, K::NormalWorld, ""},
        {2, 14, 0, K::Lobby_Menu, TextData::StageUIText.get(12)},  // world 1's last stage has no star
        {3, 14, 0, K::DailyDungeon, ""},
        {6, 14, 0, K::Lobby_Menu, levelLock},
        {12, 20, 7, K::GuildMain, ""},
        {12, 20, 0, K::GuildList, ""},
        {9999, 14, 0, K::Lobby_Menu, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " level " << c.level << " guild " << c.guild);
        // Every case starts from the bare lobby, so Lobby_Menu on top afterwards means that the
        // code opened no screen and nothing is left from the case before.
        PopUpManager::instance().releaseAllPopUp();
        UI().Dismiss_AllUI();
        UI().addUIMenu(K::Lobby_Menu);
        Step(2);
        UserMain::instance().updatePlayerLvExp(c.level, 0);
        UserMain::instance().GuildIdx(c.guild);
        missions().moveTermMissionUI(c.code);
        Step(4);
        // Compared by name, so a failure prints the screens' names and not bare enum values.
        EXPECT_EQ(UI_InfoTypeName(UI().NowUiBase()->uiInfoType()), UI_InfoTypeName(c.screen));
        if (c.toast.empty()) {
            EXPECT_NE(PopupKind(), "TimePop");
        } else {
            EXPECT_EQ(PopupKind(), "TimePop");
            EXPECT_EQ(PopupText(), c.toast);
        }
    }
}

}  // namespace
