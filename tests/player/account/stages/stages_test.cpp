// Stage progress, the entry check, the dungeon entry counts and lobby totals, and the daily free
// entries of the real-time modes, on the fixture world.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "data/DungeonType.h"
#include "data/rows/StageData.h"
#include "player/account/UserMain.h"
#include "data/text/TextData.h"
#include "platform/Log.h"
#include "player/account/pools/AccountFixture.h"
#include "test_support/PopupRecord.h"
#include "ui/PopUpManager.h"

namespace {

int32_t Index(DungeonType type, int32_t world, int32_t stage) { return StageData::MakeStageIndex(type, world, stage); }

// The fixture's normal world 1 holds stages 65..74 (74 last), world 2 stages 129..138; the elite
// world 1 holds 4161..4165. World 2 is raised to level 12 so a level-10 player stands before it.
class StagesTest : public AccountFixture {
protected:
    FixtureWorld::Options WorldOptions() const override {
        JsonValue worlds = FixtureWorld::Message(9);
        for (auto& row : worlds["Value"]) {
            if (row[0] == 128) row[3] = 12;
        }
        FixtureWorld::Options options;
        options.replace[9] = worlds;
        return options;
    }
    static bool Enter(int32_t stageIndex) { return Account().check_EnterStage(StageData(stageIndex)); }
};

TEST_F(StagesTest, NormalCampaignOffersAndAdmitsTheNextStage) {
    UserMain& user = Account();
    user.m_UserLevel = 10;
    EXPECT_EQ(user.get_NowStage(DungeonType::Normal).stageIndex(), 65);
    EXPECT_TRUE(Enter(65));
    EXPECT_FALSE(Enter(66));

    user.set_StageClear(DungeonType::Normal, 70);
    user.set_StageClear(DungeonType::Normal, 60);
    EXPECT_EQ(user.normalStageIndex(), 70);
    EXPECT_EQ(user.get_NowStage(DungeonType::Normal).stageIndex(), 71);
    EXPECT_TRUE(Enter(71));
    EXPECT_FALSE(Enter(72));

    // At the end of world 1 the map waits for the level, but the entry check already admits world 2.
    user.set_StageClear(DungeonType::Normal, 74);
    EXPECT_EQ(user.get_NowStage(DungeonType::Normal).stageIndex(), 74);
    EXPECT_TRUE(Enter(129));
    EXPECT_FALSE(Enter(130));
    user.m_UserLevel = 12;
    EXPECT_EQ(user.get_NowStage(DungeonType::Normal).stageIndex(), 129);

    // Special dungeons have no progress gate; content without a campaign is never admitted.
    EXPECT_TRUE(Enter(Index(DungeonType::Sp, 1, 1)));
    EXPECT_FALSE(Enter(Index(DungeonType::Daily, 1, 1)));
    // Only the four campaigns keep progress.
    user.set_StageClear(DungeonType::Daily, 9999);
    EXPECT_EQ(user.normalStageIndex(), 74);
}

TEST_F(StagesTest, EliteOpensWithTheLastStageOfNormalWorldOneAndRunsToTheNextBoss) {
    UserMain& user = Account();
    user.m_UserLevel = 30;
    user.set_StageClear(DungeonType::Normal, 74);
    EXPECT_FALSE(Enter(4161));
    EXPECT_FALSE(user.check_1WorldClear(DungeonType::Normal));

    user.set_StageStarNum(74, 3);
    EXPECT_TRUE(user.check_1WorldClear(DungeonType::Normal));
    EXPECT_EQ(user.get_MaxEliteWorldNum(), 1);
    // The first elite stage is no boss, so the limit is the elite twin of the first normal boss (stage 5).
    EXPECT_TRUE(Enter(4161));
    EXPECT_TRUE(Enter(4165));
    EXPECT_EQ(user.get_NowStage(DungeonType::Elite).stageIndex(), 4165);
    // The tribe campaign waits for the last stage of elite world 1.
    EXPECT_FALSE(Enter(53313));
}

TEST_F(StagesTest, StarsRewardsAndDailyClearsReadZeroWhenAbsent) {
    UserMain& user = Account();
    EXPECT_EQ(user.get_StageStarNum(66), 0);
    user.set_StageStarNum(66, 2);
    user.set_StageStarNum(66, 3);
    EXPECT_EQ(user.get_StageStarNum(66), 3);
    EXPECT_FALSE(user.get_StageExtraReward(66));
    user.set_StageExtraReward(66);
    EXPECT_TRUE(user.get_StageExtraReward(66));

    EXPECT_EQ(user.get_EliteTribeStageEnterCount(4161), 0);
    user.add_EliteStageEnterCount(4161, 2);
    user.add_EliteStageEnterCount(4161, 3);
    EXPECT_EQ(user.get_EliteTribeStageEnterCount(4161), 5);
    EXPECT_EQ(user.EliteStgResetCnt(4161), 0);

    const int64_t goBell = static_cast<int64_t>(MoneyType::GoBell);
    user.reset_ElitStageEnterCount(4161, Json(("{\"ItTp\": " + std::to_string(goBell) +
                                               ", \"ItNum\": 77, \"RsElCnt\": 2}").c_str()));
    EXPECT_EQ(user.get_EliteTribeStageEnterCount(4161), 0);
    EXPECT_EQ(user.EliteStgResetCnt(4161), 2);
    EXPECT_EQ(user.playerPoint(MoneyType::GoBell), 77);
    // A stage without clears stays without an entry.
    user.reset_ElitStageEnterCount(4162, Json(("{\"ItTp\": " + std::to_string(goBell) +
                                               ", \"ItNum\": 70, \"RsElCnt\": 1}").c_str()));
    EXPECT_FALSE(user.m_DicClearCountData.contains(4162));
    EXPECT_EQ(user.EliteStgResetCnt(4162), 1);
}

TEST_F(StagesTest, EnterCountsOfATimeTowerGroupAreSetTogether) {
    UserMain& user = Account();
    for (int32_t world = 8; world <= 17; ++world) user.m_DicDungeonEnterCount.set(Index(DungeonType::TimeTower, world, 0), 1);
    user.m_DicDungeonEnterCount.set(Index(DungeonType::Daily, 1, 0), 1);
    user.set_DungeonEnterCount(DungeonType::TimeTower, Index(DungeonType::TimeTower, 9, 0), 4);
    for (int32_t world = 8; world <= 17; ++world) {
        const int32_t expected = world >= 9 && world <= 16 ? 4 : 1;
        EXPECT_EQ(user.get_DungeonEnterCount(Index(DungeonType::TimeTower, world, 0)), expected) << world;
    }
    EXPECT_EQ(user.get_DungeonEnterCount(Index(DungeonType::Daily, 1, 0)), 1);

    // Daily and equipment dungeons share one count over all their worlds.
    user.m_DicDungeonEnterCount.set(Index(DungeonType::Daily, 9, 0), 1);
    user.set_DungeonEnterCount(DungeonType::Normal, Index(DungeonType::Daily, 9, 0), 2);
    EXPECT_EQ(user.get_DungeonEnterCount(Index(DungeonType::Daily, 1, 0)), 2);
    EXPECT_EQ(user.get_DungeonEnterCount(Index(DungeonType::Daily, 9, 0)), 2);
    EXPECT_EQ(user.get_DungeonEnterCount(Index(DungeonType::TimeTower, 8, 0)), 1);
}

TEST_F(StagesTest, NextStageSkipsStarredStagesAndEndsAfterTheLastBoss) {
    UserMain& user = Account();
    user.m_UserLevel = 30;
    user.set_StageStarNum(66, 3);
    user.set_StageStarNum(67, 1);
    EXPECT_EQ(user.get_NextStage(StageData(65)).value_or(StageData()).stageIndex(), 68);
    user.set_StageStarNum(68, 2);
    EXPECT_EQ(user.get_NextStage(StageData(65)).value_or(StageData()).stageIndex(), 69);  // the boss
    // Past the last stage of world 1 the walk goes on to world 2.
    EXPECT_EQ(user.get_NextStage(StageData(74)).value_or(StageData()).stageIndex(), 129);
    user.m_UserLevel = 10;
    EXPECT_FALSE(user.get_NextStage(StageData(74)).has_value());  // world 2 needs level 12

    user.m_UserLevel = 30;
    EXPECT_EQ(user.get_NextStage(StageData(4161)).value_or(StageData()).stageIndex(), 4165);
    // No boss after the last normal boss: nothing to offer.
    EXPECT_FALSE(user.get_NextStage(StageData(DungeonType::Elite, 2, 10)).has_value());
    EXPECT_FALSE(user.get_NextStage(StageData(Index(DungeonType::Daily, 1, 1))).has_value());
}

TEST_F(StagesTest, HeroScreensOpenWithStageFiveAndOtherwiseToast) {
    UserMain& user = Account();
    TextData::PopUpText.set(92, "Clear stage {0} first");
    EXPECT_FALSE(user.check_UnitUIOpen(false));
    EXPECT_TRUE(PopupRecord::Current().requests().empty());
    EXPECT_FALSE(user.check_UnitUIOpen());
    ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
    EXPECT_EQ(PopupRecord::Current().requests()[0].text, "Clear stage 5 first");
    user.set_StageStarNum(69, 1);
    EXPECT_TRUE(user.check_UnitUIOpen());
    EXPECT_EQ(PopupRecord::Current().requests().size(), 1u);
    TextData::PopUpText.clear();
}

TEST_F(StagesTest, DungeonRecordsRefreshWorldsAndStoreTheEntriesLeft) {
    UserMain& user = Account();
    const int32_t known = Index(DungeonType::Daily, 1, 0);
    const int32_t fresh = Index(DungeonType::Daily, 17, 0);
    ASSERT_EQ(TableDataManager::instance().get_WorldTableData(fresh), nullptr);
    user.set_DungeonData(JsonValue::parse(
        R"({"ComStgLst": [[8256, 7, 0, 0, "", "", 4], [], [9280, 3, 0, 0, "", "", "2"]]})"));
    const WorldTableData* row = TableDataManager::instance().get_WorldTableData(known);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->enterLevel(), 7);
    ASSERT_NE(TableDataManager::instance().get_WorldTableData(fresh), nullptr);
    EXPECT_EQ(user.get_DungeonEnterCount(known), 4);
    EXPECT_EQ(user.get_DungeonEnterCount(fresh), 2);

