#pragma once
// The phone's sign-in services: the game-services platform (player sign-in and achievements) and
// the social SDK (init, login, access token, app events). The game reaches them through
// Current(); the desktop stand-ins answer as tests script them: success with an id, failure with
// a text, or no answer at all (kept, so a test can answer it late).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// How a scripted sign-in is answered.
enum class SignInScript { Succeed, Fail, NoAnswer };

class GameServices {
public:
    using AuthDel = std::function<void(bool success)>;
    using ReportDel = std::function<void(bool success)>;

    virtual ~GameServices() = default;
    static GameServices& Current();
    static void SetCurrent(std::unique_ptr<GameServices> services);

    virtual void Activate(bool debugLog) = 0;
    // Authenticates the local player; the answer says whether it worked.
    virtual void Authenticate(AuthDel del) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The local player's id (a secret: never logged).
    virtual std::string LocalPlayerId() const = 0;
    virtual void SignOut() = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress, ReportDel del) = 0;
    // Shows the platform's own achievements screen over the game.
    virtual void ShowAchievementsUI() = 0;
};

class DesktopGameServices : public GameServices {
public:
    void Activate(bool debugLog) override;
    void Authenticate(AuthDel del) override;
    bool IsAuthenticated() const override { return m_authenticated; }
    std::string LocalPlayerId() const override { return m_authenticated ? playerId : std::string(); }
    void SignOut() override;
    void ReportProgress(const std::string& achievementId, double progress, ReportDel del) override;
    void ShowAchievementsUI() override { ++achievementScreens; }

    // ---- script ----
    SignInScript signIn = SignInScript::Succeed;
    std::string playerId = "g-player";
    // Achievement reports: answered at once with this value, or kept when NoAnswer.
    SignInScript report = SignInScript::Succeed;
    // Answers the kept sign-in (false when none waits).
    bool answerPendingSignIn(bool success);
    bool signInPending() const { return bool(m_pendingAuth); }
    // Signs the player in or out from outside the game (the player did it in the system).
    void setAuthenticated(bool on) { m_authenticated = on; }

    // ---- record ----
    bool activated = false;
    int authenticateCalls = 0;
    int signOutCalls = 0;
    int achievementScreens = 0;
    struct Report {
        std::string id;
        double progress = 0;
    };
    std::vector<Report> reports;

private:
    AuthDel m_pendingAuth;
    bool m_authenticated = false;
};

struct SocialLoginResult {
    std::string error;     // the SDK's error text, empty when none
    bool loggedIn = false;
};

struct AppEvent {
    std::string name;
    std::optional<double> valueToSum;
    std::map<std::string, std::string> parameters;
};

class SocialSdk {
public:
    using InitDel = std::function<void()>;
    using HideDel = std::function<void(bool isGameShown)>;
    using LoginDel = std::function<void(const SocialLoginResult&)>;

    virtual ~SocialSdk() = default;
    static SocialSdk& Current();
    static void SetCurrent(std::unique_ptr<SocialSdk> sdk);

    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void Init(InitDel onInit, HideDel onHide) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDel del) = 0;
    // The user id of the current access token (a secret: never logged).
    virtual std::string AccessTokenUserId() const = 0;
    virtual void LogOut() = 0;
    virtual void LogAppEvent(const AppEvent& event) = 0;
};

// Writes every app event to the log (name, value, parameters) and keeps it.
class DesktopSocialSdk : public SocialSdk {
public:
    bool IsInitialized() const override { return m_initialized; }
    bool IsLoggedIn() const override { return m_loggedIn; }
    void Init(InitDel onInit, HideDel onHide) override;
    void ActivateApp() override { ++activations; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDel del) override;
    std::string AccessTokenUserId() const override { return m_loggedIn ? userId : std::string(); }
    void LogOut() override;
    void LogAppEvent(const AppEvent& event) override;

    // ---- script ----
    // Init completes at once unless false (the SDK then stays uninitialised).
    bool initCompletes = true;
    SignInScript login = SignInScript::Succeed;
    std::string userId = "fb-user";
    std::string errorText = "login failed";
    // A Fail with an empty errorText ends without an error and without a logged-in user.
    bool answerPendingLogin(const SocialLoginResult& result);
    bool loginPending() const { return bool(m_pendingLogin); }

    // ---- record ----
    int initCalls = 0;
    int activations = 0;
    int loginCalls = 0;
    int logoutCalls = 0;
    std::vector<std::string> permissionsAsked;
    std::vector<AppEvent> events;

private:
    LoginDel m_pendingLogin;
    bool m_initialized = false;
    bool m_loggedIn = false;
};

}  // namespace platform
