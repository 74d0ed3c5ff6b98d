// Sign-in channels: the guest channel through the account requests against the local game
// server, the saved channel at the next start, and the edge cases of the other channels.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "net/NativeBinding.h"
#include "net/NetFixture.h"
#include "net/PlatformManager.h"
#include "net/PlatformNativeExtension.h"
#include "platform/Log.h"
#include "platform/NativeActivity.h"
#include "platform/SignIn.h"
#include "test_support/PlatformRestart.h"

namespace {

// Tests the sign-in manager channel by channel: each request gets a callback that writes into an
// Answer, while the desktop game services and social SDK are scripted to succeed, fail or stay
// silent. The tests then compare the answer with the manager's state, its user id and the saved
// settings. A run goes through Init first, then checkLastLogin or Login; the guest test goes on to
// the account requests and reads the credential as the local server received it. Restart forgets
// memory but keeps the settings, which is how a saved channel returns at the next start.
struct Answer {
    bool called = false;
    // Also false before an answer has come, so tests read called as well where silence and refusal
    // must be told apart.
    bool success = false;
    std::string param;
    // Reveals a callback that ran twice, which called alone would hide.
    int calls = 0;
};

// The callback holds a reference, so the Answer must live as long as an answer can still arrive,
// including a late one.
PlatformResultDel Into(Answer& a) {
    return [&a](bool success, const std::string& param) {
        a.called = true;
        a.success = success;
        a.param = param;
        ++a.calls;
    };
}

platform::DesktopActivity& Activity() {
    return static_cast<platform::DesktopActivity&>(platform::NativeActivity::Current());
}
platform::DesktopGameServices& Services() {
    return static_cast<platform::DesktopGameServices&>(platform::GameServices::Current());
}
platform::DesktopSocialSdk& Social() {
    return static_cast<platform::DesktopSocialSdk&>(platform::SocialSdk::Current());
}

class SignIn : public nettest::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        // Restart runs inside the base's SetUp and TearDown, so the settings store is open both
        // times.
        Restart();
    }
    void TearDown() override {
        Restart();
        NetFixture::TearDown();
    }

    // A new start of the client: everything in memory forgotten, the settings store kept.
    static void Restart() { RestartPlatform(); }

    static PlatformManager& pm() { return PlatformManager::instance(); }

    static void Init() {
        Answer a;
        pm().init(Into(a));
        // init has to answer before it returns, since the Answer lives on this stack frame. A
        // failed assertion leaves only Init; the calling test continues.
        ASSERT_TRUE(a.called && a.success);
    }

    // Sends the account check and the login and returns their payloads as the server saw them.
    std::vector<nlohmann::json> AccountRequests() {
        // Old requests are cleared so that the counts below cover just this pair.
        EXPECT_TRUE(server().clearRequests());
        bool checked = false, loggedIn = false;
        net().getAccountInfo([&](const JsonValue&) { checked = true; });
        net().login("", [&](const JsonValue&) { loggedIn = true; });
        // Both requests are sent without waiting in between, and frames are stepped until both
        // callbacks have run.
        EXPECT_TRUE(Pump([&] { return checked && loggedIn; }));
        std::vector<nlohmann::json> out;
        for (const char* name : {"SetMemberCheck", "SetMemberLogin"}) {
            const nlohmann::json log = server().requests(name);
            // Exactly one of each: a repeated request would fail here as much as a missing one.
            EXPECT_EQ(log.size(), 1u) << name;
            // A missing request still fills its place, so the result has two entries in the order
            // of the names.
            out.push_back(log.empty() ? nlohmann::json() : Payload(log[0]));
        }
        return out;
    }
};

