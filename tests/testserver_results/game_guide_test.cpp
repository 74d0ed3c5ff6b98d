// The growth hints over the local game server, driven by taps: the popup of the clear result (48)
// and the world map's guide screen (124) build the same rows; a hint ends the battle or leaves
// the map for its screen; the hero hints wait for stage 1-5's star; the map reopens the guide
// after a hint and keeps its world when the guide comes back to the top.
#include <vector>

#include "ResultHarness.h"
#include "screens/lobby/GameGuideUI.h"
#include "screens/stages/GameGuidePopUp.h"
#include "screens/stages/WorldMapUI.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "events/missions/MissionManager.h"
#include "test_support/GuideHints.h"

namespace {

using K = UI_InfoType;
using guidehints::Hints;
using N = NavitaionGuideType;
constexpr int32_t kNormal1_2 = 66;

struct Row {
    N kind;
    float y;
    bool operator==(const Row&) const = default;
};

std::vector<Row> Rows(const std::vector<eng::Ref<ResultNavigationObj>>& list) {
    std::vector<Row> out;
    for (const auto& r : list)
        if (ResultNavigationObj* row = r.get()) out.push_back({row->type(), row->transform().localPosition().y});
    return out;
}

}  // namespace

class GameGuide : public ResultE2E {
protected:
    void LogInWith(Hints hints, bool before1_5Star = false) {
        guidehints::Serve(*server, hints);
        LogInOptions options;
        if (before1_5Star) options.replies.push_back({"Adv", Variant("Adv_no69.json")});
        LogIn(options);
        guidehints::SetStandIns(hints);
    }
    // The clear result of 1-2 with its guide popup open.
    GameGuidePopUp* OpenPopup() {
        FinishBattle(kNormal1_2, 2);
        if (!OpenClear() || !Click(Result_Clear::kGameGuide)) return nullptr;
        return dynamic_cast<GameGuidePopUp*>(PopUpManager::instance().getLastPopUp());
    }
    static WorldMapUI* Map() { return WorldMapUI::Top(); }
    // The map wherever it stands on the stack.
    static WorldMapUI* MapScreen() { return dynamic_cast<WorldMapUI*>(UI().FindUIBase(K::NormalWorld)); }
    bool OpenMap() {
        return Tap(TopPart("m_StoryBtn")) && RunUntil([] { return Map() != nullptr; }, 200);
    }
    static GameGuideUI* Guide() { return dynamic_cast<GameGuideUI*>(UI().NowUiBase()); }
    GameGuideUI* OpenGuide() {
        if (!MapScreen() && !OpenMap()) return nullptr;
        if (!Tap(TopPart(WorldMapUI::kGameGuideBtn))) return nullptr;
        Step(2);
        return Guide();
    }
    bool TapRow(const std::vector<eng::Ref<ResultNavigationObj>>& rows, size_t i) {
        ResultNavigationObj* row = i < rows.size() ? rows[i].get() : nullptr;
        const bool ok = row && row->m_LinkBtn.get() && Tap(row->m_LinkBtn->object());
        Step(4);
        return ok;
    }
    static std::vector<K> Top2() {
        const std::vector<K>& s = UI().stack();
        return s.size() < 2 ? s : std::vector<K>(s.end() - 2, s.end());
    }
};

