// The lobby, its bars, its to-do list and the player info window register their controls under
// the touch-target table's ids; a control under a neighbour's id or a missing id is caught.
#include "screens/lobby/LobbyMapHarness.h"

#include <string>
#include <vector>

#include "battle/flow/CastleManager.h"
#include "screens/lobby/Dungeon_UIBtn.h"
#include "screens/lobby/UILobbyToDoList.h"
#include "screens/lobby/tutorial/TutoTargets.h"
#include "test_support/TutoFixture.h"

namespace {

using Faults = std::vector<std::string>;

class LobbyTargets : public LobbyMapHarness {
protected:
    static TutoManager& Tuto() { return TutoManager::instance(); }
};

TEST_F(LobbyTargets, TheLobbyItsBarsAndWindowsRegisterTheTableIds) {
    // Buildings register only while a tutorial plays.
    BootToLobbyMap([] { StartFixtureTutorial(); });
    ASSERT_TRUE(Tuto().IsPlay());
    EXPECT_EQ(CheckTutoTargets(Tuto(), "LobbyUI3", Lobby()->object()), Faults{});
    std::vector<int> buildings;
    for (int i = 0; i < int(DungeonMapType::Max); ++i) buildings.push_back(i);
    EXPECT_EQ(CheckTutoTargetFamily(Tuto(), "LobbyUI3", 17, CastleManager::instance().get_mapObj(), buildings), Faults{});
    // Seen by the main camera, not followed, the arrow beside it.
    const TutoBtnClass* building = Tuto().FindBtn(17);
    ASSERT_NE(building, nullptr);
    EXPECT_FALSE(building->m_PosChangeFlag);
    EXPECT_NE(building->ViewCamera.get(), nullptr);
    EXPECT_EQ(building->ChangeArrowPos, (eng::Vector3{47.f, 48.f, 0.f}));
    ASSERT_NE(UI().TopUiCont(), nullptr);
    eng::Object* top = UI().TopUiCont()->object();
    EXPECT_EQ(CheckTutoTargets(Tuto(), "TopUIControl", top), Faults{});
    EXPECT_EQ(CheckTutoTargets(Tuto(), "TopRightUIControl", top->Find("RightUI")), Faults{});
    ASSERT_NE(UI().BotUiCont(), nullptr);
    EXPECT_EQ(CheckTutoTargets(Tuto(), "LobbyBotUIControl", UI().BotUiCont()->object()), Faults{});
    ASSERT_NE(Lobby()->toDoList(), nullptr);
    EXPECT_EQ(CheckTutoTargets(Tuto(), "UILobbyToDoList", Lobby()->toDoList()->object()), Faults{});

    // The world map and the content map over the lobby map.
    for (auto [kind, owner] : {std::pair{UI_InfoType::NormalWorld, "WorldMapUI"}, std::pair{UI_InfoType::DungeonMainUI, ""}}) {
        SCOPED_TRACE(int(kind));
        UI().addUIMenu(kind);
        Step(30);
        UIBase* screen = UI().FindUIBase(kind);
        ASSERT_NE(screen, nullptr);
        if (*owner) EXPECT_EQ(CheckTutoTargets(Tuto(), owner, screen->object()), Faults{});
        else EXPECT_EQ(CheckTutoTargetFamily(Tuto(), "UI_DungeonMain", 17, CastleManager::instance().get_mapObj(), buildings), Faults{});
        UI().release_UI();
        UI().BringIn_UI();
        Step(2);
    }

    UI().addUIMenu(UI_InfoType::User_InfoWindow);
    Step(2);
    UIBase* info = UI().FindUIBase(UI_InfoType::User_InfoWindow);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(CheckTutoTargets(Tuto(), "User_InfoWindow", info->object()), Faults{});
    StopFixtureTutorial();
}

TEST_F(LobbyTargets, AControlUnderANeighboursIdOrAMissingIdFails) {
    BootToLobbyMap();
    ASSERT_EQ(CheckTutoTargets(Tuto(), "LobbyUI3", Lobby()->object()), Faults{});
    // The story button registered again under the tap button's id.
    Tuto().BtnAdd(12, Lobby()->Part("m_StoryBtn"));
    EXPECT_EQ(CheckTutoTargets(Tuto(), "LobbyUI3", Lobby()->object()),
              Faults{"12 (m_SubBtnTap): registered on m_StoryBtn"});
    Tuto().TutoObject.erase(53);
    const Faults faults = CheckTutoTargets(Tuto(), "LobbyUI3", Lobby()->object());
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[1], "53 (m_BroBtn): not registered");
    // A control of another screen is named as not under this one.
    Tuto().BtnAdd(1, UI().TopUiCont()->object());
    EXPECT_EQ(CheckTutoTargets(Tuto(), "LobbyUI3", Lobby()->object())[0], "1 (m_StoryBtn): registered on TopUI elsewhere");
}

}  // namespace
