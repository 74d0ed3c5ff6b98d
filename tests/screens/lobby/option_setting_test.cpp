// The settings window (125) and the push settings (154) driven by taps: the sound switches' keys,
// low-end mode applied only on close, the set-up made once, the community switch's gate, the push
// switches with the Korean consent notices and the one SetUserInfo on a real change, the account
// part by sign-in channel, guest binding with its reply codes, logout, and the web pages.
#include "app/shell/ShellHarness.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "data/DefineClass.h"
#include "data/text/NetErrData.h"
#include "data/text/TextData.h"
#include "data/wire/Json.h"
#include "engine/Application.h"
#include "net/PlatformManager.h"
#include "platform/NativeActivity.h"
#include "platform/Settings.h"
#include "platform/SignIn.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "net/LobbyManager.h"
#include "net/NativeBinding.h"
#include "screens/lobby/OptionSetting_Window.h"
#include "test_support/NetRecorder.h"
#include "test_support/PlatformRestart.h"
#include "test_support/PopupRecord.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"

namespace {

using K = UI_InfoType;

// Drives the settings windows by real taps and reads the outcome from four places: the sprites on
// screen, the stored settings, the popups recorded since a mark, and the requests held by the net
// recorder. Replies come only when a test delivers them, so a test can look at the state between
// request and answer. The managers are singletons, so tests first set the keys, language or
// channel they depend on and then open the window. The guest binding fixture further down builds
// on the same helpers and adds scripted game services.
class OptionSetting : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        RestartPlatform();
        NativeBinding::s_country = "us";  // outside the EU: no consent asked, no consent button
        ToLobby();
    }
    // Kept apart from SetUp so that a test which has reset the world can boot again; the texts and
    // the user ID are then put in place once more.
    void ToLobby() {
        BootToLobby();
        TextData::PopUpText.set(17, "No widget here");
        TextData::PopUpText.set(20, "Restarting");
        TextData::PopUpText.set(33, "Bind?");
        TextData::PopUpText.set(34, "Bound");
        TextData::PopUpText.set(45, "Log out?");
        TextData::PopUpText.set(47, "Already bound");
        // This ID is 2^53 + 1, which a double cannot hold: a path through one would show
        // 9007199254740992, and the account test compares the full text.
        UserMain::instance().UserID(9007199254740993);
    }
    void TearDown() override {
        RestartPlatform();
        ShellHarness::TearDown();
    }

    // Gives null when some other screen is on top after the steps, so tests that go on to use the
    // pointer check it first.
    OptionSetting_Window* OpenOptions() {
        UI().addUIMenu(K::OptionSetting_Window);
        Step(5);
        return dynamic_cast<OptionSetting_Window*>(UI().NowUiBase());
    }
    static eng::Object* Find(UIBase* screen, const char* path) { return screen->object()->Find(path); }
    static std::string SpriteOf(UIBase* screen, const std::string& path) {
        eng::Object* o = screen->object()->Find(path);
        auto* s = o ? o->GetComponent<tk::Sprite>() : nullptr;
        return s ? s->spriteName() : "<none>";
    }
    // The label's sprite names read against their meaning: "CommonButton_02_off" is the look of a
    // switch that is on, and "CommonButton_Disable" that of one that is off. The push switches use
    // the same pair.
    static std::string SwitchImg(UIBase* screen, int i) {
        return SpriteOf(screen, "m_opPanel/m_aSystemOptionBtn" + std::to_string(i) + "/Label");
    }
    static std::string PushImg(UIBase* screen, int i) { return SpriteOf(screen, "m_PushBtn" + std::to_string(i) + "/Label"); }
    // Asks for activity in the whole hierarchy, so a button inside a hidden panel counts as not
    // shown even when its own flag is set.
    static bool Shows(UIBase* screen, const char* path) {
        eng::Object* o = screen->object()->Find(path);
        return o && o->activeInHierarchy();
    }
    // Counts answered requests as well as waiting ones, so the number keeps growing until the
    // recorder is cleared.
    size_t Count(NetRequest type) const {
        size_t n = 0;
        for (const auto& r : net.requests()) n += r.type == type;
        return n;
    }
    // The texts of the timed popups asked for since the mark.
    static std::vector<std::string> TimedSince(size_t mark) {
        // The mark is the record's size taken before the action under test, which makes it the
        // index of the first popup asked for afterwards.
        std::vector<std::string> out;
        const auto& all = PopupRecord::Current().requests();
        for (size_t i = mark; i < all.size(); ++i)
            if (all[i].kind == PopUpManager::RequestKind::Time) out.push_back(all[i].text);
        return out;
    }
    // Walks back from the newest request and passes over timed popups and dialogs without data, so
    // a notice that came later does not hide the dialog. With nothing to find the text is empty.
    static std::string LastDialogText() {
        const auto& all = PopupRecord::Current().requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->kind == PopUpManager::RequestKind::Dialog && it->data) return it->data->subtext();
            else if (it->kind == PopUpManager::RequestKind::Alert) return it->text;
        return {};
    }
    // Needs the settings window on top. It goes through the options tab first because the push
    // button is reached from there, and a failed tap gives null rather than a stale window.
    PushOptionWindow* OpenPush() {
        if (!Click("m_opBtn")) return nullptr;
        if (!Click("m_NotiSetBtn")) return nullptr;
        Step(5);
        return dynamic_cast<PushOptionWindow*>(UI().NowUiBase());
    }
    // An absent key gives an empty string, the same as an empty value, so compare against a text
    // that is not empty.
    static std::string PayloadOf(const NetRecorder::Request& r, const char* key) {
        for (const auto& [k, v] : r.payload)
            if (k == key) return v;
        return {};
    }
    NetRecorder net;
};

