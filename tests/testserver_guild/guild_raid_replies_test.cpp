// The guild raid's replies from the local server as the raid screens read them: the raid lobby
// (1028) applied to the guild's raid record, a target choice and a Jin upgrade (1031, keyed by the
// stage asked for), yesterday's ranking (1032) and the weekly standing (1033); each bounded, and
// rows naming stages the tables do not know refused with a log line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/MoneyType.h"
#include "data/wire/JsonDecode.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRaidRecords.h"
#include "testserver_guild/GuildFixture.h"

namespace {

// Each helper turns a request answered through a callback into a plain return value, so the tests
// can hand replies to the readers step by step. Getting a reply does not apply it to the guild's
// record.
class GuildRaidReplies : public GuildE2E {
protected:
    // Sends a request through `send` and returns its reply (or its refusal, through the result
    // handler when `send` passes one).
    JsonValue Answer(const std::function<void(netReceiveDataDel)>& send) {
        // The optional tells a reply that has not come yet from one that came with empty content.
        std::optional<JsonValue> got;
        send([&got](const JsonValue& data) { got = data; });
        // A reply that fails to come is recorded as a failure without stopping; the caller then
        // gets a null value, which the checks after it have to refuse.
        EXPECT_TRUE(RunUntil([&] { return got.has_value(); }));
        return got.value_or(JsonValue());
    }
    // Returns the raw reply; the test itself passes it to set_GuildRaidData.
    JsonValue Lobby() {
        return Answer([](netReceiveDataDel del) { NetManager::instance().SendGetGuildRaidInfo(std::move(del)); });
    }
    JsonValue Target(int32_t stage, int32_t now) {
        // The last argument is an empty handler, so a refusal by result code would not end this
        // wait; the replies used here all carry a ResultCode of 0.
        return Answer([=](netReceiveDataDel del) { NetManager::instance().Send_GuildRaidTarget(stage, now, std::move(del), {}); });
    }
    JsonValue Yesterday() {
        // The same callback serves as data and as result handler, so a refusal such as 876 comes
        // back as the answer too.
        return Answer([](netReceiveDataDel del) { NetManager::instance().Send_BldAlcRaidRwdRk(del, del); });
    }
    JsonValue Week() {
        return Answer([](netReceiveDataDel del) { NetManager::instance().Send_BldAlcRaidJoinInfo(del, del); });
    }
    // Flattens the ranking to user, damage and rank, so that order and content are compared in one
    // check.
    static std::vector<std::tuple<int64_t, int32_t, int32_t>> Ranking() {
        std::vector<std::tuple<int64_t, int32_t, int32_t>> out;
        for (const GuildRaidRankData& r : GuildManager::instance().guildRaidData->RaidDmgRankList)
            out.emplace_back(r.UserID, r.Damage, r.Rank);
        return out;
    }
};

TEST_F(GuildRaidReplies, TheLobbyReplyRanksEveryMemberAndKeepsAHundredEntriesAtMost) {
    LogInAtTwenty(true);
    ASSERT_FALSE(HasFatalFailure());
    GuildManager& guild = GuildManager::instance();
    guild.set_GuildRaidData(Lobby());
    ASSERT_NE(guild.guildRaidData, nullptr);
    // Used for the first reply alone. The checks after later replies go through the manager's
    // pointer again, as applying a reply may put another record in place.
    const GuildRaidData& raid = *guild.guildRaidData;
    EXPECT_EQ(Ranking(), (std::vector<std::tuple<int64_t, int32_t, int32_t>>{
                             {1001, 900000, 1}, {1002, 450000, 2}, {1009, 150000, 3}}));
    // The open stage and the chosen target are separate fields, and the reply names a different
    // stage for each.
    EXPECT_EQ(raid.OpenStgIdx, 24641);
    EXPECT_EQ(raid.SetStgIdx, 24642);
    EXPECT_EQ(raid.RaidEnterMemCnt, 3);
    EXPECT_TRUE(raid.check_GuildRaidTime()) << "10:00 lies inside the window";
    // 900000, 450000 and 150000 add up to 1500000, which is 0.3 of the boss's 5000000.
    EXPECT_FLOAT_EQ(raid.raidProgressValue(), 0.3f);

    server->setReply("BldAlcRaid", GuildFile("variants/BldAlcRaid_fifteen.json"));
    guild.set_GuildRaidData(Lobby());
    EXPECT_EQ(guild.guildRaidData->RaidEnterMemCnt, 15);

    JsonValue many = JsonValue::object();
    // 120 users with damages from 10 to 129, twenty more than the record takes.
    for (int i = 0; i < 120; ++i) many[std::to_string(2000 + i)] = 10 + i;
    server->setReply("BldAlcRaid", JsonDump(JsonValue{{"Data", {{"ResultCode", 0}, {"RaidEnterCnt", 1}, {"OpenStgIdx", 24641},
                                                               {"SetStgIdx", 24641}, {"RaidUserID", 0}, {"RaidDmg", 9999}, {"RaidDmgLst", many}}}}));
    // The capture has to be alive before the reply is applied, or the line about the dropped
    // entries would be missed.
    platform::LogCapture log;
    guild.set_GuildRaidData(Lobby());
    EXPECT_EQ(guild.guildRaidData->RaidDmgRankList.size(), 100u);
    // The limit holds for the damage list as well as for the ranking made from it.
    EXPECT_EQ(guild.guildRaidData->RaidDmgLst.size(), 100u);
    EXPECT_TRUE(log.containsSubstr("damage entries past 100 dropped"));
}

TEST_F(GuildRaidReplies, ATargetReplyNamesAKnownStageAndAJinUpgradeCarriesTheCurrencyTotal) {
    LogInAtTwenty(true);
    ASSERT_FALSE(HasFatalFailure());
    guildraid::RaidTargetReply choice;
    ASSERT_TRUE(guildraid::ReadRaidTargetReply(Target(24641, 24642), choice));
    EXPECT_EQ(choice.SetStgIdx, 24641);
    EXPECT_EQ(choice.RaidUserID, 0);
    // A plain choice costs nothing, so the reply carries no currency total and no user who paid.
    EXPECT_FALSE(choice.hasItem);
    // back() is the latest request; the stage asked for and the current one must not be swapped on
    // the way.
    EXPECT_EQ(Payloads("BldAlcSetRaidStg").back()["SetStgIdx"], 24641);
    EXPECT_EQ(Payloads("BldAlcSetRaidStg").back()["NowStgIdx"], 24642);

    guildraid::RaidTargetReply jin;
    // The server answers by the stage asked for, so 28737 brings the Jin reply without any change
    // to its settings.
    ASSERT_TRUE(guildraid::ReadRaidTargetReply(Target(28737, 24641), jin));
    EXPECT_EQ(jin.SetStgIdx, 28737);
    EXPECT_EQ(jin.RaidUserID, 1001);
    ASSERT_TRUE(jin.hasItem);
    EXPECT_EQ(jin.ItTp, int32_t(MoneyType::GoBell));
    // ItNum is the total left after paying, not the price, which is 100 for this boss.
    EXPECT_EQ(jin.ItNum, 380);

    // A stage the tables do not hold, or none at all, is refused.
    for (const char* reply : {R"({"Data": {"ResultCode": 0, "SetStgIdx": 24700, "RaidUserID": 3}})",
                              R"({"Data": {"ResultCode": 0, "RaidUserID": 3}})"}) {
        server->setReply("BldAlcSetRaidStg", reply);
        // A new capture for each reply, so the log line of the first refusal cannot pass for that
        // of the second.
        platform::LogCapture log;
        guildraid::RaidTargetReply refused;
        EXPECT_FALSE(guildraid::ReadRaidTargetReply(Target(24641, 24642), refused)) << reply;
        EXPECT_TRUE(log.containsSubstr("BldAlcSetRaidStg")) << reply;
    }
}

TEST_F(GuildRaidReplies, YesterdaysRankingKeepsWholeRowsUpToAHundred) {
    LogInAtTwenty(true);
    ASSERT_FALSE(HasFatalFailure());
    int32_t stage = 0;
    std::vector<guildraid::YesterdayRankRow> rows;
    ASSERT_TRUE(guildraid::ReadYesterdayRank(Yesterday(), stage, rows));
    EXPECT_EQ(stage, 24641);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0].nick, "Tester");
    EXPECT_EQ(rows[0].heroId, 1);
    // A member without damage still has a whole row and a rank in yesterday's list.
    EXPECT_EQ(rows[11].damage, 0);
    EXPECT_EQ(rows[11].rank, 12);

    JsonValue list = JsonValue::array();
    // A row has ten cells. This one is short by one, and the next has the right length but a text
    // where the damage belongs; neither may be kept.
    list.push_back(JsonValue::array({1, 5, 20, "Short", 0, 0, 0, 0, 0}));      // nine cells
    list.push_back(JsonValue::array({1, "five", 20, "Text", 0, 0, 0, 0, 0, 0}));  // damage as words
    // 130 good rows follow the two bad ones, numbered from M0.
    for (int i = 0; i < 130; ++i) list.push_back(JsonValue::array({i + 1, 1000 - i, 20, "M" + std::to_string(i), 0, 0, 0, 0, 0, 0}));
    server->setReply("BldAlcRaidRwdRk", JsonDump(JsonValue{{"Data", {{"ResultCode", 0}, {"OpenStgIdx", 24641}, {"RaidRkLst", list}}}}));
    platform::LogCapture log;
    // The vector still holds the twelve rows of the first reply, so M0 in front also shows that
    // the reader starts afresh instead of appending.
    ASSERT_TRUE(guildraid::ReadYesterdayRank(Yesterday(), stage, rows));
    // Bad rows do not use up places: if the limit counted them, 98 rows would be left.
    EXPECT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows.front().nick, "M0");
    EXPECT_TRUE(log.containsSubstr("fewer than ten cells"));
    EXPECT_TRUE(log.containsSubstr("rows past 100 dropped"));

    server->setReply("BldAlcRaidRwdRk", R"({"Data": {"ResultCode": 0, "OpenStgIdx": 24700, "RaidRkLst": []}})");
    // The empty list is no trouble by itself; the unknown stage 24700 makes the whole reply fail.
    EXPECT_FALSE(guildraid::ReadYesterdayRank(Yesterday(), stage, rows));

    server->setReply("BldAlcRaidRwdRk", GuildFile("variants/BldAlcRaidRwdRk_876.json"));
    // A refusal by the server arrives as the answer because Yesterday hands its callback to the
    // result handler as well.
    EXPECT_EQ(JsonDecode::toInt("ResultCode", Yesterday()), 876);
}

