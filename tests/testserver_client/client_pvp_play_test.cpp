// The three-tower match scripts run by the built client program against the local server: from the
// lobby's hub building to the party screen, the join over the socket, the match screen's rival and
// countdown, the fight against the computer opponent to its report, the result and the hub again;
// the live match against the server's human opponent to its win; the friend match by invitation
// until the friend leaves, and the friend's own invitation declined in the lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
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

namespace {

// The traced lines that begin with one of the leads, from the lead on.
std::vector<std::string> Traced(const RunOutput& run, std::initializer_list<const char*> leads) {
    std::vector<std::string> out;
    for (const std::string& line : run.lines)
        for (const char* lead : leads)
            if (size_t at = line.find(lead); at != std::string::npos) out.push_back(line.substr(at));
    return out;
}

}  // namespace

TEST(ClientPvpPlay, ALiveMatchRelaysBothSidesUntilTheOpponentsMainTowerFallsAndIsWon) {
    TempDir data, shots;
    // Paced, as the socket paces its sends on the wall clock and the peer steps on it.
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play",
                                     (TestDataDir() / "play" / "pvp_live.txt").string(), "--trace",
                                     "--snapshot", shots.path().string(), "--timeout", "400"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> traced = Traced(run, {"screen: 1", "packet: > PVP", "packet: < PVP", "pvp: ", "battle: Three"});
    const std::vector<std::string> order = {
        "screen: 134 ThreeBattle_SetParty",  "packet: > PVP_MATCH_JOIN",     "screen: 135 ThreeBattle_GameEnter",
        "packet: > PVP_MATCH_LOADEND",       "battle: ThreeBattle",          "packet: > PVP_MATCH_GAMEDATA",
        "packet: < PVP_MATCH_GAMEDATA",      "packet: < PVP_GAME_RESULT",    "pvp: result win",
        "screen: 141 RealPvPResult"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    // A person: no computer result is reported.
    EXPECT_EQ(std::count(traced.begin(), traced.end(), "packet: > PVP_AIGAME_RESULT"), 0) << run.text;
    bool human = false;
    for (const std::string& line : traced) human = human || (line.rfind("pvp: matched", 0) == 0 && line.find(" ai=0 ") != std::string::npos);
    EXPECT_TRUE(human) << run.text;
    EXPECT_NE(SnapshotTree(shots.path(), "0002-live_fight.txt").find("Tower_7800"), std::string::npos);
}

TEST(ClientPvpPlay, AFriendInvitedByNicknameIsFoughtUntilTheFriendLeavesAndItsOwnInvitationIsDeclined) {
    TempDir data, shots;
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play",
                                     (TestDataDir() / "play" / "pvp_friend.txt").string(), "--trace",
                                     "--snapshot", shots.path().string(), "--timeout", "300"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    std::vector<std::string> traced =
        Traced(run, {"screen: 1", "screen: popup 42", "packet: > PVP", "pvp: ", "battle: Three", "popup: NormalPop"});
    // The friend room's match line, without the towers' level that follows the name.
    for (std::string& line : traced)
        if (line.rfind("pvp: matched Haneul ai=0", 0) == 0) line = "pvp: matched Haneul";
    const std::vector<std::string> order = {
        "screen: 134 ThreeBattle_SetParty",   "screen: popup 42 RealRaidInvitePopUp", "packet: > PVP_INVITE_FRIEND",
        "pvp: matched Haneul",                "packet: > PVP_INVITE_SETUNIT",         "screen: 135 ThreeBattle_GameEnter",
        "battle: ThreeBattle",                "packet: > PVP_MATCH_GAMEDATA",         "popup: NormalPop btn_OK",
        "screen: 141 RealPvPResult",          "pvp: invited by Haneul",               "popup: NormalPop btn_No",
        "packet: > PVP_INVITE_RESULT"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    // No random match is asked for on the way.
    EXPECT_EQ(std::count(traced.begin(), traced.end(), "packet: > PVP_MATCH_JOIN"), 0) << run.text;
    EXPECT_NE(SnapshotTree(shots.path(), "0001-invite_popup.txt").find("m_InputText"), std::string::npos);
    EXPECT_NE(SnapshotTree(shots.path(), "0002-friend_mode.txt").find("FriendMatchObj"), std::string::npos);
}
