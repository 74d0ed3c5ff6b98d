// The screen stack as the player walks it: bottom-bar destinations, re-used screens, the
// navigation window's compaction, the dim image, the bars, and the stack carried across a battle.
#include "player/account/UserMain.h"
#include "app/shell/ShellHarness.h"

#include <map>

#include "data/text/TextData.h"
#include "events/missions/MissionManager.h"
#include "platform/Log.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using K = UI_InfoType;

// Keeps a form with a recognisable tab before a battle and notes the form it gets back.
class SavingScreen : public MinimalScreen {
public:
    static inline std::map<K, int> restoredTab;
    void Save_UI() override {
        m_SaveFormData = UISaveForm(uiInfoType(), 100 + int(uiInfoType()), 0, {}, {}, {}, {});
        GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
    }
    void Load_UI() override { restoredTab[uiInfoType()] = m_SaveFormData.TabIndex; }
};

class ScreenStack : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        SavingScreen::restoredTab.clear();
    }
    static bool TopBarShown() { return UI().TopUiCont()->object()->activeSelf(); }
    static bool BotBarShown() { return UI().BotUiCont()->object()->activeSelf(); }
};

TEST_F(ScreenStack, BottomBarDestinationDropsTheScreensAboveTheLobby) {
    InstallScreen(K::Lobby_Menu, {K::UnitUI});
    InstallScreen(K::UnitUI, {K::Unit_Main});
    InstallScreen(K::Unit_Main, {}, {K::Inventory_Main});
    InstallScreen(K::Inventory_Main, {}, {K::Inventory_Main});
    BootToLobby();
    ASSERT_TRUE(Click(Open(K::UnitUI)));
    ASSERT_TRUE(Click(Open(K::Unit_Main)));
    ASSERT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::UnitUI, K::Unit_Main}));

    ASSERT_TRUE(Click(Bot(K::Inventory_Main)));
    EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::Inventory_Main}));
    EXPECT_EQ(UI().GetBaseLitCount(), 2);  // the hero screens are gone
    EXPECT_EQ(Shown(), std::vector<K>{K::Inventory_Main});
    EXPECT_EQ(UI().NowUiBase()->uiType(), UI_Type::MenuUI);
    EXPECT_TRUE(UI().backImgActive());
    EXPECT_EQ(ThirdPartyManager::instance().views().back(), K::Inventory_Main);

    // The destination already on top only shows again: nothing destroyed, nothing reported.
    const size_t views = ThirdPartyManager::instance().views().size();
    ASSERT_TRUE(Click(Bot(K::Inventory_Main)));
    EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::Inventory_Main}));
    EXPECT_EQ(UI().GetBaseLitCount(), 2);
    EXPECT_EQ(ThirdPartyManager::instance().views().size(), views);
}

TEST_F(ScreenStack, ReopeningALiveScreenReusesIt) {
    InstallScreen(K::Lobby_Menu, {K::UnitUI});
    InstallScreen(K::UnitUI, {K::Unit_Main});
    InstallScreen(K::Unit_Main, {K::UnitUI});
    BootToLobby();
    ASSERT_TRUE(Click(Open(K::UnitUI)));
    UIBase* first = UI().NowUiBase();
    ASSERT_TRUE(Click(Open(K::Unit_Main)));
    ASSERT_TRUE(Click(Open(K::UnitUI)));
    EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::UnitUI, K::Unit_Main, K::UnitUI}));
    EXPECT_EQ(UI().NowUiBase(), first);
    EXPECT_EQ(UI().GetBaseLitCount(), 3);
    EXPECT_EQ(tk::Layouts::instantiateCount(UIManager::LayoutPath(K::UnitUI)), 1);
    EXPECT_EQ(Shown(), std::vector<K>{K::UnitUI});

    // Back pops that entry and only hides the screen: it still lives for the entry below.
    ASSERT_TRUE(Click("BackBtn"));
    EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::UnitUI, K::Unit_Main}));
    EXPECT_EQ(UI().GetBaseLitCount(), 3);
    EXPECT_EQ(Shown(), std::vector<K>{K::Unit_Main});
    ASSERT_TRUE(Click("BackBtn"));
    EXPECT_EQ(UI().GetBaseLitCount(), 2);
    EXPECT_EQ(Shown(), std::vector<K>{K::UnitUI});
    EXPECT_EQ(UI().NowUiBase(), first);
}

