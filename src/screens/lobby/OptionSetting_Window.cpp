/*
 * Builds and runs the settings window, with its account and system tabs and guest binding, and the
 * push notification window opened from it. The layout builders name the nodes, and the window
 * methods find them again by those paths. Each window attaches its handlers once, on its first
 * BringIn, and keeps its switch states in an array that the buttons are drawn from. Changes take
 * effect at different times: sound at the press, low-spec mode in OutEvent, push choices in
 * backPopUp. Logout, language and binding run through chains of popups, where each answer starts
 * the next step.
 */
#include "screens/lobby/OptionSetting_Window.h"

#include <nlohmann/json.hpp>

#include <string_view>

#include "app/Main.h"
#include "app/SoundManager.h"
#include "data/DefineClass.h"
#include "data/text/CsFormat.h"
#include "data/text/NetErrData.h"
#include "data/text/SupportLanguage.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Object.h"
#include "net/NativeBinding.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using ui::Show;

// The image names do not follow the switch: the one ending in "_off" is drawn for a switch that is
// on.
constexpr const char* kOnImg = "CommonButton_02_off";
constexpr const char* kOffImg = "CommonButton_Disable";

// A switch: the button image is the button's "Label" sprite, the on/off text its "Text" sprite.
void DrawSwitch(eng::Object* button, bool on) {
    // A missing button or sprite is passed over, so a layout without one of them still works with
    // the rest.
    if (!button) return;
    if (auto* img = ui::Find<tk::Sprite>(button, "Label")) img->setSpriteName(on ? kOnImg : kOffImg);
    if (auto* text = ui::Find<tk::Sprite>(button, "Text"))
        text->setSpriteName(on ? TextData::ButtonText_on : TextData::ButtonText_off);
}

void SetLabel(eng::Object* root, std::string_view path, const std::string& text) {
    // A path that matches nothing is ignored without a log line, so a misspelt one shows up only
    // as an unchanged label.
    if (auto* m = ui::Find<tk::TextMesh>(root, path)) m->setText(text);
}

// Decides which web pages open, whether the SocialSDK switch can be used and whether push consent
// notices appear.
bool Korean() { return Main::instance().supportLanguage() == SupportLanguage::ko; }

// Layout builders and lookups both form the names here, so they agree: "m_PushBtn" and 3 give
// "m_PushBtn3".
std::string SwitchPath(const char* prefix, int i) { return std::string(prefix) + std::to_string(i); }

// ---- layouts ----

eng::Object* SwitchButton(eng::Object* parent, const std::string& name, eng::Vector3 pos) {
    using tk::Layouts;
    // Built looking switched on; DrawSwitch replaces both sprite names once the real state is
    // known. "Name" is the caption to the left of the button.
    eng::Object* button = Layouts::Button(parent, name, pos, 120.f, 50.f, kOnImg);
    Layouts::SpriteNode(button, "Text", TextData::ButtonText_on, {0.f, 0.f, -1.f}, 80, 30);
    Layouts::Label(button, "Name", {-260.f, 0.f, -1.f});
    return button;
}

eng::Object* TabButton(eng::Object* parent, const char* name, eng::Vector3 pos, const char* text) {
    using tk::Layouts;
    eng::Object* button = Layouts::Button(parent, name, pos, 180.f, 56.f, "Option_TabBack");
    // setOptionMenu tints this child by its name "Text", together with the button image.
    Layouts::SpriteNode(button, "Text", text, {0.f, 0.f, -1.f}, 120, 30);
    return button;
}

