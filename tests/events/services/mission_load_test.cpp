// The full mission load: request, lists by type, orders, gauges and the locked challenge days.
#include "MissionFixture.h"

namespace {

using namespace missionfixture;

TEST_F(MissionLoad, RowsLandInTheListOfTheirTypeAndTheCallbackRunsAfterThem) {
    // Must exist before Load, since the line about the open event is logged while the reply is
    // handled.
    platform::LogCapture log;
    MissionManager& missions = MissionManager::instance();
    size_t dailySeenByCallback = 0;
    int calls = 0;
    // Each row is index, count and state. The set covers every list and also rows that must not be
    // kept.
    Load(Rows({{kDailyA, 1, 0}, {kWeek, 2, 0}, {kMonth, 3, 0}, {kOneTimeGold, 0, 0}, {kAlways, 0, 0},
               {kLogin, 1, 0}, {kDailyEvent, 0, 0}, {kDailyEvent8, 0, 0}, {kOpenEvent, 0, 0},
               {kSpecial, 0, 0}, {kSpecialAdd, 0, 0}, {kOneTime2, 0, 0}, {kComeBack3, 0, 0},
               {Idx(0, 9, 9), 0, 0}}),  // no table row: skipped
         [&] {
             ++calls;
             dailySeenByCallback = missions.m_DialyMissionList.find(MissionType::Daily)->size();
         });

    EXPECT_EQ(calls, 1);
    // The callback already sees the daily row, so a screen may read the lists from inside it.
    EXPECT_EQ(dailySeenByCallback, 1u);
    // Daily, Week and Month share one dictionary; the other types go to lists of their own.
    ASSERT_EQ(missions.m_DialyMissionList.size(), 3u);
    EXPECT_EQ(Indices(*missions.m_DialyMissionList.find(MissionType::Daily)), std::vector<int32_t>{kDailyA});
    EXPECT_EQ(Indices(*missions.m_DialyMissionList.find(MissionType::Week)), std::vector<int32_t>{kWeek});
    EXPECT_EQ(Indices(*missions.m_DialyMissionList.find(MissionType::Month)), std::vector<int32_t>{kMonth});
    // One-time and always-on missions share the permanent list.
    EXPECT_EQ(Indices(missions.m_TotalMissionList), (std::vector<int32_t>{kOneTimeGold, kAlways, kOneTime2}));
    EXPECT_EQ(Indices(missions.m_LoginMissionList), std::vector<int32_t>{kLogin});
    // kDailyEvent8 was sent too but is dropped.
    EXPECT_EQ(Indices(missions.m_DailyEventMissionList), std::vector<int32_t>{kDailyEvent});
    // A full load keeps both special rows, whereas a later progress entry for a second special
    // mission is ignored while one is held.
    EXPECT_EQ(Indices(missions.m_SpecialMissionList), (std::vector<int32_t>{kSpecial, kSpecialAdd}));
    EXPECT_EQ(Indices(missions.m_ComeBackUserMsnMissionList), std::vector<int32_t>{kComeBack3});
    // The open event lands in no list; the log line is its only trace.
    EXPECT_TRUE(log.containsSubstr("makeOpenMissionList : " + std::to_string(kOpenEvent) + " : "));

    const MissionData& daily = missions.m_DialyMissionList.find(MissionType::Daily)->front();
    EXPECT_EQ(daily.Count(), 1);
    ASSERT_NE(daily.table(), nullptr);
    // The goal comes from the mission table, not from the reply, which holds only the count.
    EXPECT_EQ(daily.table()->GlCount(), 5);
    // The day of the month on which the load ran.
    EXPECT_EQ(missions.AllMissionReciveDay, 25);
    // The clock schedules its next daily check: the first check hour after noon.
    EXPECT_EQ(m_clock->nextWtBellTime(), At(2026, 12, 25, 18).AddSeconds(10));
}

TEST_F(MissionLoad, DailyListsSortByStateHighestFirstAndThePermanentListByRank) {
    // The state numbers as the server sends them.
    const int open = 0, clear = 1, complete = 2, close = 3;
    Load(Rows({{kDailyA, 0, open}, {kDailyB, 5, clear}, {kDailyC, 0, close},
               {kOneTimeGold, 0, open}, {kActiveDone, 9, complete}, {kActiveClose, 0, close},
               {kAlways, 5, clear}, {kOneTimeStone, 0, open}}));
    const MissionManager& missions = MissionManager::instance();
    // Highest number first: Close 3, Clear 1, Open 0. A locked mission therefore stands above a
    // claimable one here.
    EXPECT_EQ(Indices(*missions.m_DialyMissionList.find(MissionType::Daily)),
              (std::vector<int32_t>{kDailyC, kDailyB, kDailyA}));
    // Clear, then Open (the soul stone reward first), then Close, then Complete.
    EXPECT_EQ(Indices(missions.m_TotalMissionList),
              (std::vector<int32_t>{kAlways, kOneTimeStone, kOneTimeGold, kActiveClose, kActiveDone}));
}

TEST_F(MissionLoad, AFullLoadReplacesTheListsButKeepsTheGauges) {
    JsonValue first = Rows({{kDailyA, 0, 0}, {kAlways, 0, 0}, {kLogin, 0, 0}});
    // A gauge row is kind, total, current count and an entry flag: this one is the weekly gauge at
    // 4 of 10.
    first["ProcMsnLst"] = {{"Data", JsonValue::array({JsonValue::array({1, 10, 4, 0})})}};
    Load(first);
    MissionManager& missions = MissionManager::instance();
    ASSERT_NE(missions.get_MissionSpDungeonData(SpDungeonType::SpWeek), nullptr);

    // The lists are emptied when the request goes out, not when the reply comes, so a screen open
    // in between must cope with empty lists.
    missions.get_AllEventData(nullptr);
    // Between the request and its reply: empty lists under the three daily keys only.
    ASSERT_EQ(missions.m_DialyMissionList.size(), 3u);
    // find gives a list here, not null, because the three daily keys are put back at once.
    EXPECT_TRUE(missions.m_DialyMissionList.find(MissionType::Daily)->empty());
    EXPECT_TRUE(missions.m_TotalMissionList.empty());
    EXPECT_TRUE(missions.m_LoginMissionList.empty());
    EXPECT_NE(missions.get_MissionSpDungeonData(SpDungeonType::SpWeek), nullptr);

    ASSERT_TRUE(NetRecorder::Current().deliverNext(Rows({{kWeek, 0, 0}})));
    EXPECT_TRUE(missions.m_DialyMissionList.find(MissionType::Daily)->empty());
    EXPECT_EQ(Indices(*missions.m_DialyMissionList.find(MissionType::Week)), std::vector<int32_t>{kWeek});
    EXPECT_TRUE(missions.m_TotalMissionList.empty());
    // The second reply has no gauge list, so the count of 4 from the first load stands.
    EXPECT_EQ(missions.get_MissionSpDungeonData(SpDungeonType::SpWeek)->m_nNowCnt, 4);
}

// Follows one daily gauge over two days. Whether it may be entered depends on the count, the flag
// and the day of its last use, which is kept in the settings.
TEST_F(MissionLoad, GaugeRowsBuildGaugesOfAtLeastOneAndKeepTheDailyUseOfToday) {
    platform::Settings& settings = platform::Settings::instance();
    const std::string key = "1001SpcDgnFlg";
    settings.SetInt(key, 25);  // used today
    // The first row has a total of 0, which is raised to 1 so that the gauge never divides by
    // zero; its count of 1 then makes it full. The second row is 5 of 5 with flag 1, which
    // switches entry off.
    JsonValue reply = Rows({});
    reply["ProcMsnLst"] = {{"Data", JsonValue::array({JsonValue::array({0, 0, 1, 0}),
                                                       JsonValue::array({2, 5, 5, 1})})}};
    Load(reply);
    const MissionManager& missions = MissionManager::instance();
    const MissionSpDungeonData* daily = missions.get_MissionSpDungeonData(SpDungeonType::SpDaily);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->m_nTotalCnt, 1);
    EXPECT_TRUE(daily->m_bEnterOn);
    // Taken from the settings entry, whose day 25 matches the clock.
    EXPECT_EQ(daily->m_nComDay, 25);
    EXPECT_FALSE(daily->isEnterEnable());  // full, but already used today
    const MissionSpDungeonData* month = missions.get_MissionSpDungeonData(SpDungeonType::SpMonth);
    ASSERT_NE(month, nullptr);
    EXPECT_FALSE(month->m_bEnterOn);
    EXPECT_FLOAT_EQ(month->SpDungeonGauge(), 1.f);