TEST_F(ScreenStack, NavigationWindowCompactsTheStack) {
    InstallScreen(K::Lobby_Menu, {K::Unit_Main});
    InstallScreen(K::Unit_Main, {K::SoStone_NaviWindow});
    InstallScreen(K::SoStone_NaviWindow, {K::Unit_Main});
    BootToLobby();
    ASSERT_TRUE(Click(Open(K::Unit_Main)));
    ASSERT_TRUE(Click(Open(K::SoStone_NaviWindow)));
    ASSERT_TRUE(Click(Open(K::Unit_Main)));
    ASSERT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::Unit_Main, K::SoStone_NaviWindow, K::Unit_Main}));
    ASSERT_TRUE(Click(Open(K::SoStone_NaviWindow)));
    EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::Unit_Main, K::SoStone_NaviWindow}));
    EXPECT_EQ(UI().GetBaseLitCount(), 3);
    EXPECT_EQ(Shown(), std::vector<K>{K::SoStone_NaviWindow});
}

TEST_F(ScreenStack, DimImageOnlyBehindMenuScreensOutsideTheNoDimList) {
    const std::vector<K> kinds = {K::Post_Main, K::ChattingUI, K::OptionSetting_Window, K::GachaUI, K::Inventory_Main};
    InstallScreen(K::Lobby_Menu, kinds);
    BootToLobby();
    EXPECT_FALSE(UI().backImgActive());  // the lobby itself is on the list
    for (K k : kinds) {
        SCOPED_TRACE(std::string(UI_InfoTypeName(k)));
        ASSERT_TRUE(Click(Open(k)));
        EXPECT_EQ(UI().backImgActive(), !UIManager::isNoDimKind(k));
        // The settings window, the chat window and the mailbox are built: their close buttons are
        // their own; the gacha is left by the top bar's back button.
        const bool outBtn = k == K::OptionSetting_Window || k == K::ChattingUI;
        ASSERT_TRUE(Click(outBtn              ? "m_OutBtn"
                          : k == K::Post_Main ? "m_BtnClose"
                          : k == K::GachaUI   ? "MenuBackBtn"
                                              : "BackBtn"));
        EXPECT_FALSE(UI().backImgActive());
    }
    // A screen opened over a battle HUD joins the battle family and never dims.
    UI().newUIMenu(UI_Type::GameUI, K::InGameUI);
    EXPECT_FALSE(TopBarShown());
    UI().addUIMenu(K::BattleWin);
    EXPECT_EQ(UI().NowUiBase()->uiType(), UI_Type::GameUI);
    EXPECT_FALSE(UI().backImgActive());
}

TEST_F(ScreenStack, AScreenOpenedOverShownOnesLiesInFrontOfThemUpToTheBars) {
    const std::vector<K> kinds = {K::UnitUI, K::Unit_Main, K::Inventory_Main, K::UnitBookLst, K::QuickSweepUI};
    InstallScreen(K::Lobby_Menu, {K::UnitUI});
    for (K k : kinds) InstallScreen(k, {K::UnitUI});
    BootToLobby();
    auto z = [](K k) { return UI().FindUIBase(k)->transform().localPosition().z; };
    // The lobby leaves as the first screen opens: it lies where its layout puts it.
    ASSERT_TRUE(Click(Open(K::UnitUI)));
    EXPECT_FLOAT_EQ(z(K::UnitUI), 0.f);
    // The rest open over it with every one below still shown, each in front of the last, until
    // the nearest a screen comes, behind the bars.
    const float want[] = {-12.f, -24.f, -36.f, -40.f};
    for (size_t i = 1; i < kinds.size(); ++i) {
        SCOPED_TRACE(std::string(UI_InfoTypeName(kinds[i])));
        UI().addUIMenu(kinds[i]);
        EXPECT_FLOAT_EQ(z(kinds[i]), want[i - 1]);
    }
    EXPECT_GT(UIManager::kNearestScreenZ, UI().TopUiCont()->transform().localPosition().z);
}

