// The rebirth stages against the local server as the ascend account: which stage a hero fights
// next, the duel against its copy played to the end, and what a won or lost duel reports, lists
// and leaves in the account.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "RebirthFixture.h"
#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/tables/TableRows.h"
#include "engine/Random.h"
#include "platform/Log.h"
#include "player/records/GameData.h"
#include "test_support/FixtureWorld.h"

namespace {

using S = BattleState;

class RebirthDuel : public RebirthE2E {
protected:
    // The stage index a hero fights next; none when it has no next stage.
    static std::optional<int32_t> Next(int32_t hero) {
        const RebirthStageMonData* stage = Rebirth().get_StgMonData(hero);
        return stage ? std::optional<int32_t>(stage->stageIdx) : std::nullopt;
    }
    // Table 65 of the fixture world, as the store hands it over.
    static JsonValue StageRows() {
        JsonValue table;
        EXPECT_TRUE(JsonParse(FixtureWorld::ReadText(TestDataDir() / "tables" / "table_65.json"), table));
        return table["Value"];
    }
    // The duel of hero 5 on stage 4 played from the start screen's call to its result screen.
    uint64_t PlayStage4(uint32_t seed) {
        Rebirth().UnitIdx = 5;
        eng::Random::instance().InitState(seed);
        BattleTrace::instance().Start();
        Rebirth().start_RebirthBattle();
        EXPECT_TRUE(RunUntil([] { return BattleManager::instance().battleState == S::RebirthBattleResult; }, 30 * 200));
        BattleTrace::instance().Stop();
        return BattleTrace::instance().hash();
    }
};

}  // namespace

TEST_F(RebirthDuel, NextStageFollowsTheClearedStageTheRebirthAndTheGrowType) {
    LogIn(Ascend({{.id = 8, .cleared = 2, .reborn = 1}}));
    struct Case {
        int32_t hero;
        std::optional<int32_t> next;
        int32_t ladder;  // grow type of the ladder it climbs
    };
    const Case cases[] = {
        {5, 4, RebirthManager::kDefaultGrowType},             // 3 cleared; its grow type has no ladder
        {2, std::nullopt, 1},                                 // all seven of its own ladder cleared
        {8, std::nullopt, RebirthManager::kDefaultGrowType},  // reborn with 2 cleared
        {1, 1, 1},                                            // its own ladder, nothing cleared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        EXPECT_EQ(Next(c.hero), c.next);
        const auto* ladder = Rebirth().get_StgeMonDataList(c.hero);
        ASSERT_NE(ladder, nullptr);
        ASSERT_EQ(ladder->size(), 7u);
        EXPECT_TRUE(std::all_of(ladder->begin(), ladder->end(), [&](const auto& s) { return s.growIdx == c.ladder; }));
    }

    // Only grow type 1's ladder left: hero 5 has none and no next stage.
    JsonValue own;
    for (const JsonValue& row : StageRows())
        if (row[0] == 1) own.push_back(row);
    ASSERT_TRUE(Rebirth().set_RebirthStage(own));
    platform::LogCapture log;
    EXPECT_EQ(Rebirth().get_StgeMonDataList(5), nullptr);
    EXPECT_EQ(Next(5), std::nullopt);
    EXPECT_TRUE(log.containsSubstr("ReinStg ERROR GLOW TYPE : 18"));
    EXPECT_EQ(Next(1), 1);
    ASSERT_TRUE(Rebirth().set_RebirthStage(StageRows()));
}

