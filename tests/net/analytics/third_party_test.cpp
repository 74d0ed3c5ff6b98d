// The analytics hub: app events, achievements queued and saved while signed out, and the
// screenshot share.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "data/text/TextData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "net/NativeBinding.h"
#include "net/PlatformManager.h"
#include "net/PlatformNativeExtension.h"
#include "net/ThirdPartyManager.h"
#include "platform/Files.h"
#include "platform/NativeActivity.h"
#include "platform/Settings.h"
#include "platform/Share.h"
#include "platform/SignIn.h"
#include "player/account/UserMain.h"
#include "test_support/TempDir.h"
#include "test_support/PlatformRestart.h"

namespace {

// Runs the analytics manager against the desktop platform services: a test scripts an outcome,
// calls the manager, steps engine frames and reads back the recorded reports, events, toasts and
// shares. The fixture keeps settings, data and resources in a temporary folder and forgets memory
// around each test, so what survives a Restart has come through the settings. Achievements pass
// through a waiting list that is held in memory and saved per user. The clock is fixed wherever a
// date decides the result, because time windows and file names are derived from it.
platform::DesktopGameServices& Services() {
    // The cast is unchecked: it holds as long as the current service is the desktop one, whose
    // script and record members the tests need.
    return static_cast<platform::DesktopGameServices&>(platform::GameServices::Current());
}
platform::DesktopSocialSdk& Social() {
    return static_cast<platform::DesktopSocialSdk&>(platform::SocialSdk::Current());
}
platform::DesktopActivity& Activity() {
    return static_cast<platform::DesktopActivity&>(platform::NativeActivity::Current());
}
platform::DesktopShare& Sharing() { return static_cast<platform::DesktopShare&>(platform::Share::Current()); }

// One frame at 30 per second, so frame counts read as time: 50 frames are about 1.67 s and 150 are
// 5 s.
constexpr float kDt = 1.f / 30.f;

class ThirdParty : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Settings::Open(m_dir.path() / "settings.db");
        // Both roots are shared by the whole program, so the old ones are kept here and put back
        // in TearDown, before the temporary folder goes away with the fixture.
        m_oldData = platform::DataFolder::Root();
        m_oldRes = platform::LocalResources::Root();
        platform::DataFolder::SetRoot(m_dir.path() / "data");
        platform::LocalResources::SetRoot(m_dir.path() / "res");
        std::filesystem::create_directories(m_dir.path() / "res" / "LocalTxt");
        Restart();
        // The same number is passed to login in the tests and ends the settings key WaitArcID1001.
        UserMain::instance().UserID(1001);
    }
    void TearDown() override {
        Restart();
        UserMain::instance().UserID(0);
        // Tests here fix the clock and switch input off, and a failed assertion can end a test
        // before they are restored. Resetting both keeps that from reaching the next test.
        eng::Clock::instance().reset();
        eng::Input::instance().setEnabled(true);
        platform::DataFolder::SetRoot(m_oldData);
        platform::LocalResources::SetRoot(m_oldRes);
        platform::Settings::Close();
    }

    // A new start: memory and the platform services' state forgotten, the settings kept.
    static void Restart() {
        eng::Engine::instance().Reset();
        ThirdPartyManager::instance().reset();
        RestartPlatform();
    }

    // Needs the LocalTxt folder that SetUp creates. A failed open ends only this helper; the
    // calling test is marked failed but runs on.
    void WriteFirstTimeTable(const std::string& json) {
        std::FILE* f = std::fopen((m_dir.path() / "res" / "LocalTxt" / "AdbrixText.json").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(json.c_str(), f);
        std::fclose(f);
    }

    static ThirdPartyManager& tp() { return ThirdPartyManager::instance(); }

    TempDir m_dir;
    std::filesystem::path m_oldData, m_oldRes;
};

