/*
 * Asks for a name and hands it back as the popup's result. The builder stores the parts straight
 * in the component's public fields, initPopUp fills them from the popup data, and OK either ends
 * at once or waits for the data's text check to reply. After a false reply the same field and
 * buttons stay in use, so one popup can run the check several times.
 */
#include "modes/raid/screens/RealRaidInvitePopUp.h"

#include <any>
#include <string>

#include "app/SoundManager.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/screens/ScreenLayouts.h"

void RealRaidInvitePopUp::initPopUp(std::optional<PopupData> popupData) {
    // The argument is moved away here, so the code below reads m_pPopupData; without data the
    // title and prompt stay as the layout built them.
    PopupControl::initPopUp(std::move(popupData));
    ui::Bind(m_OkBtn.get(), this, [](RealRaidInvitePopUp& p) { p.TouchOkButton(); });
    ui::Bind(m_OutBtn.get(), this, [](RealRaidInvitePopUp& p) { p.TouchNoButton(); });
    if (m_pPopupData) {
        if (tk::Sprite* title = TitleImg.get()) title->setSpriteName(m_pPopupData->title());
        ui::SetText(m_InfoText, m_pPopupData->subtext());
    }
    BringIn();
}

void RealRaidInvitePopUp::TouchOkButton() {
    // With no data or no check, the base class handles OK and the typed name isn't read here.
    if (!m_pPopupData || !m_pPopupData->TextCheckDel()) {
        PopupControl::TouchOkButton();
        return;
    }
    SoundManager::instance().PlaySound(SoundIndex::menu_button_1);
    // A missing field counts as an empty name, and an empty name still goes to the check, which
    // decides on it.
    const std::string typed = m_InputText.get() ? m_InputText.get()->text() : std::string();
    // The check may answer later; it is copied, since answering drops the popup's data.
    PopupTextCheckDelegate check = m_pPopupData->TextCheckDel();
    // The reply can run after this method has returned, so it holds its own copy of the name as it
    // was when OK was pressed.
    check(typed, ui::Reply(this, [typed](RealRaidInvitePopUp& s, bool ok) {
        if (!ok) return;  // the popup stays open for another name
        // The result takes a pointer to this local, which therefore has to live until
        // sendPopResult returns.
        const std::any text = typed;
        s.sendPopResult(PopResult::OK, PopupParam(&text));
    }));
}

namespace {

using tk::Layouts;

eng::Object* BuildInvite() {
    eng::Object* root = eng::Object::Create("RealRaidInvitePopUp");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 380);
    // The component is added before the parts so that each one can be assigned to its field as it
    // is created; no lookup by name follows.
    auto* pop = root->AddComponent<RealRaidInvitePopUp>();
    pop->TitleImg = Layouts::SpriteNode(root, "TitleImg", "ButtonText_210", {0.f, 140.f, -1.f}, 260, 50)->GetComponent<tk::Sprite>();
    pop->m_InfoText = Layouts::Caption(root, "m_InfoText", {0.f, 70.f, -1.f})->GetComponent<tk::TextMesh>();
    eng::Object* field = Layouts::Node(root, "m_InputText", {0.f, -10.f, -1.f});
    auto* input = field->AddComponent<tk::TextInput>();
    input->width = 420.f;
    input->height = 60.f;
    input->maxLength = 12;
    Layouts::SpriteNode(field, "InputBack", "Common_InputBox", {0.f, 0.f, 0.5f}, 420, 60);
    pop->m_InputText = input;
    pop->m_OkBtn = Layouts::Button(root, "m_OkBtn", {-110.f, -120.f, -1.f}, 160.f, 60.f, "ButtonText_0")->GetComponent<tk::TouchItem>();
    pop->m_OutBtn = Layouts::Button(root, "m_OutBtn", {110.f, -120.f, -1.f}, 160.f, 60.f, "ButtonText_2")->GetComponent<tk::TouchItem>();
    return root;
}

void RegisterInviteLayouts() { Layouts::Register(PopUpManager::LayoutPath(PopUpUI::RealRaidInvitePopUp), &BuildInvite); }

const bool kLayoutsAdded = AddScreenLayouts("raid/RealRaidInvitePopUp", &RegisterInviteLayouts);

}  // namespace
