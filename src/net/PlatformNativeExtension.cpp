/*
 * Routes sign-in and logout to the service behind each channel. PlatformNativeExtension chooses by
 * LgnChnID and forwards to a plug-in made on first use; PlatformPlugInAndroid turns the request
 * into calls on the game services, the social SDK or NativeBinding and reports back as (success,
 * text). Login stores its channel in m_LgnChnID, and LogOut takes its route from there. Guest
 * sign-ins and logouts answer before the call returns, so callers must have their own state ready
 * first.
 */
#include "net/PlatformNativeExtension.h"

#include "data/context/GameContext.h"
#include "net/NativeBinding.h"
#include "platform/Log.h"
#include "platform/SignIn.h"

std::string LgnChnIDName(LgnChnID id) {
    switch (id) {
        case LgnChnID::None: return "None";
        case LgnChnID::SandBox: return "SandBox";
        case LgnChnID::GPGS: return "GPGS";
        case LgnChnID::GameCenter: return "GameCenter";
        case LgnChnID::FB: return "FB";
        case LgnChnID::Guest: return "Guest";
    }
    // Reached by a number cast to the enum that matches no member; it is printed as digits.
    return std::to_string(int32_t(id));
}

// ---- PlatformPluginBase ----

void PlatformPluginBase::requestPayment(const std::string& /*productID*/, const std::string& /*payLoad*/,
                                        PlatformResultDel /*del*/) {}

// The base version has no prices, so a caller must check for an empty list before indexing it.
std::vector<std::string> PlatformPluginBase::getProductPrice(const std::string& /*pID*/) { return {}; }

// ---- PlatformPlugInAndroid ----

PlatformPlugInAndroid::PlatformPlugInAndroid() { platform::GameServices::Current().Activate(false); }

// Init and Binding never call del; the other commands answer through it when it is set.
void PlatformPlugInAndroid::request(PlatformAction cmd, const std::string& /*param*/, PlatformResultDel del) {
    switch (cmd) {
        case PlatformAction::Init:
            fbInit(nullptr);
            return;
        case PlatformAction::LogIn: {
            platform::GameServices& services = platform::GameServices::Current();
            // The callback keeps its own copy of del, because the answer may come after request()
            // has returned. The player id is read only after a successful sign-in.
            services.Authenticate([del](bool ok) {
                if (!del) return;
                if (ok)
                    del(true, platform::GameServices::Current().LocalPlayerId());
                else
                    del(false, "");
            });
            return;
        }
        case PlatformAction::LogOut:
            platform::GameServices::Current().SignOut();
            if (del) del(true, "LogOut Sucess!");
            return;
        case PlatformAction::GuestLogin:
            // The GUID is passed on as the platform user id, in the same place as a service's
            // player id.
            if (del) del(true, NativeBinding::getGUID());
            return;
        case PlatformAction::Binding:
            return;
    }
}

bool PlatformPlugInAndroid::isAuthorized() { return platform::GameServices::Current().IsAuthenticated(); }

void PlatformPlugInAndroid::fbInit(PlatformResultDel /*del*/) {
    platform::SocialSdk& sdk = platform::SocialSdk::Current();
    // Initialisation happens once; later calls only activate the app. On the first call,
    // activation waits for the completion handler, which tests again because completion alone does
    // not prove success.
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    sdk.Init(
        [] {
            platform::SocialSdk& s = platform::SocialSdk::Current();
            platform::Log::Info(std::string("FB.Init completed: Is user logged in? ") +
                                (s.IsLoggedIn() ? "True" : "False"));
            if (s.IsInitialized()) s.ActivateApp();
        },
        [](bool shown) { platform::Log::Info(std::string("Is game showing? ") + (shown ? "True" : "False")); });
}

void PlatformPlugInAndroid::fbLogin(PlatformResultDel del) {
    m_resultDel = std::move(del);
    platform::SocialSdk::Current().LogInWithReadPermissions(
        {"public_profile", "email"}, [this](const platform::SocialLoginResult& result) {
            // Called through a copy, so a callback that starts another fbLogin can replace
            // m_resultDel while this one is still running.
            PlatformResultDel answer = m_resultDel;
            if (!answer) return;
            platform::SocialSdk& sdk = platform::SocialSdk::Current();
            // An error text takes precedence over the login state. With neither an error nor a
            // login, as after a cancelled dialog, the answer is (false, "").
            if (!result.error.empty())
                answer(false, "Error Response:\n" + result.error);
            else if (sdk.IsLoggedIn())
                answer(true, sdk.AccessTokenUserId());
            else
                answer(false, "");
        });
}

void PlatformPlugInAndroid::fbUserInfo(PlatformResultDel del) {
    if (del) del(true, platform::SocialSdk::Current().AccessTokenUserId());
}

void PlatformPlugInAndroid::fbLogout(PlatformResultDel del) {
    platform::SocialSdk::Current().LogOut();
    if (del) del(true, "");
}

// ---- PlatformNativeExtension ----

namespace {
GameContext::Member<PlatformNativeExtension> g_member("PlatformNativeExtension");
}  // namespace

PlatformNativeExtension& PlatformNativeExtension::Instance() { return g_member.get(); }

void PlatformNativeExtension::initPlugIn() { m_plugin = std::make_unique<PlatformPlugInAndroid>(); }

void PlatformNativeExtension::Init() {
    // Login, LogOut and isAuthorized make the same test, so each of them works without Init and
    // after reset().
    if (!m_plugin) initPlugIn();
    m_plugin->request(PlatformAction::Init, "", nullptr);
}

void PlatformNativeExtension::Login(LgnChnID chnID, PlatformResultDel del) {
    if (!m_plugin) initPlugIn();
    // Stored before the request goes out and kept even if the sign-in fails.
    m_LgnChnID = chnID;
    switch (chnID) {
        case LgnChnID::GPGS:
        case LgnChnID::GameCenter:
            m_plugin->request(PlatformAction::LogIn, "", std::move(del));
            return;
        case LgnChnID::FB:
            m_plugin->fbLogin(std::move(del));
            return;
        case LgnChnID::Guest:
            m_plugin->request(PlatformAction::GuestLogin, "", std::move(del));
            return;
        case LgnChnID::None:
        case LgnChnID::SandBox:
            // These two have no service behind them, so del is dropped without being called.
            return;
    }
}

void PlatformNativeExtension::LogOut(PlatformResultDel del) {
    if (!m_plugin) initPlugIn();
    platform::Log::Info("LogOut:" + LgnChnIDName(m_LgnChnID));
    // Copied and cleared before the call, because both logouts answer before returning: a callback
    // that signs in again would otherwise have its new channel wiped.
    const LgnChnID channel = m_LgnChnID;
    m_LgnChnID = LgnChnID::None;
    if (channel == LgnChnID::FB)
        m_plugin->fbLogout(std::move(del));
    else if (channel == LgnChnID::GPGS)
        m_plugin->request(PlatformAction::LogOut, "", std::move(del));
}

bool PlatformNativeExtension::isAuthorized() {
    if (!m_plugin) initPlugIn();
    return m_plugin->isAuthorized();
}

void PlatformNativeExtension::reset() {
    // The next call that needs a plug-in makes a fresh one.
    m_plugin.reset();
    m_LgnChnID = LgnChnID::None;
}