// After each press both keys are read, not only the one pressed. A switch wired to the other's
// key, or one that saves both, would fail here.
TEST_F(OptionSetting, FirstStartShowsBothSoundsOnAndEachSwitchSavesItsOwnKey) {
    // A first start (the store had no "FXOn"): the sound manager wrote both keys as 1.
    platform::Settings& s = platform::Settings::instance();
    // The default of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(s.GetInt("BGOn", -1), 1);
    EXPECT_EQ(s.GetInt("FXOn", -1), 1);
    OptionSetting_Window* w = OpenOptions();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Click("m_opBtn"));
    EXPECT_EQ(SwitchImg(w, 0), "CommonButton_02_off");
    EXPECT_EQ(SwitchImg(w, 1), "CommonButton_02_off");
    EXPECT_EQ(SpriteOf(w, "m_opPanel/m_aSystemOptionBtn0/Text"), "ButtonText_on");

    ASSERT_TRUE(Click("m_aSystemOptionBtn0"));
    EXPECT_EQ(SwitchImg(w, 0), "CommonButton_Disable");
    EXPECT_EQ(SpriteOf(w, "m_opPanel/m_aSystemOptionBtn0/Text"), "ButtonText_off");
    EXPECT_FALSE(SoundManager::instance().BgSoundOn);
    EXPECT_EQ(s.GetInt("BGOn", -1), 0);
    EXPECT_EQ(s.GetInt("FXOn", -1), 1);

    ASSERT_TRUE(Click("m_aSystemOptionBtn1"));
    EXPECT_FALSE(SoundManager::instance().EffSoundOn);
    EXPECT_EQ(s.GetInt("FXOn", -1), 0);
    EXPECT_EQ(s.GetInt("BGOn", -1), 0);
}

