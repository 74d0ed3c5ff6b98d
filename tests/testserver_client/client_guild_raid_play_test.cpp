// The guild raid scripts run by the built client program against the local server. Outside the
// window: the raid tab, the target choice and the Jin upgrade, the rank rewards, yesterday's ranking
// and the weekly standing with its rewards. Inside it: the damage ranking, the party, the start into
// the raid battle, the raid's result and the lobby back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

namespace {

bool Holds(const std::string& tree, const std::string& text) { return tree.find("text=\"" + text + "\"") != std::string::npos; }

}  // namespace

TEST(ClientGuildRaidPlay, OutsideTheWindowTheOfficerChoosesUpgradesAndReadsTheStandings) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("guild_raid.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: ", "guild raid: "});
    const std::vector<std::string> order = {
        "request: 1004 BldAlcLobby",        "screen: 79 GuildMain",
        "request: 1028 BldAlcRaid",
        "guild raid: outside the window, open 24641, target 24642, entrants 3",
        "request: 1031 BldAlcSetRaidStg",   "guild raid: outside the window, open 24641, target 24641, entrants 3",
        "request: 1031 BldAlcSetRaidStg",   "guild raid: the Jin boss 28737 is opened",
        "guild raid: rewards of 28737, 3 lines, bonus 0%, Jin", "screen: 84 GuildBossRewardInfo",
        "request: 1032 BldAlcRaidRwdRk",    "guild raid: yesterday 24641, 12 members",
        "request: 1033 BldAlcRaidJoinInfo", "guild raid: week of 6 bosses",
        "screen: 156 GuildBossWeekRankReward", "screen: 82 GuildBossRaid"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    // 82 asks for its state as it opens, and a quick reply can be read in that same frame: the
    // screen comes before the first choice, not always before the reply's line.
    EXPECT_EQ(MissingInOrder(traced, {"request: 1028 BldAlcRaid", "screen: 82 GuildBossRaid",
                                      "request: 1031 BldAlcSetRaidStg"}),
              "")
        << run.text;
    // 85 and 155 ask for their lists as they open, and a quick reply can be read in that same frame.
    EXPECT_EQ(MissingInOrder(traced, {"request: 1032 BldAlcRaidRwdRk", "screen: 85 GuildBossRaidYesterday",
                                      "request: 1033 BldAlcRaidJoinInfo", "screen: 155 GuildBossWeekRankInfo",
                                      "screen: 156 GuildBossWeekRankReward"}),
              "")
        << run.text;
    EXPECT_EQ(RequestsWithId(run, 1031), 2u) << run.text;

    // The boss list before the choice: Lair 1-2 chosen, Lair 1-1 within the guild's 2,400.
    const std::string outside = SnapshotTree(shots.path(), "0001-raid-lobby-outside.txt");
    for (const char* text : {"Lair 1-1", "Lair 1-2", "Upgrade to Jin", "The raid opens in"})
        EXPECT_TRUE(Holds(outside, text)) << text << "\n" << outside;
    // After the upgrade: the Jin boss chosen, its opener named, the GoBell total the server's.
    const std::string jin = SnapshotTree(shots.path(), "0002-raid-jin.txt");
    for (const char* text : {"Jin Lair 1-1", "Jin boss opened by Tester", "380"}) EXPECT_TRUE(Holds(jin, text)) << text << "\n" << jin;
    const std::string rewards = SnapshotTree(shots.path(), "0003-raid-rewards.txt");
    for (const char* text : {"505", "(+505)", "(+50)"}) EXPECT_TRUE(Holds(rewards, text)) << text << "\n" << rewards;
    const std::string week = SnapshotTree(shots.path(), "0005-raid-week.txt");
    for (const char* text : {"Rank:1/300", "Total damage 48000000", "Rank:0/0"}) EXPECT_TRUE(Holds(week, text)) << text;
    const std::string weekRewards = SnapshotTree(shots.path(), "0006-raid-week-rewards.txt");
    for (const char* text : {"1  ~  4", "5  ~  19", "20~"}) EXPECT_TRUE(Holds(weekRewards, text)) << text;
}

TEST(ClientGuildRaidPlay, InsideTheWindowAPartyEntersTheRaidAndTheLobbyComesBackAfterItsResult) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("guild_raid_fight.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: ", "guild raid: "});
    const std::vector<std::string> order = {
        "request: 1028 BldAlcRaid",       "screen: 82 GuildBossRaid",
        "screen: 37 UI_BossRaidEnter",    "guild raid: start 24641 with heroes 2, 4, 3, 1, 5",
        "request: 1029 BldAlcRaidStart",  "screen: 10 InGameRaidUI",
        "screen: 47 Result_BossRaid",     "request: 1030 BldAlcRaidResult",
        "screen: 82 GuildBossRaid"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    // The raid tab's reply may be read in the frame before its screen is traced or in the one after.
    EXPECT_EQ(MissingInOrder(traced, {"request: 1028 BldAlcRaid", "guild raid: inside the window, open 24641, target 24642, entrants 3",
                                      "screen: 37 UI_BossRaidEnter"}),
              "")
        << run.text;
    // The lobby back asks for the raid again as it opens, in the frame it is traced or the next.
    EXPECT_EQ(RequestsWithId(run, 1028), 2u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 1029), 1u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 1030), 1u) << run.text;
    const std::string inside = SnapshotTree(shots.path(), "0001-raid-lobby-inside.txt");
    for (const char* text : {"Tester", "Bora", "60.0%", "Damage 150000", "1500000/5000000", "3 / 15"})
        EXPECT_TRUE(Holds(inside, text)) << text << "\n" << inside;
    const std::string party = SnapshotTree(shots.path(), "0002-raid-party.txt");
    EXPECT_TRUE(Holds(party, "Lair 1-1")) << party;
    EXPECT_TRUE(Holds(party, "1 / 1")) << party;
}
