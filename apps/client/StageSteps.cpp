/*
 * Carries a run from the lobby to a stage's information screen, and later fills the party, by
 * small steps called once a frame. OpenStage settles the lobby, taps the story button, brings the
 * world map to the right tab and world, taps the stage's icon and waits for the answer. Progress
 * lives in the state structs, so the caller must pass the same one on each call until the status
 * is Done or Failed. Taps are queued in eng::Input, and their effect is read from the screens and
 * popups on later calls.
 */
#include "StageSteps.h"

#include <vector>

#include "ControlFinder.h"
#include "PopupTally.h"
#include "app/Main.h"
#include "data/rows/StageData.h"
#include "data/tables/TableDataManager.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "player/records/GameData.h"
#include "screens/stages/UI_NormalStgEnterSetParty.h"
#include "screens/stages/WorldMapUI.h"
#include "screens/stages/WorldObj.h"
#include "ui/screens/ScreenLayouts.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace clientdriver {

namespace {

constexpr int kPartySize = 5;

// A tap where the player sees the object, on its touch item.
bool TapObject(eng::Object* o) {
    // False means that no tap was queued; callers then retry or treat the button as missing.
    tk::TouchItem* t = TouchOf(o);
    if (!t || !t->object()->activeInHierarchy()) return false;
    eng::Input::instance().Tap(ScreenPointOf(*t->object()));
    return true;
}

// The newest shown button of that name under `root`.
eng::Object* Button(eng::Object& root, std::string_view name) {
    // The search stays below root, so a button of the same name on another screen isn't taken. It
    // runs from the back, so the item listed last wins.
    std::vector<tk::TouchItem*> items = root.GetComponentsInChildren<tk::TouchItem>();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if ((*it)->isActiveAndEnabled() && (*it)->object()->name() == name) return (*it)->object();
    return nullptr;
}

}  // namespace

namespace {

// Frames the map has to answer a tap before the run counts it as refused without a word.
constexpr int64_t kAnswerFrames = 60;

// Null also serves as the test for a stage that has no place on the map. OpenStage makes that test
// before its first tap, so the later search for the tab has a name.
const char* TabOf(DungeonType type) {
    switch (type) {
        case DungeonType::Normal: return WorldMapUI::kNormalTab;
        case DungeonType::Elite: return WorldMapUI::kEliteTab;
        case DungeonType::CaptureDungeon: return WorldMapUI::kCaptureTab;
        case DungeonType::TribeDungeon: return WorldMapUI::kTribeTab;
        default: return nullptr;
    }
}

// What the newest popup opened since `before` says, for a refusal's reason.
std::string NewPopupText(size_t before) {
    // The caller reads the count just before its tap. With before = 3, a count of 3 gives an empty
    // text and a count of 4 gives the last popup's text.
    const PopupTally* popups = PopupTally::Current();
    if (!popups || popups->count() <= before) return {};
    return popups->lastText();
}

}  // namespace

// True only in the call that closes the view. The lobby must be on top, so a loading view over
// another screen is left alone.
bool CloseLobbyLoadingView(const Note& note) {
    if (Main::instance().mainState != MainState::Menu || !UIManager::exists()) return false;
    UIManager& ui = UIManager::instance();
    UIBase* top = ui.NowUiBase();
    if (ui.loadingLock || !ui.GetLoadingUIActive() || !top || top->uiInfoType() != UI_InfoType::Lobby_Menu) return false;
    ui.showLoading(false);
    note("stage: the lobby's loading view closed");
    return true;
}

