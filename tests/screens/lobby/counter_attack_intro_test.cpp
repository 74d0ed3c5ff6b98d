// The counter-attack intro from the real lobby's button at level 40: its six texts with their
// fades and holds, the banner and the hand-over to the menu 0.3 s after the end or a skip, and the
// saved key that shows it once per player.
#include <gtest/gtest.h>

#include <string>

#include "engine/Object.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/LobbyMapHarness.h"
#include "screens/lobby/UICounterAttackIntro.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"

namespace {

using K = UI_InfoType;
using St = UICounterAttackIntro::IntroState;
// Step and RunUntil count frames, so every duration here is seconds times kFps: half a second is
// 15 frames, three seconds are 90.
constexpr int kFps = 30;  // the harness's frames per second

UICounterAttackIntro* Intro() { return eng::FindObjectOfType<UICounterAttackIntro>(true); }
// Gives -1 when the intro or its text is missing, which lies outside 0 to 1 and so fails the alpha
// checks instead of passing as fully faded.
float Alpha() {
    tk::TextMesh* t = Intro() ? Intro()->TxtContent.get() : nullptr;
    return t ? t->color().a : -1.f;
}
// Answers false while no screen is current, so it can be polled during a hand-over between two
// screens.
bool OnTop(K kind) { return UIManager::instance().NowUiBase() && UIManager::instance().NowUiBase()->uiInfoType() == kind; }

}  // namespace

class CounterAttackIntroTest : public LobbyMapHarness {
protected:
    void SetUp() override {
        LobbyMapHarness::SetUp();
        BootToLobbyMap();
        // A failed ASSERT inside BootToLobbyMap only returns from that helper, so SetUp must look
        // for the failure itself before it goes on.
        if (HasFatalFailure()) return;
        UserMain::instance().playerLv(40);
    }
    void Open() {
        Lobby()->CounterAttackBtnUI();
        Step(1);
    }
};

TEST_F(CounterAttackIntroTest, EachTextFadesInForASecondStaysThreeAndFadesOutThenTheMenuOpensAfterTheBanner) {
    // With this player's id already saved the button would go straight to the menu, and there
    // would be no intro to time.
    platform::Settings::instance().DeleteKey(UICounterAttackIntro::kSeenKey);
    Open();
    ASSERT_NE(Intro(), nullptr);
    // Each state must begin within two frames of its time (the fade sums frame times).
    for (int text = 1; text <= UICounterAttackIntro::TEXT_INDEX_MAX; ++text) {
        SCOPED_TRACE("text " + std::to_string(text));
        EXPECT_EQ(Intro()->introState(), St::FadeIn);
        EXPECT_EQ(Intro()->textIndex(), text);
        Step(kFps / 2);
        // 15 of the 30 fade frames give 0.5. The tolerance of 0.05 is one and a half frames, as
        // one frame adds about 0.033.
        EXPECT_NEAR(Alpha(), 0.5f, 0.05f) << "half way in";
        ASSERT_TRUE(RunUntil([] { return Intro()->introState() == St::View; }, kFps / 2 + 2));
        EXPECT_FLOAT_EQ(Alpha(), 1.f);
        // 88 of the 90 hold frames pass here. The wait below allows 4 more, so a hold that is
        // clearly too short or too long fails.
        Step(3 * kFps - 2);
        EXPECT_EQ(Intro()->introState(), St::View) << "held for three seconds";
        ASSERT_TRUE(RunUntil([] { return Intro()->introState() == St::FadeOut; }, 4));
        Step(kFps / 2);
        EXPECT_NEAR(Alpha(), 0.5f, 0.05f) << "half way out";
        EXPECT_FALSE(Intro()->skipped());
        // The last text has no successor. Its fade-out is still half done when the loop ends, and
        // the wait after the loop covers the rest.
        if (text < UICounterAttackIntro::TEXT_INDEX_MAX) {
            ASSERT_TRUE(RunUntil([] { return Intro()->introState() == St::FadeIn; }, kFps / 2 + 2));
        }
    }
    ASSERT_TRUE(RunUntil([] { return Intro()->skipped(); }, kFps / 2 + 2)) << "the end skips";
    EXPECT_FALSE(Intro()->TxtContent.get()->object()->activeSelf()) << "the text goes";
    ASSERT_NE(eng::FindObject("Next_stage"), nullptr) << "the next-stage banner";
    // 0.3 s is 9 frames. The menu must be absent after 7 and on top within the next 4.
    Step(int(0.3f * kFps) - 2);
    EXPECT_FALSE(OnTop(K::CounterAttack)) << "the menu waits 0.3 s";
    ASSERT_TRUE(RunUntil([] { return OnTop(K::CounterAttack); }, 4));
    EXPECT_EQ(platform::Settings::instance().GetString(UICounterAttackIntro::kSeenKey), std::to_string(UserMain::instance().UserID()));
    Step(2);
    EXPECT_EQ(Intro(), nullptr) << "the intro is gone";
    EXPECT_NE(eng::FindObject("Next_stage"), nullptr) << "the banner stays its second";
    ASSERT_TRUE(RunUntil([] { return eng::FindObject("Next_stage") == nullptr; }, kFps)) << "then removes itself";
}

TEST_F(CounterAttackIntroTest, ASkipSavesThePlayerLikeTheEndAndAnotherKeyShowsItAgain) {
    // The second case below needs an account whose id is not 1, or its saved key would count as
    // this player's own.
    const std::string me = std::to_string(UserMain::instance().UserID());
    struct Case {
        const char* name;
        std::string saved;  // "": nothing saved
        bool intro;
    };
    const Case cases[] = {
        {"nothing saved", "", true},
        {"another player's id", "1", true},
        {"no number", "abc", true},
        {"this player's id", me, false},
    };
    platform::Settings& settings = platform::Settings::instance();
    // Each case writes or deletes the key first, so what the case before it saved has no
    // influence.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.saved.empty()) settings.DeleteKey(UICounterAttackIntro::kSeenKey);
        else settings.SetString(UICounterAttackIntro::kSeenKey, c.saved);
        Open();
        Step(1);
        EXPECT_EQ(Intro() != nullptr, c.intro);
        if (Intro()) {
            // 30 frames of fade-in and 10 more land well inside the 90-frame hold, so the skip
            // comes from the middle of a text.
            Step(kFps + 10);  // into the first text's hold
            ASSERT_TRUE(Tap(Intro()->BtnSkip.get()->object()));
            EXPECT_TRUE(Intro()->skipped());
            // The tap alone leaves the old value in place. The player's id is written only by the
            // time the menu is on top.
            EXPECT_EQ(settings.GetString(UICounterAttackIntro::kSeenKey), c.saved) << "saved at the hand-over";
            ASSERT_TRUE(RunUntil([] { return OnTop(K::CounterAttack); }, 20));
            EXPECT_EQ(settings.GetString(UICounterAttackIntro::kSeenKey), me);
        } else {
            Step(2);
            EXPECT_TRUE(OnTop(K::CounterAttack)) << "straight to the menu";
        }
        // The next case presses the lobby's button again, so the lobby has to be the top screen
        // before the loop goes on.
        UI().TouchBackUIBtn();
        ASSERT_TRUE(RunUntil([] { return OnTop(K::Lobby_Menu); }, 100));
    }
}
