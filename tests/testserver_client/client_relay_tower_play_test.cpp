// The relay tower script run by the built client program against the local server, as the
// level-40 player: from the lobby's tower building to the tower screen and its rooms, a drag up
// the tower and back, the rules and the shop and back, the reset answered Yes and the tower
// rebuilt with one reset fewer, and back to the lobby.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientRelayTowerPlay, ThePlayerOpensScrollsAndResetsTheTower) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("relay_tower.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    EXPECT_EQ(RequestsWithId(run, 1100), 2u) << run.text;
    std::vector<std::string> traced;
    for (const std::string& line : run.lines)
        for (const char* lead : {"request: ", "screen: "})
            if (size_t at = line.find(lead); at != std::string::npos) traced.push_back(line.substr(at + std::string(lead).size()));
    // The screen asks for the tower as it opens.
    const std::vector<std::string> order = {"12 ElbaUI",      "1100 ElbaEnter",         "13 ElbaRuleUI",  "70 LobbyShopUI",
                                            "12 ElbaUI",      "popup 14 ElbaTextPopUp", "1100 ElbaEnter", "24 Lobby_Menu"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;

    // The bottom floors with floor 1's rival, the top of the tower, the question, the tower again.
    const std::string bottom = SnapshotTree(shots.path(), "0001-bottom.txt");
    const std::string top = SnapshotTree(shots.path(), "0002-top.txt");
    const std::string question = SnapshotTree(shots.path(), "0004-reset_question.txt");
    const std::string rebuilt = SnapshotTree(shots.path(), "0005-rebuilt.txt");
    ASSERT_FALSE(bottom.empty() || top.empty() || question.empty() || rebuilt.empty());
    for (const char* seen : {"text=\"Floor 2\"", "text=\"Lv.22 Brann\"", "text=\"Resets left: 2\""})
        EXPECT_NE(bottom.find(seen), std::string::npos) << seen << "\n" << bottom;
    EXPECT_NE(top.find("text=\"Lv.60 Thorne\""), std::string::npos) << top;
    // Floor 1's rival stays on the floor panel only, not in a room.
    auto count = [](const std::string& tree, const std::string& text) {
        size_t n = 0;
        for (size_t at = tree.find(text); at != std::string::npos; at = tree.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(bottom, "text=\"Lv.22 Brann\""), 2u) << bottom;
    EXPECT_EQ(count(top, "text=\"Lv.22 Brann\""), 1u) << top;
    EXPECT_NE(question.find("Reset the relay tower?"), std::string::npos) << question;
    EXPECT_NE(rebuilt.find("text=\"Resets left: 1\""), std::string::npos) << rebuilt;
}
