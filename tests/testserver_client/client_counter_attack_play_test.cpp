// The counter-attack script run by the built client program against the local server: the intro,
// the menu with its world story and star rewards, the stage list with a stage's enemies, a sweep,
// a boss stage with the boss's entrance and a counter-attack boss stage with its walk in skipped,
// each back on the list, and the menu's tower entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

namespace {

bool Holds(const std::string& tree, const std::string& text) { return tree.find(text) != std::string::npos; }

}  // namespace

TEST(ClientCounterAttackPlay, TheStagesAreSweptAndFoughtFromTheListAndTheListComesBackAfterEach) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("counter_attack.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: ", "battle: ", "outcome: "});
    const std::vector<std::string> order = {
        "screen: 107 CounterAttack",       "screen: popup 45 WorldStoryPopUp", "screen: popup 16 ClearStarAchievePopUp",
        "screen: 162 UI_CtAtkStgLst",      "screen: popup 58 StgEnemyLstPopup", "request: 604 ClrTk",
        "screen: 40 ResultSweep",          "screen: 162 UI_CtAtkStgLst",       "screen: 33 NormalStageSetPartyEnter",
        "request: 601 StgStart",           "battle: BossEffect",               "battle: Cartoon",
        "request: 602 StgEnd",             "screen: 162 UI_CtAtkStgLst",       "request: 601 StgStart",
        "battle: Move_CTBoss",             "battle: Start_CTBoss",             "battle: Battle_CTBoss",
        "battle: NextMoveWait_CTBoss",     "battle: Move_CTBoss",              "battle: Battle_CTBoss",
        "request: 602 StgEnd",             "screen: 162 UI_CtAtkStgLst",       "screen: 107 CounterAttack",
        "request: 617 ChlTwGetLst"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    EXPECT_EQ(RequestsWithId(run, 601), 2u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 602), 2u) << run.text;

    // The menu counts the world's 6 of 12 stars (3, 1 and 2 on the first three stages).
    EXPECT_TRUE(Holds(SnapshotTree(shots.path(), "0002-menu.txt"), "text=\"6/12\""));
    // The list: the first stage open, its description's second line indented, the tickets held.
    const std::string list = SnapshotTree(shots.path(), "0003-stage-list.txt");
    for (const char* text : {"text=\"Strike 1-1\"", "text=\"Defeat every enemy.\\x0a    Then rest.\"", "text=\"Sweep tickets\"",
                             "text=\"Possible drops\"", "text=\"Enemies\""})
        EXPECT_TRUE(Holds(list, text)) << text << "\n" << list;
    const std::string enemies = SnapshotTree(shots.path(), "0004-enemies.txt");
    for (const char* text : {"m_StageTitle text", "text=\"Strike 1-2\"", "m_EnemyInfoText"})
        EXPECT_TRUE(Holds(enemies, text)) << text << "\n" << enemies;
    // The sweep's gold and the boss banner named by the boss's asset (2580 / 10).
    EXPECT_TRUE(Holds(SnapshotTree(shots.path(), "0005-sweep.txt"), "text=\"+1000\""));
    EXPECT_TRUE(Holds(SnapshotTree(shots.path(), "0006-boss-banner.txt"), "sprite=\"BossNameText_258\""));
    // The counter-attack boss's bar with its icon.
    const std::string bar = SnapshotTree(shots.path(), "0007-boss-bar.txt");
    for (const char* text : {"unit 1280 Monster", "m_bossIcon sprite", "sprite=\"1280\"", "sprite=\"Common_GaugeFill\""})
        EXPECT_TRUE(Holds(bar, text)) << text << "\n" << bar;
}
