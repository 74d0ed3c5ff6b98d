/*
 * Builds the consent popups as trees of named nodes and answers their taps. A registered builder
 * makes the tree and adds the popup's component; initPopUp then finds the children by name and
 * binds a method to each button. From the options, control runs through Disagree to the leave
 * question, through Yes to the account removal, and from there to a server request whose reply
 * quits the game. The popups share one saved integer: agreeing before sign-in writes 1, asking for
 * the removal writes 0. In initPopUp the base class comes first and BringIn last, after the
 * buttons and the text are ready.
 */
#include "ui/popups/ConsentPopups.h"

#include <utility>

#include "app/Main.h"
#include "app/TitleManager.h"
#include "data/text/TextData.h"
#include "engine/Application.h"
#include "net/NetManager.h"
#include "platform/Settings.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"

namespace {

// The child names are a contract with GDPR_AgreePop::initPopUp, which looks up "btn_Agree",
// "btn_Close", "btn_LearnMore" and "mainText" by these exact strings. A node renamed here has to
// be renamed there too, as the compiler can't see the link.
eng::Object* BuildAgreePop() {
    eng::Object* root = eng::Object::Create("GDPR_AgreePop");
    tk::Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 360);
    tk::Layouts::Caption(root, "mainText", {0.f, 60.f, -1.f});
    tk::Layouts::Button(root, "btn_Agree", {0.f, -110.f, -1.f}, 200.f, 60.f, "ButtonText_1");
    tk::Layouts::Button(root, "btn_Close", {280.f, 150.f, -1.f}, 60.f, 60.f, "Common_Close");
    tk::Layouts::Button(root, "btn_LearnMore", {0.f, -20.f, -1.f}, 200.f, 50.f, "GDPR_LearnMore");
    root->AddComponent<GDPR_AgreePop>();
    return root;
}

eng::Object* BuildOptionPop() {
    eng::Object* root = eng::Object::Create("GDPR_OptionPop");
    tk::Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 360);
    tk::Layouts::Caption(root, "mainText", {0.f, 80.f, -1.f});
    tk::Layouts::Button(root, "btn_Close", {280.f, 150.f, -1.f}, 60.f, 60.f, "Common_Close");
    tk::Layouts::Button(root, "btn_LearnMore", {0.f, 0.f, -1.f}, 200.f, 50.f, "GDPR_LearnMore");
    tk::Layouts::Button(root, "btn_Agree", {-120.f, -110.f, -1.f}, 200.f, 60.f, "GDPR_Agree");
    tk::Layouts::Button(root, "btn_Disagree", {120.f, -110.f, -1.f}, 200.f, 60.f, "GDPR_Disagree");
    root->AddComponent<GDPR_OptionPop>();
    return root;
}

eng::Object* BuildAppQuitServer() {
    eng::Object* root = eng::Object::Create("GDPR_AppQuit_Server");
    tk::Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 360);
    tk::Layouts::Caption(root, "mainText", {0.f, 60.f, -1.f});
    tk::Layouts::Button(root, "btn_Yes", {-120.f, -110.f, -1.f}, 200.f, 60.f, "ButtonText_1");
    tk::Layouts::Button(root, "btn_No", {120.f, -110.f, -1.f}, 200.f, 60.f, "ButtonText_2");
    root->AddComponent<GDPR_AppQuitServer>();
    return root;
}

// Taller than its siblings (400 against 360) to make room for the input between the caption at y
// 120 and the buttons at y -120. "CheckText" hangs below "InputText", not below the root, so
// initPopUp has to look it up as "InputText/CheckText".
eng::Object* BuildRemoveAccountPop() {
    eng::Object* root = eng::Object::Create("GDPR_RemoveAccountPop");
    tk::Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 400);
    tk::Layouts::Caption(root, "mainText", {0.f, 120.f, -1.f});
    eng::Object* input = tk::Layouts::Node(root, "InputText", {0.f, 20.f, -1.f});
    auto* field = input->AddComponent<tk::TextInput>();
    field->width = 420.f;
    field->height = 60.f;
    // Has to stay at least as long as kPhrase, which has 17 characters; with a shorter limit the
    // phrase could not be typed in full and the Remove button would never appear.
    field->maxLength = 64;
    tk::Layouts::Label(input, "CheckText", {0.f, 0.f, -1.f});
    tk::Layouts::Button(root, "btn_Remove", {-120.f, -120.f, -1.f}, 200.f, 60.f, "GDPR_Remove");
    tk::Layouts::Button(root, "btn_No", {120.f, -120.f, -1.f}, 200.f, 60.f, "ButtonText_2");
    root->AddComponent<GDPR_RemoveAccountPop>();
    return root;
}

