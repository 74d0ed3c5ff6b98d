// The shared top and bottom bars as the player sees them over the lobby and the menu screens:
// the counters a screen asks for, the stamina and experience fills, the timers, the back button,
// the shortcuts and the bottom bar's buttons and badges.
#include "app/shell/ShellHarness.h"

#include <nlohmann/json.hpp>

#include "data/rows/HeroTables.h"
#include "events/missions/MissionManager.h"
#include "shop/store/screens/CashShopUI.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "ui/TopUIControl.h"
#include "ui/widgets/User_IconObj.h"

namespace {

using K = UI_InfoType;
using T = TopUIType;

class Bars : public ShellHarness {
protected:
    // The table is loaded before the boot, and the level is set before the stamina maximum is
    // worked out, since the maximum of 60 comes from the level's row. A failed ASSERT here also
    // keeps the test body from running.
    void SetUp() override {
        ShellHarness::SetUp();
        // Level 1 takes 1000 experience and holds 60 stamina.
        ASSERT_TRUE(TableDataManager::instance().load_ExpTableData(
            JsonValue::array({JsonValue::array({1, 60, 1000, 1000}), JsonValue::array({2, 62, 2000, 2000})})));
        InstallScreen(K::Lobby_Menu, {K::UnitUI, K::CashShopUI});
        InstallScreen(K::UnitUI);
        InstallScreen(K::CashShopUI);
        BootToLobby();
        UserMain::instance().playerLv(1);
        UserMain::instance().updateMaxWtBellPoint();
    }

