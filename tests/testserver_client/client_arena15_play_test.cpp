// The fifteen-unit arena script run by the built client program against the local server: from
// the lobby's rank building to the arena's main screen, a rival's info and stones, another
// rival's match screen, the three-round fight with its stamps, the end report and the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientArena15Play, ARivalIsFoughtOverThreeRoundsAndThePointsAreShown) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("arena15.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: ", "outcome: "});
    const std::vector<std::string> order = {
        "request: 901 Enter",        "screen: 166 RankBattle_Select", "request: 1600 Rk15_Enter",
        "screen: 57 RankBattle15_Main", "request: 515 SetParties",  "request: 516 GetMonParties",
        "screen: 61 RankBattle15_EnemyInfo", "request: 516 GetMonParties", "screen: 60 RankBattle15_GameEnter",
        "request: 1601 Rk15Fight",   "request: 1602 Rk15End",       "screen: 43 RankBattle15Win",
        "outcome: rank15 won, rounds 1,0,1, points 1230(+30)",      "request: 1605 Rk15MatchPtn",
        "screen: 57 RankBattle15_Main"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    EXPECT_EQ(RequestsWithId(run, 1602), 1u) << run.text;

    // The stamp snapshot shows a stamp; the rival info shows its name.
    const std::string stamp = SnapshotTree(shots.path(), "0006-stamp.txt");
    EXPECT_NE(stamp.find("RankBattle15ResultEffect"), std::string::npos) << stamp;
    const std::string info = SnapshotTree(shots.path(), "0002-info.txt");
    EXPECT_NE(info.find("Isolde"), std::string::npos) << info;
}
