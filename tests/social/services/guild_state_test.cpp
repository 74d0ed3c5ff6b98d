// The guild lobby load, the capture-world holders and the guild buffs a battle team gets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/rows/GuildTables.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GuildBuffData.h"
#include "social/guild/GuildManager.h"
#include "app/TitleManager.h"
#include "data/DefineClass.h"
#include "net/NetPacket.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/NetRecorder.h"

namespace {

// Drives the guild manager the way the game does and checks the state it is left in. Data comes in
// by three routes: web replies that NetRecorder hands over when the test says so, JSON passed
// straight to a manager method, and one socket packet. Much of the result depends on the fixed
// clock, on the account's user id and guild index, and on the buff and level tables the fixture
// fills, so a test sets these before it makes the call. Several flags and the raid window persist
// once set, and loops over cases start a new context for that reason.
eng::DateTime At(int y, int mo, int d, int h = 0) {
    eng::DateTime t;
    eng::DateTime::TryMake(y, mo, d, h, 0, 0, t);
    return t;
}

// Packed capture world index: dungeon type 8, world number n.
constexpr int32_t World(int n) { return 8 * 4096 + n * 64; }

// A missing entry reads as -1, so an absent buff cannot be mistaken for one with the value 0.
float Buff(const OrderedMap<StageEventType, float>& map, StageEventType type) {
    const float* value = map.find(type);
    return value ? *value : -1.f;
}

// Worlds 1 and 2 share one effect type, world 3 has another and world 5 has no buff row. That is
// enough to test summing, separate keys and a missing row. The clock stands at noon on a Friday,
// inside battle hours.
class GuildState : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        eng::Clock::instance().setFixed(At(2026, 12, 25, 12));
        TableDataManager& tables = TableDataManager::instance();
        // Worlds 1 and 2 give 5 and 4 of the same type, so a guild that holds both must show 9
        // under one key.
        tables.Dic_GuildBuffTableData.set(1, GuildBuffTableData(1, StageEventType::AD, 5));
        tables.Dic_GuildBuffTableData.set(2, GuildBuffTableData(2, StageEventType::AD, 4));
        tables.Dic_GuildBuffTableData.set(3, GuildBuffTableData(3, StageEventType::AP, 7));
        // [level, exp, physical, magic, user exp, cheer, black coin, attack speed, cool time], in
        // hundredths of a percent.
        ASSERT_TRUE(tables.load_GuildLevelInfo(JsonValue::array({JsonValue::array({2, 0, 300, 200, 50, 50, 50, 0, 0}),
                                                                 JsonValue::array({3, 0, 0, 0, 0, 0, 0, 150, 25})})));
    }
    // The defaults are restored here as well, because a test may change the static raid end hour.
    void TearDown() override {
        GameContext::current().Fresh();
        DefineClass::ResetDefaults();
    }

    // Wraps the rows in the shape of the capture reply. The time in it never changes, so the
    // manager's reset time is 2026-12-28 05:00 after any call.
    static void Capture(JsonValue rows) {
        GuildManager::instance().set_CaptureGuildData(
            JsonValue{{"OcptRkRwdTm", "2026-12-21 05:00:00"}, {"LastOcptGudLst", {{"Data", std::move(rows)}}}});
    }
    // As a fixture member it is built before SetUp and destroyed after TearDown, so a test starts
    // with no requests recorded.
    NetRecorder m_net;  // the web client, answered by hand
};