TEST_F(GameGuide, PopupAndScreenListTheFirstFourHintsAndNothingWithoutHints) {
    const std::vector<Row> firstFour = {{N::UnitEvolution, 134.f}, {N::UnitUpgrade, 49.f}, {N::EquipUpgrade, -36.f},
                                        {N::UnitLvUp, -121.f}};
    for (Hints hints : {Hints::All, Hints::None}) {
        SCOPED_TRACE(hints == Hints::All ? "all seven hints" : "no hint");
        Restart();
        LogInWith(hints);
        ASSERT_EQ(UserMain::instance().getGuideNavigationCheckList(DungeonType::Normal, 0),
                  std::vector<bool>(7, hints == Hints::All));
        const std::vector<Row> expected = hints == Hints::All ? firstFour : std::vector<Row>{};

        GameGuidePopUp* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Rows(popup->m_NaviList), expected);
        if (hints == Hints::None) {
            ASSERT_TRUE(Click(GameGuidePopUp::kRecommended));
            EXPECT_EQ(PopupKind(), "GameGuidePopUp");
            EXPECT_EQ(UI().stack().back(), K::BattleWin);
        }
        ASSERT_TRUE(Click(GameGuidePopUp::kClose));
        ASSERT_TRUE(Click(Result_Clear::kOk));
        ASSERT_TRUE(RunUntil([] { return Main::instance().mainState == MainState::Menu; }));

        if (hints == Hints::None) {
            // The map shows no guide button without hints; the screen is opened as its button would.
            ASSERT_TRUE(OpenMap());
            EXPECT_FALSE(Visible(WorldMapUI::kGameGuideBtn));
            UI().addUIMenu(K::GameGuideUI);
            Step(2);
        } else {
            ASSERT_NE(OpenGuide(), nullptr);
        }
        GameGuideUI* guide = Guide();
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(Rows(guide->m_NaviList), expected);
        if (hints == Hints::None) {
            ASSERT_TRUE(Tap(TopPart(GameGuideUI::kRecommended)));
            EXPECT_EQ(Guide(), guide);
            EXPECT_FALSE(GameData::WorldMapGuideUIOn);
        }
    }
}

TEST_F(GameGuide, TheLevelUpHintOfTheClearResultEndsTheBattleAndOpensTheInventoryOverTheRestoredScreens) {
    LogInWith(Hints::All);
    ASSERT_TRUE(OpenMap());  // the battle was started from the map: it comes back below
    GameGuidePopUp* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    eng::Ref<UIBase> result(UI().NowUiBase());
    ASSERT_TRUE(TapRow(popup->m_NaviList, 3));
    ASSERT_TRUE(RunUntil([] { return Main::instance().mainState == MainState::Menu; }));
    Step(4);
    EXPECT_FALSE(result.get());
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(UI().stack(), (std::vector<K>{K::Lobby_Menu, K::NormalWorld, K::Inventory_Main}));
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::Inventory_Main);
}

TEST_F(GameGuide, HeroHintsWaitForStage1_5sStarAndLeavePopupAndScreenAsTheyWere) {
    LogInWith(Hints::All, true);
    const std::string message = StringFormat(TextData::PopUpText.get(92), 5);
    ASSERT_FALSE(message.empty());

    GameGuidePopUp* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    eng::Ref<GameGuidePopUp> ref(popup);
    ASSERT_TRUE(TapRow(popup->m_NaviList, 0));  // evolution
    EXPECT_EQ(PopupKind(), "TimePop");
    EXPECT_EQ(PopupText(), message);
    PopUpManager::instance().getLastPopUp()->TouchBackButton();
    Step(4);
    ASSERT_TRUE(ref.get());
    EXPECT_EQ(PopupKind(), "GameGuidePopUp");
    EXPECT_EQ(Rows(ref->m_NaviList).size(), 4u);
    EXPECT_EQ(UI().stack().back(), K::BattleWin);
    // The level-up hint is not gated.
    ASSERT_TRUE(TapRow(ref->m_NaviList, 3));
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == K::Inventory_Main; }));

    Restart();
    LogInWith(Hints::All, true);
    GameGuideUI* guide = OpenGuide();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(TapRow(guide->m_NaviList, 1));  // promotion
    EXPECT_EQ(PopupText(), message);
    EXPECT_EQ(Guide(), guide);
    EXPECT_FALSE(GameData::WorldMapGuideUIOn);
    EXPECT_EQ(Top2(), (std::vector<K>{K::NormalWorld, K::GameGuideUI}));
}

