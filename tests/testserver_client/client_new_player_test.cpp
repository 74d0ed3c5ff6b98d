// The new player's road, run by the client program as a player starts it: `--new-player` with its
// built-in script, against the in-process server's new-player account.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

namespace {

RunOutput RunNewPlayer() { return RunClient({"--new-player", "--trace", "--unpaced", "--timeout", "300"}); }

// The trace lines of a run: its tutorial steps and talks, its requests (the heartbeat, which follows
// the wall clock, left out) and, with `screens`, its screens and popups.
std::vector<std::string> RoadLines(const RunOutput& run, bool screens) {
    std::vector<std::string> out;
    for (const std::string& l : run.lines) {
        const bool road = l.rfind("tuto: ", 0) == 0 || l.rfind("talk: ", 0) == 0 || l.rfind("request: ", 0) == 0 ||
                          (screens && l.rfind("screen: ", 0) == 0);
        if (road && l != "request: 425 HeartBeat") out.push_back(l);
    }
    return out;
}

// `want` appears in `lines` in this order (other lines between).
::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& want) {
    size_t at = 0;
    for (const std::string& w : want) {
        while (at < lines.size() && lines[at] != w) ++at;
        if (at == lines.size()) return ::testing::AssertionFailure() << "missing or out of order: " << w;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

TEST(ClientNewPlayer, TheRoadRunsFromTheTitleThroughThePickAndTheFirstBossBackToTheLobbyAlikeTwice) {
    const RunOutput first = RunNewPlayer();
    ASSERT_EQ(first.exitCode, 0) << first.text;
    EXPECT_TRUE(NoErrorLines(first)) << first.text;
    const std::vector<std::string> lines = RoadLines(first, true);
    EXPECT_TRUE(InOrder(lines, {
                                   "screen: 24 Lobby_Menu",
                                   "tuto: start stage_start",
                                   "screen: 18 NormalWorld",
                                   "screen: 33 NormalStageSetPartyEnter",
                                   "request: 601 StgStart",
                                   "screen: 3 InGameUI",
                                   "screen: 2 SetMemberMonUI",
                                   "tuto: start select_unit_1",
                                   "tuto: start select_unit_2",
                                   "tuto: start select_unit_3",
                                   "request: 306 SetMemberMon",
                                   "tuto: start select_unit_end",
                                   "request: 601 StgStart",
                                   "screen: popup 57 ImagePopup",
                                   "screen: 24 Lobby_Menu",
                                   "tuto: end select_unit_end",
                                   "tuto: start LV_2",
                                   "tuto: end LV_2",
                                   // Then stages 1-1 and 1-2 won with the new heroes.
                                   "request: 602 StgEnd",
                                   "request: 602 StgEnd",
                                   "screen: 24 Lobby_Menu",
                               }))
        << first.text;
    // The battle's hints played by input as their steps ask: one swipe, a touch of the monster until
    // the eighth moves on, the hero dragged onto its monster; then the event picture answered.
    EXPECT_TRUE(InOrder(first.lines, {"tuto: start stage_start", "tutorial: hint 15", "tutorial: hint 16",
                                      "tutorial: hint 18", "tuto: end stage_start", "screen: popup 57 ImagePopup",
                                      "tutorial: popup ImagePopup btn_OK"}))
        << first.text;
    EXPECT_EQ(std::count(first.lines.begin(), first.lines.end(), "tutorial: hint 15"), 1) << first.text;
    EXPECT_EQ(std::count(first.lines.begin(), first.lines.end(), "tutorial: hint 16"), 8) << first.text;
    // Every tutorial key it starts, it ends.
    std::vector<std::string> keys;
    for (const std::string& l : lines)
        if (l.rfind("tuto: start ", 0) == 0 || l.rfind("tuto: end ", 0) == 0) keys.push_back(l);
    const std::vector<std::string> expected = {
        "tuto: start stage_start",   "tuto: end stage_start",       "tuto: start select_unit_1",
        "tuto: end select_unit_1",   "tuto: start select_unit_2",   "tuto: end select_unit_2",
        "tuto: start select_unit_3", "tuto: end select_unit_3",     "tuto: start select_unit_end",
        "tuto: end select_unit_end", "tuto: start LV_2",            "tuto: end LV_2",
    };
    EXPECT_EQ(keys, expected) << first.text;
    EXPECT_EQ(first.lines.back().rfind("client: script --new-player played to its end", 0), 0u) << first.text;
    // The fresh data folder goes with the run.
    const std::vector<std::string> folders = Traced(first, "client");
    std::string folder;
    for (const std::string& l : folders)
        if (l.rfind("data folder ", 0) == 0) folder = l.substr(std::string("data folder ").size());
    ASSERT_FALSE(folder.empty()) << first.text;
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;

    // A second run repeats the tutorial and every request; a popup's closing may fall a frame
    // earlier or later beside a reply that arrives over the loopback, so screens are not compared.
    const RunOutput second = RunNewPlayer();
    ASSERT_EQ(second.exitCode, 0) << second.text;
    EXPECT_EQ(RoadLines(second, false), RoadLines(first, false));
}

TEST(ClientNewPlayer, ANewPlayerMakesItsOwnFolderAndPlaysOnlyTheInProcessServerAndStopsWhereItIsTold) {
    TempDir data;
    const std::vector<std::vector<std::string>> refused = {
        {"--new-player", "--data", data.path().string()},
        {"--new-player", "--server", "http://127.0.0.1:1/ServerList/"},
        {"--new-player", "--stage", "65"},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args[1]);
        const RunOutput run = RunClient(args);
        EXPECT_EQ(run.exitCode, 2) << run.text;
        EXPECT_NE(run.text.find("--new-player cannot be used with"), std::string::npos) << run.text;
        EXPECT_EQ(run.text.find("local test server on"), std::string::npos) << run.text;
    }
    // With --until the run stops there and plays no script: the new player's lobby, its first
    // tutorial started by the lobby check.
    const RunOutput lobby = RunClient({"--new-player", "--until", "Menu", "--trace"});
    EXPECT_EQ(lobby.exitCode, 0) << lobby.text;
    EXPECT_EQ(lobby.lines.back().rfind("client: reached Menu", 0), 0u) << lobby.text;
}

}  // namespace
