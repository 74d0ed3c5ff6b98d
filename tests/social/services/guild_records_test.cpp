// The guild records: the vanguard word, the member and fight rows, black-coin production,
// contribution and the member orderings.
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "engine/Clock.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "social/guild/GuildManager.h"

namespace {

// Fills guild, member and hero records from positional rows, keyed replies or plain field writes,
// then checks what they decode and calculate. The calculations build on each other: a member's
// production feeds the contribution share and the guild's points. Production also reads shared
// state in GuildManager, namely the end of the last battle period, the battle weekdays and the own
// guild's level, together with the fixed clock. A test therefore sets those before it calls a
// calculation.
eng::DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    eng::DateTime t;
    eng::DateTime::TryMake(y, mo, d, h, mi, s, t);
    return t;
}

// Starts a test from a new context at 05:00, outside battle time, with a single guild level row.
// Any level other than 2 has no row, and the production cases use that.
class GuildRecords : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        DefineClass::ResetDefaults();
        eng::Clock::instance().setFixed(At(2026, 12, 25, 5));  // a Friday, before the battle hours
        // [level, exp, physical, magic, user exp, cheer, black coin, attack speed, cool time]; the
        // black-coin bonus of level 2 is 50 hundredths: a factor of 1.005.
        ASSERT_TRUE(TableDataManager::instance().load_GuildLevelInfo(
            JsonValue::array({JsonValue::array({2, 0, 0, 0, 0, 0, 50, 0, 0})})));
    }
    void TearDown() override {
        GameContext::current().Fresh();
        DefineClass::ResetDefaults();
    }
};