TEST_F(OptionSetting, LowSpecIsWrittenOnCloseOnlyWhenItChanged) {
    platform::Settings& s = platform::Settings::instance();
    // With the key gone, HasKey alone tells whether closing the window wrote anything, whatever
    // value it would have written.
    s.DeleteKey("LowMode");
    LobbyManager::instance().ChangeFlag = false;
    OpenOptions();
    ASSERT_TRUE(Click("m_opBtn"));
    ASSERT_TRUE(Click("m_aSystemOptionBtn2"));
    // The second press undoes the first, so the mode at closing equals the mode at opening and
    // neither the key nor ChangeFlag may be touched.
    ASSERT_TRUE(Click("m_aSystemOptionBtn2"));
    ASSERT_TRUE(Click("m_OutBtn"));
    EXPECT_FALSE(s.HasKey("LowMode"));
    EXPECT_FALSE(LobbyManager::instance().ChangeFlag);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::Lobby_Menu);

    OpenOptions();
    ASSERT_TRUE(Click("m_opBtn"));
    ASSERT_TRUE(Click("m_aSystemOptionBtn2"));
    EXPECT_FALSE(s.HasKey("LowMode")) << "not before the window closes";
    ASSERT_TRUE(Click("m_OutBtn"));
    EXPECT_EQ(s.GetInt("LowMode", -1), 1);
    EXPECT_TRUE(Main::instance().isLowModeOption());
    EXPECT_TRUE(LobbyManager::instance().ChangeFlag);
}

// Leaves a change waiting in each window, then goes back twice. The first step back must send the
// push change and uncover the settings window; the second must apply low-end mode just as the
// close button does.
TEST_F(OptionSetting, TheBackKeyClosesBothWindowsAsTheirOwnButtonsDo) {
    OpenOptions();
    ASSERT_TRUE(Click("m_opBtn"));
    ASSERT_TRUE(Click("m_aSystemOptionBtn2"));
    ASSERT_NE(OpenPush(), nullptr);
    ASSERT_TRUE(Click("m_AllBtn"));  // all six off
    Back();
    Step(5);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::OptionSetting_Window);
    EXPECT_EQ(Count(NetRequest::SetUserInfo), 1u);
    Back();
    Step(5);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::Lobby_Menu);
    EXPECT_TRUE(Main::instance().isLowModeOption());
}

TEST_F(OptionSetting, TabsKeepTheirModeAndTheSetUpRunsOnceAcrossThePushWindow) {
    OptionSetting_Window* w = OpenOptions();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Shows(w, "m_accPanel"));
    EXPECT_FALSE(Shows(w, "m_opPanel"));
    // Looks the sprite up again on each call, so the same lambda reads the colours before and
    // after a tab change.
    auto colour = [w](const char* path) { return Find(w, path)->GetComponent<tk::Sprite>()->color(); };
    EXPECT_EQ(colour("m_opBtn/Label"), DefineClass::DisableColor);
    EXPECT_EQ(colour("m_accBtn/Text"), eng::Color::white());
    ASSERT_TRUE(Click("m_accBtn"));  // the tab shown: nothing
    EXPECT_FALSE(w->m_bOpMode);
    ASSERT_TRUE(Click("m_opBtn"));
    EXPECT_TRUE(w->m_bOpMode);
    EXPECT_EQ(colour("m_accBtn/Text"), DefineClass::DisableColor);
    EXPECT_EQ(colour("m_opBtn/Label"), eng::Color::white());

    ASSERT_TRUE(Click("m_NotiSetBtn"));
    Step(5);
    EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::OptionSetting_Window, K::PushOptionWindow}));
    // The stack and the shown list are checked separately: the settings window stays in the stack
    // under the push window but must not be drawn.
    const std::vector<K> shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), K::OptionSetting_Window), 0) << "hidden, kept in the stack";
    ASSERT_TRUE(Click("m_OkBtn"));
    Step(5);
    ASSERT_EQ(UI().NowUiBase(), w) << "the same window object comes back";
    EXPECT_TRUE(Shows(w, "m_opPanel"));
    // Comparing with the earlier value catches set-up that ran again when the window came back.
    // Two handlers on one button would flip the sound twice and leave it where it was.
    const bool before = SoundManager::instance().BgSoundOn;
    ASSERT_TRUE(Click("m_aSystemOptionBtn0"));
    EXPECT_NE(SoundManager::instance().BgSoundOn, before) << "one press flips once";
}

