// The game guide script run by the built client program against the local server: the map's guide
// screen, its level-up hint into the inventory, the guide reopened by the map after the back key,
// and closed by its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientGameGuidePlay, TheLevelUpHintLeavesForTheInventoryAndTheMapReopensTheGuide) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "game_guide.txt").string();
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script,
                                     "--trace", "--unpaced", "--timeout", "180"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    auto at = [&run](const std::string& line, size_t from = 0) {
        return size_t(std::find(run.lines.begin() + std::ptrdiff_t(from), run.lines.end(), line) - run.lines.begin());
    };
    const size_t end = run.lines.size();
    const size_t map = at("screen: 18 NormalWorld");
    const size_t guide = at("screen: 124 GameGuideUI", map);
    const size_t inventory = at("screen: 50 Inventory_Main", guide);
    const size_t again = at("screen: 124 GameGuideUI", inventory);
    const size_t closed = at("screen: -124 GameGuideUI", again);
    EXPECT_LT(map, guide) << run.text;
    EXPECT_LT(guide, inventory) << run.text;
    EXPECT_LT(at("screen: -124 GameGuideUI", guide), inventory) << "the hint closes the guide first";
    EXPECT_LT(inventory, again) << run.text;
    EXPECT_LT(again, closed) << run.text;
    ASSERT_LT(closed, end) << run.text;
    EXPECT_EQ(at("screen: 124 GameGuideUI", closed), end) << "closed by its button, the guide stays closed";
    EXPECT_EQ(run.lines.back().rfind("client: script " + script + " played to its end", 0), 0u) << run.text;
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}
