// Progress riding on replies without a screen open, the tutorial triggers of a clear, the badge
// listener, and the standard claim's reply.
#include "MissionFixture.h"

#include "data/rows/EconomyTables.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/PopupRecord.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

using namespace missionfixture;

class MissionProgress : public MissionLoad {
protected:
    static MissionManager& M() { return MissionManager::instance(); }
    static const MissionData* Daily(int32_t idx) { return M().getDialyMissionData(MissionType::Daily, idx); }
    static size_t Banners() {
        size_t n = 0;
        for (const PopUpManager::Request& r : PopupRecord::Current().requests())
            if (r.popup == PopUpUI::MissionComPopup) ++n;
        return n;
    }
};

TEST_F(MissionProgress, EntriesOfEveryKindLandInTheirListsOrAreIgnored) {
    // The screen manager up first: its bottom bar's listener is cleared by the load, and no screen
    // is open.
    ASSERT_EQ(UIManager::instance().NowUiBase(), nullptr);
    Load(Rows({{kDailyA, 0, 0}, {kAlways, 0, 0}, {kLogin, 0, 0}, {kComeBack3, 0, 0}, {kSpecial, 0, 0}}));
    std::vector<bool> told;
    M().addAlramDelegate([&told](bool on) { told.push_back(on); });
    told.clear();

    // One reply: a daily at its goal, a new weekly, a new permanent, a daily event of main
    // category 8 (never kept), an open event (log line only), login and come-back entries, a
    // type-15 and a negative index, an index without a table row and an empty entry.
    platform::LogCapture log;
    M().updateMissionData(JsonValue::parse("[[" + std::to_string(kDailyA) + ",5],[" + std::to_string(kWeek) + ",2],[" +
                                           std::to_string(kOneTimeGold) + ",1],[" + std::to_string(kDailyEvent8) + ",9],[" +
                                           std::to_string(kOpenEvent) + ",1],[" + std::to_string(kLogin) + ",9],[" +
                                           std::to_string(kComeBack3) + ",9],[" + std::to_string(15 << 13) + ",9],[-5,9],[" +
                                           std::to_string(Idx(0, 9, 9)) + ",9],[]]"));
    EXPECT_EQ(Daily(kDailyA)->sta(), MissionSta::Clear);
    ASSERT_NE(M().getDialyMissionData(MissionType::Week, kWeek), nullptr);
    EXPECT_EQ(M().getDialyMissionData(MissionType::Week, kWeek)->Count(), 2);
    EXPECT_EQ(Indices(M().m_TotalMissionList), (std::vector<int32_t>{kAlways, kOneTimeGold}));
    EXPECT_TRUE(M().m_DailyEventMissionList.empty());
    EXPECT_TRUE(log.containsSubstr("updateMissionData OpenEvent : " + std::to_string(kOpenEvent)));
    EXPECT_EQ(M().m_LoginMissionList[0].Count(), 0);
    EXPECT_EQ(M().m_ComeBackUserMsnMissionList[0].Count(), 0);
    EXPECT_EQ(M().getDialyMissionData(MissionType::Daily, Idx(0, 9, 9)), nullptr);
    // The listener is told once, after the last entry; the daily tab has something to claim.
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_TRUE(M().isComMissionTypes[0]);
    EXPECT_FALSE(M().isComMissionTypes[1]);
    // No screen is open: no banner, none held back.
    EXPECT_EQ(Banners(), 0u);
    EXPECT_TRUE(M().UICompletePopList.empty());
}

TEST_F(MissionProgress, OnlyOneSpecialMissionIsCurrentAndANewOneComesWithoutABanner) {
    Load(Rows({}));
    M().updateMissionData(kSpecial, 5, true);  // first special: added, already at its goal
    ASSERT_EQ(Indices(M().m_SpecialMissionList), std::vector<int32_t>{kSpecial});
    EXPECT_EQ(M().m_SpecialMissionList[0].sta(), MissionSta::Clear);
    EXPECT_TRUE(M().check_MissionAlramState());
    EXPECT_TRUE(M().isComMissionTypes[3]);
    M().updateMissionData(kSpecialAdd, 5, true);  // a second one while the first is held
    EXPECT_EQ(Indices(M().m_SpecialMissionList), std::vector<int32_t>{kSpecial});
}

TEST_F(MissionProgress, ASevenDayEntryRunsTheLockPass) {
    Load(Rows({{kDay2, 0, 0}, {kDay3, 0, 0}}));
    EXPECT_FALSE(M().onChallengeAlram());
    M().updateMissionData(JsonValue::parse("[[" + std::to_string(kDay2) + ",5],[" + std::to_string(kDay3) + ",5]]"));
    EXPECT_EQ(M().m_Challenge7MissionList[0].sta(), MissionSta::Clear);
    // Day 3 reached its goal but is still locked on the account's second day.
    EXPECT_EQ(M().m_Challenge7MissionList[1].sta(), MissionSta::Close);
    EXPECT_TRUE(M().onChallengeAlram());
}