TEST_F(ThirdParty, AchievementReachedWhileSignedOutIsReportedAfterSignInAlsoAfterARestart) {
    PlatformManager::instance().init(nullptr);
    tp().login(1001);
    tp().sendAchievementCom("ach_first_win");
    tp().sendAchievementCom("ach_first_win");  // the waiting list holds it once
    // An empty id is not queued, so the list still holds one entry.
    tp().sendAchievementCom("");
    EXPECT_EQ(tp().localArchiveIDs(), std::vector<std::string>{"ach_first_win"});
    EXPECT_EQ(platform::Settings::instance().GetString("WaitArcID1001"), R"(["ach_first_win"])");
    // Frames alone send nothing while nobody is signed in, and the list goes on waiting.
    eng::Engine::instance().RunFrames(3, kDt);
    EXPECT_TRUE(Services().reports.empty());

    // The client closes before the player signs in.
    Restart();
    PlatformManager::instance().init(nullptr);
    tp().login(1001);
    EXPECT_EQ(tp().localArchiveIDs(), std::vector<std::string>{"ach_first_win"});
    PlatformManager::instance().SocialLogin(nullptr);
    ASSERT_TRUE(PlatformNativeExtension::Instance().isAuthorized());
    // One frame after the sign-in is enough for the restored list to go out. The id then leaves
    // the waiting list and joins the sent one.
    eng::Engine::instance().Step(kDt);
    ASSERT_EQ(Services().reports.size(), 1u);
    EXPECT_EQ(Services().reports[0].id, "ach_first_win");
    EXPECT_EQ(Services().reports[0].progress, 100.0);
    EXPECT_TRUE(tp().localArchiveIDs().empty());
    EXPECT_EQ(tp().sendArchiveIDs(), std::vector<std::string>{"ach_first_win"});

    // Reported: the next start has nothing left to send.
    Restart();
    PlatformManager::instance().init(nullptr);
    tp().login(1001);
    // Restart keeps the settings, so an empty list here means the saved copy was cleared too. A
    // leftover would be loaded by login and reported again.
    EXPECT_TRUE(tp().localArchiveIDs().empty());
}

TEST_F(ThirdParty, AFailedReportWaitsAndIsRetriedTwoSecondsLater) {
    PlatformManager::instance().init(nullptr);
    PlatformManager::instance().SocialLogin(nullptr);
    tp().login(1001);
    Services().report = platform::SignInScript::Fail;
    tp().sendAchievementCom("a");
    EXPECT_EQ(tp().localArchiveIDs(), std::vector<std::string>{"a"});
    Services().report = platform::SignInScript::Succeed;
    eng::Engine::instance().Step(kDt);  // the countdown starts at 0
    // Failed attempts are recorded as well: the first try of "a" is one, its retry on this frame
    // is two.
    EXPECT_EQ(Services().reports.size(), 2u);

    tp().sendAchievementCom("b");  // signed in: reported at once
    EXPECT_EQ(Services().reports.size(), 3u);
    Services().report = platform::SignInScript::Fail;
    tp().sendAchievementCom("c");
    eng::Engine::instance().RunFrames(50, kDt);  // under 2 s since the last report from the list
    EXPECT_EQ(Services().reports.size(), 4u);
    // 50 + 15 frames make about 2.17 s since "a" was retried, past the two seconds, so "c" gets
    // its second try. The script still fails; the count shows the attempt, not a success.
    eng::Engine::instance().RunFrames(15, kDt);
    EXPECT_EQ(Services().reports.size(), 5u);
}