// Three rows become two entries, since world 1 appears twice and the later row is dropped. The key
// is the world number taken from the packed index: 32832 is 8 × 4096 + 64, which is world 1.
TEST_F(GuildState, CaptureHoldersAreKeyedByWorldNumberAndTheFirstRowOfAWorldWins) {
    Capture(JsonValue::array({JsonValue::array({World(1), 70, 12, "Wolves"}),
                              JsonValue::array({World(1), 80, 30, "Owls"}),
                              JsonValue::array({World(5), 80, 2, "Owls"})}));
    GuildManager& guilds = GuildManager::instance();
    EXPECT_EQ(guilds.captureGuildDic.size(), 2u);
    const CaptureGuildData* first = guilds.get_CaptureGuild(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->captureGuildIndex(), 70);
    EXPECT_EQ(first->captureGuildName(), "Wolves");
    EXPECT_EQ(first->m_nClearCount, 12);
    EXPECT_EQ(first->m_DungeonType, static_cast<DungeonType>(8));
    EXPECT_NE(first->buffTable(), nullptr);
    // The holder is recorded even though the world grants nothing. Callers have to expect a null
    // buff row from an existing entry.
    EXPECT_EQ(guilds.get_CaptureGuild(5)->buffTable(), nullptr);  // world 5 has no buff row
    EXPECT_EQ(guilds.get_CaptureGuild(2), nullptr);
    // The reset is seven days after the time in the reply, 2026-12-21 05:00.
    EXPECT_EQ(guilds.captureResetTime, At(2026, 12, 28, 5));

    // A new reply replaces the whole map.
    Capture(JsonValue::array({JsonValue::array({World(2), 80, 1, "Owls"})}));
    EXPECT_EQ(guilds.get_CaptureGuild(1), nullptr);
    EXPECT_NE(guilds.get_CaptureGuild(2), nullptr);
}

// The answer is an optional: it has no value when the guild holds no world, when its worlds have
// no buff row and when the guild index is 0. A map that is returned therefore has something in it
// here.
TEST_F(GuildState, CaptureBuffsSumOverTheWorldsAGuildHolds) {
    Capture(JsonValue::array({JsonValue::array({World(1), 70, 0, "Wolves"}),
                              JsonValue::array({World(2), 70, 0, "Wolves"}),
                              JsonValue::array({World(3), 80, 0, "Owls"}),
                              JsonValue::array({World(5), 90, 0, "Bats"})}));
    const GuildManager& guilds = GuildManager::instance();
    const auto wolves = guilds.get_CaptureGuildBuff(70);
    ASSERT_TRUE(wolves.has_value());
    // Two worlds but a single entry, because equal effect types are added together.
    EXPECT_EQ(wolves->size(), 1u);
    EXPECT_FLOAT_EQ(Buff(*wolves, StageEventType::AD), 9.f);
    const auto owls = guilds.get_CaptureGuildBuff(80);
    ASSERT_TRUE(owls.has_value());
    EXPECT_FLOAT_EQ(Buff(*owls, StageEventType::AP), 7.f);
    EXPECT_FALSE(guilds.get_CaptureGuildBuff(90).has_value());  // its world has no buff row
    EXPECT_FALSE(guilds.get_CaptureGuildBuff(55).has_value());  // holds nothing
    EXPECT_FALSE(guilds.get_CaptureGuildBuff(0).has_value());
}

// The columns are divided by 100, so 300 gives 3 and 25 gives 0.25. In the level 2 row the user
// exp, cheer and black coin columns hold 50 and are still left out, and columns with 0 produce no
// entry. That is why both maps have a size of 2.
TEST_F(GuildState, LevelBuffsTakeOnlyThePositiveBattleColumns) {
    const GuildManager& guilds = GuildManager::instance();
    const auto two = guilds.get_GuildLevelBuff(2);
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->size(), 2u);
    EXPECT_FLOAT_EQ(Buff(*two, StageEventType::AD), 3.f);
    EXPECT_FLOAT_EQ(Buff(*two, StageEventType::AP), 2.f);
    const auto three = guilds.get_GuildLevelBuff(3);
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(three->size(), 2u);
    EXPECT_FLOAT_EQ(Buff(*three, StageEventType::AttackSpeed), 1.5f);
    EXPECT_FLOAT_EQ(Buff(*three, StageEventType::ReduceCoolTime), 0.25f);
    // A level without a row gives an empty map, while level 0 below gives no value at all. Code
    // that uses the result has to tell the two apart.
    const auto noRow = guilds.get_GuildLevelBuff(9);
    ASSERT_TRUE(noRow.has_value());
    EXPECT_TRUE(noRow->empty());
    EXPECT_FALSE(guilds.get_GuildLevelBuff(0).has_value());
}