eng::Object* BuildOption() {
    using tk::Layouts;
    // The names and nesting below are what BringIn and the other methods search for. A renamed or
    // moved node loses its handler or text without an error.
    eng::Object* root = Layouts::Node(nullptr, "OptionSetting_Window");
    // In front of the screen below: its controls take no touch through this window.
    Layouts::Button(root, "m_Mask", {0.f, 0.f, -4.f}, 1280.f, 800.f);
    Layouts::SpriteNode(root, "Back", "Common_WindowBack", {0.f, -20.f, -3.f}, 900, 540);
    Layouts::Caption(root, "m_TitleText", {0.f, 215.f, -6.f});
    TabButton(root, "m_accBtn", {-330.f, 150.f, -6.f}, "Option_TabAccount");
    TabButton(root, "m_opBtn", {-130.f, 150.f, -6.f}, "Option_TabSystem");
    Layouts::Button(root, "m_OutBtn", {420.f, 190.f, -6.f}, 48.f, 48.f, "Common_Close");

    eng::Object* acc = Layouts::Node(root, "m_accPanel", {0.f, -20.f, -6.f});
    Layouts::Label(acc, "m_UserIDText", {-200.f, 115.f, 0.f});
    Layouts::SpriteNode(acc, "m_loginPlatfomIcon", "Guest_login", {-380.f, 115.f, 0.f}, 48, 48);
    Layouts::Label(acc, "m_VersionText", {300.f, -200.f, 0.f});
    const char* buttons[] = {"m_bindingBtn", "m_logoutBtn", "m_couponBtn", "m_mailBtn",
                             "m_languageBtn", "m_histroyBtn", "m_communityBtn", "m_GDPRBtn"};
    // Two columns, filled row by row: index 5 gets x = 150 and y = 60 - 70 * 2 = -80. The sprite
    // name drops the leading "m_", so "m_logoutBtn" uses "Option_logoutBtn". The loop bound must
    // match the array above.
    for (int i = 0; i < 8; ++i) {
        const float x = (i % 2) ? 150.f : -150.f;
        const float y = 60.f - 70.f * float(i / 2);
        Layouts::Button(acc, buttons[i], {x, y, 0.f}, 240.f, 56.f, std::string("Option_") + (buttons[i] + 2));
    }

    eng::Object* op = Layouts::Node(root, "m_opPanel", {0.f, -20.f, -6.f});
    Layouts::Label(op, "m_systemOptionTitle", {0.f, 115.f, 0.f});
    // One switch per SystemOption value, 65 units apart: index 0 sits at y = 90 and index 1 at 25.
    // BringIn and SystemOptionButtonSetting rely on the same numbering.
    for (int i = 0; i < int(SystemOption::Max); ++i)
        SwitchButton(op, SwitchPath("m_aSystemOptionBtn", i), {200.f, 90.f - 65.f * float(i), 0.f});
    Layouts::Node(op, "m_OtherOption", {0.f, -180.f, 0.f});
    eng::Object* noti = Layouts::Button(op, "m_NotiSetBtn", {0.f, -200.f, 0.f}, 260.f, 56.f, "Option_NotiSet");
    Layouts::Caption(noti, "m_NotiSetText", {0.f, 0.f, -1.f});

    // A z of -20 puts this view in front of the panels at -6. It starts inactive and is shown
    // after the player agrees to bind.
    eng::Object* bind = Layouts::Node(root, "m_pBindingView", {0.f, 0.f, -20.f});
    Layouts::SpriteNode(bind, "Back", "Common_PopBack", {0.f, 0.f, 1.f}, 520, 340);
    Layouts::Button(bind, "m_GpgsBtn", {0.f, 80.f, -6.f}, 300.f, 60.f, "GooglePlay");
    Layouts::Button(bind, "m_GameCenterBtn", {0.f, 0.f, -6.f}, 300.f, 60.f, "ios_login");
    Layouts::Button(bind, "m_FBBtn", {0.f, -80.f, -6.f}, 300.f, 60.f, "Facebook_login");
    Layouts::Button(bind, "m_BindingCloseBtn", {230.f, 140.f, -6.f}, 48.f, 48.f, "Common_Close");
    bind->SetActive(false);
    root->AddComponent<OptionSetting_Window>();
    return root;
}

