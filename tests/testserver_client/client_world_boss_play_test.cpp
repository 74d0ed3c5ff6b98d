// The world boss script run by the built client program against the local server: from the
// lobby's world boss building to the boss screen, its rules, rank rewards and top ten, the party
// picked automatically less one, the fight to its end, the damage report with the last blow's
// reward, and the boss screen again with today's reward claimed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientWorldBossPlay, TheBossIsFoughtReportedAndTheDailyRewardClaimed) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("world_boss.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: ", "outcome: "});
    const std::vector<std::string> order = {
        "request: 1700 WorldBossEnter",       "screen: 101 ServerWorldBossUITitle", "screen: 102 ServerWorldBossRule",
        "screen: 157 WorldBossRankReward",    "request: 1701 WorldBossRkLst",       "screen: 66 Ranking_Main",
        "screen: 103 ServerWorldBossEnter",   "request: 1704 WorldBossCombatStart", "screen: 104 InGameServerWorldBossUI",
        "screen: 105 Result_ServerWorldBoss", "request: 1705 WorldBossCombatEnd",   "screen: popup 15 RewardPopUp",
        "request: 1700 WorldBossEnter",       "screen: 101 ServerWorldBossUITitle", "request: 1703 WorldBossTodayReward",
        "screen: popup 15 RewardPopUp"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    EXPECT_EQ(RequestsWithId(run, 1705), 1u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 1703), 1u) << run.text;
    std::string outcome;
    for (const std::string& line : traced)
        if (line.rfind("outcome: world boss, damage ", 0) == 0) outcome = line;
    ASSERT_FALSE(outcome.empty()) << run.text;

    // The boss screen shows the boss and the player's standing; the party holds the nine free
    // heroes less the one taken out.
    const std::string boss = SnapshotTree(shots.path(), "0001-boss.txt");
    EXPECT_NE(boss.find("text=\"Colossus of the Rift\""), std::string::npos) << boss;
    EXPECT_NE(boss.find("text=\"Rank 37 of 1200 (top 3.1%)\""), std::string::npos) << boss;
    const std::string party = SnapshotTree(shots.path(), "0003-party.txt");
    size_t placed = 0;
    for (size_t at = party.find("Party_"); at != std::string::npos; at = party.find("Party_", at + 1))
        if (party.compare(party.find(' ', at), 7, " group ") == 0) ++placed;
    EXPECT_EQ(placed, 8u) << party;
    // The result reports the fight's damage as the outcome line does; the reward claimed after the
    // last blow's is the gain on the server's new total.
    const std::string result = SnapshotTree(shots.path(), "0006-result.txt");
    const std::string damage = outcome.substr(std::string("outcome: world boss, damage ").size());
    EXPECT_NE(LineWith(result, "totalDmgText text").find("text=\"" + damage.substr(0, damage.find(',')) + "\""), std::string::npos)
        << result;
    const std::string claimed = SnapshotTree(shots.path(), "0007-claimed.txt");
    EXPECT_NE(LineWith(claimed, "Have text").find("text=\"50\""), std::string::npos) << claimed;
    EXPECT_NE(LineWith(claimed, "GoBell text").find("text=\"630\""), std::string::npos) << claimed;
}
