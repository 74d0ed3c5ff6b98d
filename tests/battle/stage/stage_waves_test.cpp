// A stage's monster records and their spawning: at the round's move, after their delays, and the
// wave clock that does not keep the player waiting.
#include "battle/stage/StageFixture.h"

#include "platform/Log.h"

namespace {
using S = BattleState;
using R = BattleRound;

class StageWaves : public StageFixture {};

// The extra drops in their order: item id, count.
std::vector<std::pair<int32_t, int32_t>> EtcDrops(const WaveMonData& w) {
    std::vector<std::pair<int32_t, int32_t>> etc;
    for (const auto& [id, n] : w.dropEtcDic) etc.emplace_back(id, n);
    return etc;
}

JsonValue Record(const std::string& text) {
    JsonValue v;
    EXPECT_TRUE(JsonParse(text, v)) << text;
    return v;
}
}  // namespace

TEST_F(StageWaves, RecordsAreReadByTheKeyTable) {
    struct Case {
        const char* name;
        const char* json;
        float delay;
        DropItemType drop;
        int32_t value;
        std::vector<std::pair<int32_t, int32_t>> etc;
        std::vector<int32_t> sp;
        int32_t polishing;
    };
    const Case cases[] = {
        {"delay in tenths", R"({"Rnd":1,"MonLoc":2,"MonIdx":128,"DlyTm":25})", 2.5f, DropItemType::Not, 0, {}, {}, 0},
        {"no delay key", R"({"Rnd":1,"MonIdx":128})", 0.f, DropItemType::Not, 0, {}, {}, 0},
        {"first drop above 0", R"({"MonIdx":128,"DrGo":0,"PmtMtrIdx":7})", 0.f, DropItemType::UpgradeMat, 7, {}, {}, 0},
        {"gold first", R"({"MonIdx":128,"DrGo":100,"PmtMtrIdx":7})", 0.f, DropItemType::Gold, 100, {}, {}, 0},
        {"clear tickets", R"({"MonIdx":128,"ClrTk":2})", 0.f, DropItemType::ClrTicket, 2, {}, {}, 0},
        {"two extra drops", R"({"MonIdx":128,"EtcIt1Idx":5,"EtcIt1Cnt":2,"EtcIt2Idx":6,"EtcIt2Cnt":1})", 0.f,
         DropItemType::Not, 0, {{5, 2}, {6, 1}}, {}, 0},
        {"one item twice adds", R"({"MonIdx":128,"EtcIt1Idx":5,"EtcIt1Cnt":2,"EtcIt2Idx":5,"EtcIt2Cnt":3})", 0.f,
         DropItemType::Not, 0, {{5, 5}}, {}, 0},
        {"special skills without zeros, polishing", R"({"MonIdx":128,"SpcLst":[0,31,0,32],"PolsCnt":4})", 0.f,
         DropItemType::Not, 0, {}, {31, 32}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WaveMonData w = WaveMonData::FromStageRecord(Record(c.json));
        EXPECT_FLOAT_EQ(w.delayTime, c.delay);
        EXPECT_EQ(w.dropItemType, c.drop);
        EXPECT_EQ(w.dropItemValue, c.value);
        EXPECT_EQ(EtcDrops(w), c.etc);
        EXPECT_EQ(w.spSkillList, c.sp);
        EXPECT_EQ(w.polsCnt, c.polishing);
    }
    const WaveMonData full = WaveMonData::FromStageRecord(
        Record(R"({"Rnd":3,"MonLoc":12,"MonIdx":259,"MonLv":8,"EvIdx":2,"PmtRare":3,"SkLv":[2,1,4],"EquiGrds":9,"EquiRefs":12345678901})"));
    EXPECT_EQ(std::vector<int32_t>({full.round, full.position, full.tableID, full.level, full.evolution, full.upgrade,
                                    full.equipmentGradeValue}),
              std::vector<int32_t>({3, 12, 259, 8, 2, 3, 9}));
    EXPECT_EQ(full.equipmentUpgradeValue, 12345678901);
    EXPECT_EQ(*full.skillLevelArr, (std::vector<int32_t>{2, 1, 4}));
    const WaveMonData boss = WaveMonData::FromBossRecord(1, Record(R"({"MonIdx":259,"MonLv":30,"DlyTm":50,"DrGo":9})"));
    EXPECT_EQ(boss.position, 4);
    EXPECT_FLOAT_EQ(boss.delayTime, 0.f);
    EXPECT_EQ(boss.dropItemType, DropItemType::Not);
}

TEST_F(StageWaves, CountsAboveTheirCeilingsAreHeldThereWithALineNamingRecordMemberAndValue) {
    const int32_t drops = WaveMonData::kMaxDropCount;
    ASSERT_EQ(WaveMonData::PolishingStepCeiling(), 6);  // stars 2 to 7
    auto line = [](const char* key, const char* value, int32_t to, int32_t round = 1) {
        return "WvLst: monster 128 of round " + std::to_string(round) + ": \"" + key + "\" " + value + " is taken as " +
               std::to_string(to);
    };
    struct Case {
        const char* json;
        std::vector<std::string> lines;
        DropItemType drop;
        int32_t value;
        std::vector<std::pair<int32_t, int32_t>> etc;
        int32_t polsCnt;
    };
    const Case cases[] = {
        {R"({"Rnd":1,"MonIdx":128,"PolsCnt":2147483647})", {line("PolsCnt", "2147483647", 6)}, DropItemType::Not, 0, {}, 6},
        {R"({"Rnd":1,"MonIdx":128,"PolsCnt":6})", {}, DropItemType::Not, 0, {}, 6},
        {R"({"Rnd":2,"MonIdx":128,"DrGo":2147483647})", {line("DrGo", "2147483647", drops, 2)}, DropItemType::Gold, drops, {}, 0},
        {R"({"Rnd":1,"MonIdx":128,"ClrTk":2147483647})", {line("ClrTk", "2147483647", drops)}, DropItemType::ClrTicket, drops, {}, 0},
        // An item id is no count: it takes no ceiling.
        {R"({"Rnd":1,"MonIdx":128,"SoStn":2147483647})", {}, DropItemType::Piece, 2147483647, {}, 0},
        {R"({"Rnd":1,"MonIdx":128,"EtcIt1Idx":5,"EtcIt1Cnt":2147483647})", {line("EtcIt1Cnt", "2147483647", drops)},
         DropItemType::Not, 0, {{5, drops}}, 0},
        {R"({"Rnd":1,"MonIdx":128,"EtcIt2Idx":6,"EtcIt2Cnt":1000000})", {}, DropItemType::Not, 0, {{6, drops}}, 0},
        // Two drops of one item: their sum neither wraps nor passes the ceiling.
        {R"({"Rnd":1,"MonIdx":128,"EtcIt1Idx":5,"EtcIt1Cnt":2147483647,"EtcIt2Idx":5,"EtcIt2Cnt":2147483647})",
         {line("EtcIt1Cnt", "2147483647", drops), line("EtcIt2Cnt", "2147483647", drops), line("EtcIt2Cnt", "2000000", drops)},
         DropItemType::Not, 0, {{5, drops}}, 0},
        {R"({"Rnd":1,"MonIdx":128,"EtcIt1Idx":5,"EtcIt1Cnt":600000,"EtcIt2Idx":5,"EtcIt2Cnt":600000})",
         {line("EtcIt2Cnt", "1200000", drops)}, DropItemType::Not, 0, {{5, drops}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        platform::LogCapture log;
        const WaveMonData w = WaveMonData::FromStageRecord(Record(c.json));
        EXPECT_EQ(w.dropItemType, c.drop);
        EXPECT_EQ(w.dropItemValue, c.value);
        EXPECT_EQ(EtcDrops(w), c.etc);
        EXPECT_EQ(w.polsCnt, c.polsCnt);
        for (const std::string& l : c.lines) EXPECT_TRUE(log.contains(platform::LogLevel::Warning, l)) << l;
        EXPECT_EQ(log.count(platform::LogLevel::Warning), c.lines.size());
    }
}

TEST_F(StageWaves, APolishingCountPastTheLastStarWalksTheStarsOnce) {
    // Stars 2 to 7 of the fixture's polishing table: the full count and any larger one give the
    // same stats, and the walk is over at once.
    const WaveMonData full = WaveMonData::FromStageRecord(Record(R"({"Rnd":1,"MonIdx":128,"PolsCnt":6})"));
    const UnitData six(128, 1, 10, 0, 0, nullptr, 0, 0, 6, nullptr);
    UnitData huge(128, 1, 10, 0, 0, nullptr, 0, 0, 2147483647, nullptr);
    for (StatType stat : {StatType::AD, StatType::AP, StatType::MaxHp, StatType::AdDefence})
        EXPECT_EQ(huge.get_UnitData(stat), six.get_UnitData(stat)) << int(stat);
    const UnitData none(128, 1, 10, 0, 0, nullptr, 0, 0, 0, nullptr);
    bool raised = false;
    for (StatType stat : {StatType::AD, StatType::AP, StatType::MaxHp, StatType::AdDefence})
        raised = raised || six.get_UnitData(stat) != none.get_UnitData(stat);
    EXPECT_TRUE(raised) << "the fixture's polishing rows raise nothing: the walk went unchecked";
    EXPECT_EQ(full.polsCnt, 6);
}

TEST_F(StageWaves, RoundListsTimedListAndTheRefusedRound) {
    AddRow(1129, MonGroupType::CTBoss);  // a counter-attack boss row
    platform::LogCapture log;
    StageManager& stage = StageManager::instance();
    stage.load_StageData(Record(R"([
        {"Rnd":1,"MonLoc":1,"MonIdx":128},
        {"Rnd":1,"MonLoc":101,"MonIdx":129,"DlyTm":50},
        {"Rnd":1,"MonLoc":102,"MonIdx":143,"DlyTm":20},
        {"Rnd":1,"MonLoc":103,"MonIdx":128,"DlyTm":50},
        {"Rnd":4,"MonLoc":1,"MonIdx":143},
        {"Rnd":3,"MonLoc":2,"MonIdx":1129}])"));
    EXPECT_TRUE(log.containsSubstr("monster 143 of round 4 refused"));
    EXPECT_EQ(stage.WaveList(R::Round1).size(), 4u);
    EXPECT_TRUE(stage.WaveList(R::Round2).empty());
    EXPECT_EQ(stage.WaveList(R::Round3).size(), 1u);
    EXPECT_EQ(stage.endRound(), 3);
    EXPECT_TRUE(stage.bCounterAttackBoss());
    // The timed list of round 1: its delayed records by delay, equal delays in list order.
    const auto& timed = *stage.waveTimeList(R::Round1);
    ASSERT_EQ(timed.size(), 3u);
    EXPECT_EQ(std::vector<int32_t>({timed[0]->position, timed[1]->position, timed[2]->position}),
              std::vector<int32_t>({102, 101, 103}));
    EXPECT_TRUE(stage.waveTimeList(R::Round3)->empty());
    // A new load forgets the old stage.
    stage.load_StageData(Records(68));
    EXPECT_FALSE(stage.bCounterAttackBoss());
    EXPECT_EQ(stage.WaveList(R::Round1).size(), 6u);
    EXPECT_TRUE(stage.WaveList(R::Round2).empty());
}

TEST_F(StageWaves, TheRoundStartMakesItsMonstersAndAnnouncesTheDelayedOnes) {
    SelectStage(68);
    ASSERT_TRUE(LoadMonsterModels(68));
    BM().battleState = S::MoveBattle;
    BM().makeMonster(R::Round1);
    ASSERT_EQ(Units().monUnitList.size(), 5u);
    ASSERT_EQ(Units().noTouchMonList.size(), 1u);
    // The prop on slot 250: untouchable, immobile, not an enemy.
    ComponentController* prop = Units().noTouchMonList[0].get();
    EXPECT_TRUE(prop->bNoTouch());
    EXPECT_TRUE(prop->NoMove());
    EXPECT_EQ(BM().m_nEnemyTeamCount, 5);
    // Each stands on its slot and walks toward hero start position 1.
    CastleManager& castle = CastleManager::instance();
    for (const auto& u : Units().monUnitList) {
        EXPECT_EQ(u->get_AIState(), AIState::IDLE);
        EXPECT_LT((u->get_Pos() - castle.getMonsterStartPos(R::Round1, u->roundStartPos())).magnitude(), 0.5f);
    }
    // The record's drop goes with the monster.
    const std::vector<GetItemData>& drops = Units().monUnitList[0]->get_UnitData()->dropItemDataList();
    EXPECT_TRUE(drops.empty());  // stage 68's records drop nothing
    EXPECT_EQ(BM().m_pBossCon, nullptr);

    // Round 2 has no records: the previous monsters go and nothing comes.
    BM().makeMonster(R::Round2);
    EXPECT_TRUE(Units().monUnitList.empty());
    EXPECT_EQ(BM().m_nEnemyTeamCount, 0);
    EXPECT_TRUE(BM().m_WaveList->empty());
}

TEST_F(StageWaves, TheStageBossAndTheDrops) {
    SelectStage(69);  // stage type Boss, boss 259 among round 3's
    ASSERT_TRUE(LoadMonsterModels(69));
    BM().battleState = S::MoveBattle;
    BM().makeMonster(R::Round1);
    EXPECT_EQ(BM().m_pBossCon, nullptr);
    const auto& drops = Units().monUnitList[0]->get_UnitData()->dropItemDataList();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].itemIconType(), MoneyType::Gold);
    EXPECT_EQ(drops[0].itemCount(), 100);
    const auto& material = Units().monUnitList[2]->get_UnitData()->dropItemDataList();
    ASSERT_EQ(material.size(), 1u);
    EXPECT_EQ(material[0].itemIconType(), MoneyType::PmtMtr);
    EXPECT_EQ(material[0].itemID(), 7);
    BM().makeMonster(R::Round3);
    ASSERT_NE(BM().m_pBossCon, nullptr);
    EXPECT_EQ(BM().m_pBossCon->get_UnitData()->unitTableID(), 259);
    EXPECT_EQ(BM().m_nEnemyTeamCount, 5);
}

TEST_F(StageWaves, DelayedEntriesJoinAtTheirDelaysAndTheClockJumpsWhenNoEnemyLives) {
    SelectStage(66);
    ASSERT_TRUE(LoadMonsterModels(66));
    InGameUI& hud = OpenHud();
    BM().battleState = S::MoveBattle;
    BM().m_BattleRound = R::Round1;
    BM().makeMonster(R::Round1);
    EXPECT_EQ(Units().monUnitList.size(), 3u);
    EXPECT_EQ(hud.m_EnterMonIconList.size(), 2u);
    EXPECT_EQ(BM().m_nTotalWaveCount, 2);
    BM().battleState = S::Battle;
    BM().m_fRoundPlayTime = 90.f;
    BM().m_nMyTeamCount = 1;  // a hero stands, so the fight goes on
    // 2.5 s: the first walks in from its spawn point toward hero start position 1.
    for (int i = 0; i < 300 && BM().m_fWaveTime + kStep < 2.5f; ++i) Frame();
    EXPECT_EQ(Units().monUnitList.size(), 3u);
    Frame();
    Frame();
    ASSERT_EQ(Units().monUnitList.size(), 4u);
    // Sent walking toward the heroes; a spawn point inside the arena stands it at once.
    ComponentController* walker = Units().monUnitList.back().get();
    EXPECT_LT(eng::Vector3::Distance(walker->get_TargetPos(), CastleManager::instance().getHeroStartPos(R::Round1, 1)),
              1.f);
    const bool inside = CastleManager::instance().isInRoundCollider(R::Round1, walker->get_Pos());
    EXPECT_EQ(walker->get_AIState(), inside ? AIState::IDLE : AIState::SPAWNCheck);
    EXPECT_EQ(hud.m_EnterMonIconList.size(), 1u);
    EXPECT_EQ(BM().m_nEnemyTeamCount, 4);
    // Every monster down with the next entry 2.5 s away: their deaths play, and once none is
    // counted the entry comes on the next frames, long before its time.
    KillAll(Units().monUnitList);
    int dying = 0;
    for (; dying < 120 && BM().m_nEnemyTeamCount > 0; ++dying) {
        EXPECT_EQ(Units().monUnitList.size(), 4u) << dying;
        Frame();
    }
    ASSERT_EQ(BM().m_nEnemyTeamCount, 0);
    EXPECT_LT(float(dying) * kStep, 2.f);
    Frame();
    Frame();
    EXPECT_EQ(Units().monUnitList.size(), 5u);
    EXPECT_LE(BM().m_fWaveTime, 5.f + 2 * kStep + 1e-4f);  // jumped to its time, then two frames at most
    EXPECT_TRUE(BM().m_WaveList->empty());

    // Round 2: two entries of 5.0 s on slots above 120 appear on one frame, in place.
    BM().battleState = S::MoveBattle;
    BM().m_BattleRound = R::Round2;
    BM().makeMonster(R::Round2);
    BM().battleState = S::Battle;
    ASSERT_EQ(BM().m_WaveList->size(), 2u);
    for (int i = 0; i < 600 && BM().m_WaveList->size() == 2u; ++i) Frame();
    EXPECT_TRUE(BM().m_WaveList->empty());
    ASSERT_EQ(Units().monUnitList.size(), 5u);
    for (size_t i = 3; i < 5; ++i) EXPECT_EQ(Units().monUnitList[i]->get_AIState(), AIState::SPAWN);
    EXPECT_NEAR(BM().m_fWaveTime, 5.f, 2 * kStep);
}

TEST_F(StageWaves, ADailyDungeonSpawnsOnlyTimedEntriesAndShowsItsProgress) {
    SelectStage(8257);
    ASSERT_TRUE(LoadMonsterModels(8257));
    InGameUI& hud = OpenHud();
    BM().battleState = S::MoveBattle;
    BM().makeMonster(R::Round1);  // nothing at the round's start: every entry is timed
    EXPECT_TRUE(Units().monUnitList.empty());
    BM().m_WaveList = StageManager::instance().waveTimeList();
    BM().m_nTotalWaveCount = int32_t(BM().m_WaveList->size());
    BM().m_fWaveTime = 0.f;
    ASSERT_EQ(BM().m_nTotalWaveCount, 8);
    BM().battleState = S::Battle;
    BM().m_fRoundPlayTime = 90.f;
    BM().m_nMyTeamCount = 1;
    Frame();  // the first, at 0 s
    EXPECT_EQ(hud.m_nPerNum, 12);
    for (int i = 0; i < 600 && Units().monUnitList.size() < 2; ++i) Frame();
    EXPECT_EQ(hud.m_nPerNum, 25);
    EXPECT_NEAR(BM().m_fWaveTime, 3.f, 2 * kStep);
}