    // The next day the saved use is stale: dropped, and the same gauge object is updated.
    eng::Clock::instance().setFixed(At(2026, 12, 26));
    reply["ProcMsnLst"]["Data"] = JsonValue::array({JsonValue::array({0, 3, 3, 0})});
    Load(reply);
    // The pointer from the first load must stay valid: the gauge is updated in place, not rebuilt.
    EXPECT_EQ(daily, missions.get_MissionSpDungeonData(SpDungeonType::SpDaily));
    EXPECT_EQ(daily->m_nTotalCnt, 3);
    EXPECT_EQ(daily->m_nComDay, 0);
    EXPECT_TRUE(daily->isEnterEnable());
    // The stale entry is removed from the settings too, so it cannot match when day 25 comes round
    // in a later month.
    EXPECT_FALSE(settings.HasKey(key));
}

TEST_F(MissionLoad, ChallengeDaysOpenOneByOneAfterTheAccountWasCreated) {
    // One whole day after creation: day 2 is open, day 3 locked.
    Load(Rows({{kDay2, 5, 1}, {kDay3, 0, 0}, {kComeBack3, 5, 1}}));
    MissionManager& missions = MissionManager::instance();
    ASSERT_EQ(missions.m_Challenge7MissionList.size(), 2u);
    EXPECT_EQ(missions.m_Challenge7MissionList[0].sta(), MissionSta::Clear);
    EXPECT_EQ(missions.m_Challenge7MissionList[1].sta(), MissionSta::Close);
    // Day 2 is open and Clear, which is enough for the badge; locked missions do not raise it.
    EXPECT_TRUE(missions.onChallengeAlram());
    EXPECT_EQ(missions.m_ComeBackUserMsnMissionList[0].sta(), MissionSta::Close);
    EXPECT_FALSE(missions.onComeBackUserAlram());

    // Two whole days after: a fresh load leaves day 3 open.
    m_clock->setJoinTime("2026-12-23 08:00:00");
    Load(Rows({{kDay3, 0, 0}}));
    ASSERT_EQ(missions.m_Challenge7MissionList.size(), 1u);
    EXPECT_EQ(missions.m_Challenge7MissionList[0].sta(), MissionSta::Open);
    // Day 3 is open now, but nothing is ready to claim.
    EXPECT_FALSE(missions.onChallengeAlram());
}