// 801 is 0x321, so the lowest nibble gives 1, the next 2, the next 3, and the remaining twelve
// give 0.
TEST_F(GuildRecords, TheVanguardWordHoldsFifteenNibblesLowFirst) {
    const std::vector<int32_t> expected{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(DecodeVanguard(801), expected);
    // Fifteen nibbles cover bits 0 to 59. Setting the top four bits must change nothing.
    EXPECT_EQ(DecodeVanguard(801 | static_cast<int64_t>(0xFull << 60)), expected);  // bits 60-63 unread
    GuildData guild;
    guild.guildBattleOrderNum = DecodeVanguard(801);
    // The lookup answers the one-based position that holds a member slot, or 0 when there is none,
    // as for slot 7. Slot 0 matches the first empty position, index 3, and so answers 4.
    const struct { int32_t slot, order; } cases[] = {{2, 2}, {7, 0}, {0, 4}, {1, 1}};
    for (const auto& c : cases) EXPECT_EQ(guild.get_OrderNum(c.slot), c.order) << c.slot;
}

// A lobby member row: user, slot, base coins, nick, hero, level, power, upgrade, evolution, VIP,
// user level, kills today, last login, kills total, dispatch time, made, looted.
JsonValue MemberRow(int64_t user, int slot, int hero, int power) {
    // Produces exactly 17 cells, the shortest row that is accepted. A test appends an eighteenth
    // for transcend or erases the last to get a row that is too short.
    return JsonValue::array({user, slot, 100, "M" + std::to_string(user), hero, 30, power, 2, 3, 4, 40, 0,
                             "2026-12-24 09:00:00", 0, "2026-12-24 19:00:00", 11, 12});
}

// The short row stands third, ahead of fourteen whole ones, to show that it uses up none of the 15
// places. Users 1, 2 and 100 to 112 fill the list, and 113 is one too many.
TEST_F(GuildRecords, LobbyMemberRowsTakeTheTranscendCellOnlyWhenThereAndSkipShortRows) {
    JsonValue members = JsonValue::array();
    members.push_back(MemberRow(1, 1, 7, 500));   // 17 cells: transcend 0
    JsonValue eighteen = MemberRow(2, 2, 8, 400);
    eighteen.push_back(4);
    members.push_back(eighteen);
    JsonValue shortRow = MemberRow(3, 3, 9, 300);
    shortRow.erase(16);
    members.push_back(shortRow);                  // 16 cells: skipped
    for (int i = 0; i < 14; ++i) members.push_back(MemberRow(100 + i, 4 + i, 0, 0));
    // Opened before the guild is built, because both messages are written while the constructor
    // reads the rows.
    platform::LogCapture log;
    const GuildData guild(JsonValue{{"GudMemLst", members}});
    ASSERT_EQ(guild.guildUserList.size(), 15u);  // 16 whole rows, the last dropped
    EXPECT_TRUE(log.containsSubstr("under 17 cells"));
    EXPECT_TRUE(log.containsSubstr("holds 15"));
    EXPECT_EQ(guild.guildUserList[0].userID(), 1);
    EXPECT_EQ(guild.guildUserList[0].guildUnitData().unitData()->TranscendCount(), 0);
    EXPECT_EQ(guild.guildUserList[1].userID(), 2);
    EXPECT_EQ(guild.guildUserList[1].guildUnitData().unitData()->TranscendCount(), 4);
    EXPECT_EQ(guild.get_GuildUserData(3), nullptr);
    EXPECT_EQ(guild.get_GuildUserData(113), nullptr);  // the sixteenth whole row
}

// A fight row of the guild battle start reply: 36 cells.
JsonValue FightRow(int evolution) {
    // Cells are read by position, so their order and number matter: 4 + 7 + 3 + 12 make 26, then
    // skin, owner slot, transcend, nickname and skin list make 31, and the five closing numbers
    // make 36.
    JsonValue row = JsonValue::array({5, 2, evolution, 40});
    for (int i = 0; i < 7; ++i) row.push_back(1);  // skill levels
    row.push_back(0);                              // promotion material grades
    row.push_back(0);                              // equipment grade
    row.push_back(0);                              // equipment upgrade
    for (int i = 0; i < 12; ++i) row.push_back(0); // polishing
    row.push_back(0);       // skin
    row.push_back(6);       // owner's member slot
    row.push_back(2);       // transcend
    row.push_back("Bora");  // owner's nickname
    row.push_back(0);       // skin list
    for (int i = 0; i < 5; ++i) row.push_back(50001 + i);
    return row;
}

// An evolution cell of 0 is raised to 1, while 3 passes unchanged. The other expectations pin
// cells from the front, middle and end of the row, so a shifted index shows up.
TEST_F(GuildRecords, FightRowsReadEvolutionBelowTwoAsOne) {
    const struct { int cell, evolution; } cases[] = {{0, 1}, {1, 1}, {3, 3}};
    for (const auto& c : cases) {
        const GuildUnitData slot(false, FightRow(c.cell));
        ASSERT_NE(slot.unitData(), nullptr);
        EXPECT_EQ(slot.unitData()->evolutionNum(), c.evolution) << c.cell;
        EXPECT_EQ(slot.unitData()->unitTableID(), 5);
        EXPECT_EQ(slot.unitData()->level(), 40);
        EXPECT_EQ(slot.unitData()->TranscendCount(), 2);
        EXPECT_EQ(slot.m_nGuildListIndex, 6);
        EXPECT_EQ(slot.userNick(), "Bora");
        // Index 4 is the last cell of the row, 50001 + 4.
        EXPECT_EQ(slot.m_aSvSpSkillIdx[4], 50005);
    }
    // The use flag starts as the first-team flag.
    EXPECT_TRUE(GuildUnitData(true, FightRow(2)).m_bUse);
    EXPECT_FALSE(GuildUnitData(false, FightRow(2)).m_bUse);
    // This form takes separate values in place of a row. None of them is a level, and the hero
    // stands at level 1.
    const GuildUnitData display(true, 7, 1234, 3, 2);
    EXPECT_TRUE(display.m_bUse);
    EXPECT_EQ(display.m_nBattlePoint, 1234);
    EXPECT_EQ(display.unitData()->level(), 1);
}

// Here the guild comes from the keys of a match reply, and its members from the short five-cell
// rows of VgdInfo. Ben has hero id 0 and still gets a place in the list.
TEST_F(GuildRecords, AMatchRowCarriesItsVanguardMembers) {
    const GuildData match(JsonValue{{"PtnNum", 3}, {"GudIdx", 90}, {"GudRk", 4}, {"GudMonFP", 9000}, {"GudNm", "Owls"},
                                    {"GudMonNum", 12}, {"GudP", 700}, {"GudLv", 5},
                                    {"VgdInfo", JsonValue::array({JsonValue::array({"Ann", 7, 1500, 2, 1}),
                                                                  JsonValue::array({"Ben", 0, 0, 0, 0})})}},
                          true);
    EXPECT_TRUE(match.bEnemy);
    EXPECT_EQ(match.ptnNum, 3);
    EXPECT_EQ(match.guildIndex, 90);
    EXPECT_EQ(match.totalBattlePoint, 9000);
    EXPECT_EQ(match.battleMemberCount, 12);
    EXPECT_EQ(match.Level, 5);
    ASSERT_EQ(match.guildUserList.size(), 2u);
    EXPECT_EQ(match.guildUserList[0].userNick(), "Ann");
    EXPECT_EQ(match.guildUserList[0].guildUnitData().m_nBattlePoint, 1500);
    EXPECT_TRUE(match.guildUserList[0].guildUnitData().m_bFirst);
    // The enemy flag comes from the second argument alone, and a reply with no keys is accepted.
    EXPECT_FALSE(GuildData(JsonValue::object(), false).bEnemy);
}

// A member with a hero of that power and level, dispatched at `dispatch`, holding 100 base coins.
GuildUserData Dispatched(eng::DateTime dispatch, int32_t power, int32_t level) {
    // Sets the fields directly and skips the row parser, so production can be tested with just a
    // dispatch time, a power and a level. The base of 100 makes it visible whether the base was
    // added.
    GuildUserData member;
    member.m_BaseBlkCo = 100;
    member.m_DispatchTime = dispatch;
    member.m_GuildUnitData.m_UnitData = std::make_shared<UnitData>(7, level, 0, power, 0, 1);
    return member;
}

// Only whole hours count, so 10:59:59 pays as 10 hours. The base is added when the dispatch is
// strictly later than the period end and nowMake is false. Dispatched at 19:00 with an end at
// 23:00, the member earns 6 hours × 20 = 120 and no base; dispatched exactly at the end, 200 and
// no base. The level factor turns 200 into 200 × 1.005 = 201, and a level without a row leaves
// 200.
TEST_F(GuildRecords, ProductionCountsFromTheLaterOfDispatchAndPeriodEndAndStopsInBattleTime) {
    GuildManager& guilds = GuildManager::instance();
    // 127 lists every weekday, so on this Friday only the hour decides whether battles run.
    guilds.guildBattleWeekValue = 127;
    const struct {
        const char* what;
        eng::DateTime now, periodEnd, dispatch;
        int guildLevel;
        bool nowMake;
        int32_t coins;
    } cases[] = {
        // 10 hours of a level-20 hero of power 5000: 10 × 5000 × 40 / 10000 = 200, plus the base.
        {"worked example", At(2026, 12, 25, 5), At(2026, 12, 24, 18), At(2026, 12, 24, 19), 0, false, 300},
        {"without the base", At(2026, 12, 25, 5), At(2026, 12, 24, 18), At(2026, 12, 24, 19), 0, true, 200},
        {"dispatched before the end", At(2026, 12, 25, 5), At(2026, 12, 24, 23), At(2026, 12, 24, 19), 0, false, 120},
        {"dispatched at the end", At(2026, 12, 25, 5), At(2026, 12, 24, 19), At(2026, 12, 24, 19), 0, false, 200},
        {"level factor", At(2026, 12, 25, 5), At(2026, 12, 24, 18), At(2026, 12, 24, 19), 2, true, 201},
        {"no level row", At(2026, 12, 25, 5), At(2026, 12, 24, 18), At(2026, 12, 24, 19), 9, true, 200},
        {"fraction of an hour", At(2026, 12, 25, 5, 59, 59), At(2026, 12, 24, 18), At(2026, 12, 24, 19), 0, true, 200},
        // While battles run the clock stands at 09:00: 14 hours, at 11:00 as at 12:00.
        {"battle time 11:00", At(2026, 12, 25, 11), At(2026, 12, 24, 18), At(2026, 12, 24, 19), 0, true, 280},
        {"battle time 12:00", At(2026, 12, 25, 12), At(2026, 12, 24, 18), At(2026, 12, 24, 19), 0, true, 280},
    };
    for (const auto& c : cases) {
        eng::Clock::instance().setFixed(c.now);
        guilds.preGuildBattleEndTime = c.periodEnd;
        // The factor is looked up through the manager's own guild, since the member itself carries
        // no guild level.
        guilds.myGuildData->Level = c.guildLevel;
        GuildUserData member = Dispatched(c.dispatch, 5000, 20);
        EXPECT_EQ(member.get_BlkCoCount(c.nowMake), c.coins) << c.what;
    }
}

// With 10 hours and power 5000 the result is five times the band's rate, so 200 means 40, 150
// means 30, 130 means 26, 120 means 24 and 110 means 22. Levels 37 and 38 sit on either side of
// the first step, and level 200 still gets the last rate.
TEST_F(GuildRecords, TheBandRateFollowsTheHeroLevelAndLargeProductsAreClamped) {
    GuildUserData member;
    const struct { int32_t level, coins; } bands[] = {{28, 200}, {29, 200}, {37, 200}, {38, 150},
                                                      {46, 130}, {61, 120}, {76, 110}, {200, 110}};
    for (const auto& b : bands) EXPECT_EQ(member.get_CalBlkCo(10, 5000, b.level), b.coins) << b.level;
    EXPECT_FLOAT_EQ(member.divValue, 1.f / 10000.f);
    // 100000 hours × power 100000 overflows 32 bits as a product but not as coins.
    EXPECT_EQ(member.get_CalBlkCo(100000, 100000, 20), 40000000);
    // The three factors multiply to 1.6 × 10^20, more than 64 bits can hold. The result must be
    // the largest int32_t, not a wrapped number.
    EXPECT_EQ(member.get_CalBlkCo(2000000000, 2000000000, 20), std::numeric_limits<int32_t>::max());
}

TEST_F(GuildRecords, ContributionIsAShareOfTheBattleTotalsOrOfTheGuildsProduction) {
    GuildUserData member;
    member.m_nMakeBlk = 30;
    member.m_nLootBlk = 10;
    // (30 made + 10 looted) / (150 + 50) is 20 percent.
    member.update_ContriPer(true, 150, 50);
    EXPECT_FLOAT_EQ(member.m_fContriPer, 20.f);
    // Totals of 0 must answer 0 and not divide by zero.
    member.update_ContriPer(true, 0, 0);
    EXPECT_FLOAT_EQ(member.m_fContriPer, 0.f);
    // Outside battle time, with nobody producing, the guild's points are 0.
    member.update_ContriPer(false, 150, 50);
    EXPECT_FLOAT_EQ(member.m_fContriPer, 0.f);

    GuildManager& guilds = GuildManager::instance();
    guilds.preGuildBattleEndTime = At(2026, 12, 24, 18);
    guilds.myGuildData->guildUserList.push_back(Dispatched(At(2026, 12, 24, 19), 5000, 20));  // 300
    guilds.myGuildData->guildUserList.push_back(Dispatched(At(2026, 12, 24, 19), 2500, 20));  // 200
    // Taken after both push_back calls, because a later one could move the list's storage and
    // leave the reference dangling.
    GuildUserData& first = guilds.myGuildData->guildUserList[0];
    // Outside battle time the two totals are not used, and zeros do no harm: the share is 300 of
    // the 500 that both members produce, 60 percent.
    first.update_ContriPer(false, 0, 0);
    EXPECT_FLOAT_EQ(first.m_fContriPer, 60.f);
    EXPECT_EQ(guilds.myGuildData->rankPoint(), 500);
    GuildUserData low;
    low.m_fContriPer = 10.f;
    // The larger contribution sorts first.
    EXPECT_TRUE(GuildUserDataCompare(first, low));
    EXPECT_FALSE(GuildUserDataCompare(low, first));
}

// At 05:00 the points are the members' production, 200 + 100 base = 300, and the stored 4500 is
// ignored. At 10:00 battles run and the stored value is the answer.
TEST_F(GuildRecords, TheGuildPointIsTheStoredOneInBattleTime) {
    GuildManager& guilds = GuildManager::instance();
    // With 0 no weekday is shut out, so the clock alone switches between the two sources.
    guilds.guildBattleWeekValue = 0;
    guilds.preGuildBattleEndTime = At(2026, 12, 24, 18);
    GuildData guild;
    guild.guildRankPoint = 4500;
    guild.guildUserList.push_back(Dispatched(At(2026, 12, 24, 19), 5000, 20));
    EXPECT_EQ(guild.calc_GuildPoint(), 300);
    eng::Clock::instance().setFixed(At(2026, 12, 25, 10));
    EXPECT_EQ(guild.calc_GuildPoint(), 4500);
}

TEST_F(GuildRecords, MembersWithoutHeroesPutThePlayerFirstAndRightsFollowTheIds) {
    UserMain::instance().UserID(1001);
    GuildUserData me, other, third;
    me.m_lUserID = 1001;
    me.m_bMyUnit = true;
    other.m_lUserID = 1002;
    third.m_lUserID = 1003;
    EXPECT_TRUE(GuildMemberCompare(me, other));
    EXPECT_FALSE(GuildMemberCompare(other, me));
    // Two members without a hero, neither of them the player, are equal in both directions. A sort
    // comparator has to keep to this, or the order is undefined.
    EXPECT_FALSE(GuildMemberCompare(other, third));
    EXPECT_FALSE(GuildMemberCompare(third, other));
    // Having a hero outweighs being the player, even at power 10.
    GuildUserData strong = Dispatched(At(2026, 12, 24), 10, 1);
    EXPECT_TRUE(GuildMemberCompare(strong, me));

    GuildData guild;
    guild.leaderUserID = 1002;
    guild.subLeaderUserID = {1003};
    EXPECT_FALSE(guild.isLeader());
    EXPECT_FALSE(guild.isSubLeader());
    // Either of the two places in the list gives the right: the player's id is second here, while
    // the list above without it gave none.
    guild.subLeaderUserID = {1003, 1001};
    EXPECT_TRUE(guild.isSubLeader());
    guild.leaderUserID = 1001;
    EXPECT_TRUE(guild.isLeader());
}

// Ids may arrive as numbers or as text, and "1003" is stored as 1003. The repeated 1003 in the
// second reply is not added twice, and an empty reply removes nothing.
TEST_F(GuildRecords, TheCheeredListOnlyGrows) {
    GuildData guild;
    guild.update_EncourageList(JsonValue::array({1002, "1003"}));
    guild.update_EncourageList(JsonValue::array({1003, 1004}));
    EXPECT_EQ(guild.encourageList, (std::vector<int64_t>{1002, 1003, 1004}));
    EXPECT_EQ(guild.encourageUseCnt(), 3);
    guild.update_EncourageList(JsonValue::array());
    EXPECT_EQ(guild.encourageUseCnt(), 3);
}

TEST_F(GuildRecords, ACapturedWorldSplitsItsPackedIndex) {
    // 8 × 4096 + 3 × 64 + 5 is 32965. The part above 4096 gives the dungeon type, the steps of 64
    // give world 3, and the remaining 5 must not leak into the world number.
    const CaptureGuildData world(JsonValue::array({8 * 4096 + 3 * 64 + 5, 70, 2, "Wolves"}));
    EXPECT_EQ(world.m_DungeonType, DungeonType::CaptureDungeon);
    EXPECT_EQ(world.captureWorldNum(), 3);
    EXPECT_EQ(world.captureGuildIndex(), 70);
}

}  // namespace