TEST_F(OptionSetting, TheCommunitySwitchFlipsOnlyForKoreanOnNewerDevices) {
    struct Case {
        SupportLanguage lang;
        int sdk;
        bool flips;
    };
    // Each refused case fails just one of the two conditions: English on 30 fails by language,
    // Korean on 20 by device. Korean on 21 is the first device number that passes, next to the
    // last that does not.
    const Case cases[] = {{SupportLanguage::en, 30, false}, {SupportLanguage::ko, 20, false}, {SupportLanguage::ko, 21, true}};
    auto& activity = static_cast<platform::DesktopActivity&>(platform::NativeActivity::Current());
    // The activity is shared with whatever runs later, so its number is kept here and put back
    // after the loop.
    const int32_t sdk = activity.sdk;
    platform::Settings& s = platform::Settings::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdk);
        // The key works by presence: absent means the community switch is on, present means off.
        // Deleting it gives every case the same start.
        s.DeleteKey("NCOff");
        Main::instance().language = c.lang;
        activity.sdk = c.sdk;
        OptionSetting_Window* w = OpenOptions();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(Click("m_opBtn"));
        EXPECT_EQ(SwitchImg(w, 3), "CommonButton_02_off") << "on while the key is absent";
        // Taken just before the press, so an unchanged count shows that an allowed flip asks for
        // no popup.
        const size_t popups = PopupRecord::Current().requests().size();
        ASSERT_TRUE(Click("m_aSystemOptionBtn3"));
        EXPECT_EQ(s.HasKey("NCOff"), c.flips);
        EXPECT_EQ(SwitchImg(w, 3), c.flips ? "CommonButton_Disable" : "CommonButton_02_off");
        if (c.flips) {
            EXPECT_EQ(PopupRecord::Current().requests().size(), popups);
            ASSERT_TRUE(Click("m_aSystemOptionBtn3"));
            EXPECT_FALSE(s.HasKey("NCOff")) << "switched back: removed";
        } else {
            EXPECT_EQ(LastDialogText(), "No widget here");
            ASSERT_TRUE(Click("btn_OK"));
        }
        ASSERT_TRUE(Click("m_OutBtn"));
    }
    activity.sdk = sdk;
}

TEST_F(OptionSetting, AllSwitchesOffWhenOneIsOnAndOnWhenNoneIs) {
    // Only the switch at index 2 is on. One is enough for the first press to turn everything off
    // rather than fill in the other five; the second press finds none on and turns on all six.
    UserMain::instance().NotificationOptionValue({false, false, true, false, false, false});
    OpenOptions();
    PushOptionWindow* p = OpenPush();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(PushImg(p, 2), "CommonButton_02_off");
    EXPECT_EQ(PushImg(p, 0), "CommonButton_Disable");
    const size_t mark = PopupRecord::Current().requests().size();
    ASSERT_TRUE(Click("m_AllBtn"));
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(p->m_aNotification[size_t(i)]) << i;
    EXPECT_EQ(PushImg(p, 2), "CommonButton_Disable");
    ASSERT_TRUE(Click("m_AllBtn"));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(p->m_aNotification[size_t(i)]) << i;
    EXPECT_TRUE(TimedSince(mark).empty()) << "no consent notice outside Korean";
}

TEST_F(OptionSetting, KoreanPlayersSeeTheDatedConsentOnTheFirstOnAndTheRefusalOnTheLastOff) {
    Main::instance().language = SupportLanguage::ko;
    // Starts with all six off, so the next press is the change from none to one. The number on
    // then runs 0, 1, 2, 1, 0, and only the steps 0 to 1 and 1 to 0 bring a notice.
    UserMain::instance().NotificationOptionValue(std::vector<bool>(6, false));
    OpenOptions();
    ASSERT_NE(OpenPush(), nullptr);
    const eng::DateTime now = eng::Clock::instance().Now();
    // Month and day are written without leading zeros, so 5 March gives "3월 5일". The date comes
    // from the engine's clock and not from the system's.
    const std::string date = std::to_string(now.year()) + "년 " + std::to_string(now.month()) + "월 " + std::to_string(now.day()) + "일\n";
    const std::string base = date + "[Embervale]푸시 알림 수신 동의 ";
    size_t mark = PopupRecord::Current().requests().size();
    ASSERT_TRUE(Click("m_PushBtn1"));  // the first on
    EXPECT_EQ(TimedSince(mark), std::vector<std::string>{base + "처리되었습니다."});
    // Takes the notice off the screen but leaves it in the record: the count since the same mark
    // is still 1 two presses later.
    PopUpManager::instance().releaseAllPopUp();
    ASSERT_TRUE(Click("m_PushBtn4"));  // a second on: nothing
    ASSERT_TRUE(Click("m_PushBtn1"));  // one left: nothing
    EXPECT_EQ(TimedSince(mark).size(), 1u);
    mark = PopupRecord::Current().requests().size();
    ASSERT_TRUE(Click("m_PushBtn4"));  // the last off
    EXPECT_EQ(TimedSince(mark), std::vector<std::string>{base + "거부되었습니다."});
    PopUpManager::instance().releaseAllPopUp();
    mark = PopupRecord::Current().requests().size();
    // Goes from none to six in one press and must give one notice, not one for each switch.
    ASSERT_TRUE(Click("m_AllBtn"));
    EXPECT_EQ(TimedSince(mark), std::vector<std::string>{base + "처리되었습니다."});
}

