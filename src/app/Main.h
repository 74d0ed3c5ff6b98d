#pragma once
// The application object: a component of the scene "Game" kept across scene loads. It picks the
// interface language and loads the texts, keeps the low-effects switch, owns the application
// state and runs each state's entry action, handles the device back key for the whole client,
// routes battle touches, reacts to pause and resume, and tears the client down for a restart, a
// logout or a change of server.
//
// Before the scene "Game" exists, instance() answers a dormant object that was never woken (it
// holds the state that early code and tests set); the component found in the scene
// takes over as soon as it wakes.
#include <cstdint>
#include <functional>
#include <string_view>

#include "app/MainState.h"
#include "data/text/SupportLanguage.h"
#include "engine/Component.h"
#include "engine/DateTime.h"

enum class PopResult : int32_t;

// Registers the scene "Game": a root kept across loads holding the application object, the game
// clock, the GUI camera and the popup manager (both at world x -2000, where the screens show).
void RegisterGameScene();

// The state's member name ("Menu"); "" outside the list.
std::string_view MainStateName(MainState state);

class Main : public eng::Component {
public:
    static constexpr std::string_view LowModeKey = "LowMode";
    static constexpr std::string_view LanguageKey = "LggCd";
    // Minutes in the background after which the session counts as lost.
    static constexpr double kMaxAwayMinutes = 50.0;

    Main();
    ~Main() override;
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    static Main& instance();
    // The woken component of the scene, or null (it is looked up among the scene's objects).
    static Main* live();

    // The interface language. It is the data layer's current language, so the text store and the
    // table cache read the value set here without asking the application object.
    struct LanguageField {
        LanguageField& operator=(SupportLanguage lang) {
            CurrentLanguage::Set(lang);
            return *this;
        }
        LanguageField& operator=(const LanguageField&) { return *this; }
        operator SupportLanguage() const { return CurrentLanguage::Get(); }
        explicit operator int() const { return static_cast<int>(CurrentLanguage::Get()); }
    };
    LanguageField language;
    MainState mainState = MainState::Init;
    SupportLanguage supportLanguage() const { return language; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // Stores the state and runs its entry action.
    void set_State(MainState state);
    // Called with each state as it is entered, before its entry action (the client's trace).
    static inline std::function<void(MainState)> onStateEntered;
    // Saves a new language under "LggCd"; the caller restarts with restartGame(true).
    void setLanguage(SupportLanguage lang);
    bool isLowModeOption() const { return m_bLowMode; }
    void setLowModeOption(bool on);
    void memoryGC();

    void checkBattleTouchTarget();
    // The input stage's battle touch routing (see Main.cpp).
    static void routeBattleTouches();
    void checkBattleTouchTarget(bool isCheck);

    // ---- tear-down ----
    void restartGame(bool bLanguageChange);
    void init_IOS();
    void set_LogOut();
    void set_ChannelChange();
    void removeLocalSaveData();

    // ---- title flow ----
    void endTitleUI();
    void make_AgreePopup();

    // Quits the application: the top screen is told once, then the quit is recorded (the process
    // owner ends the run).
    void ApplicationQuit();
    bool applicationQuitRequested = false;

    // ---- popup answers ----
    void NetErrorReLogin(PopResult result, const void* param);
    void NetErrorServerDie(PopResult result, const void* param);
    void restartPopResult(PopResult result, const void* param);
    void PopupResultGameQuit(PopResult result, const void* param);

    bool m_bInit = false;
    eng::DateTime m_pauseTime;

private:
    void WakeUp();
    void LanguageSetup();
    void HandleBackKey();
    void QuitRule();
    void Dispatch();
    void EnterState(MainState state);
    void LoadSelectedStageMap();
    void EnterBattleState(int state);

    bool m_bLowMode = false;
};