TEST_F(ThirdParty, SpentCreditsOnlyForGoBellSpending) {
    PlatformManager::instance().init(nullptr);
    // A negative change is spending. Gaining 300 of the same currency or spending 300 of another
    // one must leave the event list empty.
    const struct {
        MoneyType type;
        int64_t change;
        bool event;
    } cases[] = {{MoneyType::GoBell, -300, true}, {MoneyType::GoBell, 300, false}, {MoneyType::Gold, -300, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Social().events.clear();
        tp().setMoneyGain(c.type, c.change, 1000, NetRequest::CashBuyItem_Store);
        // Fatal on purpose: the lines below read the first event, which must exist.
        ASSERT_EQ(Social().events.size(), c.event ? 1u : 0u);
        if (!c.event) continue;
        EXPECT_EQ(Social().events[0].name, "fb_mobile_spent_credits");
        EXPECT_EQ(Social().events[0].valueToSum, -300.0);
        ASSERT_EQ(Social().events[0].parameters.size(), 1u);
        // The single parameter carries the name of the request that spent the currency.
        EXPECT_EQ(Social().events[0].parameters.begin()->second, "CashBuyItem_Store");
    }
}

TEST_F(ThirdParty, TutorialCompletionOnlyInsideTheFirstTimeWindow) {
    // Index 63 appears twice to show that the first row wins: the lookup below gives "stage 53",
    // not "dup".
    WriteFirstTimeTable(R"([{"IDX": 62, "Text": "a"}, {"IDX": 63, "Text": "stage 53"}, {"IDX": 63, "Text": "dup"}])");
    PlatformManager::instance().init(nullptr);
    eng::DateTime firstRun;
    ASSERT_TRUE(eng::DateTime::TryMake(2019, 5, 1, 12, 0, 0, firstRun));
    eng::Clock::instance().setFixed(firstRun);
    tp().setFirstSendTime();
    EXPECT_EQ(tp().m_firstSednTxt.at(63), "stage 53");

    // Step 63 one day after the first run is inside the window and three days after is outside.
    // Step 62 has a text in the table too, but it does not complete the tutorial and sends
    // nothing.
    const struct {
        double days;
        int32_t step;
        bool event;
    } cases[] = {{1, 63, true}, {1, 62, false}, {3, 63, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        Social().events.clear();
        eng::Clock::instance().setFixed(firstRun.AddDays(c.days));
        tp().sendFirstTimeExperience(c.step);
        ASSERT_EQ(Social().events.size(), c.event ? 1u : 0u);
        if (c.event) {
            EXPECT_EQ(Social().events[0].name, "fb_mobile_tutorial_completion");
        }
    }

    // World 1 normal stage 53 is step 63.
    eng::Clock::instance().setFixed(firstRun.AddDays(1));
    Social().events.clear();
    // The start call remembers the stage, and the end call turns it into a step and sends it, so
    // the two must come in this order.
    tp().setDungeonBattlestart(StageData(DungeonType::Normal, 1, 53));
    tp().setDungeonBattleEnd(1);
    EXPECT_EQ(Social().events.size(), 1u);
    tp().setDungeonBattleEnd(1);  // the stage is forgotten
    EXPECT_EQ(Social().events.size(), 1u);

    // A saved window already past is deleted at start.
    platform::Settings::instance().SetString("FirstSendTime", firstRun.AddDays(2).ToString());
    Restart();
    eng::Clock::instance().setFixed(firstRun.AddDays(3));
    // The saved time is day 2 and the clock stands at day 3, so start finds the window over and
    // removes the key.
    tp().start();
    EXPECT_FALSE(platform::Settings::instance().HasKey("FirstSendTime"));
}

TEST_F(ThirdParty, ShareMovesTheCaptureToThePicturesFolderAndToasts) {
    eng::DateTime at;
    ASSERT_TRUE(eng::DateTime::TryMake(2019, 5, 1, 13, 5, 9, at));
    eng::Clock::instance().setFixed(at);
    tp().SocialShare("Title", "Body");
    // Input goes off within the call itself and comes back when the share ends, here one frame
    // later.
    EXPECT_FALSE(eng::Input::instance().enabled());
    EXPECT_TRUE(tp().capturing());
    eng::Engine::instance().Step(kDt);

    // The name comes from the fixed clock with every part padded: 13:05:09 on 1 May 2019 gives
    // 2019-05-01_13-05-09.
    const std::string moved = Sharing().PicturesFolder() + "KW_2019-05-01_13-05-09.png";
    EXPECT_TRUE(std::filesystem::is_regular_file(moved));
    // The file is moved, not copied, so the data folder no longer holds it.
    EXPECT_FALSE(platform::DataFolder::Exists("KW_2019-05-01_13-05-09.png"));
    EXPECT_EQ(Activity().toasts, std::vector<std::string>{"Save Screenshots/KW_2019-05-01_13-05-09.png"});
    ASSERT_EQ(Sharing().shared.size(), 1u);
    EXPECT_EQ(Sharing().shared[0].path, moved);
    EXPECT_EQ(Sharing().shared[0].title, "Title");
    EXPECT_EQ(Sharing().shared[0].body, "Body");
    EXPECT_TRUE(eng::Input::instance().enabled());
    EXPECT_FALSE(tp().capturing());
}

TEST_F(ThirdParty, ACaptureThatNeverAppearsStillEndsTheShare) {
    // The capture starts but its file is never written, so the manager has to give up by itself.
    Sharing().captureWrites = false;
    tp().SocialShare("T", "B");
    eng::Engine::instance().RunFrames(30, kDt);
    // After 30 frames, 1 s, it is still waiting; 150 more make 6 s in total, and by then it must
    // have stopped. The exact limit lies between and is not fixed here.
    EXPECT_TRUE(tp().capturing());
    EXPECT_FALSE(eng::Input::instance().enabled());
    eng::Engine::instance().RunFrames(150, kDt);
    EXPECT_FALSE(tp().capturing());
    // If giving up did not switch input back on, the player would be left with a client that takes
    // no input.
    EXPECT_TRUE(eng::Input::instance().enabled());
    EXPECT_TRUE(Sharing().shared.empty());

    Sharing().captureStarts = false;
    tp().SocialShare("T", "B");
    // A capture that cannot start ends the share inside the call, without a frame being stepped.
    EXPECT_FALSE(tp().capturing());
    EXPECT_TRUE(eng::Input::instance().enabled());
}

}  // namespace