TEST_F(RebirthDuel, ADuelOnAutoIsTheHeroAgainstItsCopyAndItsWinIsReported) {
    LogIn(Ascend());
    GameData::bBattleAuto = true;
    const UnitData& hero = *Hero(5);
    Rebirth().UnitIdx = 5;
    eng::Random::instance().InitState(11);
    Rebirth().start_RebirthBattle();
    ASSERT_TRUE(RunUntil([] { return BattleManager::instance().battleState == S::RebirthBattle; }, 30 * 60));

    // One hero at slot 0 against one copy at slot 6 with stage 4's level and evolution.
    BattleManager& bm = BattleManager::instance();
    EXPECT_EQ(bm.m_nMyTeamCount, 1);
    EXPECT_EQ(bm.m_nEnemyTeamCount, 1);
    UnitManager& units = UnitManager::instance();
    ASSERT_EQ(units.heroUnitList.size(), 1u);
    ASSERT_EQ(units.monUnitList.size(), 1u);
    EXPECT_EQ(units.heroUnitList[0]->get_UnitData(), &hero);
    EXPECT_EQ(units.heroUnitList[0]->roundStartPos(), 0);
    const UnitData* enemy = units.monUnitList[0]->get_UnitData();
    ASSERT_EQ(enemy, Rebirth().enemyUnitData());
    EXPECT_EQ(units.monUnitList[0]->roundStartPos(), 6);
    EXPECT_EQ(enemy->unitTableID(), 5);
    EXPECT_EQ(enemy->level(), 60);
    EXPECT_EQ(enemy->evolutionNum(), 5);
    EXPECT_EQ(Rebirth().EnterStageIdx, 4);
    const auto& pooled = UnitPoolManager::instance().unitList;
    EXPECT_TRUE(std::any_of(pooled.begin(), pooled.end(), [&](const auto& p) { return p && p->assetID() == hero.assetID(); }));

    // The copy's stats are its own with its passive skills: no party combination, no tree.
    const RebirthStageMonData* stage = Rebirth().get_StgMonData(5);
    ASSERT_NE(stage, nullptr);
    UnitData plain = stage->get_UnitData(5);
    plain.reset_UnitData(false, true, false, TribeType::None, nullptr, nullptr, false);
    EXPECT_EQ(enemy->AD(), plain.AD());
    EXPECT_EQ(enemy->maxHp(), plain.maxHp());

    // Level 115 against level 60: the win is reported once, and its reply is what the player gets.
    ASSERT_TRUE(RunUntil([] { return TopKind() == UI_InfoType::PvPWin; }, 30 * 200));
    EXPECT_EQ(bm.battleResult, BattleResult::Win);
    const std::vector<JsonValue> sent = Payloads("RwdRein");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["MonIdx"], 5);
    EXPECT_EQ(sent[0]["ReinStgIdx"], 4);
    EXPECT_EQ(Hero(5)->clearRebirthStgIdx(), 4);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 680);
    EXPECT_EQ(Rewards(), (std::vector<std::pair<MoneyType, int64_t>>{{MoneyType::GoBell, 200}}));
    EXPECT_EQ(Next(5), 5);
}

TEST_F(RebirthDuel, TheSameSeedGivesTheSameDuel) {
    LogIn(Ascend());
    GameData::bBattleAuto = true;
    const uint64_t first = PlayStage4(3);
    Restart();
    LogIn(Ascend());
    GameData::bBattleAuto = true;
    EXPECT_EQ(PlayStage4(3), first);
}

TEST_F(RebirthDuel, EndOfADuel) {
    // A loss opens the defeat screen and asks nothing.
    LogIn(Ascend());
    DuelEnded(5, 4, false);
    EXPECT_EQ(TopKind(), UI_InfoType::PvPLose);
    EXPECT_TRUE(server->requests("RwdRein").empty());
    EXPECT_EQ(Hero(5)->clearRebirthStgIdx(), 3);

    // The last stage won: the GoBell delta and one ticket listed; the account's tickets are the
    // server's totals only, which hold none.
    Restart();
    LogIn(Ascend({{.id = 5, .cleared = 6}}));
    DuelEnded(5, 7, true);
    EXPECT_EQ(TopKind(), UI_InfoType::PvPWin);
    EXPECT_EQ(Rewards(), (std::vector<std::pair<MoneyType, int64_t>>{{MoneyType::GoBell, 300}, {MoneyType::RebirthTicket, 1}}));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::RebirthTicket), 0);
    EXPECT_EQ(Hero(5)->clearRebirthStgIdx(), DefineClass::MAX_REBIRTHSTAGE);
    // The same reply again grants nothing more.
    Rebirth().recive_RwdRein(JsonValue::parse(R"({"Goods": [[2, 1780]], "MonLst": [{"MonIdx": 5, "ReinStgIdx": 7}]})"));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 780);
    EXPECT_EQ(Rewards().size(), 2u);

    // Gold past 2^31: the count is the 32-bit difference; bad rows and entries change nothing.
    Restart();
    LogIn(Ascend());
    Serve("RwdRein", R"({"Data": {"ResultCode": 0, "Goods": [[3, 5000000050], [2], ["x", 5], [2, "many"]],
        "MonLst": [{"MonIdx": 99, "ReinStgIdx": 4}, {"MonIdx": 5, "ReinStgIdx": 9}, {"MonIdx": 5, "ReinStgIdx": -1}]}})");
    platform::LogCapture log;
    DuelEnded(5, 4, true);
    EXPECT_EQ(Rewards(), (std::vector<std::pair<MoneyType, int64_t>>{{MoneyType::Gold, 50}}));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 5000000050);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 480);
    EXPECT_EQ(Hero(5)->clearRebirthStgIdx(), 3);
    EXPECT_TRUE(log.containsSubstr("hero 99"));
    EXPECT_TRUE(log.containsSubstr("ReinStgIdx 9"));
    EXPECT_TRUE(log.containsSubstr("Goods row"));
    EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);

    // A refused report: the victory screen opens with nothing granted, stage 3 still cleared.
    Restart();
    LogIn(Ascend());
    Serve("RwdRein", RebirthVariant("RwdRein_refused.json"));
    DuelEnded(5, 4, true);
    EXPECT_EQ(TopKind(), UI_InfoType::PvPWin);
    EXPECT_TRUE(Rewards().empty());
    EXPECT_EQ(Hero(5)->clearRebirthStgIdx(), 3);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 480);
}
