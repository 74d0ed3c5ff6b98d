// The ranking boards against the local server: their freshness, what each board's reply makes of
// the rows (the own row first, at most 100 rows), and replies the cache refuses or reads in part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DungeonType.h"
#include "engine/Clock.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "testserver_ranking/RankingFixture.h"

namespace {

using S = RankingSmallTabType;

// The clock stopped at the present for the test's life, and given back to the wall at its end.
struct StoppedClock {
    StoppedClock() { eng::Clock::instance().setFixed(eng::Clock::instance().Now()); }
    ~StoppedClock() { eng::Clock::instance().reset(); }
    static void Advance(double seconds) { eng::Clock::instance().advanceSeconds(seconds); }
};

}  // namespace

class RankingBoards : public RankingE2E {};

TEST_F(RankingBoards, EachBoardStaysFreshForItsOwnTime) {
    LogIn();
    StoppedClock clock;
    struct Case {
        S board;
        double seconds;
        bool fresh;
    };
    const Case cases[] = {
        {S::RealTimeRanking, 120, true},      {S::RealTimeRanking, 121, false},
        {S::TOP100, 15 * 60, true},           {S::TOP100, 15 * 60 + 1, false},
        {S::AllPower, 15 * 60, true},         {S::RankBattle15PreWeek, 15 * 60 + 1, false},
        {S::GuildPower, 4 * 60, true},        {S::GuildBattle, 4 * 60 + 1, false},
        {S::GuildBossWeekReward1, 299, true}, {S::GuildBossWeekReward2, 300, false},
        {S::WorldBossRealTime, 299, true},    {S::WorldBossPreTime, 300, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Fetch(c.board));
        EXPECT_TRUE(Fresh(c.board)) << int(c.board);
        StoppedClock::Advance(c.seconds);
        EXPECT_EQ(Fresh(c.board), c.fresh) << "board " << int(c.board) << " after " << c.seconds << " s";
        StoppedClock::Advance(-c.seconds);
    }
}

TEST_F(RankingBoards, ForgettingTheStampsMakesEveryBoardStaleButKeepsItsRows) {
    LogIn();
    const S boards[] = {S::RealTimeRanking, S::TOP100, S::GuildPower, S::WorldBossRealTime};
    std::vector<std::pair<const RankBattleManager::RankingList*, size_t>> before;
    for (S b : boards) {
        ASSERT_TRUE(Fetch(b));
        ASSERT_TRUE(Fresh(b));
        before.emplace_back(Board(b).get(), Board(b)->size());
    }
    Arena().removeBattleTimeKey();
    for (size_t i = 0; i < std::size(boards); ++i) {
        EXPECT_FALSE(Fresh(boards[i])) << int(boards[i]);
        EXPECT_EQ(Board(boards[i]).get(), before[i].first);
        EXPECT_EQ(Board(boards[i])->size(), before[i].second);
    }
    // A board is asked for again and is fresh from its new reply.
    ASSERT_TRUE(Fetch(S::TOP100));
    EXPECT_TRUE(Fresh(S::TOP100));
}

