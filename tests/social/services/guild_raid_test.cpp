// The guild boss raid record: the damage ranking, what a reply keeps and resets, the window and
// the getters of the open stage.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Clock.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "social/guild/GuildManager.h"
#include "test_support/TestData.h"

#include <fstream>
#include <iterator>

namespace {

// Builds raid records from small hand-written replies and reads their public fields back. Reply
// makes the JSON, the GuildRaidData constructor or upDateData turns it into the damage map, the
// sorted ranking, the totals and the time window, and Ranks reduces the ranking to pairs that can
// be compared. The clock has to be fixed before a record is built or updated, because the window
// is worked out at that moment. The stage getters depend on a row in the guild raid table, so a
// test that needs another boss changes that table first.
eng::DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    eng::DateTime t;
    eng::DateTime::TryMake(y, mo, d, h, mi, s, t);
    return t;
}

// Works out to 24576 + 64 + 1 = 24641, the number the tie fixture test writes out for its own row.
constexpr int32_t kStage = 6 * 4096 + 1 * 64 + 1;  // a normal raid boss stage

// The fixture gives a test one known stage and a clock inside the raid window. The table row is
// set after Fresh, so the reset cannot take it away again.
class GuildRaid : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        DefineClass::ResetDefaults();
        // 10:00 lies between the default start at 02:00 and the end at 14:04:59, so a test that
        // leaves the clock alone works in an open window.
        eng::Clock::instance().setFixed(At(2026, 12, 25, 10));
        GuildRaidTableData row(kStage);
        // A round maximum makes progress easy to read: a total of 1500 gives 1.5.
        row.BossMaxHP = 1000;
        TableDataManager::instance().Dic_GuildRaidTableData.set(kStage, row);
    }
    void TearDown() override {
        GameContext::current().Fresh();
        DefineClass::ResetDefaults();
    }
    // The total of 900 is fixed and does not follow the damages passed in. With 500 and 300 in the
    // map the sum is 800, so a TotalDmg of 900 proves that it comes from RaidDmg.
    static JsonValue Reply(JsonValue damages) {
        return JsonValue{{"RaidEnterCnt", 2}, {"OpenStgIdx", kStage}, {"RaidUserID", 0}, {"RaidDmg", 900},
                         {"RaidDmgLst", std::move(damages)}};
    }
    // Keeps the list's own order, so a comparison checks the sorting as well as the ranks. User
    // ids are left out, and the order of two tied users is therefore not pinned.
    static std::vector<std::pair<int64_t, int32_t>> Ranks(const GuildRaidData& raid) {
        std::vector<std::pair<int64_t, int32_t>> out;
        for (const GuildRaidRankData& row : raid.RaidDmgRankList) out.emplace_back(row.Damage, row.Rank);
        return out;
    }
};

// A rank is one plus the number of rows with more damage: 500, 300, 300, 100 gives 1, 2, 2, 4. A
// user with 0 damage is still ranked but is not counted as an entrant, so 0, 700, 700, 50 has four
// rows and three entrants.
TEST_F(GuildRaid, EqualDamageSharesARankAndTheNextTakesItsPosition) {
    const struct {
        JsonValue damages;
        std::vector<std::pair<int64_t, int32_t>> ranks;
        int32_t entrants;
    } cases[] = {
        {{{"11", 500}, {"12", 300}, {"13", 300}, {"14", 100}}, {{500, 1}, {300, 2}, {300, 2}, {100, 4}}, 4},
        {{{"11", 0}, {"12", 700}, {"13", 700}, {"14", 50}}, {{700, 1}, {700, 1}, {50, 3}, {0, 4}}, 3},
        {{{"11", 0}, {"12", 0}}, {{0, 1}, {0, 1}}, 0},
        {JsonValue::object(), {}, 0},
    };
    for (const auto& c : cases) {
        // Reply takes its argument by value, so the case keeps its damages for the failure text
        // below.
        const GuildRaidData raid(Reply(c.damages));
        EXPECT_EQ(Ranks(raid), c.ranks) << c.damages.dump();
        EXPECT_EQ(raid.RaidEnterMemCnt, c.entrants) << c.damages.dump();
        EXPECT_EQ(raid.RaidDmgLst.size(), c.ranks.size());
    }
}

// A partial reply follows three policies: some missing numbers fall to 0, some keep their old
// value, and a missing map leaves both the map and the ranking alone. Afterwards the ranking can
// hold two rows while the entrant count is 0.
TEST_F(GuildRaid, AReplyWithoutTheMapKeepsTheRankingButResetsTotalAndEntrants) {
    GuildRaidData raid(Reply({{"11", 500}, {"12", 300}}));
    EXPECT_EQ(raid.TotalDmg, 900);
    EXPECT_EQ(raid.RaidEnterCnt, 2);
    raid.JinUserID = 5;
    raid.SetStgIdx = 77;
    raid.upDateData(JsonValue{{"ClrStgIdx", 3}});
    EXPECT_EQ(raid.TotalDmg, 0);
    EXPECT_EQ(raid.RaidEnterMemCnt, 0);
    EXPECT_EQ(raid.RaidEnterCnt, 0);  // missing: 0
    EXPECT_EQ(raid.JinUserID, 0);     // missing: 0
    EXPECT_EQ(raid.SetStgIdx, 77);    // missing: kept
    EXPECT_EQ(raid.OpenStgIdx, kStage);
    EXPECT_EQ(raid.ClrStgIdx, 3);
    EXPECT_EQ(Ranks(raid), (std::vector<std::pair<int64_t, int32_t>>{{500, 1}, {300, 2}}));
    EXPECT_EQ(raid.RaidDmgLst.size(), 2u);
}