// Buffs of the same type from both sources are added: 5 from world 1 plus 3 from level 2 makes 8.
// AP comes from the level alone.
TEST_F(GuildState, ATeamsGuildBuffsAddCaptureAndLevelBuffs) {
    Capture(JsonValue::array({JsonValue::array({World(1), 70, 0, "Wolves"})}));
    GuildData guild;
    guild.guildIndex = 70;
    guild.Level = 2;
    const GuildBuffData both(&guild, true);
    EXPECT_EQ(both.totalBuff().size(), 2u);
    EXPECT_FLOAT_EQ(Buff(both.totalBuff(), StageEventType::AD), 8.f);
    EXPECT_FLOAT_EQ(Buff(both.totalBuff(), StageEventType::AP), 2.f);

    // The second argument decides whether captured worlds count. Without them only the 3 of the
    // level remains.
    const GuildBuffData levelOnly(&guild, false);
    EXPECT_FLOAT_EQ(Buff(levelOnly.totalBuff(), StageEventType::AD), 3.f);

    // A null guild is allowed and gives no buffs.
    EXPECT_TRUE(GuildBuffData(nullptr, true).totalBuff().empty());
    GuildData none;  // guild index and level 0
    EXPECT_TRUE(GuildBuffData(&none, true).totalBuff().empty());
}

// A lobby member row: user, slot, base coins, nick, hero id, level, power, upgrade, evolution,
// VIP, user level, kills today, last login, kills total, dispatch time, made, looted[, transcend].
JsonValue Member(int64_t user, int slot, const char* nick, int heroId, int power, int total, int today) {
    // Gives 17 cells, with hero id 0 for a member who has dispatched no hero. The level of 30 is
    // filled in even then, so the id is what tells the two kinds of row apart.
    return JsonValue::array({user, slot, 100, nick, heroId, 30, power, 2, 3, 4, 40, today, "2026-12-24 09:00:00", total,
                             "2026-12-25 06:00:00", 11, 12});
}

