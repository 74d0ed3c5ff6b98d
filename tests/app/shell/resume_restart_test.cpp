// Pause and resume with the 50-minute rule, and the tear-down of a restart, a logout and a change
// of server.
#include "app/shell/ShellHarness.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "modes/arena/RankBattleManager.h"
#include "platform/NativeActivity.h"
#include "test_support/FixtureWorld.h"
#include "ui/PopupBridge.h"
#include "test_support/NetRecorder.h"
#include "test_support/TutoFixture.h"

namespace {

// The clock is fixed at m_t0 and moves only when a test sets it, so the 50-minute limit can be met
// to the second without waiting.
class ResumeRestart : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        eng::DateTime::TryMake(2026, 12, 26, 9, 0, 0, m_t0);
        eng::Clock::instance().setFixed(m_t0);
    }
    // Pauses at m_t0 and resumes the given number of seconds later. Setting the clock back first
    // lets a test call it twice, each absence measured from the same start. The frame at the end
    // gives the resume's work time to run.
    void AwayFor(double seconds) {
        eng::Clock::instance().setFixed(m_t0);
        eng::Engine::instance().SendApplicationPause(true);
        eng::Clock::instance().setFixed(m_t0.AddSeconds(seconds));
        eng::Engine::instance().SendApplicationPause(false);
        Step(1);
    }
    // How often the 12 o'clock reminder (on by default) was scheduled: once per rescheduling.
    static size_t NoonReminderSchedules() {
        auto* desktop = dynamic_cast<platform::DesktopActivity*>(&platform::NativeActivity::Current());
        EXPECT_NE(desktop, nullptr);
        size_t n = 0;
        if (desktop)
            for (const auto& call : desktop->calls)
                n += call.method == "SetLocalNotification" && !call.args.empty() && call.args[0] == "1";
        return n;
    }
    // The stage tables in, and the third stage of the first normal world starred or not.
    static void SetFirstStagesCleared(bool cleared) {
        TableDataManager& tables = TableDataManager::instance();
        // The table is loaded once; later calls just change the stars. The third stage is index 2,
        // so the list needs more than two entries. Three stars count as cleared, none as not
        // cleared.
        if (tables.Dic_StageTableData.empty()) {
            std::string error;
            ASSERT_TRUE(tables.loadData(12, FixtureWorld::Message(12), &error)) << error;
        }
        const std::vector<int32_t> stages = tables.get_WorldStageList(DungeonType::Normal, 1);
        ASSERT_GT(stages.size(), 2u);
        UserMain::instance().set_StageStarNum(stages[2], cleared ? 3 : 0);
    }
    static size_t ServerTimeRequests() {
        size_t n = 0;
        for (const auto& r : NetRecorder::Current().requests()) n += r.type == NetRequest::GetSerTm;
        return n;
    }
    eng::DateTime m_t0;
    NetRecorder m_net;  // the web client, answered by hand
};

TEST_F(ResumeRestart, BackWithinFiftyMinutesReReadsTheServerTime) {
    BootToLobby();
    URLData::SessionID = "session-1";
    // 3000 seconds is still inside the limit: the session stays and no popup opens. The next test,
    // one second longer, takes the other way.
    AwayFor(50 * 60);
    EXPECT_EQ(ServerTimeRequests(), 1u);
    EXPECT_EQ(URLData::SessionID, "session-1");
    EXPECT_EQ(PopUpManager::instance().get_PopNum(), 0);
    // Going away in the lobby schedules the local notifications.
    EXPECT_EQ(NoonReminderSchedules(), 2u);  // the title end, then the pause
}

