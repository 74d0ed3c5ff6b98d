// The three-tower match script run by the built client program against the local server: from the
// lobby's hub building to the party screen, the join over the socket, the match screen's rival and
// countdown, the fight against the computer opponent to its report, the result and the hub again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientPvpPlay, AMatchAgainstTheComputerIsFoughtToItsResultAndLeadsBackToTheLobby) {
    TempDir data, shots;
    // Paced: the server's rival comes on the wall clock, as the three-tower round clock runs.
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play",
                                     (TestDataDir() / "play" / "pvp_ai.txt").string(), "--trace", "--snapshot",
                                     shots.path().string(), "--timeout", "240"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    std::vector<std::string> traced;
    for (const std::string& line : run.lines)
        for (const char* lead : {"screen: ", "packet: > ", "pvp: ", "battle: "})
            if (size_t at = line.find(lead); at != std::string::npos) {
                std::string rest = line.substr(at + std::string(lead).size());
                // The rival's name is the server's; what follows it is checked below.
                if (rest.rfind("matched ", 0) == 0) rest = "matched";
                if (rest.rfind("result ", 0) == 0) rest = "result";
                traced.push_back(std::string(lead) + rest);
            }
    const std::vector<std::string> order = {
        "screen: 98 NetDungeonMainUI",     "screen: 134 ThreeBattle_SetParty", "packet: > PVP_MATCH_JOIN",
        "screen: 135 ThreeBattle_GameEnter", "pvp: matched",                   "packet: > PVP_MATCH_LOADEND",
        "battle: ThreeBattle",               "packet: > PVP_AIGAME_RESULT",    "pvp: result",
        "screen: 141 RealPvPResult",         "screen: 98 NetDungeonMainUI"};  // OK: back where the match was asked
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    // The rival is the server's computer opponent of level 35 against the level-30 account.
    bool matched = false;
    for (const std::string& line : run.lines)
        if (line.find("pvp: matched ") != std::string::npos && line.find(" ai=1 home=1 towers=30") != std::string::npos)
            matched = true;
    EXPECT_TRUE(matched) << run.text;

    // The pictures hold the screens: the hub's cards, the rival on the match screen, the towers of
    // the fight and the result's party.
    EXPECT_NE(SnapshotTree(shots.path(), "0001-hub.txt").find("m_Pvp"), std::string::npos);
    EXPECT_NE(SnapshotTree(shots.path(), "0004-countdown.txt").find("m_RivalName"), std::string::npos);
    EXPECT_NE(SnapshotTree(shots.path(), "0005-fight.txt").find("Tower_7770"), std::string::npos);
    EXPECT_NE(SnapshotTree(shots.path(), "0006-result.txt").find("m_UnitListTr"), std::string::npos);
}