    static TopUIControl& Top() { return *UI().TopUiCont(); }
    static LobbyBotUIControl& Bot() { return *UI().BotUiCont(); }
    // Looks at the whole parent chain, so a counter under a hidden parent counts as off.
    static bool On(const eng::Ref<eng::Object>& o) { return o && o->activeInHierarchy(); }
    static std::string Text(const eng::Ref<tk::TextMesh>& t) { return t ? t->text() : std::string("<none>"); }
    // Reads the fill's own switch, so the answer doesn't depend on whether the bar around it is
    // showing. A missing bar or foreground counts as no fill.
    static bool FillShown(const eng::Ref<tk::ProgressBar>& bar) {
        tk::Sprite* fg = bar ? bar->foreground() : nullptr;
        return fg && fg->object()->activeSelf();
    }
    // One entry per button in list order, again from each button's own switch and not its
    // parents'.
    static std::vector<bool> BotButtonsShown() {
        std::vector<bool> out;
        for (const auto& b : Bot().m_aMenu_ListButton) out.push_back(b->object()->activeSelf());
        return out;
    }
};

TEST_F(Bars, EachKindShowsItsCounters) {
    struct Case {
        T kind;
        // The columns must keep the order of the vector built in the loop below, because the two
        // are compared position by position.
        std::vector<bool> shown;  // gems, gold, stamina, action, red, black, silver, plunder, powder, eternity, challenge
        bool userInfo;
    };
    const Case cases[] = {
        {T::Default, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {T::WorldMap, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {T::GoBell_Gold_ActPw, {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}, false},
        {T::GoBell_Gold_RedCo, {1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}, false},
        {T::GoBell_Gold_BlkCo, {1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}, false},
        {T::GoBell_Gold_SvBell, {1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}, false},
        {T::GoBell_Gold_PdCnt, {1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0}, false},
        {T::AcmPwd, {1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0}, false},
        {T::ChallengeTower, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, false},
        {T::None, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
    };
    // The kinds are applied one after another to the same bar, so a row also proves that the
    // counters of the row before were switched off. AcmPwd, for example, has to hide the gold and
    // plunder counters that GoBell_Gold_PdCnt left on. Neighbouring rows differ in kind because
    // setting the same kind again leaves the counters alone.
    for (const Case& c : cases) {
        UI().SetTopUserKind(c.kind);
        TopUIControl& t = Top();
        const std::vector<bool> shown = {On(t.m_GoBellObj), On(t.m_GoldObj),   On(t.m_WtBellObj),  On(t.m_ActPwObj),
                                         On(t.m_RedCoObj),  On(t.m_BlkCoObj),  On(t.m_SvBellObj),  On(t.m_PdCntObj),
                                         On(t.AcmPwdObj),   On(t.EternityStoneObj), On(t.ChallengeStoneObj)};
        EXPECT_EQ(shown, c.shown) << int(c.kind);
        EXPECT_EQ(On(t.ChallengePortalResetObj), c.kind == T::ChallengeTower) << int(c.kind);
        EXPECT_EQ(On(t.m_UserInfoObj), c.userInfo) << int(c.kind);
        // The account panel and the menu title exclude each other: exactly one of them shows for
        // every kind in the table.
        EXPECT_EQ(On(t.m_LeftMenuTitle), !c.userInfo) << int(c.kind);
        EXPECT_TRUE(On(t.m_pRightUI));
    }
}

TEST_F(Bars, TheSameKindAgainRefreshesTheTitleOnly) {
    ASSERT_TRUE(Click(Open(K::UnitUI)));
    TextData::UIInfoText.set(int(K::UnitUI), "Heroes");
    UI().SetTopUserKind(T::GoBell_Gold_ActPw);
    EXPECT_EQ(Text(Top().m_menuTitleText), "Heroes");
    // Switched off by hand as a marker: if the second call set the counters again, this one would
    // come back on.
    Top().m_ActPwObj->SetActive(false);  // as a screen might leave it

    TextData::UIInfoText.set(int(K::UnitUI), "Hero list");
    UI().SetTopUserKind(T::GoBell_Gold_ActPw);
    EXPECT_EQ(Text(Top().m_menuTitleText), "Hero list");
    EXPECT_FALSE(On(Top().m_ActPwObj));  // the counters were not set again

    // A screen without a title keeps the last one.
    TextData::UIInfoText.clear();
    // A different kind this time, so the counters are set again even though no title is found; the
    // red counter proves it.
    UI().SetTopUserKind(T::GoBell_Gold_RedCo);
    EXPECT_EQ(Text(Top().m_menuTitleText), "Hero list");
    EXPECT_TRUE(On(Top().m_RedCoObj));
}

TEST_F(Bars, StaminaAndExperienceFillsShowFromTheirThresholds) {
    UserMain& user = UserMain::instance();
    ASSERT_EQ(user.maxWtBellPoint(), 60);
    struct Stamina {
        int64_t amount;
        std::string text;
        bool fill;
    };
    // The fill appears from a tenth of the maximum: 5 of 60 is below it, 6 of 60 is exactly on it.
    // The closing 0 checks that a fill already showing is taken away again.
    for (const Stamina& c : {Stamina{5, "5/60", false}, Stamina{6, "6/60", true}, Stamina{0, "0/60", false}}) {
        user.updateSeverPoint(MoneyType::WtBell, c.amount);
        // Changing the account doesn't redraw the bar by itself here; the test asks for the
        // matching refresh before it reads the label.
        UI().updatePlayerInfo(TopUIControl::UpdateUserInfo::WtBell);
        EXPECT_EQ(Text(Top().m_WtBell), c.text);
        EXPECT_EQ(FillShown(Top().m_WtBellBar), c.fill) << c.amount;
    }
    struct Exp {
        int32_t exp;
        std::string text;
        bool fill;
    };
    // Out of the 1000 that level 1 takes, 5 is 0.5% and leaves the fill hidden, while 10 is
    // exactly 1% and shows it. 999 stays just short of the full amount.
    for (const Exp& c : {Exp{5, "0.5%", false}, Exp{10, "1.0%", true}, Exp{999, "99.9%", true}}) {
        user.updatePlayerLvExp(1, c.exp);
        UI().updatePlayerInfo(TopUIControl::UpdateUserInfo::Exp);
        EXPECT_EQ(Text(Top().m_UserExpPer), c.text);
        EXPECT_EQ(FillShown(Top().m_UserExpBar), c.fill) << c.exp;
        EXPECT_EQ(Text(Top().m_UserLevel), "Lv.1");
    }
}

TEST_F(Bars, CountersNameAndFrameFollowTheAccount) {
    UserMain& user = UserMain::instance();
    user.updateSeverPoint(MoneyType::Gold, 123456);
    user.updateSeverPoint(MoneyType::ChallegeStone, 2);
    user.playerNickName("Rin");
    UI().updatePlayerInfo(TopUIControl::UpdateUserInfo::All);
    EXPECT_EQ(Text(Top().m_Gold), "123456");
    // The label pairs the amount held with a limit of 3.
    EXPECT_EQ(Text(Top().TxtChallengeStone), "2/3");
    EXPECT_EQ(Text(Top().m_UserName), "Rin");

    struct Frame {
        int32_t idx;
        int w, h;
    };
    // The name plate's size depends on the frame index. 9 and -1 both come out at 197 by 84, which
    // differs from index 0 only in height, so the height is what tells them apart.
    for (const Frame& c : {Frame{0, 197, 77}, Frame{2, 209, 84}, Frame{7, 213, 83}, Frame{9, 197, 84}, Frame{-1, 197, 84}}) {
        user.FrmIdx(c.idx);
        UI().updatePlayerInfo(TopUIControl::UpdateUserInfo::Icon);
        EXPECT_EQ(Top().m_UserNameBack->width(), c.w) << c.idx;
        EXPECT_EQ(Top().m_UserNameBack->height(), c.h) << c.idx;
    }
    // The portrait is a picture: the info button over it takes the touch.
    ASSERT_TRUE(Top().m_UserIcon);
    EXPECT_FALSE(Top().m_UserIcon->m_UserIconCollider->enabled());
}

TEST_F(Bars, TimersRunWhileTheBarShowsAndStopWhileHidden) {
    UserMain& user = UserMain::instance();
    user.updateSeverPoint(MoneyType::WtBell, 60);
    Step(20);
    // At 60 of 60 there is nothing left to regenerate, so the timer shows "MAX" in place of a
    // time.
    EXPECT_EQ(Text(Top().m_WtBellRegenTime), "MAX");

    UI().hide_TopUI(true);
    // Ten of 60 with the regeneration starting now would give a running time, so a label still at
    // "MAX" shows that the hidden bar did no work.
    user.updateSeverPoint(MoneyType::WtBell, 10);
    user.WtBellatime = eng::Clock::instance().Now();
    Step(20);
    EXPECT_EQ(Text(Top().m_WtBellRegenTime), "MAX");  // no refresh while hidden

    UI().hide_TopUI(false);
    Step(20);
    EXPECT_NE(Text(Top().m_WtBellRegenTime), "MAX");
    EXPECT_EQ(Text(Top().m_WtBell), "10/60");  // shown again: everything refreshed
}

TEST_F(Bars, BackButtonIgnoredWhileTouchLocked) {
    ASSERT_TRUE(Click(Open(K::UnitUI)));
    UI().SetTopUserKind(T::GoBell_Gold_WtBell);
    Top().TouchLock(true);
    // The click itself still lands while the lock is on, hence the ASSERT_TRUE; it is the button's
    // action that does nothing, and the hero screen stays on top.
    ASSERT_TRUE(Click("MenuBackBtn"));
    EXPECT_EQ(Stack().back(), K::UnitUI);

    Top().TouchLock(false);
    ASSERT_TRUE(Click("MenuBackBtn"));
    EXPECT_EQ(Stack().back(), K::Lobby_Menu);
}

TEST_F(Bars, GemCounterOpensTheShopOrItsGemPage) {
    ASSERT_TRUE(Click(Open(K::UnitUI)));
    UI().SetTopUserKind(T::GoBell_Gold_WtBell);
    ASSERT_TRUE(Click("Btn_GoBell"));
    EXPECT_EQ(Stack().back(), K::CashShopUI);
    EXPECT_EQ(Shown(), std::vector<K>{K::CashShopUI});  // every other screen hidden first
    auto* shop = dynamic_cast<CashShopUI*>(UI().NowUiBase());
    ASSERT_NE(shop, nullptr);
    // Moves the shop off its gem page first, so that the next click has a visible effect to check.
    shop->set_Tab(CashShopType::VIPDailyShop);

    const size_t depth = Stack().size();
    ASSERT_TRUE(Click("Btn_GoBell"));
    EXPECT_EQ(shop->currentTab(), CashShopType::DiaShop);  // in the shop: its gem page, not a second shop
    EXPECT_EQ(Stack().size(), depth);

    shop->set_Tab(CashShopType::VIPDailyShop);
    // With purchases switched off the gem button changes neither the page nor the stack. The flag
    // is static and outlives the test, so it is put back before the results are checked.
    GameData::InAppOn = false;
    ASSERT_TRUE(Click("Btn_GoBell"));
    GameData::InAppOn = true;
    EXPECT_EQ(shop->currentTab(), CashShopType::VIPDailyShop);
    EXPECT_EQ(Stack().size(), depth);
}

TEST_F(Bars, MailButtonDuringATutorialOnlyInThePostTutorial) {
    TopRightUIControl* right = Top().m_pRightUI->GetComponent<TopRightUIControl>();
    ASSERT_NE(right, nullptr);
    TutoManager& tuto = TutoManager::instance();
    // An index of 0 marks a tutorial as running and -1 marks none; the key says which one it is.
    tuto.TutoNowIndex = 0;
    tuto.TutoKey = "first_battle";
    right->TouchPostBtn();
    right->TouchChatBtn();
    right->TouchOpBtn();
    // All three buttons were refused, so nothing was stacked over the lobby.
    EXPECT_EQ(Stack().back(), K::Lobby_Menu);

    tuto.TutoKey = "post_reward";
    right->TouchPostBtn();
    EXPECT_EQ(Stack().back(), K::Post_Main);
    // Ends the tutorial, after which the chat button that was refused above works again.
    tuto.TutoNowIndex = -1;
    tuto.TutoKey.clear();

    ASSERT_TRUE(Click("ChattingBtn"));
    EXPECT_EQ(Stack().back(), K::ChattingUI);
}

TEST_F(Bars, BottomBarShowsItsLaterButtonsOnlyInTheLobby) {
    ASSERT_EQ(Bot().m_aMenu_ListButton.size(), 4u);
    // The buttons' visibility is worked out in this call, so it is repeated after the screen
    // changes and before the buttons are read.
    Bot().update_ListButton();
    EXPECT_EQ(BotButtonsShown(), (std::vector<bool>{true, true, true, true}));

    ASSERT_TRUE(Click("Menu_Unit"));
    EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::UnitUI}));
    Bot().update_ListButton();
    EXPECT_EQ(BotButtonsShown(), (std::vector<bool>{true, true, true, false}));

    // Going from one bottom-bar screen to another replaces the one on top of the lobby, so the
    // stack stays at two entries.
    ASSERT_TRUE(Click("Menu_Inventory"));
    EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::Inventory_Main}));  // the hero screen dropped
}