TEST_F(MissionLoad, AReplyWithoutMissionsStillFinishesTheLoad) {
    platform::LogCapture log;
    int calls = 0;
    // An object without the mission list: the gap is logged, and the callback still runs so that
    // the caller is not left waiting.
    Load(JsonValue::object(), [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(MissionManager::instance().m_DialyMissionList.find(MissionType::Daily)->empty());
    EXPECT_TRUE(log.containsSubstr("InitMsnLst"));

    // Rows that are no rows, and a gauge list that is no list, change nothing.
    JsonValue odd = {{"InitMsnLst", {{"Data", JsonValue::array({"x", 7, JsonValue::array()})}}},
                     {"ProcMsnLst", {{"Data", "none"}}}};
    Load(odd, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(MissionManager::instance().m_TotalMissionList.empty());
    EXPECT_TRUE(MissionManager::instance().m_MissionSpDungeonDic.empty());
}

}  // namespace

// This smaller reload asks for one mission type and must touch nothing but the login list.
TEST_F(MissionLoad, TheLoginReloadReplacesTheLoginListAndCallsBackOnce) {
    MissionManager& missions = MissionManager::instance();
    // Null until a login mission is loaded, so callers have to check.
    EXPECT_EQ(missions.getLoginDayMissionData(), nullptr);
    Load(Rows({{kDailyA, 1, 0}, {kLogin, 1, 1}}));
    ASSERT_NE(missions.getLoginDayMissionData(), nullptr);
    EXPECT_EQ(missions.getLoginDayMissionData()->sta(), MissionSta::Clear);

    int calls = 0;
    missions.updateLoginMission([&calls] { ++calls; });
    const NetRecorder::Request* asked = NetRecorder::Current().nextPending();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->type, NetRequest::GetMsnLst);
    // Only type 6 is asked for, the login missions; the value is sent as text.
    EXPECT_EQ(asked->payload, (std::vector<std::pair<std::string, std::string>>{{"MsnTp", "6"}}));
    // The day claimed: the login mission open again; a row of another type is no login mission.
    ASSERT_TRUE(NetRecorder::Current().deliverNext(Rows({{kLogin, 1, 0}, {kDailyB, 0, 0}})));
    EXPECT_EQ(calls, 1);
    // One entry, not two: the reply replaces the list instead of adding to it.
    EXPECT_EQ(Indices(missions.m_LoginMissionList), std::vector<int32_t>{kLogin});
    EXPECT_EQ(missions.getLoginDayMissionData()->sta(), MissionSta::Open);
    // kDailyB came with the reply but is not a login mission, so the daily list still holds only
    // what the full load put there.
    EXPECT_EQ(Indices(*missions.m_DialyMissionList.find(MissionType::Daily)), std::vector<int32_t>{kDailyA});
}
