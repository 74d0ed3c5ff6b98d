/*
 * Builds the title layout in code and drives the screen on it. Each frame Update reads the state
 * held by TitleManager and from it picks the status line, runs the sign-in phase or shows the
 * start panel; the touch handlers answer by setting the next state or sending a request. The
 * chosen server is shared through the static URLData::serverData, which the start reads, checks,
 * saves as last played and copies into the client's addresses, in that order. Replies from
 * sign-in, dialogs and the join request come back later through callbacks. Awake finds nodes by
 * the names BuildTitle gives them, so the two must change together.
 */
#include "screens/title/TitleUIControl.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <string>

#include "app/Main.h"
#include "app/TitleManager.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "net/SocketData.h"
#include "net/ThirdPartyManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "screens/title/UI_SelectServer.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/ScreenParts.h"

namespace {

// The title text index is the flow state plus 14: state 1 gives 15, the same entry as
// kFirstStatusText, and state 27 gives 41.
constexpr int kStatusTextOffset = 14;
constexpr int kFirstStatusText = 15;
constexpr int kGlovalLoginText = 66;
constexpr int kPopTextGuest = 65;
constexpr int kPopTextJoinRefused = 70;
constexpr int32_t kStatusClosed = 2;

// Result codes that ResultJoinChkLogin handles; other values are only logged there.
constexpr int32_t kJoinOk = 0;
constexpr int32_t kJoinRefused = 105;
constexpr int32_t kJoinAccountLeft = 107;

// A server whose web address is not http or https cannot be reached by the web client at all; the
// start says so instead of sending requests that can only fail.
constexpr const char* kUnreachableServer = "This server cannot be reached. Please choose another server.";


// Passes a missing component through as a null object, so callers need no test of their own before
// asking for it.
eng::Object* Obj(const eng::Component* c) { return c ? c->object() : nullptr; }

using ui::Show;
using ui::Shown;

bool IsWebAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

// Index 0 stands for no server chosen yet; Update keeps the start panel back until this turns
// true.
bool ServerSelected() { return URLData::serverData.Index != 0; }

eng::Object* BuildTitle() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("Title");
    Layouts::SpriteNode(root, "Back", "Title_Back", {0.f, 0.f, 1.f}, 1280, 800);
    // Starts hidden; Update shows it once the flow is past PlatformLogin.
    Layouts::Node(root, "TitleAni", {0.f, 150.f, -1.f})->SetActive(false);
    // The title is drawn a quarter larger than the view, so its own edges lie past the view's.
    Layouts::Caption(root, "statusText", {0.f, -290.f, -1.f});
    Layouts::Caption(root, "GameVersion", {440.f, -300.f, -1.f});
    // Hidden at first, since SignInPhase brings it up when the player turns out not to be signed
    // in.
    Layouts::Button(root, TitleUIControl::kPlatformViewButton, {0.f, -200.f, -1.f}, 240.f, 70.f, "Title_Login")
        ->SetActive(false);
    eng::Object* view = Layouts::Node(root, "LoginView", {0.f, 0.f, -2.f});
    Layouts::SpriteNode(view, "ViewBack", "Popup_Back", {0.f, 0.f, 0.f}, 560, 420);
    Layouts::Label(view, "LoginText", {0.f, 150.f, -1.f});
    Layouts::Button(view, TitleUIControl::kGpgsButton, {0.f, 60.f, -1.f}, 300.f, 64.f, "Title_GPGS");
    Layouts::Button(view, TitleUIControl::kFbButton, {0.f, -20.f, -1.f}, 300.f, 64.f, "Title_FB");
    Layouts::Button(view, TitleUIControl::kGuestButton, {0.f, -100.f, -1.f}, 300.f, 64.f, "Title_Guest");
    Layouts::Button(view, TitleUIControl::kPlatformViewCloseButton, {250.f, 180.f, -1.f}, 60.f, 60.f, "Common_Close");
    view->SetActive(false);
    // Parent of the server line and the start button. It stays hidden until the flow reaches
    // GameLoginWait with a server chosen.
    eng::Object* panel = Layouts::Node(root, "GameLogin", {0.f, -120.f, -1.f});
    Layouts::Label(panel, "ServerName", {-160.f, 0.f, -1.f})->AddComponent<TextReSize>()->m_nMaxWidth = 260;
    Layouts::Label(panel, "ServerStatus", {60.f, 0.f, -1.f})->AddComponent<TextLabel>()->maxWidth = 160;
    Layouts::Button(panel, TitleUIControl::kServerButton, {260.f, 0.f, -1.f}, 160.f, 60.f, "Title_Server");
    Layouts::Button(panel, TitleUIControl::kStartButton, {0.f, -110.f, -1.f}, 240.f, 70.f, "Title_Start");
    panel->SetActive(false);
    // Attached last, when the nodes that Awake looks up by path are all in place.
    root->AddComponent<TitleUIControl>();
    return root;
}

}  // namespace

