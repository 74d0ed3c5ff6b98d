/*
 * Runs the start-up scene through its modes: intro video, logo with a fade to black, then the wait
 * for the expansion file, after which "Game" takes over. "Game" loads in the background from the
 * first frame but is held back until the file is reported. The tests step fixed frames of 1/30 s
 * and compare game times, so time tolerances are given in frames. The cases differ in how the
 * expansion service is set up: file present, downloaded later, found by name in the folder, or not
 * reported.
 */
#include <gtest/gtest.h>

#include "StartupHarness.h"
#include "engine/ScreenFade.h"
#include "platform/Log.h"
#include "test_support/TestData.h"

namespace {

class InitSceneFlow : public StartupWorld {};

TEST_F(InitSceneFlow, WakingKeepsTheScreenOnAtThirtyFramesWithOneTouchAndNoNavBar) {
    // Sleep and frame rate start at the opposite of what is expected, so the checks cannot pass on
    // leftover values.
    eng::Application::setScreenSleepAllowed(true);
    eng::Application::setTargetFrameRate(60);
    // The request counter is static and may already hold earlier requests, so only its growth is
    // compared.
    const int navRequests = DisableSystemUI::s_requests;
    StartInit();
    EXPECT_FALSE(eng::Application::screenSleepAllowed());
    EXPECT_EQ(eng::Engine::instance().targetFrameRate(), 30);
    EXPECT_FALSE(eng::Application::multiTouchEnabled);
    EXPECT_EQ(DisableSystemUI::s_requests, navRequests + 1);
}

TEST_F(InitSceneFlow, PresentFilePlaysVideoLogoAndFadeThenShowsGame) {
    const std::string bundles = (TestDataDir() / "expansion").string();
    platform::ExpansionService::instance().setMainFile(bundles);
    StartInit();
    Step();
    // This pointer is good only while "Init" is alive. After the step that shows "Game" the test
    // goes through scene() again.
    InitScene* s = scene();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->m_mode, InitMode::GoogleCI);
    ASSERT_EQ(eng::Video::playbacks().size(), 1u);
    const eng::MoviePlayback& clip = eng::Video::playbacks()[0];
    EXPECT_EQ(clip.clip, "GoogleCI.mp4");
    EXPECT_EQ(clip.background, eng::Color::black());
    EXPECT_EQ(clip.controls, eng::MovieControlMode::Hidden);
    EXPECT_EQ(clip.scaling, eng::MovieScalingMode::AspectFill);
    EXPECT_FLOAT_EQ(clip.length, 2.f);
    EXPECT_FALSE(s->logoObj->activeSelf());
    // "Game" loads from the first frame, held back.
    ASSERT_NE(s->m_aSync, nullptr);
    EXPECT_FALSE(s->m_aSync->allowSceneActivation);

    const double videoStart = eng::Engine::instance().time();
    const double logoAt = RunUntilMode(InitMode::Logo);
    // The clip is 2 s long; the tolerance of 2.5 frames is about 0.08 s and absorbs the frames on
    // which the mode changes are noticed.
    EXPECT_NEAR(logoAt - videoStart, 2.0, 2.5 * kStartupDt);
    EXPECT_FALSE(eng::Video::isPlaying());
    EXPECT_TRUE(s->logoObj->activeSelf());
    EXPECT_EQ(s->m_camera->backgroundColor, eng::Color::white());
    // A held load stops at 0.9; the rest is reached only when activation is allowed.
    EXPECT_FLOAT_EQ(s->m_aSync->progress(), 0.9f);
    EXPECT_FALSE(s->m_aSync->isDone());

    // Half-way through the fade the overlay is half black.
    Step(int(3.5f / kStartupDt));
    ASSERT_NE(eng::ScreenFade::current(), nullptr);
    EXPECT_NEAR(eng::ScreenFade::current()->color().a, 0.5f, 0.05f);
    EXPECT_EQ(s->m_mode, InitMode::Logo);

    const double obbAt = RunUntilMode(InitMode::ObbDown);
    // The logo mode lasts about 4 s, and the half-black overlay was seen about 3.5 s into it.
    EXPECT_NEAR(obbAt - logoAt, 4.0, 2.5 * kStartupDt);
    EXPECT_FALSE(s->logoObj->activeSelf());
    EXPECT_EQ(s->m_camera->backgroundColor, eng::Color::black());
    EXPECT_EQ(s->expPath, platform::ExpansionService::instance().expansionFolder());
    EXPECT_EQ(eng::SceneManager::instance().activeScene(), "Init");

    // The next frame's check releases "Game"; it replaces "Init" at the start of the frame after.
    Step();
    EXPECT_EQ(s->m_mode, InitMode::End);
    EXPECT_EQ(eng::ExpansionFiles::mainPath(), bundles);
    Step();
    EXPECT_TRUE(gameShown());
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(eng::FindObject("Init"), nullptr);
    // One load for "Init" and one for "Game".
    EXPECT_EQ(eng::SceneManager::instance().loadCount(), 2);
}