TEST_F(RankingBoards, EveryUserBoardPutsTheOwnRowFirstAndKeepsAHundredRows) {
    LogIn();
    // An arena party of the player's own heroes: its power, not the server's value, is the own row's.
    UserMain& account = UserMain::instance();
    account.set_PartyInfo(DungeonType::Rank, 0, {1, 2, 5});
    const int64_t arenaPower = account.get_PartyPower(DungeonType::Rank);
    ASSERT_GT(arenaPower, 0);
    ASSERT_NE(arenaPower, 99999);
    struct Case {
        S board;
        size_t rows;
        int32_t ownRank;  // -1: no own row
        int64_t ownValue;
        int32_t lastRank;  // the place of the last row kept
    };
    const Case cases[] = {
        // 150 rows: the own place (50) is skipped among them, so 99 server rows follow the own row.
        {S::RealTimeRanking, 100, 50, arenaPower, 100},
        // The top hundred has no own row and skips nothing (its "MyRk" 7 is another player's row).
        {S::TOP100, 100, -1, 0, 100},
        {S::AllPower, 30, 12, 1, 30},
        {S::PartyPower, 30, 15, 2, 30},
        {S::RankBattle15RealTime, 41, 50, 1500, 40},
        {S::RankBattle15PreWeek, 40, -1, 0, 40},
        {S::WorldBossRealTime, 31, 8, 5000000000LL, 30},
        {S::WorldBossPreTime, 30, -1, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("board " + std::to_string(int(c.board)));
        ASSERT_TRUE(Fetch(c.board));
        const auto& list = *Board(c.board);
        ASSERT_EQ(list.size(), c.rows);
        const size_t firstServer = c.ownRank >= 0 ? 1 : 0;
        if (c.ownRank >= 0) {
            EXPECT_TRUE(list[0]->isMyRank);
            EXPECT_EQ(list[0]->UserRk, c.ownRank);
            EXPECT_EQ(list[0]->RkVal, c.ownValue);
            EXPECT_EQ(list[0]->UserID, 1001);
            EXPECT_EQ(list[0]->NkNm, "Tester");
            EXPECT_EQ(list[0]->GuildName, "Wolves");
        }
        int own = 0;
        for (size_t i = firstServer; i < list.size(); ++i) {
            EXPECT_FALSE(list[i]->isMyRank) << i;
            // The arena and power boards leave out the server's row of the own place.
            if (c.ownRank > 0 && MainOf(c.board) <= RankingTabType::Power) {
                EXPECT_NE(list[i]->UserRk, c.ownRank) << i;
            }
            own += list[i]->UserID == 1001 ? 1 : 0;
        }
        EXPECT_EQ(own, 0);
        EXPECT_EQ(list[firstServer]->UserRk, 1);
        EXPECT_EQ(list.back()->UserRk, c.lastRank);
    }
    const auto& top = *Board(S::TOP100);
    EXPECT_EQ(top[6]->UserRk, 7);
}

TEST_F(RankingBoards, RowsAreReadByTheirBoardsColumns) {
    LogIn();
    ASSERT_TRUE(Fetch(S::RealTimeRanking));
    const auto& live = *Board(S::RealTimeRanking);
    // Place 1: a row of eight columns, no guild; place 2: portrait 0 is hero 1.
    EXPECT_EQ(live[1]->UserID, 3001);
    EXPECT_EQ(live[1]->NkNm, "Brena1");
    EXPECT_EQ(live[1]->UserLv, 11);
    EXPECT_EQ(live[1]->RepMonIdx, 2);
    EXPECT_EQ(live[1]->FrmIdx, 1);
    EXPECT_EQ(live[1]->RkVal, 2990);
    EXPECT_EQ(live[1]->GuildName, "");
    EXPECT_EQ(live[2]->RepMonIdx, 1);
    EXPECT_EQ(live[2]->GuildName, "Guild2");

    ASSERT_TRUE(Fetch(S::RankBattle15RealTime));
    const RankingData& r15 = *(*Board(S::RankBattle15RealTime))[1];
    EXPECT_EQ(r15.UserRk, 1);
    EXPECT_EQ(r15.UserID, 4001);
    EXPECT_EQ(r15.NkNm, "Evan4");
    EXPECT_EQ(r15.RkVal, 4960);
    EXPECT_EQ(r15.RepMonIdx, 2);
    EXPECT_EQ(r15.FrmIdx, 1);
    EXPECT_EQ(r15.GuildName, "Guild1");

    ASSERT_TRUE(Fetch(S::WorldBossPreTime));
    const RankingData& boss = *(*Board(S::WorldBossPreTime))[0];
    EXPECT_EQ(boss.UserRk, 1);
    EXPECT_EQ(boss.UserLv, 21);
    EXPECT_EQ(boss.FrmIdx, 1);
    EXPECT_EQ(boss.RepMonIdx, 2);
    EXPECT_EQ(boss.RkVal, 6900000000LL);
    EXPECT_EQ(boss.UserID, 5001);
    EXPECT_EQ(boss.NkNm, "Gord6");
    EXPECT_EQ(boss.GuildName, "Guild1");
    EXPECT_FALSE(boss.isGuildRank);
    EXPECT_EQ(boss.RankTabType, RankingTabType::WorldBossRank);
}

TEST_F(RankingBoards, GuildBoardsReadPlaceAndPointsByTheBoardsFlag) {
    LogIn();
    ASSERT_EQ(UserMain::instance().GuildIdx(), 77);
    struct Case {
        S board;
        int32_t flag, ownPlace, ownPoints;
    };
    // Guild power: "GudFPRk" and "GudMonFP"; guild points: "GudRk" and "GudP".
    for (const Case& c : {Case{S::GuildPower, 0, 9, 45000}, Case{S::GuildBattle, 1, 12, 3400}}) {
        ASSERT_TRUE(Fetch(c.board));
        const auto& list = *Board(c.board);
        ASSERT_EQ(list.size(), 21u);
        const RankingData& own = *list[0];
        EXPECT_TRUE(own.isMyRank && own.isGuildRank);
        EXPECT_EQ(own.GuildIDX, 77);
        EXPECT_EQ(own.GuildName, "Wolves");
        EXPECT_EQ(own.GuildLevel, 3);
        EXPECT_EQ(own.GuildRanking, c.ownPlace);
        EXPECT_EQ(own.GuildRankingPoint, c.ownPoints);
        EXPECT_EQ(own.GuildRankingTypeFlag, c.flag);
        const RankingData& first = *list[1];
        EXPECT_TRUE(first.isGuildRank);
        EXPECT_FALSE(first.isMyRank);
        EXPECT_EQ(first.GuildRanking, 1);
        EXPECT_EQ(first.GuildIDX, 201);
        EXPECT_EQ(first.GuildName, "Ravens");
        EXPECT_EQ(first.GuildRankingPoint, c.flag == 0 ? 58000 : 4800);
        EXPECT_EQ(first.GuildLevel, 2);
        EXPECT_EQ(first.GuildRankingTypeFlag, c.flag);
    }
    // The third guild boss stage's board: the own guild's score is a 64-bit value.
    ASSERT_TRUE(Fetch(S::GuildBossWeekReward3));
    const auto& boss = *Board(S::GuildBossWeekReward3);
    ASSERT_EQ(boss.size(), 16u);
    EXPECT_TRUE(boss[0]->isMyRank && boss[0]->isGuildRank);
    EXPECT_EQ(boss[0]->GuildRanking, 5);
    EXPECT_EQ(boss[0]->RkVal, 123456789010LL);
    EXPECT_EQ(boss[0]->GuildName, "Wolves");
    EXPECT_EQ(boss[0]->GuildLevel, 3);
    EXPECT_EQ(boss[1]->GuildIDX, 201);
    EXPECT_EQ(boss[1]->RkVal, 88999999998LL);
    EXPECT_EQ(boss[1]->GuildLevel, 2);
    EXPECT_EQ(boss[1]->RankTabType, RankingTabType::GuildBossWeekReward);
    EXPECT_EQ(Payloads("BldAlcRaidWeekRkLst").back().value("StgIdx", 0), 24643);

    // A player in no guild has no own row on either kind of guild board.
    UserMain::instance().GuildIdx(0);
    for (S b : {S::GuildPower, S::GuildBattle, S::GuildBossWeekReward1}) {
        ASSERT_TRUE(Fetch(b));
        ASSERT_FALSE(Board(b)->empty());
        EXPECT_FALSE(Board(b)->front()->isMyRank) << int(b);
    }
}

TEST_F(RankingBoards, AReplyWithoutItsListLeavesTheBoardAsItWas) {
    LogIn();
    StoppedClock clock;
    ASSERT_TRUE(Fetch(S::RealTimeRanking));
    const auto list = Board(S::RealTimeRanking);
    const RankBattleManager::RankingRow held = (*list)[1];
    StoppedClock::Advance(100);
    struct Case {
        const char* why;
        std::string reply;
    };
    const Case cases[] = {
        {"no list object", R"({"Data": {"ResultCode": 0, "MyRk": 3, "MyRkVal": 7}})"},
        {"no Data list", R"({"Data": {"ResultCode": 0, "MyRk": 3, "RnRkLst": {"Rows": []}}})"},
        {"a list that is no object", R"({"Data": {"ResultCode": 0, "RnRkLst": [[1, 2, 3, "x", 0, 1, 1, 5]]}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Serve("RnRkLiveLst", c.reply);
        platform::LogCapture log;
        bool applied = true;
        ASSERT_TRUE(Fetch(S::RealTimeRanking, &applied));
        EXPECT_FALSE(applied);
        EXPECT_TRUE(log.containsSubstr("has no RnRkLst list"));
        EXPECT_EQ(Board(S::RealTimeRanking).get(), list.get());
        EXPECT_EQ(list->size(), 100u);
        EXPECT_EQ((*list)[1], held);
        // Its time is still the first reply's: 100 s old, fresh until 120.
        EXPECT_TRUE(Fresh(S::RealTimeRanking));
        StoppedClock::Advance(21);
        EXPECT_FALSE(Fresh(S::RealTimeRanking));
        StoppedClock::Advance(-21);
    }
    // The sixth guild boss stage's fixture has no list: that board stays empty and is asked again.
    bool applied = true;
    ASSERT_TRUE(Fetch(S::GuildBossWeekReward6, &applied));
    EXPECT_FALSE(applied);
    EXPECT_TRUE(Board(S::GuildBossWeekReward6)->empty());
    EXPECT_FALSE(Fresh(S::GuildBossWeekReward6));
}

TEST_F(RankingBoards, ShortRowsAreSkippedAndTheRestKept) {
    LogIn();
    struct Case {
        S board;
        const char* request;
        std::string reply;
        size_t rows;
    };
    const Case cases[] = {
        {S::TOP100, "RnRkLst",
         R"({"Data": {"ResultCode": 0, "RnRkLst": {"Data": [[1, 3001, 5, "A", 0, 1, 1], "no row", [2, 3002, 5, "B", 0, 1, 1, 9]]}}})",
         1},
        {S::RankBattle15PreWeek, "RnRk15Lst",
         R"({"Data": {"ResultCode": 0, "RnRkLst": {"Data": [[1, 4001, 5, 0, "A", 0, 0, 9, 1, 1], [2, 4002, 5, 0, "B", 0, 0, 9, 1, 1, ""]]}}})",
         1},
        {S::WorldBossPreTime, "WorldBossLstRkLst",
         R"({"Data": {"ResultCode": 0, "WorldBossLstRkLst": {"Data": [[1, 5, 1, 1, 9, 5001, 0, "A"]]}}})", 0},
        {S::GuildBattle, "BldAlcRank",
         R"({"Data": {"ResultCode": 0, "GudRkFlg": 1, "GudLst": [[1, 201, "Ravens", 9], [2, 202, "Foxes", 8, 1]]}})", 1},
    };
    UserMain::instance().GuildIdx(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        Serve(c.request, c.reply);
        platform::LogCapture log;
        ASSERT_TRUE(Fetch(c.board));
        EXPECT_EQ(Board(c.board)->size(), c.rows);
        EXPECT_TRUE(log.containsSubstr("columns; skipped"));
        EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
    }
}

TEST_F(RankingBoards, ABoardKeepsItsListObjectAndAHeldRowOutlivesARefresh) {
    LogIn();
    // Never fetched: an empty list, stale.
    const auto list = Board(S::PartyPower);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
    EXPECT_FALSE(Fresh(S::PartyPower));
    ASSERT_TRUE(Fetch(S::PartyPower));
    EXPECT_EQ(Board(S::PartyPower).get(), list.get());
    const RankBattleManager::RankingRow held = (*list)[3];
    const std::string name = held->NkNm;
    ASSERT_TRUE(Fetch(S::PartyPower));
    EXPECT_EQ(Board(S::PartyPower).get(), list.get());
    EXPECT_EQ(list->size(), 30u);
    // The row a screen still holds is its own: the new list has a new entry in its place.
    EXPECT_NE((*list)[3], held);
    EXPECT_EQ(held->NkNm, name);
    EXPECT_EQ(held.use_count(), 1);
}