// Registers the server choice along with the title, because TouchServerSelect opens those screens
// from here.
void RegisterTitleLayouts() {
    tk::Layouts::Register(UIManager::LayoutPath(UI_InfoType::TitleUI), &BuildTitle);
    RegisterServerSelectLayouts();
}

// Only stores the addresses and opens no connection. It has to run before a request meant for the
// chosen server, as TouchGameStart does ahead of login.
void PointClientAt(const ServerData& server) {
    URLData::WebServerURL = server.WebUrl;
    SocketData::ServerIp = server.SocketIP;
    SocketData::ServerPort = server.SocketPort;
}

TitleManager& TitleUIControl::CheckTitleMain() { return TitleManager::instance(); }

// Collects the layout's nodes, then wires the buttons, then fills the fixed texts. References may
// stay empty if the layout lacks a node, which is why later code tests them before use.
void TitleUIControl::Awake() {
    eng::Object* root = object();
    statusText = ui::Optional<tk::TextMesh>(root, "statusText");
    m_LoginText = ui::Optional<tk::TextMesh>(root, "LoginView/LoginText");
    m_platformViewBtn = ui::Optional<tk::TouchItem>(root, kPlatformViewButton);
    m_platformViewCloseBtn = ui::Optional<tk::TouchItem>(root, std::string("LoginView/") + kPlatformViewCloseButton);
    m_pLoginView = root ? root->Find("LoginView") : nullptr;
    m_gpgsLoginButton = ui::Optional<tk::TouchItem>(root, std::string("LoginView/") + kGpgsButton);
    m_fbLoginButton = ui::Optional<tk::TouchItem>(root, std::string("LoginView/") + kFbButton);
    m_GuestLogin = ui::Optional<tk::TouchItem>(root, std::string("LoginView/") + kGuestButton);
    m_gameLoginObj = root ? root->Find("GameLogin") : nullptr;
    m_serverNameText = ui::Optional<TextReSize>(root, "GameLogin/ServerName");
    m_serverStatusText = ui::Optional<TextLabel>(root, "GameLogin/ServerStatus");
    m_ServerButton = ui::Optional<tk::TouchItem>(root, std::string("GameLogin/") + kServerButton);
    m_GameStartButton = ui::Optional<tk::TouchItem>(root, std::string("GameLogin/") + kStartButton);
    m_back1 = ui::Optional<tk::Sprite>(root, "Back");
    m_gameVersion = ui::Optional<tk::TextMesh>(root, "GameVersion");
    m_titleAniObj = root ? root->Find("TitleAni") : nullptr;

    ui::Bind(m_ServerButton, this, &TitleUIControl::TouchServerSelect);
    ui::Bind(m_GameStartButton, this, &TitleUIControl::TouchGameStart);
    ui::Bind(m_gpgsLoginButton, this, &TitleUIControl::TouchGpgsGCLogin);
    ui::Bind(m_fbLoginButton, this, &TitleUIControl::TouchFBLogin);
    ui::Bind(m_GuestLogin, this, &TitleUIControl::TouchGuestLogin);
    // Both buttons share one handler, which tells them apart by the item passed in. The lambda
    // keeps its own copy of the reference, because the list being looped over is gone once the
    // loop ends.
    for (const eng::Ref<tk::TouchItem>& button : {m_platformViewBtn, m_platformViewCloseBtn})
        ui::Bind(button, this, [item = button](TitleUIControl& s) { s.TouchPlatformOpenBtn(item.get()); });

    if (tk::TextMesh* v = m_gameVersion.get()) v->setText("Ver 1." + std::to_string(5) + "." + std::to_string(0) + "." + std::to_string(1) + "a");
    // Fills the line before the first Update; m_uiTitleState is still 0, so the first state in
    // range replaces it.
    if (tk::TextMesh* s = statusText.get()) s->setText(TextData::TitleText.get(kFirstStatusText));
    if (tk::TextMesh* l = m_LoginText.get()) l->setText(TextData::GlovalText.get(kGlovalLoginText));
}

