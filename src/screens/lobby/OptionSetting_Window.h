#pragma once
// The settings window (screen 125) with its two tabs, the account (id, sign-in channel, guest
// binding, logout, coupon, web pages, language, prologue, consent options, version) and the system
// switches (music, effects, low-end mode, community widget), and the push settings window (154) with
// its six notification switches. Sound and community switches act and save at once; low-end mode is
// applied when the window closes, the notification switches when the push window closes.
// Main thread only.
#include <array>
#include <cstdint>
#include <string>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class TouchItem;
}

enum class SystemOption : int32_t { BgmSound = 0, EffSound = 1, LowSpecMode = 2, SocialSDK = 3, Max = 4 };

// Registers both windows' layouts.
void RegisterOptionSettingLayouts();

// The support, community and social network pages: addresses kept in the settings store, with
// built-in defaults. Only http and https addresses are handed to the browser.
struct OptionWebPages {
    static constexpr const char* SupportKoKey = "SupportPageKo";
    static constexpr const char* SupportEnKey = "SupportPageEn";
    static constexpr const char* CommunityKey = "CommunityPage";
    static constexpr const char* SocialKey = "SocialPage";
    static constexpr const char* kSupportKo = "https://support.example.com/ko";
    static constexpr const char* kSupportEn = "https://support.example.com/en";
    static constexpr const char* kCommunity = "https://community.example.com";
    static constexpr const char* kSocial = "https://social.example.com/embervale";

    static std::string Address(const char* key, const char* builtIn);
    // Opens the address in the browser; anything but http(s) is refused with a log line.
    static bool Open(const std::string& url);
};

class OptionSetting_Window : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/UserInfoUI/OptionSetting_Window";
    static constexpr const char* NCOffKey = "NCOff";
    static constexpr const char* kVersion = "Ver 1.5.0.1a";
    // The platform SDK level above which the community widget can be switched.
    static constexpr int32_t kCommunitySdkLevel = 20;
    static constexpr int32_t kBindResultUsed = 104;

    void BringIn() override;
    void DeviceBackBtn() override { OutEvent(); }

    void setOptionMenu(bool bOpMode);
    void checkGuestUser();
    void set_SystemOptionBtn();
    void SystemOptionButtonSetting(SystemOption type);

    void TouchMenuToggle(bool systemTab);
    void ButtonToggle(SystemOption type);
    void NotiSetBtn();
    void OutEvent();
    void TouchLogOut();
    void TouchCoupon();
    void TouchMail();
    void TouchCommunity();
    void TouchBinding();
    void TouchBindingClose();
    void TouchGpgsLogin();
    void TouchFBLogin();
    void TouchLanguage();
    void TouchHistory();
    void TouchGDPRBtn();

    void logoutPopResult(PopResult result);
    void bindingPopResult(PopResult result);
    void LaungePopResult(PopResult result);
    static void bindingErrPopResult(PopResult result);
    static void restartPopResult(PopResult result);
    void platformLoginResultDel(bool success);
    static void platformLogoutResultDel(bool success);
    void reciveBinding(const JsonValue& data);
    // The reply's handling; `window` is null when the window has gone before the reply came.
    static void ReceiveBinding(OptionSetting_Window* window, const JsonValue& data);

    bool m_bOpMode = false;
    std::array<bool, size_t(SystemOption::Max)> m_aSystemOption{};

    bool setUpDone() const { return m_bSetUp; }

private:
    eng::Object* Part(const char* path) const;
    void OnClick(const char* path, void (OptionSetting_Window::*fn)());
    void PlatformLogin(int32_t channel);
    bool m_bSetUp = false;
};

class PushOptionWindow : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/UserInfoUI/PushOptionWindow";
    static constexpr int kCount = 6;

    void Awake() override;
    void BringIn() override;
    void backPopUp() override;
    void DeviceBackBtn() override { OutEvent(); }

    void init();
    void NotificationButtonSetting(int type);
    void AllEvent();
    void TouchPushToglle(int item);
    static void KoreaPushAgreePop(bool bAgree);
    void OutEvent();

    std::array<bool, kCount> m_aNotification{};

private:
    bool m_bSetUp = false;
};
