// The device back key: the top popup first, then the screen stack, then the quit dialog or the
// battle pause popup, with the exceptions for tutorials, web waits and the screens that keep it.
#include "app/shell/ShellHarness.h"

#include "app/TimeManager.h"
#include "ui/AutoRetryUI.h"
#include "test_support/FixtureWorld.h"
#include "ui/PopupBridge.h"
#include "test_support/TutoFixture.h"

namespace {

// A screen whose opening state, own back handling and acceptance of the back key tests choose.
class BackScreen : public MinimalScreen {
public:
    static inline int deviceBacks = 0;
    static inline UIAniState nextAni = UIAniState::Init;
    static inline bool acceptBack = true;

    void set_BaseData(UI_Type type, UI_InfoType infoType, std::any obj) override {
        MinimalScreen::set_BaseData(type, infoType, std::move(obj));
        m_UIAniState = nextAni;
    }
    void DeviceBackBtn() override { ++deviceBacks; }
    bool Check_BackKeyEvent() override { return acceptBack; }
};

class BackKey : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        BackScreen::deviceBacks = 0;
        BackScreen::nextAni = UIBase::UIAniState::Init;
        BackScreen::acceptBack = true;
    }

    // The lobby with one button that opens `kind` (as a BackScreen) over it.
    void LobbyWith(UI_InfoType kind) {
        InstallScreen(UI_InfoType::Lobby_Menu, {kind});
        InstallScreen<BackScreen>(kind);
        BootToLobby();
        ASSERT_TRUE(Click(Open(kind)));
        ASSERT_EQ(Stack(), (std::vector<UI_InfoType>{UI_InfoType::Lobby_Menu, kind}));
    }

    size_t QuitDialogs() const { return NativeBinding::s_quitDialogs.size(); }
};

TEST_F(BackKey, LobbyAloneAsksToQuitAndStays) {
    BootToLobby();
    Back();
    EXPECT_EQ(NativeBinding::s_quitDialogs, std::vector<std::string>{"Quit?"});
    EXPECT_EQ(Stack(), std::vector<UI_InfoType>{UI_InfoType::Lobby_Menu});
    EXPECT_EQ(Shown(), std::vector<UI_InfoType>{UI_InfoType::Lobby_Menu});
}

TEST_F(BackKey, BeforeTheLobbyAsksToQuit) {
    Boot();
    ASSERT_EQ(Main::instance().mainState, MainState::Title);
    Back();
    EXPECT_EQ(QuitDialogs(), 1u);
}

TEST_F(BackKey, ClosesTheTopScreenAndShowsTheOneBelow) {
    LobbyWith(UI_InfoType::UnitUI);
    EXPECT_EQ(Shown(), std::vector<UI_InfoType>{UI_InfoType::UnitUI});
    Back();
    EXPECT_EQ(Stack(), std::vector<UI_InfoType>{UI_InfoType::Lobby_Menu});
    EXPECT_EQ(Shown(), std::vector<UI_InfoType>{UI_InfoType::Lobby_Menu});
    EXPECT_EQ(UI().GetBaseLitCount(), 1);
    EXPECT_EQ(QuitDialogs(), 0u);
}

