// The town script run by the built client program against the local server: from the lobby's town
// building to the town screen, a finished room collected, an empty room set up by the automatic
// pick and started, the rules opened and left, and the plunder log read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientTownPlay, AFinishedRoomIsCollectedAndAnEmptyOneSetToWork) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("town.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    EXPECT_TRUE(Traced(run, "layout").empty()) << run.text;
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: "});
    const std::vector<std::string> order = {
        "request: 1200 AlbaEnter", "screen: 15 TownUI",  "request: 1202 AlbaReward", "screen: 68 TownMakeUI",
        "request: 1201 AlbaStart", "screen: 15 TownUI",  "screen: 16 TownRuleUI",    "screen: 15 TownUI",
        "request: 1205 PlunderLog", "screen: popup 38 TownLopListPopup"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    EXPECT_EQ(RequestsWithId(run, 1202), 1u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 1201), 1u) << run.text;

    // Before: room 1 done; after: room 3 at work, counting down.
    const std::string before = SnapshotTree(shots.path(), "0001-town.txt");
    EXPECT_NE(before.find("Done in 00:00"), std::string::npos) << before;
    const std::string after = SnapshotTree(shots.path(), "0003-after.txt");
    EXPECT_NE(after.find("Done in 0"), std::string::npos) << after;
    EXPECT_EQ(after.find("Lv."), std::string::npos) << "no room is locked at level 30";
    const std::string log = SnapshotTree(shots.path(), "0004-log.txt");
    EXPECT_NE(log.find("Defended 59m ago"), std::string::npos) << log;
}
