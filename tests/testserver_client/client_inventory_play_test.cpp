// The inventory script run by the built client program against the local server: the inventory
// reached from a lost stage's guide row, its tabs walked, an equipment material's detail window
// opened and its where-to-get row followed onto the world map, without a request or an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientInventoryPlay, TheInventoryIsBrowsedAndAnItemFollowedToItsStage) {
    TempDir data, shots;
    const std::string script = (TestDataDir() / "play" / "inventory.txt").string();
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script,
                                     "--trace", "--unpaced", "--snapshot", shots.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;

    // The screens in the order the taps opened them, and nothing asked of the server on the way.
    const auto at = [&](const std::string& line) {
        return std::find(run.lines.begin(), run.lines.end(), line) - run.lines.begin();
    };
    const auto inventory = at("screen: 50 Inventory_Main"), detail = at("screen: 51 Detail_InfoWindow");
    const auto map = at("screen: 18 NormalWorld");
    const auto end = static_cast<std::remove_const_t<decltype(map)>>(run.lines.size());
    ASSERT_LT(inventory, detail) << run.text;
    ASSERT_LT(detail, map) << run.text;
    ASSERT_LT(map, end) << run.text;
    for (auto i = inventory; i < end; ++i) EXPECT_NE(run.lines[size_t(i)].rfind("request:", 0), 0u) << run.lines[size_t(i)];

    auto tree = [&](const std::string& name) {
        std::ifstream in(shots.path() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string etc = tree("0001-etc.txt"), stones = tree("0002-soulstones.txt");
    const std::string materials = tree("0003-materials.txt"), window = tree("0004-detail.txt");
    ASSERT_FALSE(etc.empty() || stones.empty() || materials.empty() || window.empty());
    // The etc item tab: the shared account's exp item shown, the soul stones hidden.
    EXPECT_NE(etc.find("Item_35_1 "), std::string::npos) << etc;
    EXPECT_EQ(etc.find("Item_28_"), std::string::npos) << etc;
    // The soul-stone tab: any-hero and transcend stones with the heroes' stones, no materials.
    for (const char* shown : {"Item_67_0 ", "Item_82_0 ", "Item_28_1 "}) EXPECT_NE(stones.find(shown), std::string::npos) << shown;
    EXPECT_EQ(stones.find("Item_30_"), std::string::npos) << stones;
    // The equipment materials, the variant's material 3 among them; then its stage row.
    EXPECT_NE(materials.find("Item_30_3 "), std::string::npos) << materials;
    EXPECT_NE(window.find("text=\"Stage 1-10 Normal\""), std::string::npos) << window;
}
