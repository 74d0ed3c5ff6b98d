// The guild cheer script run by the built client program against the local server: the card's
// contribution list and a member's breakdown, the level pages, the cheer tab's single cheer,
// cheer-all, collecting and history, then the battle tab's defence order, battle log and the
// members' shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

namespace {

// Matches a whole traced line, not a substring, so an expected text must carry every word, space
// and bracket of the line after its prefix.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST(ClientGuildCheerPlay, TheLevelWindowsTheCheerTabAndTheBattleTabsScreensFollowTheScript) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("guild_cheer.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    EXPECT_TRUE(Traced(run, "layout").empty()) << run.text;
    // Both prefixes are gathered into one list, in which requests and screens can be checked
    // against each other; the entries keep their prefix, as the expected order spells it.
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: "});
    const std::vector<std::string> order = {
        "screen: 79 GuildMain",           "request: 1035 BldAclLvContributionLst", "request: 1036 BldAclLvContributionView",
        "screen: 80 GuildEncourage",      "request: 1012 BldAlcUserEncg",          "request: 1012 BldAlcUserEncg",
        "request: 1013 BldAlcGetEncg",    "request: 1014 BldAlcEncgHis",           "screen: 81 GuildEncourageHis",
        "screen: 86 GuildBattle",         "screen: 90 GuildDefenseFirstTeamSet",   "request: 1026 BldAlcVanguard",
        "request: 1023 BldAlcFightHis",   "screen: 89 GuildBattleHistory",         "screen: 92 GuildBattleUserReward"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    // The order above proves two cheers were sent but not that there was no third. The first is
    // the single cheer, the second cheer-all, which covers several members in one request.
    EXPECT_EQ(RequestsWithId(run, 1012), 2u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 1014), 1u) << run.text;

    const std::vector<std::string> contribution = Traced(run, "guild contribution");
    // A member with 0 contribution gets a dash for a rank, while rank 10000 is printed in full.
    EXPECT_TRUE(Has(contribution, "5 rows [1 Tester 5200 hero] [2 Bora 3100 hero] [3 Eda 900] [- Finn 0] [10000 Gus 15]")) << run.text;
    // The five parts add up to 3100, the total in Bora's row of the list above.
    EXPECT_TRUE(Has(Traced(run, "guild contribution breakdown"), "Bora 1200 800 300 500 300")) << run.text;
    EXPECT_TRUE(Has(Traced(run, "guild level effects"), "level 4 [- Cheer rewards +10%]")) << run.text;
    const std::vector<std::string> cheer = Traced(run, "guild cheer");
    EXPECT_TRUE(Has(cheer, "5 / 6 left, points 40 [Bora] [Dana] [Eli cheered] [Fay]")) << run.text;
    EXPECT_TRUE(Has(cheer, "all 2")) << run.text;
    EXPECT_TRUE(Has(cheer, "collected, points 0")) << run.text;
    // The names reach the trace terminal-safe.
    EXPECT_TRUE(Has(Traced(run, "guild cheer history"), "3 entries [Bora 1] [Dana\\x1b[31m 2] [Fay 1]")) << run.text;
    // The sequence itself is the check: the same five numbers in another order would fail.
    EXPECT_TRUE(Has(Traced(run, "guild defence order"), "send 2 4 5 1 6")) << run.text;
    // The doubled backslash looks for the printed characters \x1b, not for the escape byte, and
    // the two spaces before "ago" belong to the expected text.
    EXPECT_TRUE(Has(Traced(run, "guild battle log"), "filter 1, 2 rows [defence Jays 1h  ago] [defence Larks\\x1b[2J 1h  ago]")) << run.text;

    const std::string done = SnapshotTree(shots.path(), "0006-guild-cheer-done.txt");
    // From 5 of 6 left, the single cheer takes one and cheer-all two, which leaves 2.
    EXPECT_NE(done.find("text=\"2 / 6\""), std::string::npos) << done;
    EXPECT_NE(done.find("m_RewardCntText text"), std::string::npos) << done;
    const std::string order90 = SnapshotTree(shots.path(), "0008-guild-defence-order.txt");
    // Only the presence of the order numbers is checked here; their values are pinned by the
    // "send" line of the trace.
    EXPECT_NE(order90.find("m_OrderNumText text"), std::string::npos) << order90;
}