TEST_F(BackKey, ScreensThatKeepTheKey) {
    struct Case {
        UI_InfoType kind;
        UIBase::UIAniState ani;
        RoomState room;
        bool pops;
        size_t quitDialogs;
        int deviceBacks;
    };
    using A = UIBase::UIAniState;
    const Case cases[] = {
        {UI_InfoType::TownBattleUI, A::Init, RoomState::NONE, false, 0, 0},
        {UI_InfoType::BattleWin, A::Init, RoomState::NONE, false, 0, 0},
        {UI_InfoType::BattleLose, A::Init, RoomState::NONE, false, 0, 0},
        {UI_InfoType::ThreeBattle_GameEnter, A::Init, RoomState::NONE, false, 0, 0},
        {UI_InfoType::RealRaidWinUI, A::Init, RoomState::NONE, true, 0, 0},  // back does what OK does: the way out
        {UI_InfoType::RealRaidLoseUI, A::Init, RoomState::NONE, true, 0, 0},
        {UI_InfoType::RealPvPResult, A::Init, RoomState::NONE, true, 0, 0},  // back does what OK does: the way out
        {UI_InfoType::SetMemberMonUI, A::Init, RoomState::NONE, false, 1, 0},
        {UI_InfoType::DungeonMainUI, A::Run, RoomState::NONE, false, 0, 0},
        {UI_InfoType::DungeonMainUI, A::End, RoomState::NONE, true, 0, 0},
        {UI_InfoType::ResultSweep, A::Run, RoomState::NONE, false, 0, 0},
        {UI_InfoType::ResultSweep, A::End, RoomState::NONE, true, 0, 0},
        {UI_InfoType::Inventory_Main, A::Init, RoomState::NONE, false, 0, 1},
        {UI_InfoType::RealRaidEnterUI, A::Init, RoomState::LOAD_WAIT, false, 0, 0},
        {UI_InfoType::RealRaidEnterUI, A::Init, RoomState::GAME_PLAY, true, 0, 0},
        {UI_InfoType::GachaUI, A::Init, RoomState::NONE, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(UI_InfoTypeName(c.kind)) + " ani " + std::to_string(int(c.ani)));
        ResetWorld();
        RegisterGameScene();
        BackScreen::deviceBacks = 0;
        BackScreen::nextAni = c.ani;
        RaidManager::instance().roomState = c.room;
        LobbyWith(c.kind);
        Back();
        const std::vector<UI_InfoType> expected =
            c.pops ? std::vector<UI_InfoType>{UI_InfoType::Lobby_Menu} : std::vector<UI_InfoType>{UI_InfoType::Lobby_Menu, c.kind};
        EXPECT_EQ(Stack(), expected);
        EXPECT_EQ(QuitDialogs(), c.quitDialogs);
        EXPECT_EQ(BackScreen::deviceBacks, c.deviceBacks);
    }
}

TEST_F(BackKey, SwallowedByTheScreenTheInputSwitchOrTheLoadingLock) {
    LobbyWith(UI_InfoType::UnitUI);
    BackScreen::acceptBack = false;
    Back();
    EXPECT_EQ(Stack().size(), 2u);
    BackScreen::acceptBack = true;

    eng::Input::instance().setEnabled(false);  // a web request blocks touches
    Back();
    EXPECT_EQ(Stack().size(), 2u);
    eng::Input::instance().setEnabled(true);

    UI().loadingLock = true;
    Back();
    EXPECT_EQ(Stack().size(), 2u);
    UI().loadingLock = false;

    Back();
    EXPECT_EQ(Stack().size(), 1u);
}

TEST_F(BackKey, AutoRetryAsksWhetherToStop) {
    LobbyWith(UI_InfoType::NormalWorld);
    GameData::bAutoRetry = true;
    Back();
    ASSERT_EQ(PopUpManager::instance().get_PopNum(), 1);  // the stop question
    EXPECT_EQ(PopUpManager::instance().getLastPopUp()->popupID(), PopUpUI::NormalPop);
    EXPECT_EQ(Stack().size(), 2u);
}

TEST_F(BackKey, TutorialOrWebWaitOnlyReachesTheQuitRule) {
    for (int web = 0; web < 2; ++web) {
        SCOPED_TRACE(web ? "web request in flight" : "tutorial");
        ResetWorld();
        RegisterGameScene();
        LobbyWith(UI_InfoType::UnitUI);
        SetFixtureTutorial(!web);
        NetManager::instance().bConnecting = web;
        Back();  // another screen on top: nothing
        EXPECT_EQ(Stack().size(), 2u);
        EXPECT_EQ(QuitDialogs(), 0u);
        SetFixtureTutorial(false);
        NetManager::instance().bConnecting = false;
        Back();
        ASSERT_EQ(Stack().size(), 1u);
        SetFixtureTutorial(!web);
        NetManager::instance().bConnecting = web;
        Back();  // the lobby on top: the quit dialog
        EXPECT_EQ(QuitDialogs(), 1u);
    }
}

