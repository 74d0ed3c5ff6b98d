// The real-time raid's fights run by the built client program against the local server's raid
// peer: the room started, the fight's relay and ranks, the boss's cast with its markers out, the
// boss brought down and the win screen with its report, the boss list back, then a second fight
// lost by the peer with the lose screen and its report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientRaidBattlePlay, TheMembersBringTheBossDownThenASecondFightIsLost) {
    TempDir data, shots;
    // Paced: the raid peer's members and its fight step on the wall clock.
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play",
                                     (TestDataDir() / "play" / "raid_battle.txt").string(), "--trace", "--snapshot",
                                     shots.path().string(), "--timeout", "300"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> traced =
        TracedFrom(run, {"battle: ", "packet: > ", "screen: ", "request: ", "raid: result", "raid: ranks", "raid: cast"});
    // The ranks' figures grow with the fight; their place in the order is what is checked here.
    std::vector<std::string> lines;
    for (const std::string& l : traced) lines.push_back(l.rfind("raid: ranks", 0) == 0 ? "raid: ranks" : l);
    const std::vector<std::string> order = {
        "packet: > RAID_SCERET_ROOMCREATE", "request: 610 CbrStart",       "battle: LoadRealRaidUnit",
        "battle: WaitRealRaidLoadCom",      "packet: > RAID_LOADEND",       "battle: InitRealRaidBattle",
        "battle: RealRaidBattle",           "packet: > GAME_DATA",          "raid: ranks",
        "raid: cast 14337 areas 5",         "raid: result win",                 "battle: RealRaidWin",          "packet: > ROOM_OUT",
        "battle: RealRaidResult",           "screen: 138 RealRaidWinUI",    "request: 611 CbrEnd",
        "screen: 99 RealRaidMainUI",        "packet: > RAID_SCERET_ROOMCREATE", "battle: RealRaidBattle",
        "raid: result lose",                "battle: RealRaidLose",         "packet: > ROOM_OUT",
        "screen: 139 RealRaidLoseUI",       "request: 611 CbrEnd",          "screen: 99 RealRaidMainUI"};
    EXPECT_EQ(MissingInOrder(lines, order), "") << run.text;
    // The peer's one raise of the boss's first slot is one meteor over the five heroes, cast once.
    EXPECT_EQ(TracedFrom(run, {"raid: cast"}), std::vector<std::string>{"raid: cast 14337 areas 5"}) << run.text;
    // Its markers are out over the heroes in view while the boss stands.
    const std::string cast = SnapshotTree(shots.path(), "0001-cast.txt");
    EXPECT_NE(cast.find("delivery marker:SkillAreaCircle "), std::string::npos) << cast;
    const std::string boss = LineWith(cast, "unit 896 Monster");
    ASSERT_FALSE(boss.empty()) << cast;
    EXPECT_EQ(boss.find(" dead"), std::string::npos) << boss;
    // Each fight reports its end once.
    EXPECT_EQ(RequestsWithId(run, 611), 2u) << run.text;
    // The win's ranks: every present slot has its rank and share, the members' damage above mine.
    const std::vector<std::string> ranks = TracedFrom(run, {"raid: ranks"});
    ASSERT_FALSE(ranks.empty()) << run.text;
    for (const char* slot : {" 0:", " 1:", " 2:", " 3:", " 4:"}) EXPECT_NE(ranks.back().find(slot), std::string::npos) << ranks.back();
    EXPECT_NE(ranks.back().find(" 1:1:"), std::string::npos) << ranks.back();
}
