#include "TitlePlayer.h"

#include <vector>

#include "app/Main.h"
#include "app/TitleManager.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "screens/title/TitleUIControl.h"
#include "screens/title/UI_SelectServer.h"
#include "toolkit/GUICamera.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace clientdriver {

namespace {

bool Pressable(const tk::TouchItem* item, std::string_view name) {
    return item && item->isActiveAndEnabled() && item->object() && item->object()->name() == name &&
           item->object()->activeInHierarchy();
}

// A tap where the player sees the item: through the GUI camera, landing on the next frames.
void Tap(const tk::TouchItem& item) {
    const eng::Vector3 w = item.transform().position();
    tk::GUICamera* cam = tk::GUICamera::Main();
    eng::Input::instance().Tap(cam ? cam->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y});
}

// The first shown button of that name below `root`, or null.
tk::TouchItem* ButtonIn(eng::Object& root, std::string_view name) {
    for (tk::TouchItem* item : root.GetComponentsInChildren<tk::TouchItem>())
        if (Pressable(item, name)) return item;
    return nullptr;
}

// The newest shown button of that name anywhere, or null.
tk::TouchItem* ButtonNamed(std::string_view name) {
    tk::TouchItem* found = nullptr;
    for (tk::TouchItem* item : eng::FindObjectsOfType<tk::TouchItem>())
        if (Pressable(item, name)) found = item;
    return found;
}

std::string Describe(const PopupControl& popup) {
    std::string text = "popup ";
    text += PopUpManager::KindName(popup.popupID());
    if (const auto& data = popup.PopupData_()) {
        for (const std::string* part : {&data->title(), &data->infotext(), &data->subtext()})
            if (!part->empty()) text += " \"" + *part + "\"";
    }
    return text;
}

}  // namespace

void TitlePlayer::Note(const std::string& line) {
    if (m_note) m_note(line);
}

void TitlePlayer::Frame(int64_t frame) {
    if (m_stop) return;
    NoteStatus();
    PopUpManager* popups = PopUpManager::live();
    // In the game the player's part is over: what opens there is left for a person to read.
    if (Main::instance().mainState >= MainState::Menu) {
        PopupControl* top = popups && popups->get_PopNum() > 0 ? popups->getLastPopUp() : nullptr;
        const eng::Ref<PopupControl> ref(top);
        if (top && !(m_seenPopup == ref)) Note(Describe(*top) + " left open");
        m_seenPopup = ref;
        return;
    }
    if (popups && popups->get_PopNum() > 0) {
        if (PopupControl* top = popups->getLastPopUp()) AnswerPopup(*top, frame);
        return;
    }
    m_seenPopup.reset();
    if (Main::instance().mainState == MainState::Title) PressTitleButtons(frame);
}

void TitlePlayer::NoteStatus() {
    UIManager* ui = UIManager::exists() ? &UIManager::instance() : nullptr;
    auto* title = ui ? dynamic_cast<TitleUIControl*>(ui->FindUIBase(UI_InfoType::TitleUI)) : nullptr;
    if (!title) return;
    const std::string line = title->statusLine();
    if (line == m_status) return;
    m_status = line;
    Note("status: " + line);
}