    // Rows too short for a dungeon record keep the count they had; the whole row is skipped.
    platform::LogCapture log;
    user.set_DungeonData(JsonValue::parse(R"({"ComStgLst": [[8256], [9280, 3, 0, 0, "", ""]]})"));
    EXPECT_EQ(user.get_DungeonEnterCount(known), 4);
    EXPECT_EQ(user.get_DungeonEnterCount(fresh), 2);
    EXPECT_EQ(TableDataManager::instance().get_WorldTableData(known)->enterLevel(), 7);
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 2);
}

// The clock stands on Saturday 2026-12-26 at 12:00: week bit 64 and hour bit 12 are open.
class LobbyTotalsTest : public AccountFixture {
protected:
    static JsonValue WorldRow(DungeonType type, int32_t world, int32_t hourMask, int32_t weekMask) {
        return JsonValue::array({Index(type, world, 0), 0, hourMask, 1, weekMask, 0, "", "", "w", "i", "w.png"});
    }
    FixtureWorld::Options WorldOptions() const override {
        constexpr int32_t kNoon = 1 << 12;
        constexpr int32_t kSaturday = 64;
        JsonValue rows = JsonValue::array();
        rows.push_back(WorldRow(DungeonType::Normal, 1, 0, 0));
        rows.push_back(WorldRow(DungeonType::Daily, 17, kNoon, 1));         // Sunday only
        rows.push_back(WorldRow(DungeonType::Daily, 1, kNoon, kSaturday));
        rows.push_back(WorldRow(DungeonType::Daily, 2, 0, 0));
        rows.push_back(WorldRow(DungeonType::Daily, 18, 1 << 13, 0));      // opens at 13:00
        rows.push_back(WorldRow(DungeonType::Daily, 9, 0, kSaturday));
        rows.push_back(WorldRow(DungeonType::Equip, 1, 0, 0));
        rows.push_back(WorldRow(DungeonType::TimeTower, 1, 0, 0));
        FixtureWorld::Options options;
        options.replace[9] = JsonValue{{"TableId", 9}, {"Value", rows}};
        return options;
    }
};