TEST_F(MissionProgress, TheTwoTutorialMissionsTriggerOnceAndOneOfThemIsQueued) {
    Load(Rows({{kDailyA, 0, 0}}));
    TutoManager& tuto = TutoManager::instance();
    tuto.clearStartChecks();
    const size_t queuedBefore = tuto.lvUpChecks().size();
    auto starts = [&tuto](const std::string& key) {
        return std::count(tuto.startChecks().begin(), tuto.startChecks().end(), "TutoStoryStartCheck:" + key);
    };
    M().updateMissionData(k1025, 1, false);
    EXPECT_EQ(starts("MSNIDX_1025"), 1);
    EXPECT_FALSE(tuto.Get_TutoFlagCheck(int(TutoBitFlag::TUTO_MISSION_1025)));
    // Cleared again after a reload: the flag holds it back.
    M().get_AllEventData(nullptr);
    ASSERT_TRUE(NetRecorder::Current().deliverNext(Rows({})));
    M().updateMissionData(k1025, 1, false);
    EXPECT_EQ(starts("MSNIDX_1025"), 1);

    M().updateMissionData(k897, 1, false);
    EXPECT_EQ(starts("MSNIDX_897"), 0);
    ASSERT_EQ(tuto.lvUpChecks().size(), queuedBefore + 1);
    EXPECT_EQ(tuto.lvUpChecks().back(), "MSNIDX_897");
    // A daily of no tutorial still asks for one by its key.
    M().updateMissionData(kDailyA, 5, false);
    EXPECT_EQ(starts("MSNIDX_" + std::to_string(kDailyA)), 1);
}

TEST_F(MissionProgress, OutsideEntriesAreCappedAndNonIntegerOnesSkipped) {
    Load(Rows({}));
    platform::LogCapture log;
    JsonValue list = JsonValue::array();
    list.push_back(JsonValue::array({std::to_string(kDailyA), 5}));  // text: skipped
    list.push_back(JsonValue::array({kDailyB, 1.5}));                 // fraction: skipped
    for (int i = 0; i < 1000; ++i) list.push_back(JsonValue::array({kDailyC, i}));
    list.push_back(JsonValue::array({kWeek, 1}));  // past the cap
    M().updateMissionData(list);
    EXPECT_EQ(Daily(kDailyA), nullptr);
    EXPECT_EQ(Daily(kDailyB), nullptr);
    ASSERT_NE(Daily(kDailyC), nullptr);
    EXPECT_EQ(Daily(kDailyC)->Count(), 997);  // the 998th entry read is the last
    EXPECT_EQ(M().getDialyMissionData(MissionType::Week, kWeek), nullptr);
    EXPECT_TRUE(log.containsSubstr("only the first 1000"));
    EXPECT_TRUE(log.containsSubstr("not two integers"));

    // A list reply of more rows than a list holds keeps the first 2,000.
    JsonValue rows = JsonValue::array();
    for (int i = 0; i < 2001; ++i) rows.push_back(JsonValue::array({i < 2000 ? kDailyA : kWeek, 0, 0}));
    Load(JsonValue{{"InitMsnLst", {{"Data", rows}}}});
    EXPECT_EQ(M().get_MissionList(MissionType::Daily).size(), 2000u);
    EXPECT_TRUE(M().get_MissionList(MissionType::Week).empty());
}

TEST_F(MissionProgress, TheListenerIsKeptUntilTheNextFullLoad) {
    Load(Rows({{kDailyA, 5, 1}}));
    int first = 0, second = 0;
    M().addAlramDelegate([&first](bool on) { first += on ? 1 : 0; });
    M().addAlramDelegate([&second](bool on) { second += on ? 1 : 0; });
    EXPECT_EQ(first, 2);  // told at its registration and at the ignored one
    EXPECT_EQ(second, 0);
    Load(Rows({{kDailyA, 5, 1}}));
    EXPECT_EQ(first, 2);
    M().addAlramDelegate([&second](bool on) { second += on ? 1 : 0; });
    EXPECT_EQ(second, 1);
}

// The standard claim reply: notice, removal, the chain's next mission, the account's totals.
TEST_F(MissionProgress, AClaimRemovesTheMissionAndAppliesWhatTheReplyHolds) {
    Load(Rows({{kDailyA, 5, 1}, {kSpecial, 5, 1}}));
    UserMain& user = UserMain::instance();
    user.updateSeverPoint(MoneyType::WtBell, 40);
    bool lastTold = true;
    M().addAlramDelegate([&lastTold](bool on) { lastTold = on; });

    M().SelectMissionData = *Daily(kDailyA);
    M().reciveMissionReward(JsonValue::parse(R"({"ItTp": 3, "ItIdx": 0, "ItNum": 7000, "UserLv": "x"})"));
    EXPECT_EQ(Daily(kDailyA), nullptr);
    EXPECT_EQ(user.playerPoint(MoneyType::Gold), 7000);
    EXPECT_EQ(user.playerPoint(MoneyType::WtBell), 40);  // no "WtBell": stamina stays
    EXPECT_TRUE(lastTold);                               // the special mission still waits

    // The special mission's claim names the next one, already at its goal: Clear, no banner.
    M().SelectMissionData = M().m_SpecialMissionList[0];
    const size_t banners = Banners();
    M().reciveMissionReward(JsonValue{{"NextMsnIdx", kSpecialAdd}, {"ExeCnt", 5}, {"WtBell", 55}});
    ASSERT_EQ(Indices(M().m_SpecialMissionList), std::vector<int32_t>{kSpecialAdd});
    EXPECT_EQ(M().m_SpecialMissionList[0].sta(), MissionSta::Clear);
    EXPECT_EQ(Banners(), banners);
    EXPECT_EQ(GameData::PreTeamWtBell, 40);
    EXPECT_EQ(user.playerPoint(MoneyType::WtBell), 55);
}

}  // namespace
