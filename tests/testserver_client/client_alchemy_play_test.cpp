// The alchemy script run by the built client program against the local server: hero 1's alchemy
// tab socketing, swapping through the compare window, stripping, growing the bag and dismantling
// by grade, then the inventory's alchemy tab filtered and sorted; each step's request in the trace
// in the order of the taps and the run clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TempDir.h"

TEST(ClientAlchemyPlay, StonesAreSocketedSwappedStrippedAndDismantledByTaps) {
    TempDir data, shots;
    const std::string script = (TestDataDir() / "play" / "alchemy.txt").string();
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script,
                                     "--trace", "--unpaced", "--snapshot", shots.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    std::vector<std::string> alchemy;
    for (const std::string& r : Traced(run, "request"))
        if (r.rfind("52", 0) == 0 && r.size() > 3 && r[2] >= '3' && r[2] <= '6') alchemy.push_back(r.substr(0, 3));
    EXPECT_EQ(alchemy, (std::vector<std::string>{"525", "525", "526", "524", "523", "526"})) << run.text;
    const std::vector<std::string> screens = Traced(run, "screen");
    EXPECT_NE(std::find(screens.begin(), screens.end(), "108 AlchemyChangeWindow"), screens.end()) << run.text;
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;

    auto tree = [&](const std::string& name) { return FixtureWorld::ReadText(shots.path() / name); };
    const std::string tab = tree("0001-tab.txt"), compare = tree("0002-compare.txt"), picked = tree("0005-picked.txt");
    const std::string dismantled = tree("0006-dismantled.txt"), sorted = tree("0008-sorted.txt");
    ASSERT_FALSE(tab.empty() || compare.empty() || picked.empty() || dismantled.empty() || sorted.empty());
    // The weapon's stone (stamina 30 and 5) against bag stone 18 (beasts 12, strength 9).
    EXPECT_NE(compare.find("text=\"35<color=#ff0000> (-35)</color>\""), std::string::npos) << compare;
    EXPECT_NE(compare.find("text=\"12<color=#00c2fc> (+12)</color>\""), std::string::npos) << compare;
    // Grades Magic (20 powder) and Epic (40) picked; after the reply the mode stays, empty.
    EXPECT_NE(picked.find("text=\"Powder:60\""), std::string::npos) << picked;
    EXPECT_NE(dismantled.find("text=\"Powder:0\""), std::string::npos) << dismantled;
    EXPECT_NE(dismantled.find("text=\"Pick the stones to dismantle\""), std::string::npos) << dismantled;
    // Attack stones lowest first: 22 (attack 9) left of 21 (attack 65).
    const size_t a = sorted.find("Item_78_22 group "), b = sorted.find("Item_78_21 group ");
    ASSERT_TRUE(a != std::string::npos && b != std::string::npos) << sorted;
    EXPECT_LT(std::stoi(sorted.substr(a + 17)), std::stoi(sorted.substr(b + 17))) << sorted;
}