TEST_F(LobbyTotalsTest, TheFirstOpenWorldOfEachGroupCounts) {
    UserMain& user = Account();
    auto& counts = user.m_DicDungeonEnterCount;
    counts.set(Index(DungeonType::Daily, 1, 0), 2);
    counts.set(Index(DungeonType::Daily, 2, 0), 3);
    counts.set(Index(DungeonType::Daily, 9, 0), 1);
    counts.set(Index(DungeonType::Daily, 17, 0), 7);
    counts.set(Index(DungeonType::Daily, 18, 0), 8);
    user.reset_LobbyDungeonEnterCount(DungeonType::Daily);
    EXPECT_EQ(user.dailyDungeonCnt(), 3);

    // Without a count in any open world the equipment total keeps its value...
    user.m_nEquipmentDungeonCnt = 6;
    user.reset_LobbyDungeonEnterCount(DungeonType::Equip);
    EXPECT_EQ(user.equipmentDungeonCnt(), 6);
    // ...while the time tower's drops to zero.
    user.m_nTmTwrCnt = 6;
    user.reset_LobbyDungeonEnterCount(DungeonType::TimeTower);
    EXPECT_EQ(user.TmTwrCnt(), 0);

    // On Sunday worlds 1 and 9 close and 17 opens: world 2 now speaks for group 0, group 1 is shut.
    SetNow(At(2026, 12, 27, 12, 0, 0));
    user.reset_LobbyDungeonEnterCount(DungeonType::Daily);
    EXPECT_EQ(user.dailyDungeonCnt(), 3 + 7);
}