// Done is returned only from a call that finds nothing left to close. A call that closes the view
// or meets a popup returns Running, and the lobby is looked at afresh in the next one.
StepStatus SettleLobby(OpenStageState& state, int64_t frame, const Note& note) {
    Main& main = Main::instance();
    if (main.mainState != MainState::Menu || !UIManager::exists()) return StepStatus::Running;
    if (UIManager::instance().loadingLock) return StepStatus::Running;
    if (CloseLobbyLoadingView(note)) return StepStatus::Running;
    // What the lobby shows first (notices) is closed as a player would.
    PopUpManager* popups = PopUpManager::live();
    if (PopupControl* popup = popups && popups->get_PopNum() > 0 ? popups->getLastPopUp() : nullptr) {
        // The gap leaves a tapped notice time to close: after an answer at frame 100 the next is
        // given from 130.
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

// The flags in state tell which part of the way is done: before the story tap, on the map, or
// after the stage tap. Besides the reason for Failed, why may hold what is being waited for while
// the status is Running.
StepStatus OpenStage(int32_t stageIndex, OpenStageState& state, int64_t frame, const Note& note, std::string& why) {
    Main& main = Main::instance();
    if (main.mainState != MainState::Menu || !UIManager::exists()) return StepStatus::Running;
    UIManager& ui = UIManager::instance();
    if (ui.loadingLock) return StepStatus::Running;
    const std::string name = "stage " + std::to_string(stageIndex);
    WorldMapUI* map = WorldMapUI::Top();
    // The lobby is settled only before the story tap. Popups after it may be the map's answers,
    // which are read below and must not be closed as notices.
    if (!state.storyTapped) {
        if (SettleLobby(state, frame, note) != StepStatus::Done) return StepStatus::Running;
        // The stage is checked before the story button is touched, so an unknown index fails while
        // the lobby is still on top.
        if (!TableDataManager::instance().get_StageTableData(stageIndex)) {
            why = name + " has no stage row";
            return StepStatus::Failed;
        }
        if (!TabOf(StageData(stageIndex).dungeonType())) {
            why = name + " is not a stage of the world map";
            return StepStatus::Failed;
        }
        UIBase* top = ui.NowUiBase();
        eng::Object* story = top && top->uiInfoType() == UI_InfoType::Lobby_Menu ? top->object()->Find("m_StoryBtn") : nullptr;
        if (!story) {
            why = "the lobby shows no story button";
            // A lobby without the button is a failure; with another screen on top, or none, the
            // step waits for the lobby.
            return top && top->uiInfoType() == UI_InfoType::Lobby_Menu ? StepStatus::Failed : StepStatus::Running;
        }
        // The flag is set only after a tap was queued, so a button that is still hidden is tried
        // again on the next call.
        if (!TapObject(story)) return StepStatus::Running;
        state.storyTapped = true;
        state.mapTap = frame;
        note("stage: the lobby's story button");
        return StepStatus::Running;
    }
    // Each tap is played and answered before the next.
    if (eng::Input::instance().queuedFrames() > 0) return StepStatus::Running;
    UIBase* top = ui.NowUiBase();
    const UI_InfoType topKind = top ? top->uiInfoType() : UI_InfoType::Max;
    // The information screen is tested first, so a popup that comes along with it doesn't turn
    // success into a refusal. The time limit comes last, when there is neither a popup text nor
    // another screen to explain the outcome.
    if (state.stageTapped) {
        if (topKind == UI_InfoType::NormalStageInfoEnter || topKind == UI_InfoType::EliteStageInfoEnter ||
            topKind == UI_InfoType::UI_CaptureStgInfo) {
            note("stage: " + std::to_string(stageIndex) + " information screen");
            return StepStatus::Done;
        }
        if (const std::string said = NewPopupText(state.popupsBefore); !said.empty()) {
            why = name + " is refused by the map: \"" + said + "\"";
            return StepStatus::Failed;
        }
        if (!map) {
            why = name + ": the map opened " + std::string(UI_InfoTypeName(topKind)) + " instead";
            return StepStatus::Failed;
        }
        // With the tap at frame 400, the map has up to 460 to answer and the step fails at 461.
        if (frame - state.mapTap > kAnswerFrames) {
            why = name + " is refused by the map without a word (beyond the account's progress)";
            return StepStatus::Failed;
        }
        return StepStatus::Running;
    }
    if (!map) {
        // While the lobby is still on top the wait goes on without a limit here; only a different
        // screen after 60 frames counts as a wrong turn.
        if (frame - state.mapTap > kAnswerFrames && top && top->uiInfoType() != UI_InfoType::Lobby_Menu) {
            why = "the story button opened " + std::string(UI_InfoTypeName(topKind)) + ", not the world map";
            return StepStatus::Failed;
        }
        why = "waiting for the world map";
        return StepStatus::Running;
    }
    // mapTap is renewed by the story, tab and arrow taps, so after each of them the map is read
    // two frames later at the earliest.
    if (frame - state.mapTap < 2) return StepStatus::Running;
    const StageData stage(stageIndex);
    if (map->dungeonType() != stage.dungeonType()) {
        // The tab was tapped already and the map still shows another type, so it isn't tapped a
        // second time.
        if (state.tabTapped) {
            const std::string said = NewPopupText(state.popupsBefore);
            why = "the map's tab of " + name + " is closed" + (said.empty() ? std::string() : ": \"" + said + "\"");
            return StepStatus::Failed;
        }
        eng::Object* tab = map->object()->Find(TabOf(stage.dungeonType()));
        // Read before the tap, so that a popup the tap opens counts as new.
        state.popupsBefore = PopupTally::Current() ? PopupTally::Current()->count() : 0;
        if (!TapObject(tab)) {
            why = "the map shows no tab for " + name;
            return StepStatus::Failed;
        }
        state.tabTapped = true;
        state.mapTap = frame;
        note("stage: the map's tab " + std::string(tab->name()));
        return StepStatus::Running;
    }
    if (map->worldNum() != stage.worldNum()) {
        // Pages one world per tap: from world 3 to 5 the right arrow is tapped on 3 and, in a
        // later call, on 4.
        const bool right = map->worldNum() < stage.worldNum();
        eng::Object* arrow = map->object()->Find(right ? WorldMapUI::kRightArrow : WorldMapUI::kLeftArrow);
        // pagedTo is the world on which the arrow was last tapped. If the map still shows it, the
        // tap didn't turn the page, and failing here prevents endless tapping.
        if (state.pagedTo == map->worldNum() || !TapObject(arrow)) {
            why = "the map pages to no world " + std::to_string(stage.worldNum());
            return StepStatus::Failed;
        }
        state.pagedTo = map->worldNum();
        state.mapTap = frame;
        note("stage: the map's world " + std::to_string(map->worldNum() + (right ? 1 : -1)));
        return StepStatus::Running;
    }
    WorldObj* page = map->worldObj();
    StageObj* icon = page ? page->StageIcon(stageIndex) : nullptr;
    if (!icon) {
        why = name + " has no icon on the map's world " + std::to_string(stage.worldNum());
        return StepStatus::Failed;
    }
    // A boss stage has a button of its own on the icon.
    tk::TouchItem* button = icon->stageType() == StageType::Boss ? icon->m_BossStageBtn.get() : icon->m_NormalStageBtn.get();
    state.popupsBefore = PopupTally::Current() ? PopupTally::Current()->count() : 0;
    if (!button || !TapObject(button->object())) {
        why = name + " has no button on the map (played already and not the next stage)";
        return StepStatus::Failed;
    }
    state.stageTapped = true;
    state.mapTap = frame;
    note("stage: tap on " + std::to_string(stageIndex));
    return StepStatus::Running;
}

// The first call on a free party screen does the picking; later calls only wait until the queued
// taps are played.
StepStatus PickParty(PickPartyState& state, const Note& note, std::string& why) {
    // The taps on the hero list are played before the next line.
    if (state.picked) return eng::Input::instance().queuedFrames() == 0 ? StepStatus::Done : StepStatus::Running;
    if (!UIManager::exists()) return StepStatus::Running;
    auto* party = dynamic_cast<UI_NormalStgEnterSetParty*>(UIManager::instance().NowUiBase());
    PopUpManager* popups = PopUpManager::live();
    // A popup is not answered here: the step stays Running, with the reason in why, until the
    // screen is free.
    if (!party || (popups && popups->get_PopNum() > 0)) {
        why = party ? "a popup is open on the party screen" : "the party screen is not on top";
        return StepStatus::Running;
    }
    state.picked = true;
    if (!party->partyUnitTableList().empty()) {
        note("stage: the saved party");
        return StepStatus::Done;
    }
    eng::Object* list = party->object()->Find("ListScroll/List");
    int picked = 0;
    for (eng::Object* child : list ? list->children() : std::vector<eng::Object*>{}) {
        if (picked >= kPartySize) break;
        // Only heroes whose tap was queued count towards the five; hidden ones are passed over.
        if (child->name().rfind("Hero_", 0) == 0 && TapObject(child)) ++picked;
    }
    note("stage: " + std::to_string(picked) + " heroes picked from the hero list");
    return StepStatus::Running;
}

}  // namespace clientdriver
