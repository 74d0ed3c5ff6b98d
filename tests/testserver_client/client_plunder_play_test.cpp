// The plunder script run by the built client program against the local server: the town, the
// plunder targets, Mirelle plundered and her rooms replayed to the result popup, back on the town,
// and the plunder log filtered both ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientPlunderPlay, APlunderIsReplayedToItsRewardsAndTheLogRead) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("plunder.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    EXPECT_TRUE(Traced(run, "layout").empty()) << run.text;
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: "});
    const std::vector<std::string> order = {
        "request: 1200 AlbaEnter",          "screen: 15 TownUI",          "request: 1203 PlunderLst",
        "screen: popup 37 TownAtkLstPopup", "request: 1204 PlunderStart", "screen: 17 TownBattleUI",
        "screen: popup 18 TownAttackResultPopUp", "screen: 15 TownUI",    "request: 1205 PlunderLog",
        "screen: popup 38 TownLopListPopup"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    EXPECT_EQ(RequestsWithId(run, 1204), 1u) << run.text;

    const std::string list = SnapshotTree(shots.path(), "0001-list.txt");
    EXPECT_NE(list.find("Mirelle"), std::string::npos) << list;
    EXPECT_NE(list.find("한별"), std::string::npos) << list;
    const std::string replay = SnapshotTree(shots.path(), "0002-replay.txt");
    EXPECT_NE(replay.find("Room 3"), std::string::npos) << replay;
    EXPECT_NE(replay.find("Mirelle"), std::string::npos) << "the opponent's banner";
    const std::string result = SnapshotTree(shots.path(), "0003-result.txt");
    EXPECT_NE(result.find("Plunder result"), std::string::npos) << result;
    const std::string log = SnapshotTree(shots.path(), "0004-log.txt");
    EXPECT_NE(log.find("Defended 59m ago"), std::string::npos) << log;
}