eng::Object* BuildPush() {
    using tk::Layouts;
    eng::Object* root = Layouts::Node(nullptr, "PushOptionWindow");
    // As in the settings window, this lies in front of the screen below and keeps touches from
    // reaching it.
    Layouts::Button(root, "m_Mask", {0.f, 0.f, -4.f}, 1280.f, 800.f);
    Layouts::SpriteNode(root, "Back", "Common_WindowBack", {0.f, -20.f, -3.f}, 700, 540);
    Layouts::Caption(root, "m_TitleText", {0.f, 215.f, -6.f});
    eng::Object* all = Layouts::Button(root, "m_AllBtn", {220.f, 155.f, -6.f}, 160.f, 50.f, "CommonButton_nOn");
    Layouts::Caption(all, "m_AllText", {0.f, 0.f, -1.f});
    // The number in the name is the index into m_aNotification; index 2 sits at y = 95 - 55 * 2 =
    // -15.
    for (int i = 0; i < PushOptionWindow::kCount; ++i)
        SwitchButton(root, SwitchPath("m_PushBtn", i), {200.f, 95.f - 55.f * float(i), -6.f});
    Layouts::Button(root, "m_BackBtn", {-300.f, 190.f, -6.f}, 80.f, 60.f, "Common_Back");
    Layouts::Button(root, "m_OkBtn", {0.f, -240.f, -6.f}, 160.f, 56.f, "ButtonText_Ok");
    root->AddComponent<PushOptionWindow>();
    return root;
}

}  // namespace

void RegisterOptionSettingLayouts() {
    // Only the builders are registered here; no window is built by this call.
    tk::Layouts::RegisterDefault(OptionSetting_Window::kLayout, &BuildOption);
    tk::Layouts::RegisterDefault(PushOptionWindow::kLayout, &BuildPush);
}

// ================================================================ web pages

std::string OptionWebPages::Address(const char* key, const char* builtIn) {
    // A value stored in the settings takes the place of the built-in address, which is passed as
    // the fallback.
    return platform::Settings::instance().GetString(key, builtIn);
}

bool OptionWebPages::Open(const std::string& url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web) {
        platform::Log::Warning("OptionSetting_Window: a web page address that is not http or https was not opened");
        return false;
    }
    eng::Application::OpenURL(url);
    return true;
}

// ================================================================ settings window

eng::Object* OptionSetting_Window::Part(const char* path) const { return object() ? ui::Node(object(), path) : nullptr; }

// Handlers are added, not set: a second set-up would run each of them twice per press.
void OptionSetting_Window::OnClick(const char* path, void (OptionSetting_Window::*fn)()) {
    // Takes only methods without arguments; handlers that need one are attached directly in
    // BringIn. A path without a touch item is passed over.
    if (auto* t = ui::Find<tk::TouchItem>(object(), path)) t->AddClick(ui::Reply(this, [fn](OptionSetting_Window& w) { (w.*fn)(); }));
}