TEST_F(OptionSetting, ClosingThePushSettingsSendsOnlyARealChangeAndAlwaysSavesTheFlags) {
    platform::Settings& s = platform::Settings::instance();
    // Six on is the state the window is compared with when it closes. The saved key is removed so
    // that the text read later must come from this closing.
    UserMain::instance().NotificationOptionValue(std::vector<bool>(6, true));
    s.DeleteKey("KWNoti");
    OpenOptions();
    ASSERT_NE(OpenPush(), nullptr);
    ASSERT_TRUE(Click("m_PushBtn0"));
    // Pressing twice brings the switch back to on. Closing compares end states and not presses, so
    // nothing is sent, yet the flags are still written to the settings.
    ASSERT_TRUE(Click("m_PushBtn0"));
    ASSERT_TRUE(Click("m_BackBtn"));
    Step(5);
    EXPECT_EQ(Count(NetRequest::SetUserInfo), 0u);
    EXPECT_EQ(s.GetString("KWNoti"), "True_True_True_True_True_True");
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::OptionSetting_Window);

    ASSERT_NE(OpenPush(), nullptr);
    ASSERT_TRUE(Click("m_AllBtn"));
    ASSERT_TRUE(Click("m_OkBtn"));
    Step(5);
    ASSERT_EQ(Count(NetRequest::SetUserInfo), 1u);
    // 63 is the six low bits together, 1+2+4+8+16+32, and it goes out when all six switches have
    // been turned off. A set bit here therefore does not mean that the switch is on, while the
    // saved text does spell out False for each.
    EXPECT_EQ(PayloadOf(net.requests().back(), "PFlg"), "63");
    EXPECT_EQ(s.GetString("KWNoti"), "False_False_False_False_False_False");
}

TEST_F(OptionSetting, TheAccountPartFollowsTheSignInChannel) {
    struct Case {
        int32_t channel;
        bool binding;
        const char* icon;
    };
    // Only the guest channel, 99, offers binding; the three others already stand for an account
    // and differ in their icon.
    const Case cases[] = {{99, true, "Guest_login"}, {4, false, "Facebook_login"}, {2, false, "GooglePlay"}, {3, false, "ios_login"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        // Set before the window opens, and each round closes its window again, so every case is
        // built from its own channel.
        PlatformManager::instance().LoginChID = c.channel;
        OptionSetting_Window* w = OpenOptions();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Shows(w, "m_accPanel/m_bindingBtn"), c.binding);
        EXPECT_EQ(SpriteOf(w, "m_accPanel/m_loginPlatfomIcon"), c.icon);
        EXPECT_EQ(Find(w, "m_accPanel/m_UserIDText")->GetComponent<tk::TextMesh>()->text(), "UserID:9007199254740993");
        EXPECT_EQ(Find(w, "m_accPanel/m_VersionText")->GetComponent<tk::TextMesh>()->text(), "Ver 1.5.0.1a");
        EXPECT_FALSE(Shows(w, "m_accPanel/m_GDPRBtn")) << "outside the EU";
        ASSERT_TRUE(Click("m_OutBtn"));
    }
}

