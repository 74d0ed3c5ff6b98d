// The card gamble played by input against the local server: the shipped script clears stage 1-6,
// wins two picks, collects at x4 and opens and closes the damage ranking; a script that keeps picking loses on the third.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

namespace {

std::vector<std::string> Args(const TempDir& data, const std::string& script) {
    return {"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script, "--trace"};
}

// The stage and gamble requests, in order.
std::vector<std::string> GameRequests(const RunOutput& run) {
    std::vector<std::string> out;
    for (const std::string& r : Traced(run, "request"))
        if (r.rfind("60", 0) == 0 && r != "605 Adv") out.push_back(r);  // the login chain sends 605
    return out;
}

}  // namespace

TEST(ClientGamblePlay, TheScriptWinsTwiceCollectsAndReturnsToTheMap) {
    TempDir data;
    const RunOutput run = RunClient(Args(data, (TestDataDir() / "play" / "gamble.txt").string()));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    EXPECT_EQ(GameRequests(run), (std::vector<std::string>{"601 StgStart", "602 StgEnd", "606 RdCho"})) << run.text;
    const auto screens = Traced(run, "screen");
    const auto win = std::find(screens.begin(), screens.end(), "38 BattleWin");
    ASSERT_NE(win, screens.end()) << run.text;
    const auto ranking = std::find(win, screens.end(), "popup 53 DamageRankingPopUp");
    ASSERT_NE(ranking, screens.end()) << run.text;
    const auto closed = std::find(ranking, screens.end(), "-popup 53 DamageRankingPopUp");
    ASSERT_NE(closed, screens.end()) << run.text;
    // Started from the world map, the stage's result leads back to it.
    EXPECT_NE(std::find(closed, screens.end(), "18 NormalWorld"), screens.end()) << run.text;
}

TEST(ClientGamblePlay, AThirdRedPickLosesAndIsReportedWithNoCount) {
    TempDir data;
    std::ifstream shipped(TestDataDir() / "play" / "gamble.txt");
    std::string script;
    for (std::string line; std::getline(shipped, line);) {
        if (line.rfind("tap RedColorBtn", 0) == 0) break;
        // The copy lives elsewhere: its reply files are named from the shipped script's folder.
        if (const size_t at = line.find("../server/"); line.rfind("reply ", 0) == 0 && at != std::string::npos)
            line.replace(at, 2, (TestDataDir() / "play" / "..").string());
        script += line + "\n";
    }
    script +=
        "tap RedColorBtn\nwait 4\ntap RedColorBtn\nwait 4\ntap RedColorBtn\n"
        "expect request RdCho StgIdx=70 RdChoCnt=0 BlueORRed=R_R_R\nwait 3\ntap Buttons/Btn_Ok\nwait state Menu\n";
    const std::string path = (data.path() / "lose.txt").string();
    std::ofstream(path) << script;
    const RunOutput run = RunClient(Args(data, path));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_EQ(GameRequests(run), (std::vector<std::string>{"601 StgStart", "602 StgEnd", "606 RdCho"})) << run.text;
}