TEST_F(ScreenStack, StackCarriedAcrossABattle) {
    InstallScreen<SavingScreen>(K::Lobby_Menu, {K::NormalWorld});
    InstallScreen<SavingScreen>(K::NormalWorld, {K::NormalStageInfoEnter});
    InstallScreen(K::NormalStageInfoEnter, {}, {}, [](eng::Object* root) {
        // The mode's start reply: save the screens, drop them, load the battle.
        tk::Layouts::Button(root, "StartBtn", {300.f, -200.f, -1.f}, 120.f, 60.f)->GetComponent<tk::TouchItem>()->AddClick([] {
            UIManager::instance().save_UI();
            UIManager::instance().release_AllUI();
            Main::instance().set_State(MainState::LoadUserBattle);
        });
    });
    InstallScreen(K::PvPWin, {}, {}, [](eng::Object* root) {
        // Leaving the result: the battle's release drops every screen, then EndGame.
        tk::Layouts::Button(root, "LeaveBtn", {300.f, -200.f, -1.f}, 120.f, 60.f)->GetComponent<tk::TouchItem>()->AddClick([] {
            UIManager::instance().release_AllUI();
            Main::instance().set_State(MainState::EndGame);
        });
    });
    BootToLobby();
    ASSERT_TRUE(Click(Open(K::NormalWorld)));
    ASSERT_TRUE(Click(Open(K::NormalStageInfoEnter)));
    ASSERT_TRUE(Click("StartBtn"));
    EXPECT_EQ(UI().GetBaseLitCount(), 0);
    EXPECT_EQ(UI().saveStack(), (std::vector<K>{K::NormalWorld, K::Lobby_Menu}));
    EXPECT_EQ(AssetManager::instance().loadMapName(), "map_504");

    // The battle side: map ready, HUD, result.
    Main::instance().set_State(MainState::UserBattle);
    UI().newUIMenu(UI_Type::GameUI, K::InGamePvpUI);
    UI().addUIMenu(K::PvPWin);
    ASSERT_TRUE(Click("LeaveBtn"));

    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::NormalWorld}));
    EXPECT_EQ(Shown(), std::vector<K>{K::NormalWorld});
    EXPECT_EQ(UI().GetBaseLitCount(), 2);
    EXPECT_EQ(SavingScreen::restoredTab, (std::map<K, int>{{K::Lobby_Menu, 124}, {K::NormalWorld, 118}}));
    EXPECT_TRUE(GameData::UISaveQueue.empty());
    EXPECT_TRUE(UI().saveStack().empty());
    EXPECT_FALSE(TopBarShown());
    EXPECT_FALSE(BotBarShown());
    // Back from the restored world map shows the restored lobby.
    ASSERT_TRUE(Click("BackBtn"));
    EXPECT_EQ(Shown(), std::vector<K>{K::Lobby_Menu});
}

TEST_F(ScreenStack, RestoreHandsEachFormToItsOwnScreenWhenALayoutFails) {
    InstallScreen<SavingScreen>(K::Lobby_Menu, {K::NormalWorld});
    InstallScreen<SavingScreen>(K::NormalWorld);
    BootToLobby();
    ASSERT_TRUE(Click(Open(K::NormalWorld)));
    UI().save_UI();
    UI().release_AllUI();
    Step(1);
    ASSERT_EQ(GameData::UISaveQueue.size(), 2u);
    tk::Layouts::Unregister(UIManager::LayoutPath(K::Lobby_Menu));  // the first saved screen cannot be rebuilt

    platform::LogCapture log;
    Main::instance().set_State(MainState::EndGame);
    EXPECT_EQ(SavingScreen::restoredTab, (std::map<K, int>{{K::NormalWorld, 118}}));
    EXPECT_EQ(UI().GetBaseLitCount(), 1);
    EXPECT_EQ(UI().FindUIBase(K::Lobby_Menu), nullptr);  // the lobby entry has no screen
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::NormalWorld);
    EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::NormalWorld}));
    EXPECT_TRUE(log.containsSubstr("could not be rebuilt"));
}

TEST_F(ScreenStack, RestoreWithNothingSavedLeavesNoScreen) {
    BootToLobby();
    UI().release_AllUI();
    UI().save_UI();
    UI().load_UI();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(UI().GetBaseLitCount(), 0);
    EXPECT_FALSE(TopBarShown());
    EXPECT_FALSE(BotBarShown());
}