eng::Object* BuildLeavePop() {
    eng::Object* root = eng::Object::Create("GDPR_LeavePop");
    tk::Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 360);
    tk::Layouts::Caption(root, "mainText", {0.f, 60.f, -1.f});
    tk::Layouts::Button(root, "btn_OK", {0.f, -110.f, -1.f}, 160.f, 60.f, "ButtonText_0");
    root->AddComponent<GDPR_LeavePop>();
    return root;
}

// Absent data or an empty subtext leaves the caption as the layout made it, and a layout without
// "mainText" is tolerated. Callers pass the popup's stored m_pPopupData, because their own
// parameter has already been moved into the base class.
void SetMainText(eng::Object* root, const std::optional<PopupData>& data) {
    if (!data || data->subtext().empty()) return;
    if (auto* mesh = ui::Find<tk::TextMesh>(root, "mainText")) mesh->setText(data->subtext());
}

}  // namespace

// Ties each popup kind to its builder through the path PopUpManager gives for that kind. The kind,
// the class and the root object's name are separate: kind GDPR_AppQuit_Server, for instance,
// belongs to class GDPR_AppQuitServer, so match builders by the component they add.
void RegisterConsentPopupLayouts() {
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::GDPR_AgreePop), &BuildAgreePop);
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::GDPR_LeavePop), &BuildLeavePop);
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::GDPR_OptionPop), &BuildOptionPop);
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::GDPR_AppQuit_Server), &BuildAppQuitServer);
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::GDPR_RemoveAccountPop), &BuildRemoveAccountPop);
}

void GDPR_AgreePop::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    ui::Bind(ui::Find<tk::TouchItem>(root, "btn_Agree"), this, &GDPR_AgreePop::TouchAgreeButton);
    ui::Bind(ui::Find<tk::TouchItem>(root, "btn_Close"), this, &GDPR_AgreePop::TouchCloseButton);
    ui::Bind(ui::Find<tk::TouchItem>(root, "btn_LearnMore"), this, &GDPR_AgreePop::LearnMoreBtnUI);
    SetMainText(root, m_pPopupData);
    BringIn();
}

// The consent is saved before the title moves on to PlatformLogin, so whatever runs in that state
// already finds the value 1. The result is sent in between, while the title is still in its
// previous state.
void GDPR_AgreePop::TouchAgreeButton() {
    platform::Settings::instance().SetInt(TextData::GDPR_AgreeKey, 1);
    sendPopResult(PopResult::Yes, PopupParam());
    TitleManager::instance().setState(TITLESTATE::PlatformLogin);
}

// Sends no result and does not release the popup, so the question is still waiting for an answer
// when the player returns from the page.
void GDPR_AgreePop::LearnMoreBtnUI() { eng::Application::OpenURL(TextData::GDPR_LearnMoreURL()); }

// Writes nothing to the settings: a refusal here is not stored as 0, and the saved value stays
// what it was before the popup opened.
void GDPR_AgreePop::TouchCloseButton() {
    sendPopResult(PopResult::No, PopupParam());
    Main::instance().ApplicationQuit();
}

void GDPR_LeavePop::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    ui::Bind(ui::Find<tk::TouchItem>(root, "btn_OK"), this, &GDPR_LeavePop::TouchOkButton);
    SetMainText(root, m_pPopupData);
    BringIn();
}

// Reports OK before quitting, so the popup's result is delivered ahead of the shutdown request.
// The back key arrives here as well.
void GDPR_LeavePop::TouchOkButton() {
    sendPopResult(PopResult::OK, PopupParam());
    Main::instance().ApplicationQuit();
}

// ---- options (from the settings) ----

void GDPR_OptionPop::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    ui::Bind(ui::Find<tk::TouchItem>(root, "btn_Close"), this, &GDPR_OptionPop::CloseBtnUI);
    ui::Bind(ui::Find<tk::TouchItem>(root, "btn_Agree"), this, &GDPR_OptionPop::AgreeBtnUI);
    ui::Bind(ui::Find<tk::TouchItem>(root, "btn_Disagree"), this, &GDPR_OptionPop::DisagreeBtnUI);
    ui::Bind(ui::Find<tk::TouchItem>(root, "btn_LearnMore"), this, &GDPR_OptionPop::LearnmoreBtnUI);
    SetMainText(root, m_pPopupData);
    BringIn();
}

// Only releases the popup; unlike GDPR_AgreePop it reports no PopResult.
void GDPR_OptionPop::CloseBtnUI() { Release(); }

// The consent stands as it is: only the removal path writes it.
void GDPR_OptionPop::AgreeBtnUI() { Release(); }

