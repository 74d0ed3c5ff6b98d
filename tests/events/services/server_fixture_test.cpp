// The local game server's replies of the login chain's service requests read cleanly against the
// fixture world: every mission row has its table row, the captured world has its buff row, and the
// guild level has its level row.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/Clock.h"
#include "data/context/GameContext.h"
#include "engine/Engine.h"
#include "events/events/EventManager.h"
#include "events/missions/MissionManager.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "player/records/GuildBuffData.h"
#include "social/guild/GuildManager.h"
#include "social/friends/BroManager.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TestData.h"
#include "test_support/NetRecorder.h"

namespace {

// Must stay equal to the time ServerData writes for ${NOW}, so that the client's clock and the
// server's stamps agree.
eng::DateTime Noon() {
    eng::DateTime t;
    eng::DateTime::TryMake(2026, 12, 25, 12, 0, 0, t);
    return t;
}

// The reply's "Data" as the server would send it now.
JsonValue ServerData(const std::string& request) {
    // A file that cannot be opened yields empty text, which fails to parse without throwing and
    // ends as a null value. The tests' is_object checks turn that into a clear failure.
    std::ifstream in(TestDataDir() / "server" / (request + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    // The mark is six characters long. Each search restarts at the beginning, and the loop ends
    // because the inserted time contains no mark itself.
    for (size_t at; (at = body.find("${NOW}")) != std::string::npos;) body.replace(at, 6, "2026-12-25 12:00:00");
    const JsonValue reply = JsonValue::parse(body, nullptr, false);
    if (!reply.is_object() || !reply.contains("Data")) return JsonValue();
    return reply["Data"];
}

class ServerFixtures : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that the clock, tables and user set below land in the new
        // context and nothing from an earlier test remains.
        GameContext::current().Fresh();
        eng::Clock::instance().setFixed(Noon());
        const FixtureWorld::Result world = FixtureWorld::LoadFresh();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against
        // half-loaded tables.
        ASSERT_TRUE(world.ok) << world.error;
        UserMain::instance().UserID(1001);
        // The same guild index is used for the captured world's buff lookup in the guild test.
        UserMain::instance().GuildIdx(77);
        UserMain::instance().playerLv(14);  // the fixture account's level
    }
    void TearDown() override { GameContext::current().Fresh(); }
    // As a member it exists before SetUp runs and outlives TearDown; the tests reach it through
    // NetRecorder::Current().
    NetRecorder m_net;  // the web client, answered by hand
};

TEST_F(ServerFixtures, EveryMissionRowOfTheFullListHasItsTableRow) {
    const JsonValue data = ServerData("GetAllMsnLst");
    ASSERT_TRUE(data.is_object());
    MissionManager& missions = MissionManager::instance();
    missions.get_AllEventData(nullptr);
    ASSERT_TRUE(NetRecorder::Current().deliverNext(data));
    // Rows are spread over several lists, the daily ones grouped by type. The sum must equal the
    // number of rows sent, so a row that was dropped, or filed twice, shows up as a difference.
    size_t kept = missions.m_TotalMissionList.size() + missions.m_DailyEventMissionList.size() +
                  missions.m_SpecialMissionList.size();
    for (const auto& [type, list] : missions.m_DialyMissionList) kept += list.size();
    EXPECT_EQ(kept, data["InitMsnLst"]["Data"].size());
    EXPECT_EQ(missions.m_MissionSpDungeonDic.size(), 3u);
}

TEST_F(ServerFixtures, TheEventListsLoadWithTheirTitles) {
    const JsonValue data = ServerData("GetAllMsnEvLst");
    ASSERT_TRUE(data.is_object());
    EventManager& events = EventManager::instance();
    events.set_EventData(nullptr);
    ASSERT_TRUE(NetRecorder::Current().deliverNext(data));
    ASSERT_EQ(events.m_LoginEventList.size(), 1u);
    EXPECT_EQ(events.m_LoginEventList[0].Title, "Winter login");
    EXPECT_EQ(events.m_LoginEventList[0].getEventState(), KEventComSta::Complete);
    ASSERT_EQ(events.m_TradeEventList.size(), 1u);
    EXPECT_EQ(events.m_TradeEventList[0].needItemList.size(), 1u);
    EXPECT_EQ(events.m_TradeEventList[0].rewardItemList.size(), 1u);
    EXPECT_NE(events.get_SysOpConEvtData(ConType::NORMAL, 6), nullptr);
}

TEST_F(ServerFixtures, TheFriendListAndTheOwnGuildWithItsBuffsLoad) {
    BroManager::instance().load_BroDataList();
    ASSERT_TRUE(NetRecorder::Current().deliverNext(ServerData("MyBroLst")));
    EXPECT_EQ(BroManager::instance().myBroDataList().size(), 2u);

    GuildManager& guilds = GuildManager::instance();
    // This reply is handed over directly without a request, so the next deliverNext still answers
    // load_MyGuildData.
    guilds.set_CaptureGuildData(ServerData("GetOcptGud"));
    guilds.load_MyGuildData();
    ASSERT_TRUE(NetRecorder::Current().deliverNext(ServerData("BldAlcLobby")));
    // Fatal, because the lines below dereference the guild.
    ASSERT_NE(guilds.myGuildData, nullptr);
    EXPECT_EQ(guilds.myGuildData->name, "Wolves");
    EXPECT_EQ(guilds.myGuildData->Level, 3);
    EXPECT_EQ(guilds.myGuildData->guildUserList.size(), 2u);
    EXPECT_TRUE(guilds.get_CaptureGuildBuff(77).has_value());
    const auto level = guilds.get_GuildLevelBuff(3);
    ASSERT_TRUE(level.has_value());
    EXPECT_FALSE(level->empty());
    const GuildBuffData team(guilds.myGuildData.get(), true);
    // The total must hold more entries than the level 3 buff alone, which shows that the level is
    // not the only source counted.
    EXPECT_GT(team.totalBuff().size(), level->size());
}

}  // namespace
