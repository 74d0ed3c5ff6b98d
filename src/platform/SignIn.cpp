#include "platform/SignIn.h"

#include <cmath>
#include <sstream>

#include "platform/Log.h"

namespace platform {

namespace {

std::unique_ptr<GameServices>& ServicesSlot() {
    static std::unique_ptr<GameServices> services;
    return services;
}

std::unique_ptr<SocialSdk>& SdkSlot() {
    static std::unique_ptr<SocialSdk> sdk;
    return sdk;
}

}  // namespace

GameServices& GameServices::Current() {
    if (!ServicesSlot()) ServicesSlot() = std::make_unique<DesktopGameServices>();
    return *ServicesSlot();
}

void GameServices::SetCurrent(std::unique_ptr<GameServices> services) {
    ServicesSlot() = services ? std::move(services) : std::make_unique<DesktopGameServices>();
}

void DesktopGameServices::Activate(bool /*debugLog*/) { activated = true; }

void DesktopGameServices::Authenticate(AuthDel del) {
    ++authenticateCalls;
    switch (signIn) {
        case SignInScript::Succeed:
            m_authenticated = true;
            if (del) del(true);
            return;
        case SignInScript::Fail:
            m_authenticated = false;
            if (del) del(false);
            return;
        case SignInScript::NoAnswer:
            m_pendingAuth = std::move(del);
            return;
    }
}

bool DesktopGameServices::answerPendingSignIn(bool success) {
    if (!m_pendingAuth) return false;
    AuthDel del = std::move(m_pendingAuth);
    m_pendingAuth = nullptr;
    m_authenticated = success;
    del(success);
    return true;
}

void DesktopGameServices::SignOut() {
    ++signOutCalls;
    m_authenticated = false;
}

void DesktopGameServices::ReportProgress(const std::string& achievementId, double progress, ReportDel del) {
    reports.push_back(Report{achievementId, progress});
    if (report == SignInScript::NoAnswer) return;
    const bool ok = report == SignInScript::Succeed && m_authenticated;
    if (del) del(ok);
}

SocialSdk& SocialSdk::Current() {
    if (!SdkSlot()) SdkSlot() = std::make_unique<DesktopSocialSdk>();
    return *SdkSlot();
}

void SocialSdk::SetCurrent(std::unique_ptr<SocialSdk> sdk) {
    SdkSlot() = sdk ? std::move(sdk) : std::make_unique<DesktopSocialSdk>();
}

void DesktopSocialSdk::Init(InitDel onInit, HideDel /*onHide*/) {
    ++initCalls;
    if (!initCompletes) return;
    m_initialized = true;
    if (onInit) onInit();
}

void DesktopSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDel del) {
    ++loginCalls;
    permissionsAsked = permissions;
    switch (login) {
        case SignInScript::Succeed:
            m_loggedIn = true;
            if (del) del(SocialLoginResult{"", true});
            return;
        case SignInScript::Fail:
            m_loggedIn = false;
            if (del) del(SocialLoginResult{errorText, false});
            return;
        case SignInScript::NoAnswer:
            m_pendingLogin = std::move(del);
            return;
    }
}

bool DesktopSocialSdk::answerPendingLogin(const SocialLoginResult& result) {
    if (!m_pendingLogin) return false;
    LoginDel del = std::move(m_pendingLogin);
    m_pendingLogin = nullptr;
    m_loggedIn = result.loggedIn && result.error.empty();
    del(result);
    return true;
}

void DesktopSocialSdk::LogOut() {
    ++logoutCalls;
    m_loggedIn = false;
}

void DesktopSocialSdk::LogAppEvent(const AppEvent& event) {
    events.push_back(event);
    std::ostringstream line;
    line << "AppEvent " << event.name;
    if (event.valueToSum) line << " value=" << *event.valueToSum;
    for (const auto& [key, value] : event.parameters) line << ' ' << key << '=' << value;
    Log::Info(line.str());
}

}  // namespace platform