// Follows the lobby load from request to finished record: load_MyGuildData only sends, and the
// guild is filled when the reply is delivered. The expectations then cover the plain fields, the
// sorted member list with its derived flags, the battle dates and what is passed on to the socket.
TEST_F(GuildState, TheLobbyReplyBecomesTheOwnGuild) {
    // The id has to be that of one of the rows below, because the player's own entry is recognised
    // by it.
    UserMain::instance().UserID(1001);
    UserMain::instance().GuildIdx(70);
    // Set before the reply arrives, since the guild name reaches the socket only while it is
    // connected.
    NetSockets::instance().state = NETSTATE::CONNECT;
    GuildManager& guilds = GuildManager::instance();
    guilds.load_MyGuildData();
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(NetRecorder::Current().requests().size(), 1u);
    EXPECT_EQ(NetRecorder::Current().requests()[0].type, NetRequest::BldAlcLobby);

    // The rows are out of order on purpose, so the order checked later can only come from sorting.
    JsonValue members = JsonValue::array({Member(1002, 3, "Weak", 1618, 500, 9, 0),
                                          Member(1003, 1, "Idle", 0, 0, 0, 0),
                                          Member(1001, 2, "Me", 0, 0, 0, 0),
                                          Member(1004, 4, "Strong", 1619, 900, 0, 0)});
    members[0].push_back(5);  // an 18-cell row carries the transcend level
    // Vanguard slots 1..3 hold member slots 2, 4, 3.
    const int64_t vanguard = 2 | (4 << 4) | (3 << 8);
    // The members, the vanguard word and the leader ids arrive together, and leadership and
    // vanguard positions are derived by matching them. The keys of the battle period are left out,
    // apart from NxtDate, to show their defaults.
    ASSERT_TRUE(NetRecorder::Current().deliverNext(JsonValue{
        {"GudNm", "Wolves"}, {"GudDec", "hi"}, {"GudNoti", "be nice"}, {"GudRk", 3}, {"GudP", 4500},
        {"TotDayGudP", 10}, {"TotGetGudP", 20}, {"TotLosGudP", 30}, {"NowJoinFlg", 1}, {"MinUserLv", 25},
        {"GudUserID", 1004}, {"Sub1UserID", 1002}, {"Sub2UserID", 0}, {"RefBlkCo", 60}, {"AllVgdLst", vanguard},
        {"GudMemLst", members}, {"GudWspP", 8}, {"EncgLst", JsonValue::array({1002, "1003"})},
        {"NxtDate", "2026-12-26 00:00:00"}, {"GudExp", 1234}, {"GudLv", 2}, {"IsTodayJoinGuild", true}}));

    ASSERT_NE(guilds.myGuildData, nullptr);
    const GuildData& guild = *guilds.myGuildData;
    EXPECT_EQ(guild.guildIndex, 70);  // from the account: the reply carries none
    EXPECT_EQ(guild.name, "Wolves");
    EXPECT_EQ(guild.info, "hi");
    EXPECT_EQ(guild.notice, "be nice");
    EXPECT_EQ(guild.rankNum, 3);
    EXPECT_EQ(guild.guildRankPoint, 4500);
    EXPECT_EQ(guild.joinType, 1);
    EXPECT_EQ(guild.limitLevel, 25);
    EXPECT_EQ(guild.leaderUserID, 1004);
    // The second id is 0 and stays in the list, so its size alone does not say how many sub
    // leaders there are.
    EXPECT_EQ(guild.subLeaderUserID, (std::vector<int64_t>{1002, 0}));
    EXPECT_EQ(guild.divideBlkCo, 60);
    EXPECT_EQ(guild.encouragePoint, 8);
    EXPECT_EQ(guild.encourageList, (std::vector<int64_t>{1002, 1003}));
    EXPECT_EQ(guild.Exp, 1234);
    EXPECT_EQ(guild.Level, 2);
    EXPECT_TRUE(guild.IsTodayJoinGuild);
    EXPECT_EQ(guilds.makeBlk, 10);
    EXPECT_EQ(guilds.lootBlk, 20);
    EXPECT_EQ(guilds.lostBlk, 30);
    // The word is unpacked to 15 places even though only three are used. It is 2 + 4 × 16 + 3 ×
    // 256 = 834, and index 1 holds member slot 4.
    ASSERT_EQ(guild.guildBattleOrderNum.size(), 15u);
    EXPECT_EQ(guild.guildBattleOrderNum[1], 4);

    // Strongest hero first; between the two without a hero, the player's own entry first.
    ASSERT_EQ(guild.guildUserList.size(), 4u);
    EXPECT_EQ(guild.guildUserList[0].m_sUserNick, "Strong");
    EXPECT_EQ(guild.guildUserList[1].m_sUserNick, "Weak");
    EXPECT_EQ(guild.guildUserList[2].m_sUserNick, "Me");
    EXPECT_EQ(guild.guildUserList[3].m_sUserNick, "Idle");
    // 900 + 500; members without a hero add 0.
    EXPECT_EQ(guild.totalBattlePoint, 1400);
    const GuildUserData& strong = guild.guildUserList[0];
    EXPECT_TRUE(strong.m_bLeader);
    // Strong has member slot 4, which stands second in the vanguard word. The number is a position
    // counted from 1, and 0 is left for members who are not in it.
    EXPECT_EQ(strong.m_GuildUnitData.m_nOrderNum, 2);
    const GuildUserData& weak = guild.guildUserList[1];
    EXPECT_TRUE(weak.m_bSubLeader);
    // Member slot 3 stands third in the word.
    EXPECT_EQ(weak.m_GuildUnitData.m_nOrderNum, 3);
    EXPECT_EQ(weak.m_nTotalKillCnt, 9);
    EXPECT_EQ(weak.m_BaseBlkCo, 100);
    EXPECT_EQ(weak.m_nUserLv, 40);
    EXPECT_EQ(weak.m_nUserVIPLv, 4);
    EXPECT_EQ(weak.m_DispatchTime, At(2026, 12, 25, 6));
    ASSERT_NE(weak.m_GuildUnitData.m_UnitData, nullptr);
    EXPECT_EQ(weak.m_GuildUnitData.m_UnitData->unitTableID(), 1618);
    EXPECT_EQ(weak.m_GuildUnitData.m_UnitData->level(), 30);
    EXPECT_TRUE(guild.guildUserList[2].m_bMyUnit);
    EXPECT_EQ(guild.guildUserList[3].m_GuildUnitData.m_nOrderNum, 0);  // slot 1 is not in the vanguard

    // Missing battle period keys: previous end today at midnight, every weekday (127); the next
    // start moves on by the battle start hour.
    EXPECT_EQ(guilds.preGuildBattleEndTime, At(2026, 12, 25));
    EXPECT_EQ(guilds.guildBattleWeekValue, 127);
    // NxtDate names midnight on the 26th, and adding the start hour of 9 gives 09:00.
    EXPECT_EQ(guilds.nextGuildBattleStartTime, At(2026, 12, 26, 9));
    EXPECT_EQ(NetSockets::instance().GuildName, "Wolves");
}

