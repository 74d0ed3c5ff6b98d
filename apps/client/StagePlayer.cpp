/*
 * Plays one stage as a step machine. Frame is called with a rising frame number, looks at the main
 * state, the screen on top and the newest popup, and does a small piece of the current step.
 * Buttons are found by name among the shown objects and tapped through eng::Input, and Press keeps
 * a gap between taps by way of m_lastPress. The steps lead from the lobby through information,
 * party and battle to the result. Once a stop reason is set or the last step is reached, Frame
 * returns at once.
 */
#include "StagePlayer.h"

#include <vector>

#include "app/Main.h"
#include "data/rows/StageData.h"
#include "data/tables/TableDataManager.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "player/records/GameData.h"
#include "screens/stages/Result_Clear.h"
#include "screens/stages/Result_Fail.h"
#include "screens/stages/UI_NormalStgEnterInfo.h"
#include "screens/stages/UI_NormalStgEnterSetParty.h"
#include "toolkit/GUICamera.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace clientdriver {

namespace {

constexpr int kPartySize = 5;

// A tap where the player sees the object: on its touch item or that of its child "Collider".
bool TapObject(eng::Object* o) {
    if (!o) return false;
    // An item on the object itself wins over the child's. A false return means that no tap was
    // queued, and Press then leaves its timer alone.
    eng::Object* target = o->GetComponent<tk::TouchItem>() ? o : o->Find("Collider");
    if (!target || !target->activeInHierarchy()) return false;
    const eng::Vector3 w = target->transform().position();
    tk::GUICamera* cam = tk::GUICamera::Main();
    // Without a GUI camera the world x and y serve as the screen point.
    eng::Input::instance().Tap(cam ? cam->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y});
    return true;
}

// The newest shown button of that name.
eng::Object* Button(std::string_view name) {
    std::vector<eng::Object*> all = eng::AllObjects();
    // Walked from the back, so of two shown btn_OK the one listed later is returned.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->name() == name && (*it)->activeInHierarchy() && (*it)->GetComponent<tk::TouchItem>()) return *it;
    return nullptr;
}

// Takes the first text that is not empty, main before info, and falls back to the popup's kind, so
// a stop reason has something to quote.
std::string PopupText(const PopupControl& popup) {
    for (const char* name : {"mainText", "infoText"})
        if (eng::Object* o = popup.object()->Find(name))
            if (auto* mesh = o->GetComponent<tk::TextMesh>(); mesh && !mesh->text().empty()) return mesh->text();
    return std::string(PopUpManager::KindName(popup.popupID()));
}

// A missing object or mesh gives an empty string, so the outcome line can still be built when a
// label is absent.
std::string Label(const UIBase& screen, const std::string& path) {
    eng::Object* o = screen.object()->Find(path);
    auto* mesh = o ? o->GetComponent<tk::TextMesh>() : nullptr;
    return mesh ? mesh->text() : std::string();
}

}  // namespace

StagePlayer::StagePlayer(int32_t stageIndex, std::function<void(std::string_view)> note)
    : m_stage(stageIndex), m_note(std::move(note)) {}

StagePlayer::~StagePlayer() = default;

void StagePlayer::Note(const std::string& line) {
    if (m_note) m_note(line);
}

// The gap is shared by all button names: after a press at frame 100, presses are refused up to 129
// and allowed from 130. A button that isn't found leaves m_lastPress as it was, so the next frame
// may try again.
bool StagePlayer::Press(std::string_view name, int64_t frame) {
    if (frame - m_lastPress < kRepressFrames) return false;
    if (!TapObject(Button(name))) return false;
    m_lastPress = frame;
    return true;
}

// The order of the names is the order of preference. False can mean that no button was found or
// just that the gap since the last press is still running.
bool StagePlayer::Answer(const PopupControl& popup, std::initializer_list<const char*> buttons, int64_t frame) {
    for (const char* b : buttons)
        if (Press(b, frame)) {
            Note("popup: " + std::string(PopUpManager::KindName(popup.popupID())) + " " + b);
            return true;
        }
    return false;
}

