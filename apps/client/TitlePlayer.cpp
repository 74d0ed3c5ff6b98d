#include "TitlePlayer.h"

#include <vector>

#include "app/Main.h"
#include "app/TitleManager.h"
#include "engine/Object.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"

namespace clientdriver {

namespace {

bool Pressable(const tk::TouchItem* item, std::string_view name) {
    return item && item->isActiveAndEnabled() && item->object() && item->object()->name() == name;
}

// A tap on the item: press, release, click, as the touch dispatch delivers them.
void Tap(tk::TouchItem& item) {
    item.OnPress();
    item.OnRelease();
    item.OnClick();
}

// Taps the first active button of that name below `root`; false when there is none.
bool PressIn(eng::Object& root, std::string_view name) {
    for (tk::TouchItem* item : root.GetComponentsInChildren<tk::TouchItem>())
        if (Pressable(item, name)) {
            Tap(*item);
            return true;
        }
    return false;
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

void TitlePlayer::AnswerPopup(PopupControl& popup, int64_t frame) {
    // Input is off while a request is in flight: a player could not tap now either.
    if (!tk::UIInput::acceptsInput()) return;
    const eng::Ref<PopupControl> ref(&popup);
    if (m_answeredPopup == ref && m_answeredPopup.get()) {
        if (frame - m_answeredFrame > kCloseFrames) m_stop = Describe(popup) + " stayed open after its answer";
        return;
    }
    // A popup is answered on the frame after it appeared, once it has bound its buttons.
    if (!(m_seenPopup == ref) || !m_seenPopup.get()) {
        m_seenPopup = ref;
        m_seenFrame = frame;
        return;
    }
    if (frame == m_seenFrame) return;

    eng::Object* root = popup.object();
    const PopUpUI kind = popup.popupID();
    // The note goes first: what the answer sets off is traced after it.
    auto press = [&](std::string_view name, auto fallback) {
        m_answeredPopup = ref;
        m_answeredFrame = frame;
        Note("popup: " + std::string(PopUpManager::KindName(kind)) + " " + std::string(name));
        if (!root || !PressIn(*root, name)) fallback();
    };
    switch (kind) {
        case PopUpUI::TimePop: return;  // closes by itself
        case PopUpUI::AgreePop: press("btn_OK", [&] { popup.TouchOkButton(); }); break;
        case PopUpUI::GDPR_AgreePop: press("btn_Agree", [&] { popup.TouchOkButton(); }); break;
        case PopUpUI::MoreGamePopControl: press("btn_Close", [&] { popup.TouchBackButton(); }); break;
        case PopUpUI::NormalPop: {
            const auto& data = popup.PopupData_();
            if (m_guestQuestionExpected && data && data->type() == PopupType::Choise) {
                m_guestQuestionExpected = false;
                press("btn_Yes", [&] { popup.TouchYesButton(); });
                break;
            }
            m_stop = Describe(popup);
            return;
        }
        default: m_stop = Describe(popup); return;
    }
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
    if (!tk::UIInput::acceptsInput() || frame - m_lastPress < kRepressFrames) return;
    std::string_view button;
    if (state == TITLESTATE::PlatformLogin && frame - m_titleStateSince >= kSignInGraceFrames) button = "btn_Guest";
    else if (state == TITLESTATE::GameLoginWait) button = "btn_Start";
    if (button.empty()) return;
    for (tk::TouchItem* item : eng::FindObjectsOfType<tk::TouchItem>()) {
        if (!Pressable(item, button)) continue;
        m_lastPress = frame;
        if (button == "btn_Guest") m_guestQuestionExpected = true;
        Note("press: " + std::string(button));
        Tap(*item);
        return;
    }
}

}  // namespace clientdriver