TEST_F(StagesTest, FreeRealTimeEntriesComeBackOnANewDate) {
    UserMain& user = Account();
    SetNow(At(2026, 2, 5, 9, 0, 0));
    user.set_RealraidFreeCnt(2);
    user.set_RealPVPFreeCnt(1);
    SetNow(At(2026, 2, 5, 23, 59, 0));
    EXPECT_EQ(user.get_RealRaidFreeCnt(), 2);
    EXPECT_EQ(user.get_RealPVPFreeCnt(), 1);

    // The same day of the next month is a new day.
    SetNow(At(2026, 3, 5, 8, 0, 0));
    EXPECT_EQ(user.get_RealRaidFreeCnt(), 5);
    EXPECT_EQ(user.get_RealPVPFreeCnt(), 5);
    EXPECT_EQ(user.m_RealRaidFreeCntTime, At(2026, 3, 5, 8, 0, 0));
    user.set_RealraidFreeCnt(4);
    EXPECT_EQ(user.get_RealRaidFreeCnt(), 4);
    SetNow(At(2026, 3, 6, 0, 0, 1));
    EXPECT_EQ(user.get_RealRaidFreeCnt(), 5);
    EXPECT_EQ(user.m_RealRaidFreeCntTime, At(2026, 3, 6, 0, 0, 1));
}

}  // namespace