// Each test starts with the binding question answered Yes and the sign-in view showing, so that it
// only has to script the sign-in and the reply.
class GuestBinding : public OptionSetting {
protected:
    void SetUp() override {
        OptionSetting::SetUp();
        OpenBindingView();
    }
    // A guest's settings window with the binding view shown, over scripted game services.
    void OpenBindingView() {
        auto services = std::make_unique<platform::DesktopGameServices>();
        // The raw pointer is taken before ownership moves to GameServices. It is good only while
        // these services are the current ones; a second call of this method replaces both
        // together.
        game = services.get();
        platform::GameServices::SetCurrent(std::move(services));
        // Must come before the window opens, since the binding button is shown to guests only.
        PlatformManager::instance().LoginChID = int32_t(LgnChnID::Guest);
        window = OpenOptions();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Click("m_bindingBtn"));
        EXPECT_EQ(LastDialogText(), "Bind?");
        ASSERT_TRUE(Click("btn_Yes"));
        ASSERT_TRUE(Shows(window, "m_pBindingView"));
    }
    // Signs in through the Google Play Games button and answers the 307 with `reply`.
    void BindWith(const char* reply) {
        ASSERT_TRUE(Click("m_GpgsBtn"));
        Step(3);
        // Expects exactly one request in the whole record, so a test that binds more than once has
        // to clear the recorder between rounds.
        ASSERT_EQ(Count(NetRequest::ChgLgnChn), 1u);
        // The new channel goes out as 2, the number that shows the Google Play icon in the account
        // test.
        EXPECT_EQ(PayloadOf(net.requests().back(), "LgnChn"), "2");
        ASSERT_TRUE(net.deliverNext(JsonValue::parse(reply)));
        Step(3);
        // The binding view closes on any reply used here, accepted or refused.
        EXPECT_FALSE(Shows(window, "m_pBindingView"));
    }
    static bool Restarted() {
        // Either state counts, because the steps taken after the answer may already have carried
        // the restart from Init on to Title.
        const MainState state = Main::instance().mainState;
        return state == MainState::Init || state == MainState::Title;
    }
    // Not owned: GameServices holds the object, and this pointer serves to script the sign-in and
    // count the sign-outs.
    platform::DesktopGameServices* game = nullptr;
    OptionSetting_Window* window = nullptr;
};

TEST_F(GuestBinding, AnAcceptedBindingRefreshesTheAccountPart) {
    // A reply without a ResultCode is taken as success, the same as code 0.
    for (const char* reply : {R"({"ResultCode": 0})", R"({})"}) {
        SCOPED_TRACE(reply);
        BindWith(reply);
        EXPECT_EQ(LastDialogText(), "Bound");
        EXPECT_FALSE(Shows(window, "m_accPanel/m_bindingBtn"));
        EXPECT_EQ(SpriteOf(window, "m_accPanel/m_loginPlatfomIcon"), "GooglePlay");
        ASSERT_TRUE(Click("btn_OK"));
        EXPECT_EQ(UI().NowUiBase(), window);
        EXPECT_EQ(game->signOutCalls, 0);
        // The account is bound now, so the next round needs a new start: close the window, forget
        // the sent request, then open as a guest over new services.
        ASSERT_TRUE(Click("m_OutBtn"));
        net.clear();
        OpenBindingView();
    }
}

