#include "screens/title/TitleUIControl.h"

#include <string>

#include "app/TitleManager.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "net/URLData.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

// The confirmation before a guest sign-in: a guest account lives only on this device.
constexpr const char* kGuestQuestion = "Play as a guest? A guest account is kept on this device only.";

eng::Object* BuildTitle() {
    eng::Object* root = eng::Object::Create("Title");
    tk::Layouts::Label(root, "ServerName", {0.f, -160.f, -1.f});
    tk::Layouts::Button(root, TitleUIControl::kGuestButton, {0.f, -240.f, -1.f}, 240.f, 70.f, "Title_Guest");
    tk::Layouts::Button(root, TitleUIControl::kStartButton, {0.f, -240.f, -1.f}, 240.f, 70.f, "Title_Start");
    root->AddComponent<TitleUIControl>();
    return root;
}

void Show(eng::Object* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

void RegisterTitleLayouts() { tk::Layouts::Register(UIManager::LayoutPath(UI_InfoType::TitleUI), &BuildTitle); }

void TitleUIControl::Awake() {
    eng::Ref<TitleUIControl> self(this);
    if (eng::Object* guest = object()->Find(kGuestButton))
        if (auto* touch = guest->GetComponent<tk::TouchItem>())
            touch->SetClick([self] { if (TitleUIControl* s = self.get()) s->TouchGuestButton(); });
    if (eng::Object* start = object()->Find(kStartButton))
        if (auto* touch = start->GetComponent<tk::TouchItem>())
            touch->SetClick([self] { if (TitleUIControl* s = self.get()) s->TouchStartButton(); });
    refreshButtons();
}

void TitleUIControl::Update() {
    TitleManager& title = TitleManager::instance();
    if (title.state() == TITLESTATE::PlatformLogin && PlatformManager::instance().logInState() == LogInState::LogIn)
        title.setState(TITLESTATE::InitNet);
    refreshButtons();
}

void TitleUIControl::refreshButtons() {
    eng::Object* root = object();
    if (!root) return;
    const TITLESTATE state = TitleManager::instance().state();
    const bool signedIn = PlatformManager::instance().IsPlatformValid();
    Show(root->Find(kGuestButton), state == TITLESTATE::PlatformLogin && !signedIn);
    Show(root->Find(kStartButton), state == TITLESTATE::GameLoginWait);
    if (eng::Object* name = root->Find("ServerName"))
        if (auto* mesh = name->GetComponent<tk::TextMesh>())
            mesh->setText(state == TITLESTATE::GameLoginWait ? URLData::serverData.Name : std::string());
}

void TitleUIControl::TouchGuestButton() {
    if (TitleManager::instance().state() != TITLESTATE::PlatformLogin) return;
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop,
                                          PopupData(PopupType::Choise, "", kGuestQuestion, [](PopResult result, const PopupParam&) {
                                              if (result == PopResult::Yes) TitleManager::instance().TouchGuestLoginButton();
                                          }));
}

void TitleUIControl::TouchStartButton() { TitleManager::instance().StartServer(URLData::serverData); }
