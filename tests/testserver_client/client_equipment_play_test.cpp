// The equipment script run by the built client program against the local server: hero 13's sword
// window opened from its slot by a tap, combined into "Sword +3" after the success popup, then
// reinforced in the forge with one of each stone, and the run back in the lobby, clean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientEquipmentPlay, TheSwordIsCombinedAndReinforcedByTaps) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("equipment.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_EQ(RequestsWithId(run, 508), 1u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 509), 1u) << run.text;
    std::vector<std::string> screens;
    for (const std::string& s : Traced(run, "screen"))
        if (s.rfind("28 ", 0) == 0) screens.push_back(s);
    EXPECT_EQ(screens.size(), 2u) << run.text;  // opened twice, from the slot each time
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;

    auto tree = [&](const std::string& name) { return SnapshotTree(shots.path(), name); };
    const std::string window = tree("0001-window.txt"), combine = tree("0002-combine.txt");
    const std::string success = tree("0003-success.txt"), forge = tree("0004-forge.txt");
    const std::string reinforced = tree("0005-reinforced.txt");
    ASSERT_FALSE(window.empty() || combine.empty() || success.empty() || forge.empty() || reinforced.empty());
    // The window names the worn piece; the side panel shows its next row's recipe, held in full.
    EXPECT_NE(window.find("text=\"Sword +2 \""), std::string::npos) << window;
    EXPECT_NE(combine.find("text=\"3 / 3\""), std::string::npos) << combine;
    EXPECT_NE(combine.find("text=\"1 / 1\""), std::string::npos) << combine;
    // The success popup names the next row.
    EXPECT_NE(success.find("text=\"Sword +3\""), std::string::npos) << success;
    // One of each stone picked: 600 exp reach level 1, none of level 2.
    EXPECT_NE(forge.find("text=\"1/4\""), std::string::npos) << forge;
    EXPECT_NE(forge.find("text=\"0/900\""), std::string::npos) << forge;
    // Reinforced: the window's name carries the new level.
    EXPECT_NE(reinforced.find("text=\"Sword +3 (+1)\""), std::string::npos) << reinforced;
}
