#include "ui/popups/ConsentPopups.h"

#include <utility>

#include "app/Main.h"
#include "app/TitleManager.h"
#include "data/text/TextData.h"
#include "platform/Settings.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "ui/popups/PopupParts.h"

namespace {

eng::Object* BuildAgreePop() {
    eng::Object* root = eng::Object::Create("GDPR_AgreePop");
    tk::Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 360);
    tk::Layouts::Label(root, "mainText", {0.f, 60.f, -1.f});
    tk::Layouts::Button(root, "btn_Agree", {0.f, -110.f, -1.f}, 200.f, 60.f, "ButtonText_1");
    tk::Layouts::Button(root, "btn_Close", {280.f, 150.f, -1.f}, 60.f, 60.f, "Common_Close");
    root->AddComponent<GDPR_AgreePop>();
    return root;
}

eng::Object* BuildLeavePop() {
    eng::Object* root = eng::Object::Create("GDPR_LeavePop");
    tk::Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 360);
    tk::Layouts::Label(root, "mainText", {0.f, 60.f, -1.f});
    tk::Layouts::Button(root, "btn_OK", {0.f, -110.f, -1.f}, 160.f, 60.f, "ButtonText_0");
    root->AddComponent<GDPR_LeavePop>();
    return root;
}

void SetMainText(eng::Object* root, const std::optional<PopupData>& data) {
    if (!data || data->subtext().empty()) return;
    if (auto* mesh = popup_parts::Find<tk::TextMesh>(root, "mainText")) mesh->setText(data->subtext());
}

}  // namespace

void RegisterConsentPopupLayouts() {
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::GDPR_AgreePop), &BuildAgreePop);
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::GDPR_LeavePop), &BuildLeavePop);
}

void GDPR_AgreePop::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    popup_parts::Bind(popup_parts::Find<tk::TouchItem>(root, "btn_Agree"), this, &GDPR_AgreePop::TouchAgreeButton);
    popup_parts::Bind(popup_parts::Find<tk::TouchItem>(root, "btn_Close"), this, &GDPR_AgreePop::TouchCloseButton);
    SetMainText(root, m_pPopupData);
    BringIn();
}

void GDPR_AgreePop::TouchAgreeButton() {
    platform::Settings::instance().SetInt(TextData::GDPR_AgreeKey, 1);
    sendPopResult(PopResult::Yes, PopupParam());
    TitleManager::instance().setState(TITLESTATE::PlatformLogin);
}

void GDPR_AgreePop::TouchCloseButton() {
    sendPopResult(PopResult::No, PopupParam());
    Main::instance().ApplicationQuit();
}

void GDPR_LeavePop::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    popup_parts::Bind(popup_parts::Find<tk::TouchItem>(root, "btn_OK"), this, &GDPR_LeavePop::TouchOkButton);
    SetMainText(root, m_pPopupData);
    BringIn();
}

void GDPR_LeavePop::TouchOkButton() {
    sendPopResult(PopResult::OK, PopupParam());
    Main::instance().ApplicationQuit();
}