void OptionSetting_Window::BringIn() {
    UIBase::BringIn();
    // Guards the handlers and fixed texts, which are set once. The two calls after this block run
    // on every BringIn, so the tab and the account details are drawn afresh.
    if (!m_bSetUp) {
        m_bSetUp = true;
        eng::Object* root = object();
        SetLabel(root, "m_TitleText", TextData::GlovalText.get(12));
        if (auto* t = ui::Find<tk::TouchItem>(root, "m_accBtn"))
            t->AddClick(ui::Reply(this, [](OptionSetting_Window& w) { w.TouchMenuToggle(false); }));
        if (auto* t = ui::Find<tk::TouchItem>(root, "m_opBtn"))
            t->AddClick(ui::Reply(this, [](OptionSetting_Window& w) { w.TouchMenuToggle(true); }));
        OnClick("m_OutBtn", &OptionSetting_Window::OutEvent);

        // The system panel is shown while its switches and caption are filled in, then hidden.
        // setOptionMenu at the end decides which panel stays visible.
        Show(Part("m_opPanel"), true);
        set_SystemOptionBtn();
        SetLabel(root, "m_opPanel/m_NotiSetBtn/m_NotiSetText", TextData::GlovalText.get(26));
        Show(Part("m_opPanel"), false);

        // Each handler captures its own copy of i, so it still names its switch after the loop has
        // ended.
        for (int i = 0; i < int(SystemOption::Max); ++i)
            if (auto* t = ui::Find<tk::TouchItem>(root, "m_opPanel/" + SwitchPath("m_aSystemOptionBtn", i)))
                t->AddClick(ui::Reply(this, [i](OptionSetting_Window& w) { w.ButtonToggle(SystemOption(i)); }));
        OnClick("m_opPanel/m_NotiSetBtn", &OptionSetting_Window::NotiSetBtn);
        OnClick("m_accPanel/m_logoutBtn", &OptionSetting_Window::TouchLogOut);
        OnClick("m_accPanel/m_couponBtn", &OptionSetting_Window::TouchCoupon);
        OnClick("m_accPanel/m_mailBtn", &OptionSetting_Window::TouchMail);
        OnClick("m_accPanel/m_bindingBtn", &OptionSetting_Window::TouchBinding);
        OnClick("m_accPanel/m_languageBtn", &OptionSetting_Window::TouchLanguage);
        OnClick("m_accPanel/m_histroyBtn", &OptionSetting_Window::TouchHistory);
        OnClick("m_accPanel/m_communityBtn", &OptionSetting_Window::TouchCommunity);
        OnClick("m_pBindingView/m_GpgsBtn", &OptionSetting_Window::TouchGpgsLogin);
        OnClick("m_pBindingView/m_FBBtn", &OptionSetting_Window::TouchFBLogin);
        OnClick("m_pBindingView/m_BindingCloseBtn", &OptionSetting_Window::TouchBindingClose);
        // This login has no handler here, so its button is hidden in the binding view.
        Show(Part("m_pBindingView/m_GameCenterBtn"), false);

        SetLabel(root, "m_accPanel/m_VersionText", StringFormat("Ver 1.{0}a", StringFormat("{0}.{1}.{2}", 5, 0, 1)));

        // The country flag is read only at this first set-up; a later change does not show or hide
        // the button of a window already built.
        Show(Part("m_accPanel/m_GDPRBtn"), GameData::bEU_Country);
        OnClick("m_accPanel/m_GDPRBtn", &OptionSetting_Window::TouchGDPRBtn);
    }
    // m_bOpMode still holds the tab last chosen, so the window comes back on that tab.
    setOptionMenu(m_bOpMode);
    checkGuestUser();
}

void OptionSetting_Window::setOptionMenu(bool bOpMode) {
    // Draws without comparing with the old value, because BringIn needs a full redraw even when
    // the tab is the same.
    m_bOpMode = bOpMode;
    const eng::Color shown = eng::Color::white();
    // Tints both the image and the text of a tab: white for the open one, DisableColor for the
    // other.
    auto paint = [this](const char* tab, const eng::Color& color) {
        if (auto* back = ui::Find<tk::Sprite>(object(), std::string(tab) + "/Label")) back->setColor(color);
        if (auto* text = ui::Find<tk::Sprite>(object(), std::string(tab) + "/Text")) text->setColor(color);
    };
    paint("m_accBtn", bOpMode ? DefineClass::DisableColor : shown);
    paint("m_opBtn", bOpMode ? shown : DefineClass::DisableColor);
    Show(Part("m_accPanel"), !bOpMode);
    Show(Part("m_opPanel"), bOpMode);
}

void OptionSetting_Window::TouchMenuToggle(bool systemTab) {
    // A press on the tab already open changes nothing.
    if (systemTab == m_bOpMode) return;
    setOptionMenu(systemTab);
}

void OptionSetting_Window::checkGuestUser() {
    const int32_t channel = PlatformManager::instance().LoginChID;
    // Only a guest can bind an account. This runs again after a successful binding, so the button
    // and icon then follow the channel held at that time.
    Show(Part("m_accPanel/m_bindingBtn"), channel == int32_t(LgnChnID::Guest));
    SetLabel(object(), "m_accPanel/m_UserIDText", "UserID:" + std::to_string(UserMain::instance().UserID()));
    // Stays in place for a guest and for a channel that none of the tests below match.
    const char* icon = "Guest_login";
    if (channel == int32_t(LgnChnID::SandBox) || channel == int32_t(LgnChnID::GPGS)) icon = "GooglePlay";
    else if (channel == int32_t(LgnChnID::GameCenter)) icon = "ios_login";
    else if (channel == int32_t(LgnChnID::FB)) icon = "Facebook_login";
    if (auto* sprite = ui::Find<tk::Sprite>(object(), "m_accPanel/m_loginPlatfomIcon")) sprite->setSpriteName(icon);
}

