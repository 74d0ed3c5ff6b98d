#include "social/chat/MsgListItem.h"

#include <string>

#include "platform/Log.h"
#include "player/records/GameData.h"
#include "ui/PopUpManager.h"

void MsgListItem::ClickDel() {
    if (!hasHero()) {
        // The player popup of a sender comes with the chat window.
        platform::Log::Info("chat row: a line without a hero opens nothing yet");
        return;
    }
    GameData::SelectedUnit = nullptr;
    GameData::SelectedUnsummonedUnit = m_Data.UnitTableID;
    PopUpManager::instance().addPopDialog(PopUpUI::UnitPopup, PopupData(std::string()));
}
