// The regenerating pools: crediting elapsed periods, the totals replies store, countdown texts,
// full times, the real-time mode results, the bonus-dungeon gauge and the completion times.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "data/text/TextData.h"
#include "data/context/GameContext.h"
#include "platform/Log.h"
#include "player/account/pools/AccountFixture.h"

using eng::DateTime;
using Part = TopUIControl::UpdateUserInfo;

namespace {

// Sets a balance, cap, base time and clock by hand, runs one pool call and checks both the balance
// and the base time it leaves. A pool earns one point per whole period since its base time, and
// the base moves on by the periods credited, so a started period is not lost. Three pools follow
// this pattern with different periods and caps: action points, plunder points and skill points.
// Totals stored from replies obey separate rules for the base time, tested apart from the
// crediting. The last tests cover the values mode results bring, the bonus gauge with its
// tutorial, and completion times kept in the device settings.
class PoolsTest : public AccountFixture {
protected:
    void TearDown() override { AccountFixture::TearDown(); }

    // An action-point pool with a given cap and period, the base time and the clock set.
    static UserMain& WtBellPool(int32_t balance, int32_t cap, int period, DateTime base, DateTime now) {
        UserMain& u = Account();
        // The period is narrowed to 8 bits, so callers have to stay within 0 to 255.
        DefineClass::gWTTIME_MINITE = static_cast<uint8_t>(period);
        u.m_WtBell = balance;
        u.m_MaxWtBellPoint = cap;
        u.WtBellatime = base;
        SetNow(now);
        return u;
    }