void OptionSetting_Window::set_SystemOptionBtn() {
    // Reads the states from where they are kept and then draws the switches. It runs only at
    // set-up; afterwards ButtonToggle keeps the array current.
    m_aSystemOption = {};
    for (int i = 0; i < int(SystemOption::Max); ++i)
        SetLabel(object(), "m_opPanel/" + SwitchPath("m_aSystemOptionBtn", i) + "/Name", TextData::GlovalText.get(7 + i));
    Show(Part("m_opPanel/m_OtherOption"), false);
    const SoundManager& sound = SoundManager::instance();
    m_aSystemOption[size_t(SystemOption::BgmSound)] = sound.BgSoundOn;
    m_aSystemOption[size_t(SystemOption::EffSound)] = sound.EffSoundOn;
    m_aSystemOption[size_t(SystemOption::LowSpecMode)] = Main::instance().isLowModeOption();
    // Nothing else reads the key; the switch shows what it holds (on while it is absent).
    m_aSystemOption[size_t(SystemOption::SocialSDK)] = !platform::Settings::instance().HasKey(NCOffKey);
    for (int i = 0; i < int(SystemOption::Max); ++i) SystemOptionButtonSetting(SystemOption(i));
}

void OptionSetting_Window::SystemOptionButtonSetting(SystemOption type) {
    // Draws from the array, so the flag must be changed before this is called.
    DrawSwitch(Part(("m_opPanel/" + SwitchPath("m_aSystemOptionBtn", int(type))).c_str()), m_aSystemOption[size_t(type)]);
}

void OptionSetting_Window::ButtonToggle(SystemOption type) {
    // A reference into the array: flipping it changes the state that SystemOptionButtonSetting
    // draws right after.
    bool& flag = m_aSystemOption[size_t(type)];
    platform::Settings& settings = platform::Settings::instance();
    SoundManager& sound = SoundManager::instance();
    switch (type) {
        case SystemOption::BgmSound:
            flag = !flag;
            SystemOptionButtonSetting(type);
            sound.BgmOn(flag);
            // Saves what the sound manager holds after the call rather than the flag that was
            // asked for.
            settings.SetInt(TextData::BGSoundkey, sound.BgSoundOn ? 1 : 0);
            return;
        case SystemOption::EffSound:
            flag = !flag;
            SystemOptionButtonSetting(type);
            sound.EffectOn(flag);
            settings.SetInt(TextData::FXSoundKey, sound.EffSoundOn ? 1 : 0);
            return;
        case SystemOption::LowSpecMode:
            // Only the window's copy changes here. OutEvent applies it, so two presses before
            // closing leave the mode as it was.
            flag = !flag;
            SystemOptionButtonSetting(type);
            return;
        case SystemOption::SocialSDK:
            // Needs Korean and an SDK level above kCommunitySdkLevel; a level equal to it is still
            // refused. A refusal shows the alert and leaves the switch as it was.
            if (!Korean() || NativeBinding::GetSDKLevel() <= kCommunitySdkLevel) {
                PopUpManager::instance().addAlertPopDialog(TextData::PopUpText.get(17));
                return;
            }
            flag = !flag;
            // The presence of the key means off, not its value. The flag was read as "key absent",
            // so adding or deleting the key keeps both in step.
            if (settings.HasKey(NCOffKey)) settings.DeleteKey(NCOffKey);
            else settings.SetInt(NCOffKey, 1);
            SystemOptionButtonSetting(type);
            return;
        case SystemOption::Max: return;
    }
}

void OptionSetting_Window::NotiSetBtn() {
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    // A menu push, not a bottom-bar one: that would release this window below it.
    ui.addUIMenu(UI_InfoType::PushOptionWindow);
}

