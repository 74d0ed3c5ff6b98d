// The tower scripts run by the built client program against the local server, as the level-40
// player. The challenge tower: from the lobby's counter-attack menu to the tower, its rules, a
// reset, portal 1's party and special skill, the floor's fight with its boss bar, the win with its
// stones, the tower again with the portal cleared, the menu's entry asking again, and the shop's
// buy with a second tap that sends nothing. The time tower: on a Friday, the Saturday dungeon's
// notice, the always-open one's levels, and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

namespace {

// The snapshot lines of `tree` below the first line holding `parent` (its subtree), "" when none.
std::string Subtree(const std::string& tree, const std::string& parent) {
    const size_t at = tree.find(parent);
    if (at == std::string::npos) return {};
    const size_t start = tree.rfind('\n', at) + 1;
    const size_t indent = tree.find_first_not_of(' ', start) - start;
    size_t end = tree.find('\n', at);
    while (end != std::string::npos && end + 1 < tree.size()) {
        const size_t next = end + 1;
        const size_t nextIndent = tree.find_first_not_of(' ', next) - next;
        if (nextIndent <= indent) break;
        end = tree.find('\n', next);
    }
    return tree.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

TEST(ClientTowersPlay, TheChallengeTowersFloorIsWonAndItsStonesSpentInItsShop) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("challenge_tower.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: ", "outcome: "});
    const std::vector<std::string> order = {
        "screen: 107 CounterAttack",        "request: 617 ChlTwGetLst",          "screen: 118 ChallengeTower",
        "screen: 120 ChallengeTowerRule",   "screen: 118 ChallengeTower",        "request: 618 ChlTwReset",
        "screen: 119 ChallengeTowerEnter",  "request: 619 ChlTwCombatStart",     "screen: 123 InGameChallengeTowerUI",
        "request: 620 ChlTwCombatEnd",      "screen: 41 PvPWin",                 "outcome: pvp won, Goblin Camp",
        "screen: 118 ChallengeTower",       "screen: 107 CounterAttack",         "request: 617 ChlTwGetLst",
        "screen: 118 ChallengeTower",       "request: 723 ChlTwShopBuyLst",      "screen: 122 ChallengeTowerShop",
        "request: 724 ChlTwShopBuyItem",    "screen: popup 7 TimePop"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    // One reset and one buy however often tapped; the list asked by the menu's entry each time
    // and not by the tower coming back after the fight.
    EXPECT_EQ(RequestsWithId(run, 618), 1u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 724), 1u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 617), 2u) << run.text;

    // Portal 1 is not cleared before the fight and is after it, without a new list.
    const std::string before = SnapshotTree(shots.path(), "0001-tower.txt");
    const std::string after = SnapshotTree(shots.path(), "0007-cleared.txt");
    ASSERT_FALSE(before.empty() || after.empty());
    EXPECT_EQ(Subtree(before, "Portal_1 ").find("ImgComplete"), std::string::npos) << before;
    EXPECT_NE(Subtree(after, "Portal_1 ").find("ImgComplete"), std::string::npos) << after;
    // The party's three places hold heroes.
    const std::string enter = SnapshotTree(shots.path(), "0004-enter.txt");
    for (const char* place : {"PartyPos0 ", "PartyPos1 ", "PartyPos2 "})
        EXPECT_NE(Subtree(enter, place).find("Hero_thumbnail_"), std::string::npos) << place << "\n" << enter;
    // The floor's boss bar shows its boss with its hit points against their maximum.
    const std::string fight = SnapshotTree(shots.path(), "0005-fight.txt");
    const std::string bar = Subtree(fight, "InGameRealRaidBossInfo ");
    EXPECT_NE(bar.find("FreeCompanyMonIcon"), std::string::npos) << fight;
    const size_t hp = bar.find("m_progressText");
    ASSERT_NE(hp, std::string::npos) << fight;
    EXPECT_NE(bar.find('/', bar.find("text=\"", hp)), std::string::npos) << bar;
    // The win's ten stones on the result; the bought slot shows so.
    const std::string result = SnapshotTree(shots.path(), "0006-result.txt");
    EXPECT_NE(Subtree(result, "EternityStoneIcon").find("Challenge_9"), std::string::npos) << result;
    const std::string bought = SnapshotTree(shots.path(), "0009-bought.txt");
    EXPECT_NE(Subtree(bought, "Slot_1 ").find("TxtAlreadyBuy"), std::string::npos) << bought;
    EXPECT_EQ(Subtree(bought, "Slot_3 ").find("TxtAlreadyBuy"), std::string::npos) << bought;
}

TEST(ClientTowersPlay, TheTimeTowersDungeonsOpenByTheirDays) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("time_tower.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: ", "popup: "});
    const std::vector<std::string> order = {"screen: 23 TimeTowerUI",      "request: 608 GetDgnLst",
                                            "screen: popup 0 NormalPop",   "popup: NormalPop btn_OK",
                                            "screen: 49 Dungeon_SelectLevel", "screen: -49 Dungeon_SelectLevel",
                                            "screen: 23 TimeTowerUI"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    EXPECT_EQ(RequestsWithId(run, 608), 1u) << run.text;
    // On the Friday the always-open dungeon is open with its entries, the Saturday one closed
    // with the time until it opens.
    const std::string tower = SnapshotTree(shots.path(), "0001-time-tower.txt");
    const std::string always = Subtree(tower, "Tower_0 ");
    const std::string saturday = Subtree(tower, "Tower_1 ");
    ASSERT_FALSE(always.empty() || saturday.empty()) << tower;
    EXPECT_NE(always.find("m_EnterCntText"), std::string::npos) << always;
    EXPECT_EQ(always.find("m_ClosedTimeText"), std::string::npos) << always;
    EXPECT_NE(saturday.find("m_ClosedTimeText"), std::string::npos) << saturday;
    EXPECT_EQ(saturday.find("m_EnterCntText"), std::string::npos) << saturday;
}
