// The relay tower's fight: its start from the party screen.
#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "player/records/GameData.h"
#include "ui/UIManager.h"

void BattleManager::ElbaBattleRun() {
    GameData::init_SelectStage();
    UIManager& ui = UIManager::instance();
    ui.save_UI();
    ui.showLoading(true);
    ui.hide_BotBtn(true);
    ui.release_AllUI();
    Main::instance().set_State(MainState::LoadElbaBattle);
}
