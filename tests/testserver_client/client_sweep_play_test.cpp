// The sweeps played by input against the local server: the shipped script sweeps stage 1-5 once,
// then on the quick sweep buys Elite 1-3's entry reset and sweeps its three entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientSweepPlay, TheScriptSweepsOnceThenResetsAndSweepsAnEliteStage) {
    TempDir data;
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play",
                                     (TestDataDir() / "play" / "sweep.txt").string(), "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    std::vector<std::string> stageRequests;
    for (const std::string& r : Traced(run, "request"))
        if (r.rfind("60", 0) == 0 && r != "605 Adv") stageRequests.push_back(r);  // the login chain sends 605
    EXPECT_EQ(stageRequests, (std::vector<std::string>{"604 ClrTk", "607 RsDgnCnt", "604 ClrTk"})) << run.text;
    // The sweep result opens over the stage's information screen, then over the quick sweep, and
    // each time OK comes back to the screen below.
    const auto screens = Traced(run, "screen");
    auto at = std::find(screens.begin(), screens.end(), "40 ResultSweep");
    ASSERT_NE(at, screens.end()) << run.text;
    at = std::find(at, screens.end(), "31 NormalStageInfoEnter");
    ASSERT_NE(at, screens.end()) << run.text;
    at = std::find(at, screens.end(), "140 QuickSweepUI");
    ASSERT_NE(at, screens.end()) << run.text;
    at = std::find(at, screens.end(), "40 ResultSweep");
    ASSERT_NE(at, screens.end()) << run.text;
    EXPECT_NE(std::find(at, screens.end(), "140 QuickSweepUI"), screens.end()) << run.text;
    EXPECT_NE(std::find(at, screens.end(), "18 NormalWorld"), screens.end()) << run.text;
}
