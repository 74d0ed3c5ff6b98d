/*
 * Checks the building blocks of start-up one by one: background scene loads, clip lengths, the
 * screen fade, immediate-mode drawing and buttons, and the splash scene. The shared fixture
 * supplies a "Game" scene that leaves a marker object and an intro clip of 2 s. Time moves only
 * when a test steps it, in frames of 1/30 s, so progress and fade values can be worked out from
 * the number of frames.
 */
#include <gtest/gtest.h>

#include "StartupHarness.h"
#include "app/SplashScene.h"
#include "engine/ScreenFade.h"
#include "platform/Log.h"

namespace {

class StartupPieces : public StartupWorld {};

TEST_F(StartupPieces, HeldBackgroundLoadReplacesTheSceneOnlyWhenReleased) {
    eng::SceneManager& scenes = eng::SceneManager::instance();
    scenes.RegisterScene("Here", [] { eng::Object::Create("HereRoot"); });
    ASSERT_TRUE(scenes.LoadScene("Here"));
    eng::Object* kept = eng::Object::Create("Kept");
    kept->DontDestroyOnLoad();
    scenes.setAsyncReadFrames(4);
    auto load = scenes.LoadSceneAsync("Game");
    ASSERT_NE(load, nullptr);
    // Must be set before the first step; otherwise the load would be free to activate as soon as
    // its reading is done.
    load->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(load->progress(), 0.f);
    Step(2);
    // Reading fills the range up to 0.9, so two of four read frames give 0.9 * 2 / 4 = 0.45.
    EXPECT_NEAR(load->progress(), 0.45f, 1e-6f);
    Step(20);
    // After 22 frames the reading is long done, yet progress stays at 0.9 and the old scene
    // remains while the load is held.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(scenes.activeScene(), "Here");
    EXPECT_NE(eng::FindObject("HereRoot"), nullptr);
    EXPECT_EQ(eng::FindObject("GameMarker"), nullptr);

    load->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_EQ(scenes.activeScene(), "Game");
    EXPECT_EQ(eng::FindObject("HereRoot"), nullptr);
    EXPECT_NE(eng::FindObject("GameMarker"), nullptr);
    // Survives the change of scene because of DontDestroyOnLoad, unlike HereRoot.
    EXPECT_NE(eng::FindObject("Kept"), nullptr);
    EXPECT_EQ(scenes.pendingAsyncLoads(), 0u);
    // Loaded once: later frames do not load it again.
    const int loads = scenes.loadCount();
    Step(5);
    EXPECT_EQ(scenes.loadCount(), loads);
}

TEST_F(StartupPieces, BackgroundLoadOfUnknownSceneIsRefused) {
    platform::LogCapture log;
    EXPECT_EQ(eng::SceneManager::instance().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.containsSubstr("Nowhere"));
}

// The engine reset removes the frame hook that moves loads forward, so the scene manager has to
// hook itself in again for the second load. The first load was dropped by the resets: its handle
// can still be read but does not finish.
TEST_F(StartupPieces, BackgroundLoadSurvivesAnEngineReset) {
    auto first = eng::SceneManager::instance().LoadSceneAsync("Game");
    eng::Engine::instance().Reset();  // drops the frame hooks
    eng::SceneManager::instance().Reset();
    eng::SceneManager::instance().RegisterScene("Game", [] { eng::Object::Create("GameMarker"); });
    auto second = eng::SceneManager::instance().LoadSceneAsync("Game");
    Step(10);
    EXPECT_FALSE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_TRUE(gameShown());
}

TEST_F(StartupPieces, ClipLengthComesFromItsLengthFileElseTheDefault) {
    EXPECT_FLOAT_EQ(eng::Video::ClipLength("GoogleCI.mp4"), 2.f);
    ASSERT_TRUE(platform::WriteWholeFileAtomic(resRoot() / "Other.mp4", "not decoded"));
    // The file exists but has no length file beside it, so the default applies; its content is not
    // looked at.
    EXPECT_FLOAT_EQ(eng::Video::ClipLength("Other.mp4"), eng::Video::kDefaultClipSeconds);
    // A negative length means that there is no such clip.
    EXPECT_LT(eng::Video::ClipLength("Missing.mp4"), 0.f);
    // This path leads back into the resource folder itself, so the negative result comes from the
    // parent step in the name and not from a wrong folder.
    EXPECT_LT(eng::Video::ClipLength("../res/GoogleCI.mp4"), 0.f);
}

TEST_F(StartupPieces, FadeMovesOverItsDurationAfterTheDelayAndCompletesOnce) {
    int completions = 0;
    // Delay 0.5 s, duration 1 s. At 1/30 s a frame the fade starts after 15 frames, is half done
    // after 30 and complete after 45, which the three groups of 15 below follow.
    eng::ScreenFade* fade = eng::ScreenFade::FadeScreen(0.5f, 1.f, eng::Color::clear(), eng::Color::black(),
                                                        [&completions] { ++completions; });
    Step(15);  // 0.5 s: still waiting
    EXPECT_NEAR(fade->color().a, 0.f, 1e-3f);
    Step(15);  // 0.5 s into the fade
    EXPECT_NEAR(fade->color().a, 0.5f, 0.04f);
    EXPECT_EQ(completions, 0);
    Step(15);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(fade->finished());
    EXPECT_EQ(fade->color(), eng::Color::black());
    Step(30);
    // Another second of frames neither calls the completion again nor changes the final colour.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(fade->color(), eng::Color::black());
}

TEST_F(StartupPieces, GuiRecordsOnlyTheCurrentFramesDraws) {
    eng::Engine::instance().Step(kStartupDt);
    // Drawn after the step, so it belongs to the frame just begun; the next step empties the list.
    eng::Gui::Label({10, 20, 100, 30}, "hello", eng::GuiStyle{});
    ASSERT_NE(eng::Gui::Find("hello"), nullptr);
    EXPECT_FLOAT_EQ(eng::Gui::Find("hello")->rect.y, 20.f);
    eng::Engine::instance().Step(kStartupDt);
    EXPECT_EQ(eng::Gui::Find("hello"), nullptr);
    EXPECT_TRUE(eng::Gui::Drawn().empty());
}

TEST_F(StartupPieces, GuiButtonAnswersAReleaseInsideItInScreenTopDownCoordinates) {
    eng::Input& input = eng::Input::instance();
    const float h = input.screenSize().y;
    const eng::GuiRect top{0, 0, 200, 100};  // the top-left corner of the screen
    struct Case {
        eng::Vector2 inputPos;  // input y counts from the bottom edge
        bool hit;
    };
    // Input y counts upwards and the button's y downwards. A tap at h - 50 lands 50 below the top
    // edge, inside the 100 high button, while a tap at 50 lies near the bottom and misses.
    for (const Case& c : {Case{{50, h - 50}, true}, Case{{50, 50}, false}}) {
        input.Tap(c.inputPos);
        bool clicked = false;
        for (int i = 0; i < 2; ++i) {
            eng::Engine::instance().Step(kStartupDt);
            // Button stands first in the expression so that it is called on both frames; with
            // clicked first, a hit would skip the second call.
            clicked = eng::Gui::Button(top, "Go", eng::GuiStyle{}) || clicked;
        }
        EXPECT_EQ(clicked, c.hit) << c.inputPos.y;
    }
    // With input switched off nothing is clicked.
    input.setEnabled(false);
    // The same position that hit above, so only the disabled input can explain the missing click.
    input.Tap({50, h - 50});
    bool clicked = false;
    for (int i = 0; i < 2; ++i) {
        eng::Engine::instance().Step(kStartupDt);
        clicked = eng::Gui::Button(top, "Go", eng::GuiStyle{}) || clicked;
    }
    EXPECT_FALSE(clicked);
}

TEST_F(StartupPieces, SplashSceneLoadsGameAtOnce) {
    RegisterSplashScene();
    ASSERT_TRUE(eng::SceneManager::instance().LoadScene("Splash"));
    // Loading "Splash" does not show "Game" yet; that takes one frame.
    EXPECT_FALSE(gameShown());
    Step();
    EXPECT_TRUE(gameShown());
    EXPECT_EQ(eng::FindObject("Splash"), nullptr);
    EXPECT_EQ(eng::Video::playbacks().size(), 0u);
}

}  // namespace
