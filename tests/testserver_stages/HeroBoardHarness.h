#pragma once
// The hero comment board over the local game server, opened from the hero main screen as the
// player opens it.
#include "StageScreenHarness.h"
#include "net/ChattingData.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitBoard.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/UnitBoardMain.h"
#include "ui/PopUpManager.h"

class HeroBoardE2E : public StageScreenE2E {
protected:
    // The first owned hero's board for an id of 0.
    UI_UnitBoard* OpenBoardOf(int32_t heroId) {
        LogIn();
        auto& heroes = UserMain::instance().get_UnitDataDic();
        if (heroId == 0 && !heroes.empty()) heroId = heroes.begin()->second.unitTableID();
        GameData::SelectedUnit = UserMain::instance().get_UnitData(heroId);
        if (!GameData::SelectedUnit) return nullptr;
        UI().addUIMenu(UI_InfoType::Unit_Main);
        Step(2);
        auto* main = dynamic_cast<UI_UnitMain*>(UI().NowUiBase());
        if (!main) return nullptr;
        Tap(main->m_TouchBoard.get());
        RunUntil([] { return dynamic_cast<UI_UnitBoard*>(UIManager::instance().NowUiBase()) != nullptr; }, 600);
        Step(2);
        return dynamic_cast<UI_UnitBoard*>(UI().NowUiBase());
    }
    void TearDown() override {
        ChattingData::WordChtDic.clear();
        StageScreenE2E::TearDown();
    }
    // Hero 11's board with the player's own post deleted, so that a new one can be written.
    UI_UnitBoard* OpenBoardWithoutOwnPost() {
        UI_UnitBoard* board = OpenBoardOf(11);
        if (!board || board->rows().empty()) return nullptr;
        board->rows()[0]->TouchDelete();
        Step(2);
        PopupControl* ask = PopUpManager::instance().getLastPopUp();
        if (!ask) return nullptr;
        ask->TouchYesButton();
        if (!RunUntil([] { return !UnitBoardMain::instance().myBoardData; }, 600)) return nullptr;
        Step(1);
        return board;
    }
};
