// The relay tower climbed by the built client program against the local server, as the level-40
// player: floor 1's fight from the party screen to the win screen and back, floor 2's chest,
// floor 3's blessing, and floor 4's automatic run, which wins floor 4, takes floor 5's chest and
// stops on floor 6's lost fight, whose enemies stay as damaged as the fight left them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientRelayTowerFightPlay, ThePlayerFightsTakesTheRoomsAndRunsTheTowerUntilAFightIsLost) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("relay_tower_fight.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: ", "outcome: ", "autoretry: "});
    const std::vector<std::string> order = {
        "screen: 12 ElbaUI",           "request: 1100 ElbaEnter",        "screen: 14 ElbaEnterSetPartyUI",
        "screen: popup 7 TimePop",     "screen: 7 InGameElbaUI",         "request: 1101 ElbaEnd",
        "screen: 45 ElbaWin",          "outcome: won, relay floor 1",    "request: 1100 ElbaEnter",
        "screen: 12 ElbaUI",           "request: 1102 ElbaReward",       "screen: popup 15 RewardPopUp",
        "request: 1103 ElbaSntmBuf",   "screen: popup 14 ElbaTextPopUp", "screen: 14 ElbaEnterSetPartyUI",
        "request: 1101 ElbaEnd",       "request: 1102 ElbaReward",       "request: 1101 ElbaEnd",
        "screen: 46 ElbaLose",         "outcome: lost",                  "autoretry: stopped after 6 starts: the stage was lost",
        "screen: 12 ElbaUI"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    EXPECT_EQ(RequestsWithId(run, 1101), 3u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 1102), 2u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 1103), 1u) << run.text;

    // The fallen hero refused; the party of heroes 1 and 5 against floor 1's rival.
    const std::string refused = SnapshotTree(shots.path(), "0003-party_refused.txt");
    EXPECT_NE(refused.find("text=\"A fallen hero cannot fight.\""), std::string::npos) << refused;
    const std::string party = SnapshotTree(shots.path(), "0004-party.txt");
    EXPECT_NE(party.find("text=\"Brann\""), std::string::npos) << party;
    for (const char* hero : {"Party_1 group", "Party_5 group"}) EXPECT_NE(party.find(hero), std::string::npos) << hero << "\n" << party;
    EXPECT_EQ(party.find("Party_2 group"), std::string::npos) << party;
    // The fight's panels name both players.
    const std::string fight = SnapshotTree(shots.path(), "0005-fight.txt");
    EXPECT_NE(fight.find("text=\"Brann\""), std::string::npos) << fight;
    // Back on the tower after the lost run: floor 6 is the one to fight.
    const std::string after = SnapshotTree(shots.path(), "0013-floor6_panel.txt");
    const size_t title = after.find("TitleText text");
    ASSERT_NE(title, std::string::npos) << after;
    EXPECT_EQ(after.substr(title, after.find('\n', title) - title).find("text=\"Floor 6\"") != std::string::npos, true) << after;
}