// The popup releases itself before the next one is added, so the two are not stacked. After
// Release the code uses only the PopUpManager singleton and none of this object's members; keep it
// so when adding steps.
void GDPR_OptionPop::DisagreeBtnUI() {
    Release();
    PopUpManager::instance().addPopDialog(PopUpUI::GDPR_AppQuit_Server, PopupData(""));
}

void GDPR_OptionPop::LearnmoreBtnUI() { eng::Application::OpenURL(TextData::GDPR_LearnMoreURL()); }

// ---- leave question ----

void GDPR_AppQuitServer::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    ui::Bind(ui::Find<tk::TouchItem>(root, "btn_Yes"), this, &GDPR_AppQuitServer::YesBtnUI);
    ui::Bind(ui::Find<tk::TouchItem>(root, "btn_No"), this, &GDPR_AppQuitServer::NoBtnUI);
    SetMainText(root, m_pPopupData);
    BringIn();
}

// Nothing is withdrawn or sent yet. Yes merely opens the popup with the typed phrase, where the
// player can still back out with No.
void GDPR_AppQuitServer::YesBtnUI() {
    Release();
    PopUpManager::instance().addPopDialog(PopUpUI::GDPR_RemoveAccountPop, PopupData(""));
}

void GDPR_AppQuitServer::NoBtnUI() { Release(); }

// ---- account removal ----

void GDPR_RemoveAccountPop::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    // These parts are kept as members, unlike in the other popups, because check_Text and
    // removeShown need them long after the binding. Each is tested for null before its text or
    // visibility is used.
    m_NoBtn = ui::Find<tk::TouchItem>(root, "btn_No");
    m_AccountRemoveBtn = ui::Find<tk::TouchItem>(root, "btn_Remove");
    m_CheckText = ui::Find<tk::TextMesh>(root, "InputText/CheckText");
    m_InputText = ui::Find<tk::TextInput>(root, "InputText");
    ui::Bind(m_NoBtn.get(), this, &GDPR_RemoveAccountPop::DisagreeBtnUI);
    ui::Bind(m_AccountRemoveBtn.get(), this, &GDPR_RemoveAccountPop::AccountRemoveBtnUI);
    // Hidden before BringIn, so the popup starts without a way to remove the account until
    // check_Text has seen the phrase.
    if (tk::TouchItem* remove = m_AccountRemoveBtn.get()) ui::Show(remove->object(), false);
    if (tk::TextInput* input = m_InputText.get()) {
        input->onChange = ui::Reply(this, [](GDPR_RemoveAccountPop& p, const std::string& text) {
            if (tk::TextMesh* shown = p.m_CheckText.get()) shown->setText(text);
        });
        // Done on the keyboard is when the phrase is looked at; typing alone changes nothing.
        input->onSubmit = ui::Reply(this, [](GDPR_RemoveAccountPop& p, const std::string&) { p.check_Text(); });
    }
    SetMainText(root, m_pPopupData);
    BringIn();
}

// Compares the label that onChange fills, not the input field itself, so that copy must go on
// running or the phrase is never found. The match is exact: "Remove my account" shows the button,
// "remove my account" or a trailing space hides it again. A missing label counts as no match.
void GDPR_RemoveAccountPop::check_Text() {
    const tk::TextMesh* shown = m_CheckText.get();
    const bool match = shown && shown->text() == kPhrase;
    if (tk::TouchItem* remove = m_AccountRemoveBtn.get()) ui::Show(remove->object(), match);
}

// Asks the button object itself instead of keeping a separate flag, so the answer can't drift from
// what check_Text last set; false when there is no button.
bool GDPR_RemoveAccountPop::removeShown() const {
    const tk::TouchItem* remove = m_AccountRemoveBtn.get();
    return remove && remove->object()->activeSelf();
}

void GDPR_RemoveAccountPop::DisagreeBtnUI() { Release(); }

// The consent is set to 0 before the request goes out, not when the reply arrives, so it is
// withdrawn even if no reply ever comes.
void GDPR_RemoveAccountPop::AccountRemoveBtnUI() {
    platform::Settings::instance().SetInt(TextData::GDPR_AgreeKey, 0);
    // The reply may arrive after the popup is gone, so the callback holds a Ref and not a bare
    // this. With the popup alive the reply goes to receive_RemoveMember; otherwise the callback
    // quits directly, and the game ends either way.
    eng::Ref<GDPR_RemoveAccountPop> self(this);
    NetManager::instance().Send_RemoveMember([self](const JsonValue& data) {
        if (GDPR_RemoveAccountPop* p = self.get()) p->receive_RemoveMember(data);
        else Main::instance().ApplicationQuit();
    });
}

// Whatever the server answers, the account is on its way out.
void GDPR_RemoveAccountPop::receive_RemoveMember(const JsonValue&) { Main::instance().ApplicationQuit(); }
