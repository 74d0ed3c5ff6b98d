// Leaving a battle from the pause popup restores the screens the battle was started from, and the
// counter-attack screen gets its list back on top when the battle came from it.
#include "app/shell/ShellHarness.h"

#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "data/rows/StageData.h"
#include "player/records/GameData.h"
#include "ui/PopupBridge.h"

namespace {

using K = UI_InfoType;

class PauseLeave : public ShellHarness {};

}  // namespace

TEST_F(PauseLeave, TheCounterAttackScreenGetsItsListBackOnlyForItsOwnBattles) {
    struct Case {
        const char* name;
        std::optional<StageData> stage;
        int32_t selectedDungeon;
        std::vector<K> after;
    };
    const Case cases[] = {
        {"counter-attack stage", StageData(DungeonType::CtAtk, 1, 3), 0, {K::Lobby_Menu, K::CounterAttack, K::UI_CtAtkStgLst}},
        {"challenge tower", std::nullopt, int32_t(DungeonType::ChallengeTower), {K::Lobby_Menu, K::CounterAttack, K::ChallengeTower}},
        {"no stage, another dungeon", std::nullopt, int32_t(DungeonType::Normal), {K::Lobby_Menu, K::CounterAttack}},
        {"normal stage", StageData(DungeonType::Normal, 1, 2), 0, {K::Lobby_Menu, K::CounterAttack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        RegisterGameScene();
        InstallScreen(K::Lobby_Menu, {K::CounterAttack});
        InstallScreen(K::CounterAttack);
        InstallScreen(K::UI_CtAtkStgLst);
        InstallScreen(K::ChallengeTower);
        InstallScreen(K::InGameUI);
        BootToLobby();
        ASSERT_TRUE(Click(Open(K::CounterAttack)));
        // The battle's start: the stack saved, the screens released, the battle entered.
        GameData::SelectStage = c.stage;
        GameData::SelectedDungeonType = c.selectedDungeon;
        UI().save_UI();
        UI().release_AllUI();
        Main::instance().set_State(MainState::Game);
        BattleManager::instance().battleState = BattleState::Battle;
        BattleManager::instance().pauseGamePop();
        ASSERT_EQ(popupbridge::TopPopupKind(), PopUpUI::GamePausePopup);
        ASSERT_TRUE(Click("EndBtn"));
        EXPECT_EQ(popupbridge::PopupCount(), 0);
        EXPECT_EQ(Main::instance().mainState, MainState::Menu);
        EXPECT_EQ(Stack(), c.after);
        EXPECT_EQ(TimeManager::instance()->timeState(), TimeState::Normal);
    }
}
