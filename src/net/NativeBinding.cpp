#include "net/NativeBinding.h"

#include <memory>
#include <random>

#include "app/InitScene.h"
#include "app/Main.h"
#include "data/context/GameContext.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Scenes.h"
#include "net/PlatformManager.h"
#include "net/PlatformNativeExtension.h"
#include "platform/Log.h"
#include "platform/NativeActivity.h"
#include "platform/Settings.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

std::string NativeBinding::s_country;
std::vector<std::string> NativeBinding::s_quitDialogs;
int NativeBinding::s_debugOnCalls = 0;
bool NativeBinding::s_bound = false;

// ---- NativeBinding ----

platform::NativeActivity& NativeBinding::activity() {
    // The language choice asks for the country before the listener exists, so the binding is
    // made on the first call that needs it.
    if (!s_bound) initUIBinding(false);
    return platform::NativeActivity::Current();
}

void NativeBinding::initUIBinding(bool /*isRelease*/) {
    if (s_bound) return;
    s_bound = true;
    DebugOn(false);
}

void NativeBinding::DebugOn(bool /*on*/) {
    // The developer console stays off whatever is asked: the desktop engine has none to show.
    ++s_debugOnCalls;
}

void NativeBinding::StartWebView(const std::string& url, int32_t wid, int32_t hei, bool bShowCheckBox,
                                 const std::string& checkBoxTxt) {
    activity().showWebView(url, wid, hei, bShowCheckBox, checkBoxTxt);
}

void NativeBinding::onAppQuitDialog(const std::string& msg) {
    s_quitDialogs.push_back(msg);
    activity().AppQuitDialog(msg);
}

void NativeBinding::shopDeveloperSiteGoogle() { activity().shopDeveloperSiteGoogle(); }

std::string NativeBinding::RandomDigits(int count) {
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> digit(1, 9);
    std::string out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) out.push_back(char('0' + digit(engine)));
    return out;
}

std::string NativeBinding::getGUID() {
    platform::Settings& settings = platform::Settings::instance();
    // A guest saved with the device's id from before ids were scoped to the data folder keeps it,
    // or it would lose its account.
    if (settings.GetInt(PlatformManager::LgnChnIDKey, 0) == static_cast<int32_t>(LgnChnID::Guest)) {
        std::string saved = settings.GetString(PlatformManager::LgnChnPID);
        if (activity().IsUnscopedDeviceId(saved)) return saved;
    }
    std::string id = activity().getUniqueID();
    if (id.size() > 4) return id;
    // A fallback made anew at every call would hand the guest a new account each start.
    std::string saved = settings.GetString(GuestIdKey);
    if (saved.size() == 30) return saved;
    saved = RandomDigits(30);
    settings.SetString(GuestIdKey, saved);
    return saved;
}

std::string NativeBinding::getCUID() {
    ++s_cuidCalls;
    if (!s_cuid.empty()) return s_cuid;
    std::string id = activity().getCUID();
    if (!id.empty()) return id;
    return RandomDigits(29);
}

void NativeBinding::refreshGallery(const std::string& filePath) { activity().refreshGallery(filePath); }

void NativeBinding::toastMsg(const std::string& msg) { activity().toastMsg(msg); }

void NativeBinding::SetLocalNotification(int32_t id, int32_t delaySec, const std::string& title,
                                         const std::string& message, const std::string& ticker, int32_t repSec) {
    CancelNotification(id);
    activity().SetLocalNotification(id, int64_t(delaySec) * 1000, title, message, ticker, int64_t(repSec) * 1000);
}

void NativeBinding::CancelNotification(int32_t id) { activity().CancelNotification(id); }

std::string NativeBinding::getCountry() {
    if (!s_country.empty()) return s_country;
    return activity().getCountry();
}

bool NativeBinding::isInstallApp(const std::string& packageName) { return activity().isInstallApp(packageName); }

int32_t NativeBinding::GetSDKLevel() { return activity().sdkLevel(); }

namespace {
GameContext::State g_state("NativeBinding", &NativeBinding::reset);
}  // namespace

void NativeBinding::reset() {
    s_country.clear();
    s_cuid.clear();
    s_cuidCalls = 0;
    s_quitDialogs.clear();
    s_debugOnCalls = 0;
    s_bound = false;
    platform::NativeActivity::SetCurrent(nullptr);
}

// ---- NativeListener ----

NativeListener::NativeListener() {
    NativeBinding::initUIBinding(false);
    m_bInit = true;
}

namespace {
GameContext::Member<NativeListener> g_member("NativeListener");
}  // namespace

NativeListener& NativeListener::instance() { return g_member.get(); }

void NativeListener::AppQuitDialogResult(const std::string& result) {
    if (result == "Yes")
        Main::instance().ApplicationQuit();
    else if (result == "More")
        MoreGamePop();
}

void NativeListener::setWebViewClose(const std::string& text) {
    if (webCloseEventDel) webCloseEventDel(text);
}

void NativeListener::eventResultListener(const std::string& text) {
    if (eventResult) eventResult(text);
}

void NativeListener::setDeviceToken(const std::string& /*token*/) {}

void NativeListener::setReleaseDeviceToken(const std::string& token) {
    // The push token is a credential: only its length goes to the log.
    platform::Log::Info("setReleaseDeviceToken: <" + std::to_string(token.size()) + " chars>");
}

void NativeListener::MoreGamePop() {
    UIManager& ui = UIManager::instance();
    ui.hide_TopUI(true);
    ui.hide_BotBtn(true);
    ui.Dismiss_UI();
    PopUpManager::instance().addPopDialog(
        PopUpUI::MoreGamePopControl,
        PopupData("", [this](PopResult result, const PopupParam& param) { MoreGamePopResult(result, param); }));
}

void NativeListener::MoreGamePopResult(PopResult /*result*/, const PopupParam& /*param*/) {
    UIManager& ui = UIManager::instance();
    ui.hide_TopUI(false);
    ui.hide_BotBtn(false);
    ui.BringIn_UI();
}

void NativeListener::reset() {
    m_initCount = 0;
    eventResult = nullptr;
    webCloseEventDel = nullptr;
}

// ---- PermmissionListener ----

void PermmissionListener::Awake() {
    // The activity's answer is a message, delivered between frames: the scene change it causes
    // then never runs inside a component's own update.
    eng::Ref<eng::Object> owner = gameObject();
    platform::NativeActivity::Current().requestPermission([owner] {
        eng::Engine::instance().Post([owner] {
            if (eng::Object* o = owner.get())
                if (auto* listener = o->GetComponent<PermmissionListener>()) listener->PERMISSION_GRANTED("");
        });
    });
}

void PermmissionListener::PERMISSION_GRANTED(const std::string& /*text*/) {
    if (m_bGranted) return;
    m_bGranted = true;
    eng::SceneManager& scenes = eng::SceneManager::instance();
    if (!scenes.HasScene("Init")) RegisterInitScene();
    scenes.LoadScene("Init");
}