void StagePlayer::Frame(int64_t frame) {
    if (m_stop || m_step == Step::Done) return;
    Main& main = Main::instance();
    UIManager& ui = UIManager::instance();
    PopUpManager* popups = PopUpManager::live();
    PopupControl* popup = popups && popups->get_PopNum() > 0 ? popups->getLastPopUp() : nullptr;
    UIBase* top = ui.NowUiBase();

    switch (m_step) {
        case Step::WaitLobby: {
            if (main.mainState != MainState::Menu || ui.loadingLock) return;
            // The lobby closes its loading view once the view's minimum time is over; the lobby
            // screen here is still the placeholder, which does not, so the player closes it.
            if (ui.GetLoadingUIActive()) {
                ui.showLoading(false);
                Note("stage: the lobby's loading view closed");
                return;
            }
            // What the lobby shows first (notices) is closed as a player would.
            if (popup) {
                Answer(*popup, {"btn_OK", "btn_Close", "btn_No"}, frame);
                return;
            }
            const StageData stage(m_stage);
            // Tested before SelectStage is written, so an index without a row ends the run with
            // the selection unchanged.
            if (!TableDataManager::instance().get_StageTableData(m_stage)) {
                Stop("stage " + std::to_string(m_stage) + " has no stage row");
                return;
            }
            GameData::SelectStage = stage;
            ui.Dismiss_UI();
            // Any type other than Normal takes the elite screen.
            ui.addUIMenu(stage.dungeonType() == DungeonType::Normal ? UI_InfoType::NormalStageInfoEnter
                                                                    : UI_InfoType::EliteStageInfoEnter);
            Note("stage: " + std::to_string(m_stage) + " information screen");
            m_step = Step::Info;
            return;
        }
        case Step::Info:
            // Looked at before the popup, so a popup over the party screen is left to the Party
            // step and isn't taken for a refusal.
            if (dynamic_cast<UI_NormalStgEnterSetParty*>(top)) {
                m_step = Step::Party;
                return;
            }
            if (popup) {
                Stop("the stage information screen answered: " + PopupText(*popup));
                return;
            }
            if (dynamic_cast<UI_NormalStgEnterInfo*>(top)) Press(UI_NormalStgEnterInfo::kStageStart, frame);
            return;
        case Step::Party: {
            // Leaving the menu state is the sign that the start went through.
            if (main.mainState != MainState::Menu) {
                m_step = Step::Battle;
                return;
            }
            // Answer is also false during the press gap, hence the longer limit of 4 * 30 = 120
            // frames: with the last press at 500, a question still unanswered stops the run at
            // 621.
            if (popup) {
                // Starting with fewer heroes than owned asks first: yes.
                if (!Answer(*popup, {"btn_Yes"}, frame) && frame - m_lastPress > 4 * kRepressFrames)
                    Stop("the party screen answered: " + PopupText(*popup));
                return;
            }
            auto* party = dynamic_cast<UI_NormalStgEnterSetParty*>(top);
            if (!party) return;
            if (!m_partyPicked) {
                // Set ahead of the picking, so the hero taps go out once, however many heroes were
                // found.
                m_partyPicked = true;
                if (party->partyUnitTableList().empty()) {
                    eng::Object* list = party->object()->Find("List");
                    int picked = 0;
                    for (eng::Object* child : list ? list->children() : std::vector<eng::Object*>{}) {
                        if (picked >= kPartySize) break;
                        // rfind at position 0 tests that the name starts with Hero_. A child that
                        // can't be tapped isn't counted and uses up none of the five places.
                        if (child->name().rfind("Hero_", 0) == 0 && TapObject(child)) ++picked;
                    }
                    Note("stage: " + std::to_string(picked) + " heroes picked from the hero list");
                    // Starts the press gap: after picks at frame 200 the start button is held back
                    // until 230.
                    m_lastPress = frame;
                    return;
                }
                Note("stage: the saved party");
            }
            Press(UI_NormalStgEnterSetParty::kStageStart, frame);
            return;
        }
        case Step::Battle:
            if (dynamic_cast<Result_Clear*>(top) || dynamic_cast<Result_Fail*>(top)) {
                m_step = Step::Result;
                return;
            }
            if (main.mainState == MainState::Menu) Stop("the battle went back to the lobby before its result");
            return;
        case Step::Result: {
            if (popup) {
                Answer(*popup, {"btn_OK", "btn_No"}, frame);
                return;
            }
            if (auto* clear = dynamic_cast<Result_Clear*>(top)) {
                if (clear->uiState() != Result_Clear::UIState::End) return;
                // Written once; later frames that only retry the OK button skip this part.
                if (!m_outcome) {
                    std::string line = "outcome: won, " + std::to_string(GameData::StageStarNum) + " stars, exp " +
                                       Label(*clear, "ResultObj/getExp") + ", gold " + Label(*clear, "ResultObj/getGold");
                    std::string items;
                    // Builds type:table id xcount, joined by commas: two icons may give "1:205 x3,
                    // 2:7 x10". Empty references are skipped.
                    for (const auto& ref : clear->m_aItemList)
                        if (Item_IconObj* icon = ref.get())
                            items += (items.empty() ? "" : ", ") + std::to_string(int(icon->type())) + ":" +
                                     std::to_string(icon->tableID()) + " x" + std::to_string(icon->have());
                    line += ", items " + (items.empty() ? std::string("none") : items);
                    m_outcome = line;
                    Note(line);
                }
                if (Press(Result_Clear::kOk, frame)) m_step = Step::Done;
                return;
            }
            if (dynamic_cast<Result_Fail*>(top)) {
                // The stage end's answer first, then close.
                if (NetManager::instance().bConnecting) return;
                if (!m_outcome) {
                    m_outcome = "outcome: lost";
                    Note(*m_outcome);
                }
                if (Press(Result_Fail::kClose, frame)) m_step = Step::Done;
                return;
            }
            // Neither result screen is on top, so being back in the menu counts as the end.
            if (main.mainState == MainState::Menu) m_step = Step::Done;
            return;
        }
        // Frame returns before the switch for Done; the case keeps the switch complete.
        case Step::Done: return;
    }
}

}  // namespace clientdriver