TEST_F(SignIn, GuestGetsThroughTheAccountRequestsAndComesBackAtTheNextStart) {
    // The account requests need a chosen server, so this comes before the sign-in.
    Connect();
    // A device without a usable id: the guest credential is made once and kept.
    Activity().uniqueId = "abcd";
    Init();
    EXPECT_EQ(pm().MarketID, int32_t(MaketID::Google));

    Answer first;
    // Nothing has been saved yet: the check is answered, but with a refusal, and the state stays
    // None.
    pm().checkLastLogin(Into(first));
    EXPECT_TRUE(first.called);
    EXPECT_FALSE(first.success);
    EXPECT_EQ(pm().logInState(), LogInState::None);

    // Capturing starts before Login, so whatever the sign-in logs is covered.
    platform::LogCapture log;
    Answer guest;
    pm().Login(LgnChnID::Guest, Into(guest));
    ASSERT_TRUE(guest.success);
    const std::string guestId = pm().userID;
    EXPECT_EQ(guest.param, guestId);
    // 30 characters show that the four-character device id was passed over for the made one.
    EXPECT_EQ(guestId.size(), 30u);
    EXPECT_EQ(pm().logInState(), LogInState::LogIn);
    EXPECT_TRUE(pm().isGuestMode());
    EXPECT_FALSE(log.containsSubstr(guestId)) << "the guest credential reached the log";

    for (const nlohmann::json& payload : AccountRequests()) {
        // The defaults make a missing field fail the comparison instead of throwing.
        EXPECT_EQ(payload.value("KakaoID", ""), guestId);
        EXPECT_EQ(payload.value("Market", 0), 2);
        // 99 is the number of the guest channel, the same one that is saved in the settings.
        EXPECT_EQ(payload.value("LgnChn", 0), 99);
    }
    // Transfers of the first run must end before Restart, or they would reach into the second one.
    ASSERT_TRUE(Idle());

    // Next start: the saved guest channel signs in again, with the same credential, unasked.
    Restart();
    // With an empty device answer, the id checked below has to come from what was saved.
    Activity().uniqueId = "";
    Init();
    Answer again;
    pm().checkLastLogin(Into(again));
    EXPECT_TRUE(again.success);
    EXPECT_EQ(pm().logInState(), LogInState::LogIn);
    EXPECT_EQ(pm().userID, guestId);
    // Neither count can be negative, so a sum of 0 means that neither platform was asked.
    EXPECT_EQ(Services().authenticateCalls + Social().loginCalls, 0);
    for (const nlohmann::json& payload : AccountRequests()) EXPECT_EQ(payload.value("KakaoID", ""), guestId);
}

TEST_F(SignIn, GuestCredentialOfADeviceIdIsUsedAsItIs) {
    // Five characters, just long enough to be used directly. Login saves it together with the
    // channel number for the next start.
    Activity().uniqueId = "dev-5";
    Init();
    Answer a;
    pm().Login(LgnChnID::Guest, Into(a));
    EXPECT_EQ(a.param, "dev-5");
    EXPECT_EQ(platform::Settings::instance().GetString(PlatformManager::LgnChnPID), "dev-5");
    EXPECT_EQ(platform::Settings::instance().GetInt(PlatformManager::LgnChnIDKey), 99);
}

