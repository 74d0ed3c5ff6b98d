// The rebirth stages script run by the built client program against the local server: from the
// hero screen's rebirth button to the stage screen, the duel screen and the hero viewer, the duel
// won on auto and reported once, its result and the stage screen back with the next stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientRebirthPlay, AHeroWinsItsNextRebirthStageAndTheLadderMovesOn) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("rebirth.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    EXPECT_EQ(RequestsWithId(run, 621), 1u) << run.text;
    std::vector<std::string> traced;
    for (const std::string& line : run.lines)
        for (const char* lead : {"request: ", "screen: "})
            if (size_t at = line.find(lead); at != std::string::npos) traced.push_back(line.substr(at + std::string(lead).size()));
    const std::vector<std::string> order = {"182 ReinStg_Enter_UI", "184 ReinBattleStartUI", "185 UnitViewrUI",
                                            "184 ReinBattleStartUI", "621 RwdRein", "41 PvPWin", "182 ReinStg_Enter_UI"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;

    // Before: stage 4 next; after the win: stage 4 cleared and stage 5 next.
    const std::string before = SnapshotTree(shots.path(), "0001-stages.txt");
    const std::string after = SnapshotTree(shots.path(), "0007-cleared.txt");
    ASSERT_FALSE(before.empty() || after.empty());
    for (const auto& [tree, next] : {std::pair{before, 4}, std::pair{after, 5}}) {
        const std::string row = "Stage_" + std::to_string(next);
        const size_t at = tree.find(row);
        ASSERT_NE(at, std::string::npos) << tree;
        const size_t end = tree.find("Stage_" + std::to_string(next + 1), at);
        const std::string block = tree.substr(at, end == std::string::npos ? std::string::npos : end - at);
        EXPECT_NE(block.find("SelectObject"), std::string::npos) << block;
    }
}