void TitleUIControl::OnDestroy() {
    // The sprite name is emptied while the reference still reaches the sprite; after the reset it
    // could not be.
    if (tk::Sprite* back = m_back1.get()) back->setSpriteName("");
    m_back1.reset();
    m_gameLoginObj.reset();
}

// The state is read once per frame. When SignInPhase moves the flow to InitNet, the tests below it
// and the status line therefore follow on the next frame.
void TitleUIControl::Update() {
    UpdateTitleState();
    const TITLESTATE state = CheckTitleMain().state();
    if (state == TITLESTATE::PlatformLogin) SignInPhase();
    if (state == TITLESTATE::GameLoginWait && ServerSelected()) {
        Show(m_gameLoginObj.get(), true);
        // Runs every frame in this state, which the countdown inside refreshValue relies on: it
        // subtracts one frame's time per call, so a second call in the same frame would shorten
        // the wait.
        refreshValue();
    }
    if (int(state) > int(TITLESTATE::PlatformLogin)) Show(m_titleAniObj.get(), true);
}

void TitleUIControl::UpdateTitleState() {
    const int32_t state = int32_t(CheckTitleMain().state());
    // Does nothing while the state is unchanged or outside 1 to 27; an out-of-range state keeps
    // the previous line and the previous record.
    if (state == m_uiTitleState || state < 1 || state > 27) return;
    const int index = state + kStatusTextOffset;
    // State 3, for example, looks up entry 17. If there is no such entry the old line stays, but
    // the state is still recorded below, so the lookup is not repeated each frame.
    if (TextData::TitleText.contains(index))
        if (tk::TextMesh* s = statusText.get()) s->setText(TextData::TitleText.get(index));
    m_uiTitleState = state;
}

void TitleUIControl::SignInPhase() {
    TitleManager& title = CheckTitleMain();
    eng::Object* openBtn = Obj(m_platformViewBtn.get());
    // Polled each frame during PlatformLogin, so a sign-in that finishes by whatever route is
    // noticed here without a callback to this screen.
    switch (PlatformManager::instance().logInState()) {
        case LogInState::LogIn:
            Show(m_pLoginView.get(), false);
            Show(openBtn, false);
            // Leaving PlatformLogin also ends the polling, so this branch runs once per sign-in.
            title.setState(TITLESTATE::InitNet);
            break;
        case LogInState::ProgressLogIn:
            // With the view already closed, nothing is touched while the sign-in is in progress.
            if (Shown(m_pLoginView.get())) {
                Show(m_pLoginView.get(), false);
                Show(openBtn, false);
            }
            break;
        default:
            // Not signed in: the open button shows whenever it is hidden, the view open or not.
            if (!Shown(openBtn)) Show(openBtn, true);
            break;
    }
}