void TitlePlayer::AnswerPopup(PopupControl& popup, int64_t frame) {
    // Input is off while a request is in flight: a player could not tap now either.
    if (!tk::UIInput::acceptsInput()) return;
    const eng::Ref<PopupControl> ref(&popup);
    if (m_answeredPopup == ref && m_answeredPopup.get()) {
        if (frame - m_answeredFrame > kCloseFrames) m_stop = Describe(popup) + " stayed open after its answer";
        return;
    }
    // A popup is answered once its opening animation has settled, as a player taps it.
    if (!(m_seenPopup == ref) || !m_seenPopup.get()) {
        m_seenPopup = ref;
        m_seenFrame = frame;
        return;
    }
    if (frame - m_seenFrame < kSettleFrames) return;

    eng::Object* root = popup.object();
    const PopUpUI kind = popup.popupID();
    // The note goes first: what the answer sets off is traced after it.
    auto press = [&](std::string_view name, std::function<void()> fallback = {}) {
        tk::TouchItem* button = root ? ButtonIn(*root, name) : nullptr;
        if (!button && !fallback) {
            m_stop = Describe(popup) + " shows no " + std::string(name);
            return;
        }
        m_answeredPopup = ref;
        m_answeredFrame = frame;
        Note("popup: " + std::string(PopUpManager::KindName(kind)) + " " + std::string(name));
        if (button) Tap(*button);
        else fallback();
    };
    switch (kind) {
        case PopUpUI::TimePop: return;  // closes by itself
        // The terms' agree button shows only once both toggles are on: the answer is given directly.
        case PopUpUI::AgreePop: press("m_AgreeBtn", [&] { popup.TouchOkButton(); }); break;
        case PopUpUI::GDPR_AgreePop: press("btn_Agree"); break;
        case PopUpUI::MoreGamePopControl: press("m_btnClose"); break;
        case PopUpUI::NormalPop: {
            const auto& data = popup.PopupData_();
            if (m_guestQuestionExpected && data && data->type() == PopupType::Choise) {
                m_guestQuestionExpected = false;
                press("btn_Yes");
                break;
            }
            // The resource download's start question: the player agrees.
            if (data && data->type() == PopupType::Choise && TitleManager::instance().state() == TITLESTATE::ResourceDown) {
                press("btn_Yes");
                break;
            }
            // The start refused by a closed server: once the player picks another one.
            const bool refused = m_startPressed && TitleManager::instance().state() == TITLESTATE::GameLoginWait &&
                                 URLData::serverData.Status == 2;
            if (refused) {
                m_startPressed = false;
                if (++m_refusals > 1) {
                    m_stop = Describe(popup) + " refused the start again";
                    return;
                }
                m_choosing = true;
                press("btn_OK");
                break;
            }
            m_stop = Describe(popup);
            return;
        }
        default: m_stop = Describe(popup); return;
    }
}

bool TitlePlayer::Press(std::string_view name, int64_t frame) {
    if (frame - m_lastPress < kRepressFrames) return false;
    tk::TouchItem* item = ButtonNamed(name);
    if (!item) return false;
    m_lastPress = frame;
    Note("press: " + std::string(name));
    Tap(*item);
    return true;
}

bool TitlePlayer::ChooseOpenServer(int64_t frame) {
    UIManager& ui = UIManager::instance();
    UIBase* top = ui.NowUiBase();
    if (auto* list = dynamic_cast<UI_SelectServer*>(top)) {
        for (const auto& row : list->rows()) {
            ServerListItem* item = row.get();
            if (!item || item->serverData().Status == 2) continue;
            if (frame - m_lastPress < kRepressFrames || !item->m_btn.get()) return true;
            m_lastPress = frame;
            Note("press: server " + std::to_string(item->serverData().Index) + " " + item->serverData().Name);
            Tap(*item->m_btn.get());
            return true;
        }
        m_stop = "no server in the list is open";
        return true;
    }
    if (auto* two = dynamic_cast<UI_SelectServer2*>(top)) {
        for (const auto& row : two->m_ServerList) {
            ServerListItem2* item = row.get();
            if (!item || !item->hasServer() || item->serverData().Status == 2) continue;
            if (item->selected() && URLData::serverData.Index == item->serverData().Index) {
                Press("btn_OK", frame);
                return true;
            }
            if (frame - m_lastPress < kRepressFrames || !item->m_btn.get()) return true;
            m_lastPress = frame;
            Note("press: server " + std::to_string(item->serverData().Index) + " " + item->serverData().Name);
            Tap(*item->m_btn.get());
            return true;
        }
        m_stop = "no server of the two is open";
        return true;
    }
    if (URLData::serverData.Status != 2) return false;
    Press(TitleUIControl::kServerButton, frame);
    return true;
}

void TitlePlayer::PressTitleButtons(int64_t frame) {
    const TITLESTATE state = TitleManager::instance().state();
    if (int(state) != m_titleStateSeen) {
        // The guest question only belongs to the sign-in wait; a question later is no such thing.
        if (state != TITLESTATE::PlatformLogin) m_guestQuestionExpected = false;
        m_titleStateSeen = int(state);
        m_titleStateSince = frame;
        m_lastPress = -kRepressFrames;
    }
    if (!tk::UIInput::acceptsInput()) return;
    if (state == TITLESTATE::PlatformLogin && frame - m_titleStateSince >= kSignInGraceFrames) {
        if (Press(TitleUIControl::kGuestButton, frame)) m_guestQuestionExpected = true;
        else Press(TitleUIControl::kPlatformViewButton, frame);
        return;
    }
    if (state != TITLESTATE::GameLoginWait) return;
    if (m_choosing) {
        if (ChooseOpenServer(frame)) return;
        m_choosing = false;
        // The next start waits its turn after the last tap of the choice.
        m_lastPress = frame;
        return;
    }
    if (Press(TitleUIControl::kStartButton, frame)) m_startPressed = true;
}

}  // namespace clientdriver