// The socket is not set to connected here. The request still goes out over the web client and the
// reply is still applied, but the guild name is not handed on.
TEST_F(GuildState, TheSocketHearsOfTheGuildOnlyWhileConnected) {
    GuildManager& guilds = GuildManager::instance();
    guilds.load_MyGuildData();
    ASSERT_TRUE(NetRecorder::Current().deliverNext(JsonValue{{"GudNm", "Wolves"}, {"WtLst", 2}}));
    EXPECT_TRUE(NetSockets::instance().GuildName.empty());
    EXPECT_EQ(guilds.guildBattleWeekValue, 2);
}

// Of the two result codes only 809 takes the guild away. It sets the account's guild index to 0
// and empties the record, whereas 810 must leave both as they were.
TEST_F(GuildState, LosingTheGuildClearsTheAccountAndTheRecord) {
    UserMain::instance().GuildIdx(70);
    GuildManager& guilds = GuildManager::instance();
    // The record needs recognisable values first, otherwise a cleared one would look the same as
    // an untouched one.
    guilds.myGuildData = std::make_shared<GuildData>();
    guilds.myGuildData->guildIndex = 70;
    guilds.myGuildData->Level = 4;

    guilds.GuildLoadResultReceive(JsonValue{{"ResultCode", 810}});
    EXPECT_EQ(UserMain::instance().GuildIdx(), 70);
    EXPECT_EQ(guilds.myGuildData->Level, 4);

    guilds.GuildLoadResultReceive(JsonValue{{"ResultCode", 809}});
    EXPECT_EQ(UserMain::instance().GuildIdx(), 0);
    EXPECT_EQ(guilds.myGuildData->guildIndex, 0);
    EXPECT_EQ(guilds.myGuildData->Level, 0);
}


// Like At but down to the second, for cases that sit right on a boundary.
eng::DateTime AtS(int y, int mo, int d, int h, int mi, int s) {
    eng::DateTime t;
    eng::DateTime::TryMake(y, mo, d, h, mi, s, t);
    return t;
}

// The weekday value is a set of bits with Sunday as 1, so Monday is 2 and Friday 32. With the
// value 2, Friday stays closed at any hour because 2 and 32 share no bit. The value 0 gives the
// same answers on this Friday as 127. 09:00:00 is open and 23:00:00 is closed.
TEST_F(GuildState, BattlesRunOnTheListedWeekdaysFromTheStartHourToBeforeTheEndHour) {
    // 2026-12-25 is a Friday (32), 2026-12-28 a Monday (2).
    const struct { int week; eng::DateTime at; bool open; } cases[] = {
        {0, AtS(2026, 12, 25, 8, 59, 59), false},  {0, AtS(2026, 12, 25, 9, 0, 0), true},
        {0, AtS(2026, 12, 25, 22, 59, 59), true},  {0, AtS(2026, 12, 25, 23, 0, 0), false},
        {127, AtS(2026, 12, 25, 8, 59, 59), false}, {127, AtS(2026, 12, 25, 9, 0, 0), true},
        {127, AtS(2026, 12, 25, 22, 59, 59), true}, {127, AtS(2026, 12, 25, 23, 0, 0), false},
        {2, AtS(2026, 12, 25, 9, 0, 0), false},    {2, AtS(2026, 12, 25, 22, 59, 59), false},
        {2, AtS(2026, 12, 28, 9, 0, 0), true},     {2, AtS(2026, 12, 28, 23, 0, 0), false},
    };
    GuildManager& guilds = GuildManager::instance();
    for (const auto& c : cases) {
        guilds.guildBattleWeekValue = c.week;
        eng::Clock::instance().setFixed(c.at);
        EXPECT_EQ(guilds.check_GuildBattleTime(), c.open) << c.week << " " << c.at.ToString();
    }
}

