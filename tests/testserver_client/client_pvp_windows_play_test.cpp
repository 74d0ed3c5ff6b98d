// The PvP windows script run by the built client program against the local server: the
// fifteen-unit arena's rewards, history and party screen, the league's windows, a challenger's
// details with his stones, and the promotion fight ending in the league change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientPvpWindowsPlay, TheArenaAndLeagueWindowsOpenAndThePromotionFightRaisesTheLeague) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("pvp_windows.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: ", "outcome: "});
    const std::vector<std::string> order = {
        "request: 1600 Rk15_Enter",          "screen: 57 RankBattle15_Main",      "screen: 149 RankBattle15_RankReward",
        "request: 1603 Rk15His",             "screen: 59 RankBattle15_BattleHistory", "request: 516 GetMonParties",
        "screen: 60 RankBattle15_GameEnter", "screen: 62 RankBattle15_PartySet",  "request: 515 SetParties",
        "screen: 60 RankBattle15_GameEnter", "screen: 24 Lobby_Menu",             "screen: 107 CounterAttack",
        "request: 1800 BloodsEnter",         "screen: 110 ColosseumOfBloodRule",  "screen: 114 ColosseumOfBloodReward",
        "request: 1804 BloodsCombatRecords", "screen: 113 ColosseumOfBloodBattleHistory", "request: 516 GetMonParties",
        "screen: 116 ChallengerEnemyInfo",   "screen: 112 ColosseumOfBloodPartySet", "request: 515 SetParties",
        "request: 1801 BloodsGetPartner",    "request: 1802 BloodsCombatStart",   "request: 1803 BloodsCombatEnd",
        "screen: 41 PvPWin",                 "request: 1800 BloodsEnter",         "screen: 117 ColosseumOfBloodLeagueResult",
        "screen: 109 ColosseumOfBlood"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;

    // The challenger's alchemy panel sums his stones over the team; his first hero shows his two.
    const std::string stones = SnapshotTree(shots.path(), "0011-stones.txt");
    for (const char* option : {"Damage to men", "Damage to women", "Strength", "Stamina"})
        EXPECT_NE(stones.find(option), std::string::npos) << stones;
    const std::string hero = SnapshotTree(shots.path(), "0012-hero_stones.txt");
    EXPECT_EQ(hero.find("Damage to women"), std::string::npos) << hero;
    EXPECT_NE(hero.find("Strength"), std::string::npos) << hero;
    // The series won: the league change shows the up arrow.
    const std::string change = SnapshotTree(shots.path(), "0013-league_change.txt");
    EXPECT_NE(change.find("UpArrow"), std::string::npos) << change;
    EXPECT_EQ(change.find("DownArrow"), std::string::npos) << change;
}
