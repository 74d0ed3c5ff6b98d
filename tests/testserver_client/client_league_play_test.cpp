// The league script run by the built client program against the local server: from the lobby's
// counter-attack button to the league's main screen, its rules, records and rewards, a challenger's
// team, the tickets bought back, a party placed and saved, the match screen, the fight, its end
// report and result, and the menu reopening the league.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientLeaguePlay, APartyIsSavedAndTheLeagueFightIsWonAndReported) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("league.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: ", "outcome: "});
    const std::vector<std::string> order = {
        "screen: 107 CounterAttack",          "request: 1800 BloodsEnter",          "screen: 109 ColosseumOfBlood",
        "screen: 110 ColosseumOfBloodRule",   "request: 1804 BloodsCombatRecords",  "screen: 113 ColosseumOfBloodBattleHistory",
        "screen: 114 ColosseumOfBloodReward",  "request: 516 GetMonParties",         "screen: 116 ChallengerEnemyInfo",    "screen: 109 ColosseumOfBlood",
        "request: 1805 BloodsCombatTicketReset", "screen: 112 ColosseumOfBloodPartySet", "request: 515 SetParties",
        "screen: 109 ColosseumOfBlood",       "request: 1801 BloodsGetPartner",     "request: 1802 BloodsCombatStart",
        "screen: 111 ColosseumOfBloodGameEnter", "request: 1803 BloodsCombatEnd",   "screen: 41 PvPWin",
        "outcome: pvp won, rank 1230(+30)",   "request: 1800 BloodsEnter",          "screen: 109 ColosseumOfBlood"};
    // (The menu under the league comes back with it; whether its screen line is traced before the
    // league's depends on how soon the league's answer comes, so only the league's is asked for.)
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    EXPECT_EQ(RequestsWithId(run, 1803), 1u) << run.text;
    // The menu brought back after the fight asks for the league again, as it shows.
    EXPECT_EQ(RequestsWithId(run, 1800), 2u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 1805), 1u) << run.text;

    // The saved party shows on the main screen; the challengers' tab shows the escaped name.
    const std::string saved = SnapshotTree(shots.path(), "0009-saved.txt");
    for (const char* hero : {"Party_1", "Party_2", "Party_3", "Party_4"}) EXPECT_NE(saved.find(hero), std::string::npos) << saved;
    const std::string challengers = SnapshotTree(shots.path(), "0007-challengers.txt");
    EXPECT_NE(challengers.find("Mira"), std::string::npos) << challengers;
    EXPECT_NE(challengers.find("x1b[2J"), std::string::npos) << challengers;
    EXPECT_EQ(challengers.find('\x1b'), std::string::npos) << "the control character is shown escaped";
}