TEST_F(GuestBinding, ARefusedBindingSignsOutAndRestartsWithoutTheSavedAccountKeys) {
    struct Case {
        const char* reply;
        std::string notice;
    };
    // Code 104 has a notice of its own. An unlisted number such as 7 and a value that is not a
    // number both fall back to message 1. The notices are held as strings, so they outlast the
    // world reset between rounds.
    const Case cases[] = {
        {R"({"ResultCode": 104})", "Already bound"},
        {R"({"ResultCode": 7})", NetManager::instance().ErrText().getResultCodeMsg(1)},
        {R"({"ResultCode": "seven"})", NetManager::instance().ErrText().getResultCodeMsg(1)},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        if (!first) {
            // The round before ended in a restart, so there is no lobby left to open the window
            // from. The first round skips this because SetUp has just done it.
            ResetWorld();
            RegisterGameScene();
            ToLobby();
            OpenBindingView();
            // A fatal assertion inside a helper leaves only that helper, so the test has to look
            // for the failure itself before using the window.
            if (HasFatalFailure()) return;
        }
        first = false;
        // One of the saved account keys, planted so that its absence after the restart shows that
        // the sign-out removed it.
        platform::Settings::instance().SetString("ChgNickTime", "2030-01-01 00:00:00");
        BindWith(c.reply);
        EXPECT_EQ(LastDialogText(), c.notice);
        EXPECT_FALSE(Restarted()) << "not before the notice is answered";
        ASSERT_TRUE(Click("btn_OK"));
        Step(3);
        // Counts from zero in each round, because the services were replaced along with the
        // window.
        EXPECT_EQ(game->signOutCalls, 1);
        EXPECT_FALSE(platform::Settings::instance().HasKey("ChgNickTime"));
        EXPECT_TRUE(Restarted());
        net.clear();
    }
}

TEST_F(GuestBinding, AFailedSignInSendsNothingAndAReplyAfterTheWindowWentStillSignsOut) {
    // A failed sign-in must leave all as it was: no request, the view still open for another try,
    // and the channel still guest. The second half then tries again in the same view.
    game->signIn = platform::SignInScript::Fail;
    ASSERT_TRUE(Click("m_GpgsBtn"));
    Step(3);
    EXPECT_EQ(Count(NetRequest::ChgLgnChn), 0u);
    EXPECT_TRUE(Shows(window, "m_pBindingView"));
    EXPECT_EQ(PlatformManager::instance().LoginChID, int32_t(LgnChnID::Guest));

    game->signIn = platform::SignInScript::Succeed;
    ASSERT_TRUE(Click("m_GpgsBtn"));
    Step(3);
    ASSERT_EQ(Count(NetRequest::ChgLgnChn), 1u);
    // From here on the window pointer is not used again. The refusal still has to show its notice,
    // sign out and restart with no window to report to, which is why BindWith, whose last check
    // reads the window, does not fit here.
    window->OutEvent();  // the window goes before the reply comes
    Step(3);
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"ResultCode": 104})")));
    Step(3);
    EXPECT_EQ(LastDialogText(), "Already bound");
    ASSERT_TRUE(Click("btn_OK"));
    Step(3);
    EXPECT_EQ(game->signOutCalls, 1);
    EXPECT_TRUE(Restarted());
}

TEST_F(OptionSetting, LogoutAsGuestRestartsAndNoLeavesEverything) {
    PlatformManager::instance().LoginChID = int32_t(LgnChnID::Guest);
    OpenOptions();
    ASSERT_TRUE(Click("m_logoutBtn"));
    EXPECT_EQ(LastDialogText(), "Log out?");
    ASSERT_TRUE(Click("btn_No"));
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::OptionSetting_Window);
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    // Planted after the No answer, so its removal can only come from the Yes that follows.
    platform::Settings::instance().SetInt("NoticeDay", 3);
    ASSERT_TRUE(Click("m_logoutBtn"));
    ASSERT_TRUE(Click("btn_Yes"));
    Step(3);
    EXPECT_FALSE(platform::Settings::instance().HasKey("NoticeDay"));
    EXPECT_NE(Main::instance().mainState, MainState::Menu);
}

TEST_F(OptionSetting, WebPagesOpenOnlyHttpAddressesByLanguage) {
    platform::Settings& s = platform::Settings::instance();
    // The list of opened addresses is static and would otherwise still hold those of earlier
    // tests.
    eng::Application::openedURLs.clear();
    OpenOptions();
    ASSERT_TRUE(Click("m_mailBtn"));
    ASSERT_TRUE(Click("m_communityBtn"));
    EXPECT_EQ(eng::Application::openedURLs, (std::vector<std::string>{OptionWebPages::kSupportEn, OptionWebPages::kSocial}));
    Main::instance().language = SupportLanguage::ko;
    // In Korean the community address is read from the settings, so it can be any text. One with a
    // file scheme must not reach the system.
    s.SetString(OptionWebPages::CommunityKey, "file:///etc/passwd");
    ASSERT_TRUE(Click("m_mailBtn"));
    ASSERT_TRUE(Click("m_communityBtn"));
    // Two addresses came from the English presses and one from the Korean support page; a fourth
    // would be the file address.
    EXPECT_EQ(eng::Application::openedURLs.size(), 3u) << "the file address is refused";
    EXPECT_EQ(eng::Application::openedURLs.back(), OptionWebPages::kSupportKo);
}