TEST_F(ScreenStack, EveryScreenKindOpensWithItsLayout) {
    BootToLobby();
    // The etc-item list windows close at once when none of their items is held.
    for (int id : {49, 86, 97}) UserMain::instance().set_UpdateEtcItem(id, 1);
    for (int k = 0; k < UIManager::kScreenCount; ++k) {
        const K kind = static_cast<K>(k);
        SCOPED_TRACE(std::string(UI_InfoTypeName(kind)));
        // The seven-day screen shows the list its opener names first.
        if (kind == K::Challenge7) MissionManager::instance().EventPopupType.push_back(MissionType::Challenge7);
        UI().addUIMenu(kind);
        ASSERT_NE(UI().NowUiBase(), nullptr);
        if (kind == K::Skill_InfoWindow) {
            // The skill preview without a skill to show closes at once onto the screen below.
            EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::Lobby_Menu);
            continue;
        }
        EXPECT_EQ(UI().NowUiBase()->uiInfoType(), kind);
        // Screens not built yet open their placeholder, titled with the screen's title text, or
        // the kind's name where the language has none.
        if (dynamic_cast<MinimalScreen*>(UI().NowUiBase())) {
            EXPECT_EQ(TopTitle(), TextData::getUIInfoText(kind).value_or(std::string(UI_InfoTypeName(kind))));
        }
        UI().TouchBackUIBtn();
    }
    EXPECT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
    const size_t before = Stack().size();
    UI().addUIMenu(K::Max);
    EXPECT_EQ(Stack().size(), before);

    EXPECT_EQ(UIManager::LayoutPath(K::InGameRealRaidUI), "UI_RH/IngameUI/InGameRealRaidUI");
    EXPECT_EQ(UIManager::LayoutPath(K::Lobby_Menu), "UI_RH/LobbyUI");
    EXPECT_EQ(UIManager::LayoutPath(K::BattleLose), UIManager::LayoutPath(K::ElbaLose));
    EXPECT_EQ(UIManager::LayoutPath(K::PvpRuleUI), "UI_RH/RuleUI");
    EXPECT_EQ(UIManager::LayoutPath(K::FirstBuyPackage), "UI_RH/EventUI/FirstBuyPackage");
}

TEST_F(ScreenStack, MissingLayoutOpensNothing) {
    BootToLobby();
    tk::Layouts::Unregister(UIManager::LayoutPath(K::GachaUI));
    UI().addUIMenu(K::GachaUI);
    EXPECT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
    EXPECT_EQ(Shown(), std::vector<K>{K::Lobby_Menu});
}

TEST_F(ScreenStack, BarsAndPlayerInfo) {
    BootToLobby();
    EXPECT_TRUE(TopBarShown());
    UI().hide_MenuUI(true);
    UI().hide_MenuUI(true);
    EXPECT_FALSE(TopBarShown());
    EXPECT_FALSE(BotBarShown());
    UI().hide_TopUI(false);  // shown again without touching the shared flag
    EXPECT_TRUE(UI().bAllHide);
    UI().hide_MenuUI(true);  // same as the flag: nothing happens
    EXPECT_TRUE(TopBarShown());

    UI().setRefreshCntAtkLevel(false);
    UI().updatePlayerInfo(TopUIControl::UpdateUserInfo::Money);
    EXPECT_FALSE(UI().RefreshCntAtkLevel());
    UI().updatePlayerInfo(TopUIControl::UpdateUserInfo::Exp);
    EXPECT_TRUE(UI().RefreshCntAtkLevel());
}

TEST_F(ScreenStack, ResolutionClasses) {
    struct Case {
        float h, w;
        ResolutionType type;
    };
    const Case cases[] = {{1080, 1920, ResolutionType::Resolution16_9}, {1000, 1600, ResolutionType::Resolution16_10},
                          {660, 1000, ResolutionType::Resolution16_10}, {1000, 1500, ResolutionType::Resolution3_2},
                          {700, 1000, ResolutionType::Resolution3_2},   {1536, 2048, ResolutionType::Resolution4_3}};
    for (const Case& c : cases) EXPECT_EQ(UIManager::ResolutionFor(c.h / c.w), c.type) << c.h << "/" << c.w;
    eng::Input::instance().setScreenSize({2048.f, 1536.f});
    BootToLobby();
    EXPECT_EQ(UI().resolutionType, ResolutionType::Resolution4_3);
}

}  // namespace