TEST_F(SignIn, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    // The cases capture nothing and use static members only. Each one calls Init itself, because
    // the loop below puts the client back to a fresh start before it.
    const std::vector<Case> cases = {
        {"SandBox is never answered",
         [] {
             Init();
             Answer a;
             pm().Login(LgnChnID::SandBox, Into(a));
             eng::Engine::instance().RunFrames(40, 1.f);  // past any time-out
             // 40 s is longer than the 30 s after which a game-services sign-in fails, yet this
             // request stays open and the state stays in progress.
             EXPECT_FALSE(a.called);
             EXPECT_EQ(pm().logInState(), LogInState::ProgressLogIn);
         }},
        {"a saved social sign-in is restored without a platform call",
         [] {
             // Channel and id are written before Init, as an earlier run would have left them.
             platform::Settings::instance().SetInt(PlatformManager::LgnChnIDKey, int(LgnChnID::FB));
             platform::Settings::instance().SetString(PlatformManager::LgnChnPID, "fb-saved");
             Init();
             Answer a;
             pm().checkLastLogin(Into(a));
             EXPECT_TRUE(a.success);
             // A restored sign-in passes no id to the callback, unlike a new one, which passes
             // "fb-user" below. The id is read from userID instead.
             EXPECT_EQ(a.param, "");
             EXPECT_EQ(pm().userID, "fb-saved");
             EXPECT_EQ(pm().logInState(), LogInState::LogIn);
             EXPECT_EQ(Social().loginCalls, 0);
             EXPECT_EQ(PlatformNativeExtension::Instance().getLoginChID(), LgnChnID::FB);
         }},
        {"a saved channel without an id is refused",
         [] {
             // Only the channel is saved. Without its id there is nobody to restore, so the check
             // refuses and the state stays None.
             platform::Settings::instance().SetInt(PlatformManager::LgnChnIDKey, int(LgnChnID::GPGS));
             Init();
             Answer a;
             pm().checkLastLogin(Into(a));
             EXPECT_TRUE(a.called);
             EXPECT_FALSE(a.success);
             EXPECT_EQ(pm().logInState(), LogInState::None);
         }},
        {"guest sign-out answers at once and forgets the saved sign-in",
         [] {
             Init();
             Answer in, out;
             pm().Login(LgnChnID::Guest, Into(in));
             pm().Logout(Into(out));
             EXPECT_TRUE(out.success);
             EXPECT_EQ(out.param, "");
             // Both keys must go: a pair left behind would sign the guest in again at the next
             // start.
             EXPECT_FALSE(platform::Settings::instance().HasKey(PlatformManager::LgnChnIDKey));
             EXPECT_FALSE(platform::Settings::instance().HasKey(PlatformManager::LgnChnPID));
             EXPECT_EQ(pm().logInState(), LogInState::None);
             EXPECT_EQ(pm().userID, "");
         }},
        {"facebook then the achievements sign-in: the sign-out goes through game services",
         [] {
             Init();
             Answer fb, social, out;
             pm().Login(LgnChnID::FB, Into(fb));
             EXPECT_EQ(fb.param, "fb-user");
             EXPECT_FALSE(pm().SocialLoginOn);
             pm().SocialLogin(Into(social));
             // The achievements sign-in raises its own flag and leaves the login channel at
             // Facebook, so two sign-ins now exist side by side.
             EXPECT_TRUE(pm().SocialLoginOn);
             EXPECT_EQ(pm().LoginChID, int32_t(LgnChnID::FB));
             pm().Logout(Into(out));
             EXPECT_EQ(out.param, "LogOut Sucess!");
             // With that flag set, the sign-out goes to game services and the social SDK is not
             // called, although Facebook was the login channel. The saved channel is cleared all
             // the same.
             EXPECT_EQ(Services().signOutCalls, 1);
             EXPECT_EQ(Social().logoutCalls, 0);
             EXPECT_FALSE(platform::Settings::instance().HasKey(PlatformManager::LgnChnIDKey));
             EXPECT_EQ(PlatformNativeExtension::Instance().getLoginChID(), LgnChnID::None);
         }},
        {"facebook after a failed game-services sign-in",
         [] {
             Init();
             Services().signIn = platform::SignInScript::Fail;
             Answer g, fb;
             pm().Login(LgnChnID::GPGS, Into(g));
             EXPECT_TRUE(g.called);
             EXPECT_FALSE(g.success);
             EXPECT_EQ(g.param, "");
             // A refused sign-in ends in LogInWait rather than None, and a new Login is accepted
             // from there.
             EXPECT_EQ(pm().logInState(), LogInState::LogInWait);
             pm().Login(LgnChnID::FB, Into(fb));
             EXPECT_TRUE(fb.success);
             EXPECT_EQ(platform::Settings::instance().GetInt(PlatformManager::LgnChnIDKey), int(LgnChnID::FB));
             EXPECT_FALSE(pm().SocialLoginOn);
         }},
        {"facebook error and facebook without a user",
         [] {
             Init();
             Social().login = platform::SignInScript::Fail;
             Social().errorText = "denied";
             Answer a, b;
             pm().Login(LgnChnID::FB, Into(a));
             EXPECT_FALSE(a.success);
             EXPECT_EQ(a.param, "Error Response:\ndenied");
             // The script still fails but now gives no text. The parameter is then empty, without
             // the "Error Response:" prefix, so success is what tells the outcome.
             Social().errorText = "";
             pm().Login(LgnChnID::FB, Into(b));
             EXPECT_FALSE(b.success);
             EXPECT_EQ(b.param, "");
         }},
        {"sign-out of a channel that is not routed is not answered",
         [] {
             Init();
             // The channel is held in two places, the native extension and the manager, so both
             // are set to the same one.
             PlatformNativeExtension::Instance().setAutoLoginChID(LgnChnID::GameCenter);
             pm().LoginChID = int32_t(LgnChnID::GameCenter);
             Answer out;
             pm().Logout(Into(out));
             EXPECT_FALSE(out.called);
         }},
        {"an unanswered game-services sign-in fails after 30 s",
         [] {
             Init();
             Services().signIn = platform::SignInScript::NoAnswer;
             Answer a;
             pm().Login(LgnChnID::GPGS, Into(a));
             // 29 steps of 1 s stay below the limit; the two further steps bring the total to 31 s
             // and cross it.
             eng::Engine::instance().RunFrames(29, 1.f);
             EXPECT_FALSE(a.called);
             EXPECT_EQ(pm().logInState(), LogInState::ProgressLogIn);
             eng::Engine::instance().RunFrames(2, 1.f);
             EXPECT_TRUE(a.called);
             EXPECT_FALSE(a.success);
             EXPECT_EQ(a.param, "");
             EXPECT_EQ(pm().logInState(), LogInState::LogInWait);
             // The late answer finds its request ended.
             EXPECT_TRUE(Services().answerPendingSignIn(true));
             EXPECT_EQ(a.calls, 1);
             EXPECT_EQ(pm().logInState(), LogInState::LogInWait);
         }},
        {"a new request never receives an older request's answer",
         [] {
             Init();
             // Facebook stays silent, so its request is still open when the guest sign-in starts
             // and finishes.
             Social().login = platform::SignInScript::NoAnswer;
             Answer fb, guest;
             pm().Login(LgnChnID::FB, Into(fb));
             pm().Login(LgnChnID::Guest, Into(guest));
             EXPECT_TRUE(guest.success);
             EXPECT_FALSE(fb.called);
             // The late answer goes to the Facebook callback it belongs to. The guest's count
             // stays at 1, where a single shared callback would have been run a second time.
             ASSERT_TRUE(Social().answerPendingLogin({"", true}));
             EXPECT_TRUE(fb.called);
             EXPECT_EQ(guest.calls, 1);
         }},
    };
    for (const Case& c : cases) {
        // A fatal assertion inside a case leaves only its lambda, so the following cases still
        // run; the trace names the one that failed.
        SCOPED_TRACE(c.name);
        Restart();
        eng::Engine::instance().Reset();
        // Restart keeps the settings, so they are emptied here. Otherwise a channel saved by one
        // case would be restored in the next.
        platform::Settings::instance().DeleteAll();
        c.run();
    }
}

TEST_F(SignIn, PlatformIdsStayOutOfTheLog) {
    Init();
    Services().playerId = "secret-player-42";
    platform::LogCapture log;
    Answer a;
    pm().Login(LgnChnID::GPGS, Into(a));
    ASSERT_TRUE(a.success);
    // Proves that the sign-in result was logged at all, so the missing id below means something.
    EXPECT_TRUE(log.containsSubstr("onLoginResult : True"));
    EXPECT_FALSE(log.containsSubstr("secret-player-42"));
}

}  // namespace