// The first call works out the window and keeps it; later calls only compare the clock with it.
// For example, a first call at 15:00 on the 25th finds today's window over and keeps the 26th from
// 02:00 to 14:04:59, which is why 02:00 the next day is open.
TEST_F(GuildState, TheRaidWindowIsTheFirstCallsForTheWholeProcess) {
    struct Case {
        eng::DateTime first, check;
        bool open;
    };
    const Case cases[] = {
        {AtS(2026, 12, 25, 2, 0, 0), AtS(2026, 12, 25, 2, 0, 0), true},
        {AtS(2026, 12, 25, 14, 4, 58), AtS(2026, 12, 25, 14, 4, 58), true},
        {AtS(2026, 12, 25, 14, 4, 59), AtS(2026, 12, 25, 14, 4, 59), false},
        {AtS(2026, 12, 25, 1, 59, 59), AtS(2026, 12, 25, 1, 59, 59), false},
        // A first call after the window keeps tomorrow's.
        {AtS(2026, 12, 25, 15, 0, 0), AtS(2026, 12, 26, 2, 0, 0), true},
        {AtS(2026, 12, 25, 15, 0, 0), AtS(2026, 12, 26, 14, 4, 59), false},
        // Never computed again: a day later the kept window is yesterday's.
        {AtS(2026, 12, 25, 10, 0, 0), AtS(2026, 12, 26, 10, 0, 0), false},
    };
    for (const Case& c : cases) {
        // Needed for each case, as the window kept by the one before would otherwise decide the
        // result.
        GameContext::current().Fresh();
        GuildManager& guilds = GuildManager::instance();
        eng::Clock::instance().setFixed(c.first);
        // The answer is ignored; this call is here only to fix the window at the time of `first`.
        guilds.check_GuildBossRaidTime();
        eng::Clock::instance().setFixed(c.check);
        EXPECT_EQ(guilds.check_GuildBossRaidTime(), c.open) << c.first.ToString() << " / " << c.check.ToString();
    }
    GameContext::current().Fresh();
    // With an end hour of 24 the window runs past midnight, so a first call at 00:03 still belongs
    // to the day before and finds it open until 00:04:59.
    DefineClass::GUILDRAID_ENDTIME = 24;
    eng::Clock::instance().setFixed(AtS(2026, 12, 25, 0, 3, 0));
    GuildManager& guilds = GuildManager::instance();
    EXPECT_TRUE(guilds.check_GuildBossRaidTime());
    EXPECT_EQ(guilds.raidStartTime, At(2026, 12, 24, 2));
    EXPECT_EQ(guilds.raidEndTime, AtS(2026, 12, 25, 0, 4, 59));
    DefineClass::ResetDefaults();
}

// The two kinds of row use different rules. Type 1 raises its flag when the first time is later
// than the second. Type 3 also wants the same day of the month, so February 1 against January 1
// raises it and January 2 against January 1 does not. A time that cannot be read raises nothing.
TEST_F(GuildState, SideChannelRowsRaiseTheBadgeFlagsAndNeverClearThem) {
    const struct {
        int type;
        const char *a, *b;
        bool raised;
    } cases[] = {
        {3, "2026-02-01 10:00:00", "2026-01-01 09:00:00", true},   // a month apart on one day number
        {3, "2026-01-02 10:00:00", "2026-01-01 09:00:00", false},  // later, another day
        {3, "2026-01-01 09:00:00", "2026-01-01 09:00:00", false},  // equal
        {3, "2026-01-01 08:00:00", "2026-01-01 09:00:00", false},  // earlier
        {1, "2026-03-09 10:00:00", "2026-01-01 09:00:00", true},   // later, whatever the dates
        {1, "2026-01-01 09:00:00", "2026-01-01 09:00:00", false},
        {1, "bad", "2026-01-01 09:00:00", false},
    };
    for (const auto& c : cases) {
        // A raised flag stays up, so without a new context one case would decide the next.
        GameContext::current().Fresh();
        GuildManager& guilds = GuildManager::instance();
        const JsonValue row = JsonValue::array({c.type, c.a, c.b});
        // The test picks the method itself, by the type in the case.
        if (c.type == 1) guilds.check_UpdateGuildData(row);
        else guilds.check_BossRaidReward(row);
        EXPECT_EQ(c.type == 1 ? guilds.isNewRequest : guilds.isBossRaidReward, c.raised) << c.type << " " << c.a;
        // A later row that would not raise leaves a raised flag as it is.
        const JsonValue equal = JsonValue::array({c.type, c.b, c.b});
        // Equal times raise nothing. The flag must therefore still have the value it had, whether
        // up or down.
        if (c.type == 1) guilds.check_UpdateGuildData(equal);
        else guilds.check_BossRaidReward(equal);
        EXPECT_EQ(c.type == 1 ? guilds.isNewRequest : guilds.isBossRaidReward, c.raised);
    }
}

