// The lobby script run by the built client program, paced as a player runs it: the scripted
// players' heroes come and talk in bubbles (their names escaped), the one without a model never
// shows, the time tower refuses the level-14 account with its keep-out message, the rank building
// opens screen 166 only after its request, and the bottom bar's heroes and inventory open and close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientLobbyPlay, TheScriptWalksTalksIsRefusedEntersTheRankBuildingAndComesBack) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "lobby.txt").string();
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script,
                                     "--trace", "--timeout", "180"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    auto at = [&run](const std::string& line) {
        return std::find(run.lines.begin(), run.lines.end(), line) - run.lines.begin();
    };
    const auto end = run.lines.end() - run.lines.begin();
    EXPECT_LT(at("lobby: +1001 Tester"), end) << run.text;
    EXPECT_LT(at("lobby: +5001 김철수"), end) << run.text;
    EXPECT_LT(at("lobby: +5002 Evil\\x1b[2JName"), end) << run.text;
    EXPECT_EQ(at("lobby: +5003 Nomad"), end) << "a hero without a model is never made";
    EXPECT_LT(at("bubble: Evil\\x1b[2JName: \\x1b[31mred\\x07 and a\\x0afake line"), end) << run.text;
    // The floor tap is the only walk sent between the own hero's arrival and the time tower's touch.
    const auto own = at("lobby: +1001 Tester"), refused = at("screen: popup 7 TimePop");
    EXPECT_NE(std::find(run.lines.begin() + std::min(own, refused), run.lines.begin() + refused, "packet: > LOBBY_MOVE"),
              run.lines.begin() + refused)
        << run.text;
    const auto enter = at("request: 901 Enter"), rank = at("screen: 166 RankBattle_Select");
    EXPECT_LT(refused, enter);
    EXPECT_LT(enter, rank);
    EXPECT_LT(rank, end);
    EXPECT_LT(at("screen: 25 UnitUI"), end);
    EXPECT_LT(at("screen: 50 Inventory_Main"), end);
    for (const std::string& line : run.lines) {
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    }
}

TEST(ClientLobbyPlay, FirstArrivalsOpenTheChallengeThenTheDailyLoginThenNothing) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "lobby_popups.txt").string();
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script,
                                     "--trace", "--unpaced", "--timeout", "180"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    std::vector<std::string> opened;
    bool messageUp = false;
    for (const std::string& line : run.lines) {
        if (line == "screen: 75 Challenge7" || line == "screen: popup 25 DailyEvent" || line == "screen: popup 7 TimePop")
            opened.push_back(line);
        if (line == "screen: popup 7 TimePop") messageUp = true;
        if (line == "screen: -popup 7 TimePop") messageUp = false;
        // The message is closed by a tap on its mask over the floor: the tap is the interface's.
        EXPECT_FALSE(messageUp && line == "packet: > LOBBY_MOVE") << "a walk sent by the tap that closed the message";
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    }
    // One first popup per arrival, in order; then the two refusals and the challenge button.
    EXPECT_EQ(opened, (std::vector<std::string>{"screen: 75 Challenge7", "screen: popup 25 DailyEvent",
                                                "screen: popup 7 TimePop", "screen: popup 7 TimePop",
                                                "screen: 75 Challenge7"}))
        << run.text;
}