    // The list grows from SetUp on, so this tells whether a part was refreshed at some point in
    // the test, not by which call.
    bool Refreshed(Part part) const {
        const auto updates = TopBarUpdates();
        return std::find(updates.begin(), updates.end(), part) != updates.end();
    }
};

// ---- crediting elapsed periods ----

TEST_F(PoolsTest, ActionPointsEarnWholePeriodsUpToTheCapAndKeepThePartServed) {
    struct Case {
        const char* name;
        int32_t balance, cap;
        DateTime base, now;
        int32_t expectBalance;
        DateTime expectBase;
        const char* expectTimer;
    };
    // With a 3-minute period, 7:30 elapsed gives two points, moves the base 6 minutes and leaves
    // 1:30 on the timer. An hour holds 20 periods, but 59 of 60 has room for one, so the base
    // moves just 3 minutes. A base 10 minutes ahead has its next point due at 12:13, hence 13:00.
    const Case cases[] = {
        {"two periods, half a period served", 10, 60, At(2026, 12, 26, 12, 0, 0), At(2026, 12, 26, 12, 7, 30), 12,
         At(2026, 12, 26, 12, 6, 0), "01:30"},
        {"an hour of periods, one point of room", 59, 60, At(2026, 12, 26, 11, 0, 0), At(2026, 12, 26, 12, 0, 0), 60,
         At(2026, 12, 26, 11, 3, 0), "MAX"},
        {"base time in the future", 10, 60, At(2026, 12, 26, 12, 10, 0), At(2026, 12, 26, 12, 0, 0), 10,
         At(2026, 12, 26, 12, 10, 0), "13:00"},
        {"just under one period", 10, 60, At(2026, 12, 26, 12, 0, 0), At(2026, 12, 26, 12, 2, 59), 10,
         At(2026, 12, 26, 12, 0, 0), "00:01"},
        {"full", 60, 60, At(2026, 12, 26, 9, 0, 0), At(2026, 12, 26, 12, 0, 0), 60, At(2026, 12, 26, 9, 0, 0), "MAX"},
        {"over the cap", 75, 60, At(2026, 12, 26, 9, 0, 0), At(2026, 12, 26, 12, 0, 0), 75, At(2026, 12, 26, 9, 0, 0),
         "MAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserMain& u = WtBellPool(c.balance, c.cap, 3, c.base, c.now);
        u.WtBellTimeCheck(u.m_WtBell);
        EXPECT_EQ(u.m_WtBell, c.expectBalance);
        EXPECT_EQ(u.WtBellatime, c.expectBase);
        // The timer checks again first; nothing more is due.
        EXPECT_EQ(u.WtBellTimer(), c.expectTimer);
        // The timer runs the crediting again. Had the first check not moved the base time, the
        // same periods would be paid twice here.
        EXPECT_EQ(u.m_WtBell, c.expectBalance);
    }
}

TEST_F(PoolsTest, ACreditRefreshesTheWholeTopBar) {
    // Exactly 3:00 has elapsed, so the boundary counts as a whole period and 10 becomes 11.
    UserMain& u = WtBellPool(10, 60, 3, At(2026, 12, 26, 12, 0, 0), At(2026, 12, 26, 12, 3, 0));
    u.WtBellTimeCheck(u.m_WtBell);
    EXPECT_EQ(u.m_WtBell, 11);
    EXPECT_TRUE(Refreshed(Part::All));
}

TEST_F(PoolsTest, PlunderPointsEarnOnePerHourUpToTheVipCap) {
    UserMain& u = Account();
    // The numbers below rest on this cap, so a change in the fixture table should stop the test
    // here.
    ASSERT_EQ(u.maxPdCtn(), 3);  // VIP 0 of the fixture world
    u.m_PdCnt = 0;
    // 59 minutes and 59 seconds are served, one second short of the hourly point.
    u.PdCntTime = At(2026, 12, 26, 11, 0, 1);
    SetNow(At(2026, 12, 26, 12, 0, 0));
    EXPECT_EQ(u.PdCntTimer(), "00:01");
    EXPECT_EQ(u.m_PdCnt, 0);

    u.PdCntTime = At(2026, 12, 26, 7, 30, 0);
    u.m_PdCnt = 1;
    u.PdCntTimeCheck(u.m_PdCnt);
    EXPECT_EQ(u.m_PdCnt, 3);  // four and a half hours, two points of room
    // The base moves by the two hours that were credited, from 7:30 to 9:30, and not by all four
    // whole hours that have passed.
    EXPECT_EQ(u.PdCntTime, At(2026, 12, 26, 9, 30, 0));
    EXPECT_EQ(u.PdCntTimer(), "MAX");
}

TEST_F(PoolsTest, WithoutAVipRowThePlunderPoolCountsAsFull) {
    UserMain& u = Account();
    // No VIP row exists for 99, so the cap reads 0 and a balance of 0 already counts as full. The
    // eleven hours since the base time therefore earn nothing.
    u.m_VIPLv = 99;
    u.m_PdCnt = 0;
    u.PdCntTime = At(2026, 12, 26, 1, 0, 0);
    EXPECT_EQ(u.maxPdCtn(), 0);
    EXPECT_EQ(u.PdCntTimer(), "MAX");
    EXPECT_EQ(u.m_PdCnt, 0);
}

TEST_F(PoolsTest, SkillPointsEarnOnePerTenMinutesAndShowTheLabelLine) {
    // SkPoTimer takes its label from this text entry, so it must be set before the timer is asked.
    TextData::UnitUIText.set(12, "Skill");
    UserMain& u = Account();
    u.m_MaxSkPo = 20;
    u.m_SkPo = 3;
    // 25 minutes at ten per point give two points, 3 to 5, and move the base to 11:55. Five
    // minutes of the next period remain, which is the 05 : 00 in the line.
    u.SkPoTime = At(2026, 12, 26, 11, 35, 0);
    SetNow(At(2026, 12, 26, 12, 0, 0));
    EXPECT_EQ(u.SkPoTimer(), "Skill :  <color=#fff58900>5 (05 : 00)</color>");
    EXPECT_EQ(u.m_SkPo, 5);
    EXPECT_EQ(u.SkPoTime, At(2026, 12, 26, 11, 55, 0));

    u.SkPoTime = At(2026, 12, 26, 8, 0, 0);
    // Reading the balance credits it first. Four hours hold 24 periods, but with 15 points of room
    // the pool stops at 20, and a full pool shows no countdown.
    EXPECT_EQ(u.get_SkPoint(), 20);
    EXPECT_EQ(u.SkPoTimer(), "Skill :  <color=#fff58900>20</color>");
}

// ---- full times ----

TEST_F(PoolsTest, FullTimesCountTheMissingPeriodsFromTheBaseTime) {
    UserMain& u = WtBellPool(55, 60, 3, At(2026, 12, 26, 10, 0, 0), At(2026, 12, 26, 10, 1, 0));
    // Five points are missing at 3 minutes each, so the pool is full 15 minutes after the base
    // time of 10:00. The clock at 10:01 does not enter into it.
    EXPECT_EQ(u.WtBellComTime(), At(2026, 12, 26, 10, 15, 0));
    u.m_WtBell = 60;
    // MinValue stands for no full time pending; a full pool gives it, and so does a zero period in
    // the test below.
    EXPECT_EQ(u.WtBellComTime(), DateTime::MinValue);

    u.m_MaxSkPo = 20;
    u.m_SkPo = 18;
    u.SkPoTime = At(2026, 12, 26, 10, 0, 0);
    EXPECT_EQ(u.SkPoComTime(), At(2026, 12, 26, 10, 20, 0));

    // Two points are missing at an hour each, which puts the full time at 12:00.
    u.m_PdCnt = 1;  // cap 3
    u.PdCntTime = At(2026, 12, 26, 10, 0, 0);
    EXPECT_EQ(u.PdCntComTime(), At(2026, 12, 26, 12, 0, 0));
}

// ---- a period of 0 minutes (server-tunable) ----

TEST_F(PoolsTest, AZeroPeriodCreditsNothingShowsZeroAndHasNoFullTime) {
    // The base is tried an hour behind and an hour ahead of the clock, because the zero period
    // must be caught whichever way the difference points. The pool has room, so a full pool is not
    // what stops the credit.
    for (const DateTime base : {At(2026, 12, 26, 11, 0, 0), At(2026, 12, 26, 13, 0, 0)}) {
        UserMain& u = WtBellPool(10, 60, 0, base, At(2026, 12, 26, 12, 0, 0));
        // A new capture per round makes each base time prove its own log message.
        platform::LogCapture log;
        u.WtBellTimeCheck(u.m_WtBell);
        EXPECT_EQ(u.m_WtBell, 10);
        EXPECT_EQ(u.WtBellatime, base);
        EXPECT_TRUE(log.containsSubstr("WtBellTimeCheck: period is 0 minutes"));
        EXPECT_EQ(u.WtBellTimer(), "00:00");
        EXPECT_EQ(u.WtBellComTime(), DateTime::MinValue);
    }
}

TEST_F(PoolsTest, AZeroPeriodStoresTheTotalWithoutCrediting) {
    // There is room for two points and seven minutes have passed, so with a real period the base
    // would move. With 0 it stays and a warning is logged, while the total is stored as usual.
    UserMain& u = WtBellPool(48, 50, 0, At(2026, 12, 26, 10, 0, 0), At(2026, 12, 26, 10, 7, 0));
    platform::LogCapture log;
    u.updateSeverPoint(MoneyType::WtBell, 40);
    EXPECT_EQ(u.m_WtBell, 40);
    EXPECT_EQ(u.WtBellatime, At(2026, 12, 26, 10, 0, 0));
    EXPECT_GT(log.count(platform::LogLevel::Warning), 0u);
}

// ---- totals stored from replies ----

TEST_F(PoolsTest, StoringActionPointsCreditsServedPeriodsToTheBaseTimeFirst) {
    struct Case {
        const char* name;
        int32_t old;
        DateTime now;
        int64_t total;
        DateTime expectBase;
    };
    const DateTime base = At(2026, 12, 26, 10, 0, 0);
    // The cap is 50 and the period 3 minutes. From 48, seven minutes credit two periods and move
    // the base to 10:06; twenty minutes hold six, but the room for two gives 10:06 again. Going
    // from full to below restarts the base at the clock, and a pool that stays full keeps it.
    const Case cases[] = {
        {"two periods served", 48, At(2026, 12, 26, 10, 7, 0), 40, At(2026, 12, 26, 10, 6, 0)},
        {"more periods than room", 48, At(2026, 12, 26, 10, 20, 0), 40, At(2026, 12, 26, 10, 6, 0)},
        {"no whole period", 48, At(2026, 12, 26, 10, 2, 59), 40, base},
        {"full before, below after", 50, At(2026, 12, 26, 10, 20, 0), 49, At(2026, 12, 26, 10, 20, 0)},
        {"full before, full after", 50, At(2026, 12, 26, 10, 20, 0), 50, base},
        {"full before, over after", 50, At(2026, 12, 26, 10, 20, 0), 60, base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserMain& u = WtBellPool(c.old, 50, 3, base, c.now);
        u.updateSeverPoint(MoneyType::WtBell, c.total);
        // Credited periods are never added to the total: 40 stays 40 although two were served.
        EXPECT_EQ(u.m_WtBell, c.total);
        EXPECT_EQ(u.WtBellatime, c.expectBase);
    }
    EXPECT_TRUE(Refreshed(Part::WtBell));
}

TEST_F(PoolsTest, StoringSkillPointsRestartsAFullPoolWithoutCredit) {
    UserMain& u = Account();
    u.m_MaxSkPo = 20;
    const DateTime base = At(2026, 12, 26, 9, 0, 0);
    SetNow(At(2026, 12, 26, 12, 0, 0));

    // Starting at the cap matters: dropping from full to 15 restarts the base at noon.
    u.m_SkPo = 20;
    u.SkPoTime = base;
    u.updateSeverPoint(MoneyType::SkPo, 15);
    EXPECT_EQ(u.m_SkPo, 15);  // three hours served, none credited
    EXPECT_EQ(u.SkPoTime, At(2026, 12, 26, 12, 0, 0));

    u.m_SkPo = 10;
    u.SkPoTime = base;
    u.updateSeverPoint(MoneyType::SkPo, 8);
    EXPECT_EQ(u.m_SkPo, 8);
    // The pool was below the cap before and after, so the base stays at 9:00.
    EXPECT_EQ(u.SkPoTime, base);
}

TEST_F(PoolsTest, StoringPlunderPointsAtOrAboveTheCapSetsTheBaseTimeToNow) {
    UserMain& u = Account();  // cap 3
    const DateTime base = At(2026, 12, 26, 9, 0, 0);
    SetNow(At(2026, 12, 26, 12, 0, 0));
    for (const int64_t total : {3, 5}) {
        u.PdCntTime = base;
        u.updateSeverPoint(MoneyType::PdCnt, total);
        EXPECT_EQ(u.m_PdCnt, total);
        EXPECT_EQ(u.PdCntTime, At(2026, 12, 26, 12, 0, 0)) << total;
    }
    // The pool held 5, above the cap, when this 2 arrives, yet the base stays. Plunder points look
    // at the new total alone, whereas the other two pools restart on a drop from full.
    u.PdCntTime = base;
    u.updateSeverPoint(MoneyType::PdCnt, 2);
    EXPECT_EQ(u.PdCntTime, base);
    EXPECT_TRUE(Refreshed(Part::PdCnt));
}

TEST_F(PoolsTest, SetPdCntTakesTheServersTimeText) {
    UserMain& u = Account();
    u.set_PdCnt(2, "2026-12-26 08:15:00");
    EXPECT_EQ(u.m_PdCnt, 2);
    EXPECT_EQ(u.PdCntTime, At(2026, 12, 26, 8, 15, 0));
    u.set_PdCnt(1, "0000-00-00 00:00:00");
    // A zero date from the server is not an error: it gives MinValue, and the count is still meant
    // to be taken.
    EXPECT_EQ(u.PdCntTime, DateTime::MinValue);
    u.set_PdCnt(0, "");
    EXPECT_EQ(u.PdCntTime, DateTime::MinValue);
}

// ---- caps ----

TEST_F(PoolsTest, CapsFollowTheLevelAndVipRows) {
    UserMain& u = Account();
    u.m_UserLevel = 5;
    u.updateMaxWtBellPoint();
    EXPECT_EQ(u.maxWtBellPoint(), 62);
    EXPECT_TRUE(Refreshed(Part::WtBell));

    platform::LogCapture log;
    u.m_UserLevel = 199;  // beyond the experience table: the cap stays
    u.updateMaxWtBellPoint();
    // A missing row leaves the last cap of 62 in place and logs it.
    EXPECT_EQ(u.maxWtBellPoint(), 62);
    EXPECT_TRUE(log.containsSubstr("no experience row for level 199"));

    u.m_VIPLv = 3;
    // The skill cap is stored and needs this call after a level change. The plunder cap below is
    // looked up from m_VIPLv when it is asked for.
    u.updateMaxSkPo();
    EXPECT_EQ(u.maxSkPo(), 16);
    EXPECT_EQ(u.maxPdCtn(), 6);
}

// ---- real-time mode results ----

TEST_F(PoolsTest, RealTimeResultsTakeTheServersActionPointsAsSent) {
    UserMain& u = WtBellPool(30, 50, 3, At(2026, 12, 26, 9, 0, 0), At(2026, 12, 26, 12, 0, 0));
    u.updateRealRaidResult(Json(R"({"WtBell": 70, "WtBellatime": "2026-12-26 11:58:00"})"));
    // The balance from before the reply is saved first, so the result can be compared with it.
    // Saving after the store would give 70 instead of 30.
    EXPECT_EQ(GameData::PreTeamWtBell, 30);
    EXPECT_EQ(u.m_WtBell, 70);  // above the cap, base time not touched by any cap rule
    EXPECT_EQ(u.WtBellatime, At(2026, 12, 26, 11, 58, 0));

    u.updatePvpResult(Json(R"({"PvpTk": 4})"));
    // The reply has no WtBell, yet the earlier balance is saved all the same, now 70. The balance
    // and its base time are kept.
    EXPECT_EQ(GameData::PreTeamWtBell, 70);
    EXPECT_EQ(u.m_WtBell, 70);
    EXPECT_EQ(u.WtBellatime, At(2026, 12, 26, 11, 58, 0));
    EXPECT_EQ(u.m_nRealPVPFreeCnt, 4);
    // The count came without a time, so it is stamped with the clock, which is fixed at noon.
    EXPECT_EQ(u.m_RealPVPFreeCntTime, At(2026, 12, 26, 12, 0, 0));

    u.updatePvpResult(Json(R"({"WtBell": 12})"));
    EXPECT_EQ(u.m_WtBell, 12);
    // Without PvpTk the free count is left alone; a missing member does not reset it to 0.
    EXPECT_EQ(u.m_nRealPVPFreeCnt, 4);
}

// ---- bonus-dungeon gauge ----

TEST_F(PoolsTest, AFullBonusGaugeQueuesItsTutorialOnce) {
    UserMain& u = Account();
    u.update_SpDoyeonData(Json(R"({"SpcDgnGage": 100, "SpcDgnFlg": true})"));
    // The same full gauge is sent twice on purpose. The queue must still hold a single entry, and
    // bit 64 of m_TtlFlg is set.
    u.update_SpDoyeonData(Json(R"({"SpcDgnGage": 100, "SpcDgnFlg": true})"));
    EXPECT_EQ(u.SpDungeonGauge, 100);
    EXPECT_TRUE(u.SpDungeonFlag);
    EXPECT_EQ(TutoManager::instance().lvUpChecks(), std::vector<std::string>{"Bonus_stage"});
    EXPECT_EQ(u.m_TtlFlg & 64, 64);
}

TEST_F(PoolsTest, ABonusGaugeBelowFullOrClosedQueuesNothing) {
    UserMain& u = Account();
    u.update_SpDoyeonData(Json(R"({"SpcDgnGage": 99, "SpcDgnFlg": true})"));
    // 150 is past full, so the missing flag alone is what keeps the tutorial out.
    u.update_SpDoyeonData(Json(R"({"SpcDgnGage": 150})"));  // the flag reads false
    EXPECT_EQ(u.SpDungeonGauge, 150);
    EXPECT_FALSE(u.SpDungeonFlag);
    // Without a gauge the whole reply is passed over, including its flag: SpDungeonFlag stays
    // false although true was sent.
    u.update_SpDoyeonData(Json(R"({"SpcDgnFlg": true})"));  // no gauge: nothing changes
    EXPECT_EQ(u.SpDungeonGauge, 150);
    EXPECT_FALSE(u.SpDungeonFlag);
    EXPECT_TRUE(TutoManager::instance().lvUpChecks().empty());
    EXPECT_EQ(u.m_TtlFlg, 0);
}

// ---- completion times ----

TEST_F(PoolsTest, CompletionTimesLiveInTheDeviceSettings) {
    UserMain& u = Account();
    // The settings store is new for each test, so neither key exists yet and both times read as
    // MinValue.
    EXPECT_EQ(u.AlbaComTime(), DateTime::MinValue);
    EXPECT_EQ(u.freeCompanyComTime(), DateTime::MinValue);
    u.AlbaComTime(At(2026, 12, 27, 6, 30, 5));
    u.freeCompanyComTime(At(2026, 12, 28, 1, 2, 3));
    EXPECT_EQ(platform::Settings::instance().GetString("ALCTime"), "2026-12-27 06:30:05");
    EXPECT_EQ(platform::Settings::instance().GetString("FCCTime"), "2026-12-28 01:02:03");

    // The account is fetched again through Account() after the release, because u refers to the
    // one that was let go.
    UserMain::releasePlayerData();  // the keys belong to the device, not the account
    EXPECT_EQ(Account().AlbaComTime(), At(2026, 12, 27, 6, 30, 5));
    EXPECT_EQ(Account().freeCompanyComTime(), At(2026, 12, 28, 1, 2, 3));
}

}  // namespace