// Asking starts strictly more than three minutes after the reset: at 05:03:00 nothing is sent, at
// 05:03:01 a request is. While no reply has come, a further call sends another one.
TEST_F(GuildState, TheCaptureHoldersAreAskedAgainAfterTheResetOutsideATutorial) {
    GuildManager& guilds = GuildManager::instance();
    Capture(JsonValue::array());  // reset 2026-12-28 05:00
    const struct { eng::DateTime now; bool tutorial; size_t sent; } cases[] = {
        {AtS(2026, 12, 28, 5, 3, 0), false, 0},  // not yet three minutes after
        {AtS(2026, 12, 28, 5, 3, 1), true, 0},   // a tutorial plays
        {AtS(2026, 12, 28, 5, 3, 1), false, 1},
        {AtS(2026, 12, 28, 6, 0, 0), false, 1},  // no other throttle
    };
    for (const auto& c : cases) {
        eng::Clock::instance().setFixed(c.now);
        // 0 stands for a running tutorial step and -1 for none, so 0 must not be taken to mean
        // that nothing is playing.
        TutoManager::instance().TutoNowIndex = c.tutorial ? 0 : -1;
        // The requests are not answered inside the loop and pile up, so a case compares the growth
        // and not the total.
        const size_t before = NetRecorder::Current().requests().size();
        guilds.check_CaptureRankReset();
        ASSERT_EQ(NetRecorder::Current().requests().size() - before, c.sent) << c.now.ToString();
        // Only looked at when something was sent; the last request could otherwise belong to an
        // earlier case.
        if (c.sent) { EXPECT_EQ(NetRecorder::Current().requests().back().type, NetRequest::GetOcptGud); }
    }
    TutoManager::instance().TutoNowIndex = -1;
    // The reply moves the reset on and the asking stops.
    while (NetRecorder::Current().pendingCount())
        ASSERT_TRUE(NetRecorder::Current().deliverNext(
            JsonValue{{"OcptRkRwdTm", "2026-12-28 05:00:00"}, {"LastOcptGudLst", {{"Data", JsonValue::array()}}}}));
    // The replies put the reset seven days after 2026-12-28 05:00, on 2027-01-04. The clock still
    // stands at 06:00 on the 28th, so no request may be added.
    const size_t before = NetRecorder::Current().requests().size();
    guilds.check_CaptureRankReset();
    EXPECT_EQ(NetRecorder::Current().requests().size(), before);
}

// Code elsewhere can read both guild records without a null check only as long as this holds:
// reset swaps in empty records and does not leave null pointers. Having no guild shows as guild
// index 0.
TEST_F(GuildState, TheGuildRecordsAreNeverNoneAndNoGuildMeansNoLobbyRequest) {
    GuildManager& guilds = GuildManager::instance();
    ASSERT_NE(guilds.myGuildData, nullptr);
    ASSERT_NE(guilds.enemyGuildData, nullptr);
    guilds.myGuildData->guildIndex = 70;
    guilds.reset();
    ASSERT_NE(guilds.myGuildData, nullptr);
    ASSERT_NE(guilds.enemyGuildData, nullptr);
    EXPECT_EQ(guilds.myGuildData->guildIndex, 0);

    // The title flow's guild step for an account without a guild.
    UserMain::instance().GuildIdx(0);
    // Leftover values from an earlier guild. If the title step did not clear them, the checks at
    // the end would find 70 and 3.
    guilds.myGuildData->guildIndex = 70;
    guilds.myGuildData->Level = 3;
    // Entering the state runs the step at once, which is why the result is checked with no reply
    // delivered.
    TitleManager::instance().setState(TITLESTATE::GetGuildData);
    for (const NetRecorder::Request& request : NetRecorder::Current().requests())
        EXPECT_NE(request.type, NetRequest::BldAlcLobby);
    EXPECT_EQ(guilds.myGuildData->guildIndex, 0);
    EXPECT_EQ(guilds.myGuildData->Level, 0);
}