// The skipping covers values as well as keys: the text "many" and the fraction 1.5 are dropped
// too. The key 4294967297 is 2^32 + 1 and would turn into user 1 if it were cut to 32 bits.
TEST_F(GuildRaid, DamageKeysThatAreNoSigned32BitDecimalAreSkipped) {
    // Has to exist before the record, since the skipped entries are logged while the constructor
    // runs.
    platform::LogCapture log;
    const GuildRaidData raid(Reply({{"12x", 500}, {"11", 300}, {"4294967297", 100}, {"13", "many"}, {"14", 1.5}}));
    EXPECT_EQ(Ranks(raid), (std::vector<std::pair<int64_t, int32_t>>{{300, 1}}));
    EXPECT_EQ(raid.RaidDmgLst.count("12x"), 0u);
    EXPECT_TRUE(log.containsSubstr("damage entry skipped: 12x"));
    EXPECT_TRUE(log.containsSubstr("damage entry skipped: 13"));
    EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
}

TEST_F(GuildRaid, ProgressIsNotClampedAndUnknownStagesAnswerZero) {
    GuildRaidData raid(Reply(JsonValue::object()));
    raid.TotalDmg = 1500;
    EXPECT_FLOAT_EQ(raid.raidProgressValue(), 1.5f);
    EXPECT_TRUE(raid.isRaidClear());
    // This is the maximum from the table, not what is left: it stays 1000 with a total of 1500.
    EXPECT_EQ(raid.BossHp(), 1000);
    raid.TotalDmg = 999;
    EXPECT_FALSE(raid.isRaidClear());

    platform::LogCapture log;
    // No row was set for this index. The getters then answer null or 0, and progress must not
    // divide by the missing maximum.
    raid.set_OpenStageIndex(kStage + 1);
    EXPECT_TRUE(log.containsSubstr("no guild raid row"));
    EXPECT_EQ(raid.raidTable(), nullptr);
    EXPECT_EQ(raid.unitTable(), nullptr);
    EXPECT_EQ(raid.BossHp(), 0);
    EXPECT_FLOAT_EQ(raid.raidProgressValue(), 0.f);
    EXPECT_FALSE(raid.isRaidClear());
    EXPECT_FALSE(GuildRaidData().isRaidClear());  // the login record, never filled
}

// upDateDmg adds to an existing entry, 300 + 400 = 700, and starts an unknown user at the amount
// given. Total, entrants and ranking stay as the last reply left them.
TEST_F(GuildRaid, AddedDamageChangesOnlyTheMap) {
    GuildRaidData raid(Reply({{"11", 500}, {"12", 300}}));
    raid.upDateDmg("12", 400);
    raid.upDateDmg("99", 50);
    EXPECT_EQ(raid.RaidDmgLst.at("12"), 700);
    EXPECT_EQ(raid.RaidDmgLst.at("99"), 50);
    EXPECT_EQ(raid.TotalDmg, 900);
    EXPECT_EQ(raid.RaidEnterMemCnt, 2);
    EXPECT_EQ(Ranks(raid), (std::vector<std::pair<int64_t, int32_t>>{{500, 1}, {300, 2}}));

    raid.reset_DmgList();
    EXPECT_TRUE(raid.RaidDmgLst.empty());
    // The map is emptied, but the ranking keeps its two rows with damage and rank set to 0.
    EXPECT_EQ(Ranks(raid), (std::vector<std::pair<int64_t, int32_t>>{{0, 0}, {0, 0}}));
}