TEST_F(InitSceneFlow, MissingFileWithPlatformDownloadWaitsForTheFile) {
    platform::ExpansionService& service = platform::ExpansionService::instance();
    const std::string bundles = (TestDataDir() / "expansion").string();
    constexpr int kDownloadFrames = 45;
    // The service will report the file only after 45 frames, so the scene has to sit in ObbDown
    // meanwhile.
    service.setDownloadResult(kDownloadFrames, bundles);
    platform::LogCapture log;
    StartInit();
    RunUntilMode(InitMode::ObbDown);
    EXPECT_EQ(service.downloadStarts(), 1);
    // The platform does the download, so the scene opens no web request of its own and logs no
    // download address.
    EXPECT_EQ(scene()->wwwData, nullptr);
    EXPECT_FALSE(log.containsSubstr("StartObbDownload url: "));

    int framesToGame = 0;
    // The limit of 200 frames turns a scene that never ends into a failed assertion instead of a
    // hang.
    while (!gameShown() && framesToGame < 200) {
        Step();
        ++framesToGame;
    }
    ASSERT_TRUE(gameShown());
    // Reported on frame kDownloadFrames; checked in that frame's update, shown on the next.
    EXPECT_EQ(framesToGame, kDownloadFrames + 1);
    // Still one start: waiting through the frames does not ask for the download again.
    EXPECT_EQ(service.downloadStarts(), 1);
    EXPECT_EQ(eng::ExpansionFiles::mainPath(), bundles);
}

// Each case leaves one condition unmet: NotAndroid has the file but not the platform, NoFile has
// the platform but not the file.
struct StuckCase {
    const char* name;
    bool android;
    bool filePresent;
};

// StartupWorld already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FadeAloneDoesNotEnd : public StartupWorld, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(FadeAloneDoesNotEnd, SceneStaysUntilTheFileIsReported) {
    platform::ExpansionService& service = platform::ExpansionService::instance();
    service.setAndroid(GetParam().android);
    if (GetParam().filePresent) service.setMainFile((TestDataDir() / "expansion").string());
    StartInit();
    RunUntilMode(InitMode::ObbDown);
    // 300 frames are 10 s, far longer than the fade, so a finished fade is shown not to release
    // "Game" by itself.
    Step(300);
    ASSERT_NE(eng::ScreenFade::current(), nullptr);
    EXPECT_TRUE(eng::ScreenFade::current()->finished());
    EXPECT_EQ(scene()->m_mode, InitMode::ObbDown);
    EXPECT_EQ(eng::SceneManager::instance().activeScene(), "Init");
    EXPECT_FALSE(scene()->m_aSync->isDone());
    EXPECT_EQ(eng::ExpansionFiles::mainPath(), "");

    // Once the platform (as Android) reports the file, the scene ends.
    service.setAndroid(true);
    service.setMainFile((TestDataDir() / "expansion").string());
    // One frame to notice the file and release "Game", one more for it to replace "Init".
    Step(2);
    EXPECT_TRUE(gameShown());
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Startup, FadeAloneDoesNotEnd,
                         ::testing::Values(StuckCase{"NotAndroid", false, true}, StuckCase{"NoFile", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InitSceneFlow, MissingIntroClipEndsAtOnceWithALogLine) {
    setIntroLength("");
    platform::LogCapture log;
    StartInit();
    Step();  // Start: the clip is missing, the logo follows at the end of this frame
    EXPECT_TRUE(log.containsSubstr("Video: no clip GoogleCI.mp4"));
    // The attempt is recorded even though no clip was found; found tells the two apart.
    ASSERT_EQ(eng::Video::playbacks().size(), 1u);
    EXPECT_FALSE(eng::Video::playbacks()[0].found);
    EXPECT_EQ(scene()->m_mode, InitMode::Logo);
}

TEST_F(InitSceneFlow, NamedFileInTheExpansionFolderCountsAsPresent) {
    platform::ExpansionService& service = platform::ExpansionService::instance();
    const std::filesystem::path file = std::filesystem::path(service.expansionFolder()) / "main.1.com.example.rpgclient.obb";
    // No main file is set on the service: the file is recognised by its name in the expansion
    // folder, and its content can be anything.
    ASSERT_TRUE(platform::WriteWholeFileAtomic(file, "bytes"));
    StartInit();
    RunUntilMode(InitMode::ObbDown);
    Step(2);
    EXPECT_TRUE(gameShown());
    EXPECT_EQ(eng::ExpansionFiles::mainPath(), file.string());
    EXPECT_EQ(service.downloadStarts(), 0);
}

}  // namespace
