// The world boss's manager against the local server: what an enter reply stores, the damage all
// players dealt, the buff, the used heroes, malformed members, the login's reward flag and the
// battle's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "battle/flow/StageManager.h"
#include "platform/Log.h"
#include "player/records/GameData.h"
#include "screens/lobby/Dungeon_UIBtn.h"
#include "screens/lobby/LobbyUI3.h"
#include "testserver_worldboss/WorldBossFixture.h"
#include "ui/UIManager.h"

class WorldBossManager : public WorldBossE2E {};

TEST_F(WorldBossManager, TheEnterReplyIsStoredWhole) {
    LogIn40();
    Enter();
    ServerWorldBossManager& w = Boss();
    EXPECT_EQ(w.UserRk(), 37);
    EXPECT_EQ(w.RkListCnt(), 1200);
    EXPECT_EQ(w.UserTotalDamage(), 5400000);
    EXPECT_EQ(w.UserTodayDamage(), 900);
    EXPECT_FALSE(w.RewardWorldBossDamage);
    EXPECT_EQ(w.WorldBossHp(), 1500000000u);
    EXPECT_EQ(w.BossDamage(), 600000000u);
    EXPECT_EQ(w.WorldBossTodayRewrardDamage(), 1000u);
    EXPECT_EQ(w.WorldBossBuffType(), 3);
    EXPECT_EQ(w.WorldBossBuffValue(), 5);
    EXPECT_GT(w.WorldBossNextApperDay(), TimeManager::GameNow().AddDays(13));
    EXPECT_EQ(w.StageIndex(), 36929);
    EXPECT_EQ(w.MonIndex(), 1024);
    ASSERT_TRUE(w.WorldBossInfo);
    EXPECT_EQ((*w.WorldBossInfo)["MonLv"], 40);
    EXPECT_TRUE(w.ExistUserTodayAttackedUnit(3));
    EXPECT_FALSE(w.ExistUserTodayAttackedUnit(1));
}

// The damage dealt past the boss's hit points is taken from the thousands count; the buff value
// is in hundredths, truncated toward zero; an empty used list leaves every hero free.
TEST_F(WorldBossManager, DamageBuffAndUsedHeroesFromTheReply) {
    struct Case {
        std::string edit;
        uint32_t damage;
        int32_t buffType, buff;
        bool used3;
    };
    const Case cases[] = {
        {R"({"WorldBossHp": 1000, "WorldBossDmg": 500, "WorldBossDmgK": 7})", 500, 3, 5, true},
        {R"({"WorldBossHp": 1000, "WorldBossDmg": 1500, "WorldBossDmgK": 2})", 2000, 3, 5, true},
        {R"({"WorldBossHp": 1000, "WorldBossDmg": 1000, "WorldBossDmgK": 9})", 1000, 3, 5, true},
        // Unsigned: a damage above the signed range is still above the hit points.
        {R"({"WorldBossHp": 1000, "WorldBossDmg": 3000000000, "WorldBossDmgK": 3000000})", 3000000000u, 3, 5, true},
        {R"({"WorldBossBuffInfo": [3, -150], "UserTodayAttackedMonIdxs": []})", 600000000, 3, -1, false},
        {R"({"WorldBossBuffInfo": [4, 99]})", 600000000, 4, 0, true},
    };
    LogIn40();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        Serve("WorldBossEnter", EnterWith(c.edit));
        Enter();
        EXPECT_EQ(Boss().BossDamage(), c.damage);
        EXPECT_EQ(Boss().WorldBossBuffType(), c.buffType);
        EXPECT_EQ(Boss().WorldBossBuffValue(), c.buff);
        EXPECT_EQ(Boss().ExistUserTodayAttackedUnit(3), c.used3);
        for (int32_t hero : {1, 2, 4}) EXPECT_FALSE(Boss().ExistUserTodayAttackedUnit(hero));
    }
}