void OptionSetting_Window::OutEvent() {
    // Applies the low-spec choice before the window is released, while its array can still be
    // read. Nothing after release_UI touches a member.
    Main::instance().setLowModeOption(m_aSystemOption[size_t(SystemOption::LowSpecMode)]);
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

void OptionSetting_Window::TouchLogOut() {
    // The first of three steps: logoutPopResult acts on the answer, and platformLogoutResultDel on
    // the outcome of the platform logout.
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", TextData::PopUpText.get(45),
                  ui::Reply(this, [](OptionSetting_Window& w, PopResult r, const PopupParam&) { w.logoutPopResult(r); })));
}

void OptionSetting_Window::logoutPopResult(PopResult result) {
    if (result != PopResult::Yes) return;
    // The callback captures nothing and calls a static method, so it does not depend on this
    // window still being there.
    PlatformManager::instance().Logout([](bool success, const std::string&) { platformLogoutResultDel(success); });
}

void OptionSetting_Window::platformLogoutResultDel(bool success) {
    // The game's own logout follows only a successful platform logout; after a failure the player
    // stays logged in to the game.
    if (success) Main::instance().set_LogOut();
}

void OptionSetting_Window::TouchCoupon() {
    // No result handler is passed, so this window takes no part in what follows the player's
    // answer.
    PopupData data(PopupType::Choise, TextData::PopUpText.get(57), TextData::PopUpText.get(58), TextData::PopUpText.get(59), nullptr);
    data.setInputBoxDefaultText("");
    PopUpManager::instance().addPopDialog(PopUpUI::CouponPop, std::move(data));
}

void OptionSetting_Window::TouchMail() {
    // Korean and other players get different support pages, each with its own settings key and
    // built-in address.
    OptionWebPages::Open(Korean() ? OptionWebPages::Address(OptionWebPages::SupportKoKey, OptionWebPages::kSupportKo)
                                  : OptionWebPages::Address(OptionWebPages::SupportEnKey, OptionWebPages::kSupportEn));
}

void OptionSetting_Window::TouchCommunity() {
    OptionWebPages::Open(Korean() ? OptionWebPages::Address(OptionWebPages::CommunityKey, OptionWebPages::kCommunity)
                                  : OptionWebPages::Address(OptionWebPages::SocialKey, OptionWebPages::kSocial));
}

void OptionSetting_Window::TouchLanguage() {
    PopUpManager::instance().addPopDialog(
        PopUpUI::LanguagePop,
        PopupData(PopupType::Choise, TextData::LanguageText.get(0), TextData::LanguageText.get(1),
                  ui::Reply(this, [](OptionSetting_Window& w, PopResult r, const PopupParam&) { w.LaungePopResult(r); })));
}

void OptionSetting_Window::LaungePopResult(PopResult result) {
    // Only Yes goes on. It leads to a notice, and the restart waits until that notice is answered.
    if (result != PopResult::Yes) return;
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Notice, "", TextData::PopUpText.get(20), [](PopResult r, const PopupParam&) { restartPopResult(r); }));
}

// The result is ignored: the notice offers no choice, so any way of closing it restarts the game.
void OptionSetting_Window::restartPopResult(PopResult) { Main::instance().restartGame(true); }

void OptionSetting_Window::TouchHistory() { UIManager::instance().addUIMenu(UI_InfoType::HistoryUI); }

void OptionSetting_Window::TouchGDPRBtn() { PopUpManager::instance().addPopDialog(PopUpUI::GDPR_OptionPop, PopupData(std::string())); }

// ---- guest binding ----

void OptionSetting_Window::TouchBinding() {
    // Start of the binding chain: Yes opens the binding view, a button there logs in to a
    // platform, and a successful login sends the binding request whose reply ends in
    // ReceiveBinding.
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", TextData::PopUpText.get(33),
                  ui::Reply(this, [](OptionSetting_Window& w, PopResult r, const PopupParam&) { w.bindingPopResult(r); })));
}