TEST_F(BackKey, BattlePausesOnceTheMinimumTutorialStageIsCleared) {
    InstallScreen<BackScreen>(UI_InfoType::InGameUI);
    BootToLobby();
    // The battle side: the stack was saved, the battle's load state opened the HUD.
    Main::instance().set_State(MainState::Game);
    ASSERT_EQ(UI().GetBaseLitCount(), 1);
    auto pausePopupOpen = [] {
        return popupbridge::PopupCount() == 1 && popupbridge::TopPopupKind() == PopUpUI::GamePausePopup;
    };

    Back();  // the first stages are not cleared: screen rules, and nothing quits in a battle
    EXPECT_EQ(popupbridge::PopupCount(), 0);
    EXPECT_EQ(QuitDialogs(), 0u);

    {  // the third stage of the first normal world gets its stars
        std::string error;
        ASSERT_TRUE(TableDataManager::instance().loadData(12, FixtureWorld::Message(12), &error)) << error;
        const std::vector<int32_t> stages = TableDataManager::instance().get_WorldStageList(DungeonType::Normal, 1);
        ASSERT_GT(stages.size(), 2u);
        UserMain::instance().set_StageStarNum(stages[1], 3);
        Back();  // the second stage is not enough
        EXPECT_EQ(popupbridge::PopupCount(), 0);
        UserMain::instance().set_StageStarNum(stages[2], 1);
    }
    Back();
    EXPECT_TRUE(pausePopupOpen());
    EXPECT_EQ(TimeManager::instance()->timeState(), TimeState::GamePause);
    EXPECT_FLOAT_EQ(eng::Engine::instance().timeScale(), 0.f);

    Back();  // the popup takes the key, and the battle goes on
    EXPECT_EQ(popupbridge::PopupCount(), 0);
    EXPECT_EQ(TimeManager::instance()->timeState(), TimeState::GameResume);
    Back();  // pressed again: paused again
    EXPECT_TRUE(pausePopupOpen());
    Back();
    EXPECT_EQ(popupbridge::PopupCount(), 0);

    TimeManager::instance()->set_TimeState(TimeState::GameResume);
    UI().addUIMenu(UI_InfoType::GuildBattleRule);  // a screen over the HUD closes instead
    Back();
    EXPECT_EQ(popupbridge::PopupCount(), 0);
    EXPECT_EQ(Stack(), std::vector<UI_InfoType>{UI_InfoType::InGameUI});
}

TEST_F(BackKey, TapBossModeGoesToItsManagerOrTheTopScreen) {
    InstallScreen<BackScreen>(UI_InfoType::InGameFreeCompanyUI_2);
    InstallScreen<BackScreen>(UI_InfoType::FreeCompanyResultUI);
    BootToLobby();
    Main::instance().set_State(MainState::FreeCompany);
    FreeCompanyManager_2& company = FreeCompanyManager_2::instance();
    company.forceState(FreeCompanyState::AllClear);
    UI().newUIMenu(UI_Type::GameUI, UI_InfoType::InGameFreeCompanyUI_2);
    UI().addUIMenu(UI_InfoType::FreeCompanyResultUI);
    Back();
    EXPECT_EQ(BackScreen::deviceBacks, 1);
    EXPECT_EQ(company.freeCompanyState(), FreeCompanyState::AllClear) << "the top screen took the key";
    UI().release_UI();
    Back();
    EXPECT_EQ(company.freeCompanyState(), FreeCompanyState::ReleaseFreeCompany);
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
}

}  // namespace