void TitleUIControl::refreshValue() {
    UIBase::refreshValue();
    // Callers may refresh at other times; outside GameLoginWait only the base class part runs.
    if (CheckTitleMain().state() != TITLESTATE::GameLoginWait) return;
    const ServerData& server = URLData::serverData;
    if (TextReSize* name = m_serverNameText.get()) name->setText(server.serverText());
    if (TextLabel* status = m_serverStatusText.get()) status->setText(server.statusText());
    if (server.Status != kStatusClosed) return;
    // A closed server's entry is fetched anew every 30 s while it stays chosen; the list that
    // comes back chooses it again, since it is now the last played one.
    m_ncloseUpdate -= eng::Engine::instance().deltaTime();
    if (m_ncloseUpdate >= 0.f) return;
    URLData::setLastPlayServer(server.Index);
    NetManager::instance().InitNet(PlatformManager::instance().MarketID, nullptr);
    m_ncloseUpdate = kCloseUpdateSeconds;
}

// ---- sign-in ----

void TitleUIControl::TouchPlatformOpenBtn(tk::TouchItem* item) {
    if (item && item == m_platformViewBtn.get()) {
        Show(m_pLoginView.get(), true);
        Show(Obj(m_platformViewBtn.get()), false);
        platform::Settings& settings = platform::Settings::instance();
        // The saved time doubles as the mark that the first opening was reported. It is written
        // before the event is sent, and later openings find it and skip the block.
        if (settings.GetString(ThirdPartyManager::FirstSendTimeKey, "").empty()) {
            ThirdPartyManager& analytics = ThirdPartyManager::instance();
            analytics.setFirstSendTime();
            settings.SetString(ThirdPartyManager::FirstSendTimeKey, analytics.FirstSendTimeText());
            analytics.sendFirstTimeExperience(kFirstTimeOpenView);
        }
        return;
    }
    // Reached for the close button, and equally for a null or unknown item.
    Show(m_pLoginView.get(), false);
    Show(Obj(m_platformViewBtn.get()), true);
}

void TitleUIControl::TouchGpgsGCLogin() {
    // Does nothing if the platform session is already valid. The callback captures nothing of this
    // screen and looks TitleManager up when the answer arrives, so it still works if the screen
    // has gone or a restart has replaced the flow.
    PlatformManager& bridge = PlatformManager::instance();
    if (bridge.IsPlatformValid()) return;
    bridge.Login(LgnChnID::GPGS, [](bool success, const std::string& message) {
        TitleManager::instance().GPGSLoginResult(success, message);
    });
}

// Same path as the Google sign-in, with its own channel id and result handler.
void TitleUIControl::TouchFBLogin() {
    platform::Log::Info("TouchFBLogin");
    PlatformManager& bridge = PlatformManager::instance();
    if (bridge.IsPlatformValid()) return;
    bridge.Login(LgnChnID::FB, [](bool success, const std::string& message) {
        TitleManager::instance().FBLoginResult(success, message);
    });
}

void TitleUIControl::TouchGuestLogin() {
    platform::Log::Info("TouchGuestLogin");
    // Guest play starts only after a confirmation; the answer goes to guestPopResult, where
    // anything but Yes changes nothing.
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Choise, "", TextData::PopUpText.get(kPopTextGuest),
                                      ui::Reply(this, &TitleUIControl::guestPopResult)));
}

void TitleUIControl::guestPopResult(PopResult result, const PopupParam&) {
    if (result == PopResult::Yes) CheckTitleMain().TouchGuestLoginButton();
}

// ---- server choice and start ----

void TitleUIControl::TouchServerSelect() {
    // Exactly two servers get the two-server screen; zero, one or three and more get the general
    // one.
    const bool two = NetManager::instance().serverList().size() == 2;
    UIManager::instance().addUIMenu(two ? UI_InfoType::ServerSelect2 : UI_InfoType::ServerSelect);
}

// The leading :: picks the free function. Without it the name would find this member, which takes
// no argument, and the call would not compile.
std::string TitleUIControl::ServerOpenStr() const { return ::ServerOpenStr(URLData::serverData); }