void OptionSetting_Window::bindingPopResult(PopResult result) {
    // Any other answer leaves the view hidden and the guest account as it is.
    if (result == PopResult::Yes) Show(Part("m_pBindingView"), true);
}

void OptionSetting_Window::TouchBindingClose() { Show(Part("m_pBindingView"), false); }

void OptionSetting_Window::TouchGpgsLogin() { PlatformLogin(int32_t(LgnChnID::GPGS)); }
void OptionSetting_Window::TouchFBLogin() { PlatformLogin(int32_t(LgnChnID::FB)); }

void OptionSetting_Window::PlatformLogin(int32_t channel) {
    // Shared by both login buttons. The binding request is not sent here but from the reply, once
    // the login has succeeded.
    PlatformManager::instance().Login(LgnChnID(channel), ui::Reply(this, [](OptionSetting_Window& w, bool success, const std::string&) {
                                          w.platformLoginResultDel(success);
                                      }));
}

void OptionSetting_Window::platformLoginResultDel(bool success) {
    // After a failed login the binding view stays open, so the player can try again or choose the
    // other platform.
    if (!success) return;
    // Captured in place of a bare this, so get() can be asked for the window when the reply
    // arrives. ReceiveBinding accepts null.
    eng::Ref<OptionSetting_Window> self(this);
    // A member request: the reply comes with every result code, also after the window has gone.
    NetManager::instance().setBinding([self](const JsonValue& data) { ReceiveBinding(self.get(), data); });
}

// Passes on to the static handler, so a reply is treated alike whichever way it comes in.
void OptionSetting_Window::reciveBinding(const JsonValue& data) { ReceiveBinding(this, data); }

void OptionSetting_Window::ReceiveBinding(OptionSetting_Window* window, const JsonValue& data) {
    // The window may be null here. The popups below are shown all the same, since the player must
    // still learn the result.
    if (window) Show(window->Part("m_pBindingView"), false);
    int32_t code = 0;
    // A reply without "ResultCode" keeps code 0 and takes the success branch. One whose code
    // cannot be read as an integer becomes -1 and takes the error branch.
    const auto found = data.is_object() ? data.find("ResultCode") : data.end();
    if (data.is_object() && found != data.end() && !JsonDecode::TryToInt(*found, code)) {
        platform::Log::Warning("OptionSetting_Window: the binding reply's result code is not an integer");
        code = -1;
    }
    PopUpManager& popups = PopUpManager::instance();
    if (code == 0) {
        // Redraws the binding button, user ID and login icon from the current account data.
        if (window) window->checkGuestUser();
        popups.addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Notice, "", TextData::PopUpText.get(34)));
        return;
    }
    // Only kBindResultUsed has its own text. Every other failure, -1 included, shows the message
    // for result code 1.
    const std::string text = code == kBindResultUsed ? TextData::PopUpText.get(47) : NetManager::instance().ErrText().getResultCodeMsg(1);
    popups.addPopDialog(PopUpUI::NormalPop,
                        PopupData(PopupType::Notice, "", text, [](PopResult r, const PopupParam&) { bindingErrPopResult(r); }));
}

void OptionSetting_Window::bindingErrPopResult(PopResult) {
    // By now the platform login has succeeded but the binding has not, so any answer to the notice
    // logs the player out, first of the platform and then, if that works, of the game.
    PlatformManager::instance().Logout([](bool success, const std::string&) { platformLogoutResultDel(success); });
}

// ================================================================ push settings

void PushOptionWindow::Awake() {
    UIBase::Awake();
    // Every switch counts as on until init reads the saved choices.
    m_aNotification.fill(true);
}

void PushOptionWindow::BringIn() {
    UIBase::BringIn();
    // Handlers and saved flags are set up once. A later BringIn keeps the switches as the player
    // left them and does not read the account again.
    if (m_bSetUp) return;
    m_bSetUp = true;
    auto bind = [this](const std::string& path, std::function<void()> fn) {
        if (auto* t = ui::Find<tk::TouchItem>(object(), path)) t->AddClick(std::move(fn));
    };
    // Back and OK do the same thing; neither of them discards the changes.
    bind("m_BackBtn", ui::Reply(this, [](PushOptionWindow& w) { w.OutEvent(); }));
    bind("m_OkBtn", ui::Reply(this, [](PushOptionWindow& w) { w.OutEvent(); }));
    bind("m_AllBtn", ui::Reply(this, [](PushOptionWindow& w) { w.AllEvent(); }));
    for (int i = 0; i < kCount; ++i) bind(SwitchPath("m_PushBtn", i), ui::Reply(this, [i](PushOptionWindow& w) { w.TouchPushToglle(i); }));
    init();
}