TEST_F(GuildRaid, TheWindowEndsExclusivelyAfterTheRewardWait) {
    // `update` is the clock when the record is built and fixes the window; `check` is the clock
    // when the window is asked about.
    struct Case {
        eng::DateTime update, check;
        bool open, wait;
        eng::DateTime start;
    };
    const Case cases[] = {
        {At(2026, 12, 25, 14, 4, 58), At(2026, 12, 25, 14, 4, 58), true, true, At(2026, 12, 25, 2)},
        {At(2026, 12, 25, 14, 4, 58), At(2026, 12, 25, 14, 4, 59), false, false, At(2026, 12, 25, 2)},
        {At(2026, 12, 25, 13, 59, 58), At(2026, 12, 25, 13, 59, 58), true, false, At(2026, 12, 25, 2)},
        {At(2026, 12, 25, 14, 5, 0), At(2026, 12, 25, 14, 5, 0), false, false, At(2026, 12, 26, 2)},
        {At(2026, 12, 25, 1, 59, 59), At(2026, 12, 25, 1, 59, 59), false, false, At(2026, 12, 25, 2)},
    };
    for (const Case& c : cases) {
        // The clock is set twice on purpose. Built at 14:04:58 and asked at 14:04:59, the record
        // still has today's window and finds it closed; built at 14:05:00 it already holds
        // tomorrow's start.
        eng::Clock::instance().setFixed(c.update);
        GuildRaidData raid(Reply(JsonValue::object()));
        eng::Clock::instance().setFixed(c.check);
        EXPECT_EQ(raid.check_GuildRaidTime(), c.open) << c.check.ToString();
        EXPECT_EQ(raid.check_GuildRaidWaitRewardTime(), c.wait) << c.check.ToString();
        EXPECT_EQ(raid.raidStartTime, c.start) << c.update.ToString();
    }
}

TEST_F(GuildRaid, AnEndHourOf24KeepsYesterdaysWindowUntil0005) {
    // A static value that would leak into later tests; TearDown puts the default back.
    DefineClass::GUILDRAID_ENDTIME = 24;
    eng::Clock::instance().setFixed(At(2026, 12, 25, 0, 3));
    GuildRaidData raid(Reply(JsonValue::object()));
    EXPECT_EQ(raid.raidStartTime, At(2026, 12, 24, 2));
    EXPECT_EQ(raid.raidEndTime, At(2026, 12, 25, 0, 4, 59));
    EXPECT_TRUE(raid.check_GuildRaidTime());
    eng::Clock::instance().setFixed(At(2026, 12, 25, 0, 5));
    // The update computes the window again. At 00:05 yesterday's has passed, so the start moves to
    // 02:00 today.
    raid.upDateData(Reply(JsonValue::object()));
    EXPECT_EQ(raid.raidStartTime, At(2026, 12, 25, 2));
}

TEST_F(GuildRaid, TheResultAddsTheBattlesDamageToThePlayersEntry) {
    // Must match the key "1001" in the replies, because the result adds the damage to the entry of
    // the logged-in user.
    UserMain::instance().UserID(1001);
    GuildManager& guilds = GuildManager::instance();
    guilds.set_GuildRaidData(Reply({{"1001", 200}, {"1002", 300}}));
    const GuildRaidData* raid = guilds.guildRaidData.get();
    ASSERT_NE(raid, nullptr);
    guilds.set_GuildRaidData(Reply({{"1001", 250}, {"1002", 300}}));
    EXPECT_EQ(guilds.guildRaidData.get(), raid);  // updated, not replaced

    // Without the map the lobby's map is kept and the damage added to the player's entry.
    guilds.set_GuildRaidResult(100, JsonValue{{"RaidEnterCnt", 1}, {"RaidDmg", 650}});
    // 250 from the last lobby reply plus 100. The ranking checked below still shows 250, as the
    // addition touches only the map.
    EXPECT_EQ(raid->RaidDmgLst.at("1001"), 350);
    EXPECT_EQ(raid->TotalDmg, 650);
    EXPECT_EQ(Ranks(*raid), (std::vector<std::pair<int64_t, int32_t>>{{300, 1}, {250, 2}}));

    // A player absent from the reply's map gets an entry equal to the damage.
    guilds.set_GuildRaidResult(80, Reply({{"1002", 300}}));
    EXPECT_EQ(raid->RaidDmgLst.at("1001"), 80);
    // The entry added for the player is in the map only; the ranking has just the one row the
    // reply named.
    EXPECT_EQ(raid->RaidDmgRankList.size(), 1u);

    guilds.set_GuildRaidData(0, 999);
    EXPECT_EQ(raid->RaidEnterCnt, 0);
}

TEST_F(GuildRaid, TheTieFixtureRanksAsThePlayerSeesIt) {
    std::ifstream in(TestDataDir() / "server" / "guild" / "variants" / "BldAlcRaid_tie.json");
    JsonValue reply;
    ASSERT_TRUE(JsonParse(std::string(std::istreambuf_iterator<char>(in), {}), reply));
    // Replaces the row from SetUp, which has the same index. The four damages add up to 1200, and
    // 1200 / 2400 is the 0.5 expected below.
    GuildRaidTableData row(24641);
    row.BossMaxHP = 2400;
    TableDataManager::instance().Dic_GuildRaidTableData.set(24641, row);
    platform::LogCapture log;
    GuildManager::instance().set_GuildRaidData(reply["Data"]);
    const GuildRaidData& raid = *GuildManager::instance().guildRaidData;
    EXPECT_EQ(Ranks(raid), (std::vector<std::pair<int64_t, int32_t>>{{500, 1}, {300, 2}, {300, 2}, {100, 4}}));
    EXPECT_EQ(raid.RaidEnterMemCnt, 4);
    EXPECT_FLOAT_EQ(raid.raidProgressValue(), 0.5f);
    EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
}

}  // namespace