// A buff that is not two entries gives no buff; a record without "MonIdx" no boss, and no fight
// is asked for; more used ids than a reply may hold are cut with a log line.
TEST_F(WorldBossManager, MalformedMembersAreReadAsNothingWithALogLine) {
    LogIn40();
    struct Case {
        std::string edit;
        const char* line;
    };
    std::string many = "[";
    for (int i = 1; i <= 250; ++i) many += std::to_string(i) + (i < 250 ? "," : "]");
    const Case cases[] = {
        {R"({"WorldBossBuffInfo": [3]})", "WorldBossBuffInfo"},
        {R"({"WorldBossBuffInfo": [3, 550, 1]})", "WorldBossBuffInfo"},
        {R"({"WorldBossBuffInfo": null})", "WorldBossBuffInfo"},
        {R"({"UserTodayAttackedMonIdxs": )" + many + "}", "more than 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        platform::LogCapture log;
        Serve("WorldBossEnter", EnterWith(c.edit));
        Enter();
        EXPECT_TRUE(log.containsSubstr(c.line));
    }
    EXPECT_EQ(Boss().userTodayAttackedUnitIdxList().size(), ServerWorldBossManager::kMaxUsedHeroes);
    EXPECT_TRUE(Boss().ExistUserTodayAttackedUnit(200));
    EXPECT_FALSE(Boss().ExistUserTodayAttackedUnit(201));
    Serve("WorldBossEnter", EnterWith(R"({"WorldBossBuffInfo": [3]})"));
    Enter();
    EXPECT_EQ(Boss().WorldBossBuffType(), 0);
    EXPECT_EQ(Boss().WorldBossBuffValue(), 0);

    Serve("WorldBossEnter", EnterWith(R"({"WorldBossInfo": {"MonLv": 40}})"));
    platform::LogCapture log;
    Enter();
    EXPECT_EQ(Boss().MonIndex(), 0);
    EXPECT_TRUE(log.containsSubstr("MonIdx"));
    log.clear();
    Boss().BattleStart({1, 2});
    Step(5);
    EXPECT_FALSE(Net().IsPending(NetRequest::WorldBossCombatStart));
    EXPECT_TRUE(Payloads("WorldBossCombatStart").empty());
    EXPECT_TRUE(log.containsSubstr("no boss"));
}

// The login record's flag: without it the reward counts as not taken, so the lobby's world boss
// building shows its alarm; with it taken there is none.
TEST_F(WorldBossManager, TheLoginRecordSetsTheRewardFlagAndTheBuildingsAlarm) {
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "taken" : "absent");
        if (!taken) Restart();
        std::string record = Variant("GetUserInfo_lv40.json");
        if (!taken) {
            const std::string key = "\"RewardWorldBossDMG\": true,";
            const size_t at = record.find(key);
            ASSERT_NE(at, std::string::npos);
            record.erase(at, key.size());
        }
        LogIn({.replies = {{"GetUserInfo", record}}, .edits = {}});
        EXPECT_EQ(Boss().RewardWorldBossDamage, taken);
        const size_t boss = size_t(DungeonMapType::ServerWorldBoss);
        ASSERT_TRUE(RunUntil([boss] {
            return LobbyScreen() && LobbyScreen()->buttons().size() > boss && LobbyScreen()->buttons()[boss]->AlramIcon.get();
        }, 600));
        Step(5);
        const Dungeon_UIBtn* building = LobbyScreen()->buttons()[boss].get();
        EXPECT_EQ(building->AlramIcon->activeSelf(), !taken);
    }
}

// The start sends the party as given; its reply selects no stage, puts the boss's record in round
// 1, releases the screens and moves to the world boss's loading state.
TEST_F(WorldBossManager, TheStartSendsThePartyAndHandsOverToTheBattle) {
    LogIn40();
    Enter();
    GameData::SelectStage = StageData(36929);
    Boss().BattleStart({5, 1, 12});
    ASSERT_TRUE(Answered(NetRequest::WorldBossCombatStart));
    const auto sent = Payloads("WorldBossCombatStart");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["MonLst"], JsonValue::parse("[5, 1, 12]"));
    EXPECT_TRUE(std::find(mainStates.begin(), mainStates.end(), MainState::ServerWorldBoss) != mainStates.end());
    EXPECT_FALSE(GameData::SelectStage.has_value());
    const auto& round1 = StageManager::instance().WaveList(BattleRound::Round1);
    ASSERT_EQ(round1.size(), 1u);
    EXPECT_EQ(round1[0]->tableID, 1024);
    EXPECT_EQ(round1[0]->level, 40);
    EXPECT_TRUE(UI().stack().empty()) << "every screen released";
}