TEST_F(GuildRaidReplies, TheWeeklyStandingKeepsOneRowPerKnownStageAndAnUnreadableEndCountsAsOver) {
    LogInAtTwenty(true);
    ASSERT_FALSE(HasFatalFailure());
    const guildraid::BossRaidWeekInfo week = guildraid::ReadBossRaidWeekInfo(Week());
    ASSERT_TRUE(week.endRead);
    EXPECT_EQ(week.end, TimeManager::ParseExact("2026-12-27 23:59:59"));
    ASSERT_EQ(week.rows.size(), 3u);
    // The rows are keyed by stage, which is why a stage can appear once at most.
    const guildraid::BossRaidWeekInfoData& first = week.rows.at(24641);
    EXPECT_EQ(first.guildRank(), 1);
    EXPECT_EQ(first.totalDamage(), 48000000);
    EXPECT_EQ(first.comboCnt(), 2);
    EXPECT_EQ(first.totalGuildCnt(), 300);

    // One reply with four faults: an end date in words, a second row of 24641, the unknown stage
    // 24700 and a row of 24642 with three cells. Just the first row of 24641 is left.
    server->setReply("BldAlcRaidJoinInfo", R"({"Data": {"ResultCode": 0, "RaidWeekBossEndDate": "next Sunday",
        "RaidInfoLst": {"Data": [[24641, 1, 5, 0, 9], [24641, 2, 6, 0, 9], [24700, 1, 1, 1, 1], [24642, 1, 1]]}}})");
    platform::LogCapture log;
    const guildraid::BossRaidWeekInfo bad = guildraid::ReadBossRaidWeekInfo(Week());
    EXPECT_FALSE(bad.endRead);
    // MinValue lies before any clock time, so an end that could not be read makes the week count
    // as over, and endRead tells the two apart.
    EXPECT_EQ(bad.end, eng::DateTime::MinValue);
    ASSERT_EQ(bad.rows.size(), 1u);
    // The second row of 24641 has rank 2, so a rank of 1 shows that it did not overwrite the
    // first.
    EXPECT_EQ(bad.rows.at(24641).guildRank(), 1) << "the first row of a stage stands";
    // Each dropped part leaves its own log line; a single line for the whole reply would not pass.
    for (const char* line : {"does not parse", "a second row of stage 24641", "stage 24700", "fewer than five cells"})
        EXPECT_TRUE(log.containsSubstr(line)) << line;
}

}  // namespace