TEST_F(OptionSetting, ThePrologueOpensOnTopAndTheSameWindowComesBack) {
    OptionSetting_Window* w = OpenOptions();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Click("m_opBtn"));
    ASSERT_TRUE(Click("m_accBtn"));
    ASSERT_TRUE(Click("m_histroyBtn"));
    Step(5);
    EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::OptionSetting_Window, K::HistoryUI}));
    // Closes the prologue and brings back the screen beneath it, which must be the same object,
    // still on the account tab.
    UI().release_UI();
    UI().BringIn_UI();
    Step(5);
    ASSERT_EQ(UI().NowUiBase(), w);
    EXPECT_TRUE(Shows(w, "m_accPanel"));
    platform::Settings& s = platform::Settings::instance();
    ASSERT_TRUE(Click("m_opBtn"));
    const int before = s.GetInt("FXOn", -1);
    ASSERT_TRUE(Click("m_aSystemOptionBtn1"));
    // The key holds 0 or 1, so 1 - before is the other value. A handler added twice would flip it
    // back and leave the old one.
    EXPECT_EQ(s.GetInt("FXOn", -1), 1 - before) << "one press flips once";
}

TEST_F(OptionSetting, ANewLanguageShowsTheRestartNoticeAndAnyAnswerRestarts) {
    OpenOptions();
    ASSERT_TRUE(Click("m_languageBtn"));
    const auto& requests = PopupRecord::Current().requests();
    ASSERT_FALSE(requests.empty());
    ASSERT_EQ(requests.back().popup, PopUpUI::LanguagePop);
    // The popup's place in the record serves two ends: answering it, and showing that No asked for
    // nothing more, since the record then still ends at this index.
    const size_t language = requests.size() - 1;
    ASSERT_TRUE(PopupRecord::Current().answer(language, PopResult::No));
    Step(3);
    EXPECT_EQ(PopupRecord::Current().requests().size(), language + 1) << "No: nothing more";
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);

    ASSERT_TRUE(Click("m_languageBtn"));
    // The index is worked out afresh because the second tap added a new language popup after the
    // one already answered.
    ASSERT_TRUE(PopupRecord::Current().answer(PopupRecord::Current().requests().size() - 1, PopResult::Yes));
    Step(3);
    EXPECT_EQ(LastDialogText(), "Restarting");
    EXPECT_EQ(Main::instance().mainState, MainState::Menu) << "not before the notice is answered";
    ASSERT_TRUE(Click("btn_OK"));
    Step(3);
    EXPECT_NE(Main::instance().mainState, MainState::Menu);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(OptionSetting, TheConsentButtonShowsOnlyForEuPlayersAndOpensTheConsentOptions) {
    for (bool eu : {false, true}) {
        SCOPED_TRACE(eu);
        // A static flag set before the window opens, since the button's visibility is checked
        // right after opening. It is put back to false after the loop for the tests that follow.
        GameData::bEU_Country = eu;
        OptionSetting_Window* w = OpenOptions();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Shows(w, "m_accPanel/m_GDPRBtn"), eu);
        if (eu) {
            ASSERT_TRUE(Click("m_GDPRBtn"));
            const auto& last = PopupRecord::Current().requests().back();
            EXPECT_EQ(last.popup, PopUpUI::GDPR_OptionPop);
            ASSERT_TRUE(last.data.has_value());
            EXPECT_EQ(last.data->subtext(), "");
            PopUpManager::instance().releaseAllPopUp();
        }
        ASSERT_TRUE(Click("m_OutBtn"));
    }
    GameData::bEU_Country = false;
}

}  // namespace