TEST_F(ResumeRestart, LongerAbsenceDropsTheSessionAndRestartsOnTheNoticesAnswer) {
    BootToLobby();
    // From here to the pause the managers get values unlike their empty state. Without that, the
    // checks after the restart would pass even if nothing had been released.
    URLData::SessionID = "session-1";
    UserMain::instance().UserID(77);
    TableDataManager::instance().Dic_SkillUpPrice.set(1, 500);
    ElbaManager::instance().elbaLeftResetCount = 3;
    ElbaManager::instance().set_CurrentElbaIndex(4);
    TownManager::instance().Receive_Town(JsonValue::parse(R"({"AlbaLst": {"1": {"MonLst": [1, 2]}}})"));
    TownManager::instance().selectTownData(TownManager::instance().get_UserTownData(1));
    const eng::DateTime alarm = eng::DateTime::MinValue.AddDays(1);
    TownManager::instance().townCheckTime = alarm;
    // The level packages' row cache, filled by a month package query.
    ASSERT_TRUE(TableDataManager::instance().load_CashStoreTableData(
        JsonValue::array({JsonValue::array({65, 14, 1, 0, 100, 10, "com.example.rpg.month14"})})));
    LevelPackageManager::instance().getLastMonthPackageNum();
    ASSERT_EQ(LevelPackageManager::instance().storeList().size(), 1u);
    InstallScreen(UI_InfoType::UnitUI);
    UI().addUIMenu(UI_InfoType::UnitUI);

    AwayFor(50 * 60 + 1);
    // The session goes at once on the resume, but the restart waits for the OK button. No server
    // time is asked for in between.
    EXPECT_EQ(URLData::SessionID, "");
    EXPECT_EQ(ServerTimeRequests(), 0u);
    ASSERT_EQ(PopUpManager::instance().get_PopNum(), 1);
    PopupControl* notice = PopUpManager::instance().getLastPopUp();
    EXPECT_EQ(notice->object()->Find("mainText")->GetComponent<tk::TextMesh>()->text(), "Away too long");

    // Started while the notice is open, so that the restart behind the button has a running
    // tutorial to end.
    StartFixtureTutorial();
    ASSERT_TRUE(TutoManager::instance().IsPlay());
    ASSERT_TRUE(Click("btn_OK"));
    EXPECT_EQ(PopUpManager::instance().get_PopNum(), 0);
    EXPECT_EQ(Main::instance().mainState, MainState::Title);  // Init, then the title flow anew
    EXPECT_EQ(TitleManager::instance().state(), TITLESTATE::MoreGame);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(UI().GetBaseLitCount(), 0);
    // The next title flow fills a new, empty store and account.
    EXPECT_TRUE(TableDataManager::instance().Dic_SkillUpPrice.empty());
    EXPECT_EQ(UserMain::instance().UserID(), 0);
    EXPECT_EQ(NetSockets::instance().state, NETSTATE::NONE);
    EXPECT_EQ(NetSockets::instance().closeCount(), 1);
    EXPECT_EQ(LobbyManager::instance().initCount(), 1);
    EXPECT_EQ(ElbaManager::instance().elbaLeftResetCount, 0);
    EXPECT_EQ(ElbaManager::instance().currentElbaIndex(), 0);
    // The town forgets its rooms and keeps its alarm for the next login to replace.
    EXPECT_TRUE(TownManager::instance().townDataList().empty());
    EXPECT_EQ(TownManager::instance().selectTownData(), nullptr);
    EXPECT_EQ(TownManager::instance().townCheckTime, alarm);
    EXPECT_TRUE(LevelPackageManager::instance().storeList().empty());
    EXPECT_EQ(FreeCompanyManager_2::instance().freeCompanyState(), FreeCompanyState::ReleaseFreeCompany);
    EXPECT_FALSE(TutoManager::instance().IsPlay());
    EXPECT_EQ(TutoManager::instance().BlockObj.get(), nullptr);
    EXPECT_FALSE(UI().TopUiCont()->object()->activeSelf());
}

TEST_F(ResumeRestart, NothingHappensBeforeTheLobbyOrWhileAPurchaseWaits) {
    // Boot() stops short of the lobby, and there even three hours away leave the session alone.
    // endTitleUI() then enters the lobby, so in the second absence isPaymentWait is all that holds
    // the rule back.
    Boot();
    URLData::SessionID = "s";
    AwayFor(3 * 3600);
    EXPECT_EQ(URLData::SessionID, "s");
    Main::instance().endTitleUI();
    PlatformManager::instance().isPaymentWait = true;
    AwayFor(3 * 3600);
    EXPECT_EQ(URLData::SessionID, "s");
    EXPECT_EQ(PopUpManager::instance().get_PopNum(), 0);
    // The two pauses added none: neither the one before the lobby nor the one during a purchase
    // schedules reminders.
    EXPECT_EQ(NoonReminderSchedules(), 1u);  // only the title end's
}

