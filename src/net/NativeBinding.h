#pragma once
// Both directions of the bridge to the phone's activity: NativeBinding calls its methods (one
// operation per method), NativeListener receives the messages it sends back, and
// PermmissionListener starts the client once the runtime permission is granted.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

enum class PopResult : int32_t;
class PopupParam;

namespace platform {
class NativeActivity;
}

class NativeBinding {
public:
    NativeBinding() = delete;

    // Keeps the activity once (later calls do nothing), then turns the developer console off.
    static void initUIBinding(bool isRelease);
    static void DebugOn(bool on);
    static bool bound() { return s_bound; }

    static void StartWebView(const std::string& url, int32_t wid, int32_t hei, bool bShowCheckBox,
                             const std::string& checkBoxTxt);
    static void onAppQuitDialog(const std::string& msg);
    static void shopDeveloperSiteGoogle();
    // The guest credential: the activity's unique id when it is longer than 4 characters, else a
    // random one made once and kept in the settings store (a guest must keep the account).
    static std::string getGUID();
    // The device id sent as "PNID": the activity's answer when not empty, else 29 random digits.
    static std::string getCUID();
    static void refreshGallery(const std::string& filePath);
    static void toastMsg(const std::string& msg);
    // Cancels the same id first; delay and repeat travel in milliseconds.
    static void SetLocalNotification(int32_t id, int32_t delaySec, const std::string& title,
                                     const std::string& message, const std::string& ticker, int32_t repSec);
    static void CancelNotification(int32_t id);
    static std::string getCountry();
    static bool isInstallApp(const std::string& packageName);
    static int32_t GetSDKLevel();

    // Settings key of the saved random guest credential.
    static constexpr const char* GuestIdKey = "GstUniqID";
    // The random ids: `count` digits, each 1 to 9.
    static std::string RandomDigits(int count);

    // ---- test answers, checked before the activity is asked ----
    // A non-empty value answers getCountry / getCUID instead of the activity.
    static std::string s_country;
    static inline std::string s_cuid;
    // getCUID calls (the bridge is slow; the account requests ask once per run).
    static inline int s_cuidCalls = 0;
    // Every quit dialog shown, with its text.
    static std::vector<std::string> s_quitDialogs;
    static int s_debugOnCalls;

    // Back to an unbound binding with a fresh desktop activity (tests, restart).
    static void reset();

private:
    static platform::NativeActivity& activity();
    static bool s_bound;
};

// The receiver of the activity's messages, created once and kept for the run.
class NativeListener {
public:
    using nativeEventDel = std::function<void(const std::string&)>;
    using webViewCloseDel = std::function<void(const std::string&)>;

    // Made on first use; making it binds the activity.
    static NativeListener& instance();

    // Called by the application object as it enters its Init state; nothing to do.
    void init() { ++m_initCount; }
    int initCount() const { return m_initCount; }
    bool m_bInit = false;

    nativeEventDel& evtDel() { return eventResult; }
    void setEvtDel(nativeEventDel del) { eventResult = std::move(del); }
    webViewCloseDel webCloseEventDel;

    // ---- messages from the activity ----
    // "Yes" quits, "More" opens the cross-promotion popup, anything else is ignored.
    void AppQuitDialogResult(const std::string& result);
    void setWebViewClose(const std::string& text);
    void eventResultListener(const std::string& text);
    void setDeviceToken(const std::string& token);
    void setReleaseDeviceToken(const std::string& token);

    // The cross-promotion popup over the current screen, and its answer.
    void MoreGamePop();
    void MoreGamePopResult(PopResult result, const PopupParam& param);

    // Quitting forgets the listener's state (tests, restart).
    void reset();

private:
    friend class GameContext;  // makes the one instance
    NativeListener();
    int m_initCount = 0;
    nativeEventDel eventResult;
};

// Lives in the first scene: asks for the runtime permission and, once it is granted, loads the
// scene "Init".
class PermmissionListener : public eng::Component {
public:
    void Awake() override;
    void Start() override {}

    // The activity's message; its text is not used.
    void PERMISSION_GRANTED(const std::string& text);
    bool granted() const { return m_bGranted; }

private:
    bool m_bGranted = false;
};