TEST_F(GameGuide, AHintFromTheMapBringsTheGuideBackWithTheMapAndClosingItDoesNot) {
    LogInWith(Hints::All);
    GameGuideUI* guide = OpenGuide();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(TapRow(guide->m_NaviList, 3));  // level-up
    EXPECT_TRUE(GameData::WorldMapGuideUIOn);
    EXPECT_EQ(Top2(), (std::vector<K>{K::NormalWorld, K::Inventory_Main}));
    ASSERT_TRUE(MapScreen());
    EXPECT_FALSE(MapScreen()->object()->activeSelf());

    // Back from the inventory: the map comes to the top and opens a fresh guide.
    Back();
    Step(4);
    GameGuideUI* again = Guide();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(GameData::WorldMapGuideUIOn);
    EXPECT_EQ(Rows(again->m_NaviList).size(), 4u);

    // Closed by its button: the map stays without it, also when it comes back to the top.
    ASSERT_TRUE(Tap(TopPart(GameGuideUI::kClose)));
    Step(2);
    EXPECT_EQ(UI().stack().back(), K::NormalWorld);
    EXPECT_FALSE(GameData::WorldMapGuideUIOn);
    UI().addUIMenu(K::OptionSetting_Window);
    Step(2);
    Back();
    Step(4);
    EXPECT_EQ(UI().stack().back(), K::NormalWorld);
}

TEST_F(GameGuide, AWindowOverTheGuideLeavesTheMapOnItsWorldAndItsViewStates) {
    LogInWith(Hints::All);
    ASSERT_TRUE(OpenMap());
    ASSERT_TRUE(Tap(TopPart(WorldMapUI::kRightArrow)));
    Step(4);
    ASSERT_EQ(Map()->worldNum(), 2);
    const size_t states = Map()->worldMapUIDataList().size();
    ASSERT_NE(OpenGuide(), nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        UI().addUIMenu(K::OptionSetting_Window);
        Step(2);
        Back();
        Step(4);
        ASSERT_NE(Guide(), nullptr);
        EXPECT_EQ(Rows(Guide()->m_NaviList).size(), 4u);
        WorldMapUI* map = MapScreen();
        ASSERT_TRUE(map);
        EXPECT_TRUE(map->object()->activeSelf());
        EXPECT_EQ(map->worldNum(), 2);
        EXPECT_EQ(map->worldMapUIDataList().size(), states);
    }
}

TEST_F(GameGuide, TheMissionAndTapPointHintsOpenTheirScreens) {
    LogInWith(Hints::None);
    MissionManager::instance().updateMissionData(130, 10, false);  // a daily at its goal
    TapManager::instance().m_nHavTapPoint = 1;
    const std::vector<Row> rows = {{N::GetMissionReward, 134.f}, {N::HaveTapSkPoint, 49.f}};

    // From the clear result the missions replace the screens above the map.
    ASSERT_TRUE(OpenMap());
    GameGuidePopUp* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Rows(popup->m_NaviList), rows);
    ASSERT_TRUE(TapRow(popup->m_NaviList, 0));
    ASSERT_TRUE(RunUntil([] { return Main::instance().mainState == MainState::Menu; }));
    // The lobby came back behind the loading view before the missions replaced what was over the
    // map; the back key does nothing until that view is gone.
    ASSERT_TRUE(RunUntil([] { return LobbySettled(); }));
    EXPECT_EQ(UI().stack(), (std::vector<K>{K::Lobby_Menu, K::NormalWorld, K::MissionList_Mission}));

    // From the map the tap skill screen opens on top of it; backing out brings the map and the
    // guide back.
    Back();
    Step(4);
    ASSERT_EQ(UI().stack().back(), K::NormalWorld);
    GameGuideUI* guide = OpenGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(Rows(guide->m_NaviList), rows);
    ASSERT_TRUE(TapRow(guide->m_NaviList, 1));
    EXPECT_EQ(Top2(), (std::vector<K>{K::NormalWorld, K::TapMainUI}));
    EXPECT_TRUE(GameData::WorldMapGuideUIOn);
    // The tap skill screen's first visit takes its tutorial bit; the back key waits for the answer.
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::SetTabUI); }));
    Back();
    Step(4);
    EXPECT_EQ(Top2(), (std::vector<K>{K::NormalWorld, K::GameGuideUI}));
    EXPECT_FALSE(GameData::WorldMapGuideUIOn);
}