// Asking empties the set before any answer is there, so members who have gone offline, like id 5
// here, cannot linger. Until the answer arrives an empty set means unknown, not that nobody is
// online.
TEST_F(GuildState, TheOnlineAskClearsTheSetAndTheAnswerFillsIt) {
    GuildManager& guilds = GuildManager::instance();
    guilds.GuildContLst[5] = true;
    guilds.Send_GuildConLst();
    EXPECT_TRUE(guilds.GuildContLst.empty());
    NETPACKET body(64);
    // The packet body is a count followed by that many user ids, written as 32-bit numbers. The
    // count has to match the ids that follow it.
    body.InPutByte(int32_t(2));
    body.InPutByte(int32_t(1001));
    body.InPutByte(int32_t(1002));
    // A second packet is made from the written bytes, so the receiver reads them as it would read
    // an incoming one.
    NETPACKET reader(NETKIND::GUILD_CONNECT_CHECK, body.buffer);
    ASSERT_TRUE(guilds.Recv_GuildContLst(reader));
    EXPECT_EQ(guilds.GuildContLst.size(), 2u);
    EXPECT_TRUE(guilds.GuildContLst.count(1002));
    // The answer also raises the refresh flag for the member list.
    EXPECT_TRUE(guilds.bRefreshGuildMem);
}

// Being able to attack needs both a count above 0 and an open battle window. The alarm rises on
// the same condition, or on a waiting raid reward at any hour.
TEST_F(GuildState, TheAlarmAndTheAttackCheckFollowTheCountsAndTheWindow) {
    GuildManager& guilds = GuildManager::instance();
    guilds.guildBattleWeekValue = 0;
    eng::Clock::instance().setFixed(At(2026, 12, 25, 12));
    // Noon is within battle hours, but with a battle count of 0 that alone raises no alarm.
    EXPECT_FALSE(guilds.check_Alarm());
    guilds.guildBattleCount = 1;
    EXPECT_TRUE(guilds.check_Alarm());
    EXPECT_TRUE(guilds.check_GuildBattle());
    // 23:00 is the first moment after the window, so both answers turn false although the count is
    // still 1.
    eng::Clock::instance().setFixed(At(2026, 12, 25, 23));
    EXPECT_FALSE(guilds.check_Alarm());
    EXPECT_FALSE(guilds.check_GuildBattle());
    guilds.isBossRaidReward = true;
    // The reward flag is enough by itself, even with the battle window closed.
    EXPECT_TRUE(guilds.check_Alarm());
    guilds.guildBattleCount = 0;
    EXPECT_FALSE(guilds.check_GuildBattle());
}

// The result joins the option lines of the items stored under one slot into a single list. A slot
// that was never filled gives no value rather than an empty list.
TEST_F(GuildState, EnemyAlchemyLinesAreEveryLineOfEveryItemOfTheSlot) {
    GuildManager& guilds = GuildManager::instance();
    // Asked before the slot is touched, because the [] access below creates the entry.
    EXPECT_FALSE(guilds.get_EnemyAlchemyOpList(3).has_value());
    guilds.enemyAlchemyDic[3].push_back(AlchemyData(1, 1, 10, 2, 20));
    guilds.enemyAlchemyDic[3].push_back(AlchemyData(1, 3, 30, 0, 0));
    const auto lines = guilds.get_EnemyAlchemyOpList(3);
    ASSERT_TRUE(lines.has_value());
    // The expected number is summed from the items' own option lists, so the test does not depend
    // on how an item treats its empty second option.
    size_t expected = 0;
    for (const AlchemyData& item : guilds.enemyAlchemyDic[3]) expected += item.OptionList().size();
    EXPECT_EQ(lines->size(), expected);
    // Two items with at least one line apiece must give two or more. Without this check the test
    // would also pass if both sides were 0.
    EXPECT_GE(lines->size(), 2u);
}

}  // namespace
