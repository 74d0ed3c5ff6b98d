#include "StageSteps.h"

#include <vector>

#include "ControlFinder.h"
#include "app/Main.h"
#include "data/rows/StageData.h"
#include "data/tables/TableDataManager.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "player/records/GameData.h"
#include "screens/stages/UI_NormalStgEnterSetParty.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace clientdriver {

namespace {

constexpr int kPartySize = 5;

// A tap where the player sees the object, on its touch item.
bool TapObject(eng::Object* o) {
    tk::TouchItem* t = TouchOf(o);
    if (!t || !t->object()->activeInHierarchy()) return false;
    eng::Input::instance().Tap(ScreenPointOf(*t->object()));
    return true;
}

// The newest shown button of that name under `root`.
eng::Object* Button(eng::Object& root, std::string_view name) {
    std::vector<tk::TouchItem*> items = root.GetComponentsInChildren<tk::TouchItem>();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if ((*it)->isActiveAndEnabled() && (*it)->object()->name() == name) return (*it)->object();
    return nullptr;
}

}  // namespace

StepStatus SettleLobby(OpenStageState& state, int64_t frame, const Note& note) {
    Main& main = Main::instance();
    if (main.mainState != MainState::Menu || !UIManager::exists()) return StepStatus::Running;
    UIManager& ui = UIManager::instance();
    if (ui.loadingLock) return StepStatus::Running;
    // The lobby closes its loading view once the view's minimum time is over; the lobby screen
    // here is still the placeholder, which does not, so the player closes it.
    if (ui.GetLoadingUIActive()) {
        ui.showLoading(false);
        note("stage: the lobby's loading view closed");
        return StepStatus::Running;
    }
    // What the lobby shows first (notices) is closed as a player would.
    PopUpManager* popups = PopUpManager::live();
    if (PopupControl* popup = popups && popups->get_PopNum() > 0 ? popups->getLastPopUp() : nullptr) {
        if (frame - state.lastPress < kRepressFrames || !popup->object()) return StepStatus::Running;
        for (const char* b : {"btn_OK", "btn_Close", "btn_No"})
            if (TapObject(Button(*popup->object(), b))) {
                state.lastPress = frame;
                note("popup: " + std::string(PopUpManager::KindName(popup->popupID())) + " " + b);
                break;
            }
        return StepStatus::Running;
    }
    return StepStatus::Done;
}

StepStatus OpenStage(int32_t stageIndex, OpenStageState& state, int64_t frame, const Note& note, std::string& why) {
    if (SettleLobby(state, frame, note) != StepStatus::Done) return StepStatus::Running;
    UIManager& ui = UIManager::instance();
    if (!TableDataManager::instance().get_StageTableData(stageIndex)) {
        why = "stage " + std::to_string(stageIndex) + " has no stage row";
        return StepStatus::Failed;
    }
    const StageData stage(stageIndex);
    GameData::SelectStage = stage;
    ui.Dismiss_UI();
    ui.addUIMenu(stage.dungeonType() == DungeonType::Normal ? UI_InfoType::NormalStageInfoEnter
                                                            : UI_InfoType::EliteStageInfoEnter);
    note("stage: " + std::to_string(stageIndex) + " information screen");
    return StepStatus::Done;
}

StepStatus PickParty(PickPartyState& state, const Note& note, std::string& why) {
    // The taps on the hero list are played before the next line.
    if (state.picked) return eng::Input::instance().queuedFrames() == 0 ? StepStatus::Done : StepStatus::Running;
    if (!UIManager::exists()) return StepStatus::Running;
    auto* party = dynamic_cast<UI_NormalStgEnterSetParty*>(UIManager::instance().NowUiBase());
    PopUpManager* popups = PopUpManager::live();
    if (!party || (popups && popups->get_PopNum() > 0)) {
        why = party ? "a popup is open on the party screen" : "the party screen is not on top";
        return StepStatus::Running;
    }
    state.picked = true;
    if (!party->partyUnitTableList().empty()) {
        note("stage: the saved party");
        return StepStatus::Done;
    }
    eng::Object* list = party->object()->Find("List");
    int picked = 0;
    for (eng::Object* child : list ? list->children() : std::vector<eng::Object*>{}) {
        if (picked >= kPartySize) break;
        if (child->name().rfind("Hero_", 0) == 0 && TapObject(child)) ++picked;
    }
    note("stage: " + std::to_string(picked) + " heroes picked from the hero list");
    return StepStatus::Running;
}

}  // namespace clientdriver
