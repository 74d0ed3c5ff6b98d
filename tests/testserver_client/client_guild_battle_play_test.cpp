// The guild battle script run by the built client program against the local server: the guild
// building, the battle tab's match list, an opponent's info window and back, the black-coin
// popup, a list reset, a row's attack to the party screen, the auto set and the start that loads
// the guild battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientGuildBattlePlay, TheMatchedGuildsLeadToThePartyScreenAndTheBattleLoads) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("guild_battle.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    EXPECT_TRUE(Traced(run, "layout").empty()) << run.text;
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: "});
    const std::vector<std::string> order = {
        "request: 1004 BldAlcLobby",         "screen: 79 GuildMain",
        "request: 1019 BldAlcMatchPtn",      "screen: 86 GuildBattle",
        "screen: 36 GuildBattleEnemyInfo",   "screen: 86 GuildBattle",
        "screen: popup 13 GuildBattleCoinInfoPopup", "request: 1020 BldAlcMatchReset",
        "screen: 35 GuildBattleEnter",       "request: 1024 BldAlcFightStart"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    EXPECT_EQ(RequestsWithId(run, 1019), 1u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 1020), 1u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 1024), 1u) << run.text;
    // The names reach the trace terminal-safe.
    const std::vector<std::string> lobby = Traced(run, "guild battle");
    EXPECT_NE(std::find(lobby.begin(), lobby.end(), "row 1 Rooks\\x1b[31m rank 2 power 7400 defenders 6"), lobby.end()) << run.text;

    const std::string shown = SnapshotTree(shots.path(), "0001-guild-battle-lobby.txt");
    EXPECT_NE(shown.find("Crows (3 defenders)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Entries left : 3/15"), std::string::npos) << shown;
    const std::string info = SnapshotTree(shots.path(), "0002-guild-battle-enemy-info.txt");
    EXPECT_NE(info.find("6 members"), std::string::npos) << info;
    const std::string coins = SnapshotTree(shots.path(), "0003-guild-battle-coins.txt");
    EXPECT_NE(coins.find("175"), std::string::npos) << coins;
}