void TitleUIControl::TouchGameStart() {
    TitleManager& title = CheckTitleMain();
    if (title.state() != TITLESTATE::GameLoginWait) return;
    // A copy, so the checks, the saved index and the addresses all come from the same entry even
    // if the shared one changes meanwhile.
    const ServerData server = URLData::serverData;
    if (AlertIfClosed(server)) return;
    if (!IsWebAddress(server.WebUrl)) {
        platform::Log::Warning("TitleUIControl: server " + std::to_string(server.Index) +
                               " has no http or https address; not started");
        PopUpManager::instance().addAlertPopDialog(kUnreachableServer);
        return;
    }
    // Must be read before setLastPlayServer overwrites it. Last 3 and now 5 counts as a channel
    // change; last 0 means no earlier server, so it does not.
    const int32_t lastPlayed = URLData::LastPlayServer();
    if (lastPlayed > 0 && lastPlayed != server.Index) Main::instance().set_ChannelChange();
    // The choice is saved before any request goes to the server.
    URLData::setLastPlayServer(server.Index);
    PointClientAt(server);
    Show(m_gameLoginObj.get(), false);
    // Non-zero lets the flow go straight on. Zero asks the server first, and the flow stays in
    // GameLoginWait until ResultJoinChkLogin decides.
    if (server.JoinOnOff != 0) {
        title.setState(TITLESTATE::VersionCheck);
        return;
    }
    NetManager::instance().login(PlatformManager::instance().userID, ui::Reply(this, &TitleUIControl::ResultJoinChkLogin));
}

void TitleUIControl::ResultJoinChkLogin(const JsonValue& data) {
    TitleManager& title = CheckTitleMain();
    // An answer that arrives after the flow has moved on (a restart) belongs to no start.
    if (title.state() != TITLESTATE::GameLoginWait) return;
    // Absent or null reads 0, as the JSON readers take it; a code that is no integer is no answer.
    int32_t code = -1;
    // An answer that is not a JSON object keeps -1 and ends in the default branch, while an object
    // without the code passes as kJoinOk.
    if (data.is_object()) {
        const auto it = data.find(JsonKey::ResultCode);
        code = 0;
        if (it != data.end() && !it->is_null() && !JsonDecode::TryToInt(*it, code)) code = -1;
    }
    eng::Ref<TitleUIControl> self(this);
    switch (code) {
        case kJoinOk:
            title.setState(TITLESTATE::VersionCheck);
            Show(m_gameLoginObj.get(), false);
            return;
        case kJoinRefused:
            // The state is left at GameLoginWait, so after the notice the player can choose
            // another server or try again.
            PopUpManager::instance().addPopDialog(
                PopUpUI::NormalPop, PopupData(PopupType::Notice, "", TextData::PopUpText.get(kPopTextJoinRefused),
                                              ui::Reply(this, &TitleUIControl::serverJoinPopResult)));
            return;
        case kJoinAccountLeft:
            // The stored agreement is removed before the dialog opens, not on its answer.
            platform::Settings::instance().DeleteKey(TextData::GDPR_AgreeKey);
            PopUpManager::instance().addPopDialog(PopUpUI::GDPR_LeavePop,
                                                  PopupData("", [self](PopResult result, const PopupParam& param) {
                                                      // The dialog may be answered after this screen is
                                                      // gone, so the reference is tested first; either way
                                                      // the application quits.
                                                      if (TitleUIControl* s = self.get()) s->removeUserPop(result, param);
                                                      else Main::instance().ApplicationQuit();
                                                  }));
            return;
        default:
            platform::Log::Error("ResultJoinChkLogin " + std::to_string(code) + " Code Not Define!!");
            return;
    }
}

// The result is ignored: however the notice is closed, the start panel returns.
void TitleUIControl::serverJoinPopResult(PopResult, const PopupParam&) { Show(m_gameLoginObj.get(), true); }

void TitleUIControl::removeUserPop(PopResult, const PopupParam&) { Main::instance().ApplicationQuit(); }

// ---- what the player reads ----

std::string TitleUIControl::statusLine() const {
    // Gives an empty string when the layout has no status text.
    const tk::TextMesh* s = statusText.get();
    return s ? s->text() : std::string();
}

bool TitleUIControl::gameLoginShown() const { return Shown(m_gameLoginObj.get()); }

bool TitleUIControl::loginViewShown() const { return Shown(m_pLoginView.get()); }