TEST_F(Bars, CashShopButtonHidesEveryScreenFirst) {
    ASSERT_TRUE(Click("Menu_CashShop"));
    EXPECT_EQ(Stack().back(), K::CashShopUI);
    EXPECT_EQ(Shown(), std::vector<K>{K::CashShopUI});
}

TEST_F(Bars, BadgesFollowTheMissionsAndTheHeroScreensLock) {
    // The manager keeps the first listener and tells it the state at once.
    MissionManager& missions = MissionManager::instance();
    // The list is written directly with one cleared daily mission; the badge is read only after
    // the bar has been hidden and shown again.
    missions.m_DialyMissionList.set(MissionType::Daily, {MissionData(130, MissionSta::Clear)});
    UI().hide_BotBtn(true);
    UI().hide_BotBtn(false);
    EXPECT_TRUE(On(Bot().m_AlarmIcons[LobbyBotUIControl::kMissionAlarm]));

    // Before the hero screen opens no badge shows, whatever the heroes could do.
    ASSERT_FALSE(UserMain::instance().check_UnitUIOpen(false));
    // Switched on by hand first: starting from an unlit badge, the check would pass even if
    // check_UnitAlarm did nothing.
    Bot().m_AlarmIcons[LobbyBotUIControl::kHeroAlarm]->SetActive(true);
    Bot().check_UnitAlarm();
    EXPECT_FALSE(On(Bot().m_AlarmIcons[LobbyBotUIControl::kHeroAlarm]));
}

}  // namespace
