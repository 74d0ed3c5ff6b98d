// The items script run by the built client program against the local server: a hero's promotion
// material crafted in its material window and another quick-equipped for gold, a material sold by
// plus, soul stones traded, exp items fed by a hold and a team-exp item used, each by its own
// request, without an error.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientItemsUsePlay, MaterialsAreCraftedAndItemsSoldTradedAndFed) {
    TempDir data, shots;
    const std::string script = (TestDataDir() / "play" / "items_use.txt").string();
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script,
                                     "--trace", "--unpaced", "--snapshot", shots.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;

    // The item requests in the order the input made them: one use request for the whole hold.
    std::vector<std::string> items;
    for (const std::string& r : Traced(run, "request"))
        for (const char* id : {"506 ", "510 ", "512 ", "514 ", "527 "})
            if (r.rfind(id, 0) == 0) items.push_back(r.substr(0, 3));
    EXPECT_EQ(items, (std::vector<std::string>{"510", "506", "512", "527", "514", "514"})) << run.text;
    bool material = false, result = false;
    for (const std::string& line : run.lines) {
        material = material || line == "screen: 27 Material_InfoWindow";
        result = result || line == "screen: 177 ChargeTeamExpResult";
    }
    EXPECT_TRUE(material) << run.text;
    EXPECT_TRUE(result) << run.text;

    // What the player sees: the text trees of the snapshots.
    auto tree = [&](const std::string& name) {
        std::ifstream in(shots.path() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string recipe = tree("0002-recipe.txt");
    EXPECT_NE(recipe.find("Under0 text"), std::string::npos) << recipe;
    EXPECT_NE(recipe.find("text=\"2 / 2\""), std::string::npos) << recipe;  // 102: two held of two
    EXPECT_NE(recipe.find("text=\"1000\""), std::string::npos) << recipe;   // the crafting gold
    EXPECT_NE(tree("0004-sell.txt").find("SellCountNum text"), std::string::npos);
    EXPECT_NE(tree("0004-sell.txt").find("text=\"3 / 5\""), std::string::npos);
    const std::string teamexp = tree("0006-teamexp.txt");
    EXPECT_NE(teamexp.find("TxtBeforeExp text"), std::string::npos) << teamexp;
    EXPECT_NE(teamexp.find(" : 2150\""), std::string::npos) << teamexp;  // exp before
    EXPECT_NE(teamexp.find(" : 2300\""), std::string::npos) << teamexp;  // and after
}