TEST_F(ResumeRestart, PausingABattleOpensThePausePopup) {
    struct Case {
        MainState state;
        bool cleared, tutorial;
        int pauses;
    };
    // A Game battle pauses with the popup once the first stages are cleared, while the Elba battle
    // and the challenge tower do so without them. A running tutorial keeps the popup away, and a
    // user battle has none even with the stages cleared and no tutorial.
    const Case cases[] = {
        {MainState::Game, true, false, 1},          {MainState::Game, false, false, 0},
        {MainState::CTBossBattle, true, false, 1},  {MainState::ElbaBattle, false, false, 1},
        {MainState::ChallengeTowerBattle, false, false, 1}, {MainState::ChallengeTowerBattle, true, true, 0},
        {MainState::UserBattle, true, false, 0},
    };
    BootToLobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MainStateName(c.state)));
        // The case before may have left its popup open and the time at GamePause; both go first,
        // or the count and the time state would be the old case's.
        popupbridge::ReleaseAll();
        TimeManager::instance()->set_TimeState(TimeState::Normal);
        Main::instance().set_State(c.state);
        SetFirstStagesCleared(c.cleared);
        SetFixtureTutorial(c.tutorial);
        eng::Engine::instance().SendApplicationPause(true);
        EXPECT_EQ(popupbridge::PopupCount(), c.pauses);
        if (c.pauses) {
            EXPECT_EQ(popupbridge::TopPopupKind(), PopUpUI::GamePausePopup);
            EXPECT_EQ(TimeManager::instance()->timeState(), TimeState::GamePause);
        }
        eng::Engine::instance().SendApplicationPause(false);
    }
}

TEST_F(ResumeRestart, RestartReleasesABattleInAnyBattleStateButNotTwice) {
    struct Case {
        MainState state;
        BattleState battle;
        bool released;
    };
    // A release needs two things: a battle state in mainState and a battle not already at
    // ReleaseBattle. RebirthBattle fails the second here; Menu and EndGame fail the first, even
    // with the battle at LoadUnit.
    const Case cases[] = {
        {MainState::Game, BattleState::LoadUnit, true},
        {MainState::ColosseumOfBloodBattle, BattleState::LoadColosseumOfBloodBattleUnit, true},
        {MainState::ChallengeTowerBattle, BattleState::LoadChallengeTowerBattleUnit, true},
        {MainState::RebirthBattle, BattleState::ReleaseBattle, false},
        {MainState::Menu, BattleState::LoadUnit, false},
        {MainState::EndGame, BattleState::LoadUnit, false},
    };
    for (bool ios : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(MainStateName(c.state)) + (ios ? " init_IOS" : " restart"));
            ResetWorld();
            RegisterGameScene();
            BootToLobby();
            // The fields are written directly, because set_State() would run the entry action and
            // set a battle state of its own.
            Main::instance().mainState = c.state;
            BattleManager::instance().battleState = c.battle;
            // Serves as the mark of a release, which empties the list; battleState alone can't
            // show it for the case that starts at ReleaseBattle.
            BattleManager::instance().m_fTrapTime.assign(1, 9.f);  // an armed trap
            if (ios) Main::instance().init_IOS();
            else Main::instance().restartGame(false);
            // Released: the battle entered ReleaseBattle and ran its release.
            EXPECT_EQ(BattleManager::instance().m_fTrapTime.empty(), c.released);
            EXPECT_EQ(BattleManager::instance().battleState, c.released ? BattleState::ReleaseBattle : c.battle);
            EXPECT_EQ(Main::instance().mainState, MainState::Init);
        }
    }
}

TEST_F(ResumeRestart, LogoutForgetsTheSavedKeysOfTheUser) {
    BootToLobby();
    UserMain::instance().UserID(4321);
    platform::Settings& s = platform::Settings::instance();
    // Two of the names end in the user's id, so UserID() has to be set before the logout looks for
    // them. UBT99 belongs to another id and LggCd to no user, and both stay.
    for (const char* key : {"NoticeDay", "Notice", "ALCTime", "PostLst4321", "LggCd", "UBT4321", "UBT99"}) s.SetInt(key, 1);
    Main::instance().set_LogOut();
    // The arena cooldown goes for this user only.
    for (const char* key : {"NoticeDay", "Notice", "ALCTime", "PostLst4321", "UBT4321"}) EXPECT_FALSE(s.HasKey(key)) << key;
    EXPECT_TRUE(s.HasKey("LggCd"));
    EXPECT_TRUE(s.HasKey("UBT99"));
    EXPECT_EQ(Main::instance().mainState, MainState::Init);
}

TEST_F(ResumeRestart, NetworkAlertAnswerRestartsAndServerDownQuits) {
    BootToLobby();
    PopUpManager::instance().addNetworkAlertPopDialog("connection lost");
    // Both dialogs have the same button name; what the press does depends on the dialog. This one
    // restarts, while the one below sets applicationQuitRequested, which can be read without the
    // test program ending.
    ASSERT_TRUE(Click("btn_OK"));
    EXPECT_EQ(Main::instance().mainState, MainState::Title);  // restarted: Init, then the title flow
    EXPECT_TRUE(Stack().empty());
    PopUpManager::instance().addServerDiePopDialog("server down");
    ASSERT_TRUE(Click("btn_OK"));
    EXPECT_TRUE(Main::instance().applicationQuitRequested);
}

}  // namespace