void PushOptionWindow::init() {
    SetLabel(object(), "m_TitleText", TextData::GlovalText.get(26));
    SetLabel(object(), "m_AllBtn/m_AllText", TextData::NotificationText.get(40));
    const std::vector<bool>& flags = UserMain::instance().NotificationOptionValue();
    for (int i = 0; i < kCount; ++i) {
        SetLabel(object(), SwitchPath("m_PushBtn", i) + "/Name", TextData::NotificationText.get(20 + i));
        // The saved list may be shorter than kCount, and a switch without an entry is on. With
        // three saved values, index 3 and up start as true.
        m_aNotification[size_t(i)] = size_t(i) < flags.size() ? flags[size_t(i)] : true;
        NotificationButtonSetting(i);
    }
}

void PushOptionWindow::NotificationButtonSetting(int type) {
    // The same number picks the button and its flag, as laid out in BuildPush.
    DrawSwitch(ui::Node(object(), SwitchPath("m_PushBtn", type)), m_aNotification[size_t(type)]);
}

void PushOptionWindow::TouchPushToglle(int item) {
    // Comes before the array access below, so an index outside the switches changes nothing.
    if (item < 0 || item >= kCount) return;
    bool& flag = m_aNotification[size_t(item)];
    flag = !flag;
    NotificationButtonSetting(item);
    if (!Korean()) return;
    int on = 0;
    for (bool f : m_aNotification) on += f ? 1 : 0;
    // Consent changes only at the edges: the first switch turned on, or the last turned off. Going
    // from two on to one also leaves a count of 1, but flag is then false and no notice appears.
    if (on == 1 && flag) KoreaPushAgreePop(true);
    else if (on == 0) KoreaPushAgreePop(false);
}

void PushOptionWindow::AllEvent() {
    bool anyOn = false;
    for (bool f : m_aNotification) anyOn = anyOn || f;
    // One switch on is enough to turn all of them off; only when none is on does the button turn
    // all on. With a single switch on, the first press clears it and the second sets them all.
    m_aNotification.fill(!anyOn);
    for (int i = 0; i < kCount; ++i) NotificationButtonSetting(i);
    // Unlike a single switch, this gives a notice on every press. The language check is inside the
    // call.
    KoreaPushAgreePop(!anyOn);
}

void PushOptionWindow::KoreaPushAgreePop(bool bAgree) {
    if (!Korean()) return;
    // The consent date is the device's own, as the player reads it on the phone.
    const eng::DateTime now = eng::Clock::instance().Now();
    // Joins the date to the line that says whether the player agreed or refused. It only informs;
    // the flags have been changed already.
    PopUpManager::instance().addTimePopDialog(StringFormat(TextData::PushAgreeBase, now.year(), now.month(), now.day()) +
                                              (bAgree ? TextData::PushAgreeOk : TextData::PushAgreeNo));
}

void PushOptionWindow::OutEvent() {
    // Saves nothing itself: the choices go to the account in backPopUp.
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

void PushOptionWindow::backPopUp() {
    // Until here the changes live only in m_aNotification. They are handed over before the base
    // class does its part, in the same index order that init reads them back.
    UserMain::instance().set_NotificationOption(std::vector<bool>(m_aNotification.begin(), m_aNotification.end()));
    UIBase::backPopUp();
}

namespace {
// Runs during static initialisation and hands over the function that registers both windows'
// layouts.
const bool kLayoutsAdded = AddScreenLayouts("lobby/OptionSetting_Window", &RegisterOptionSettingLayouts);
}  // namespace
