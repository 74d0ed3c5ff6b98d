// The world map's view state: how each opener's form fills it from a stage or from the account's
// progress, and what the map's own copy carries.
#include <gtest/gtest.h>

#include "data/DungeonType.h"
#include "data/rows/StageData.h"
#include "player/account/UserMain.h"
#include "player/account/pools/AccountFixture.h"
#include "player/records/WorldUIData.h"

namespace {

using WorldUIDataTest = AccountFixture;

TEST_F(WorldUIDataTest, AMarkedStageGivesItsTypeAndWorld) {
    // 4291 = Elite (1) × 4096 + world 3 × 64 + stage 3.
    const WorldUIData view(WorldOpenType::DropPos, 4291);
    EXPECT_EQ(view.worldOpenType(), WorldOpenType::DropPos);
    EXPECT_EQ(view.dungeonType(), DungeonType::Elite);
    EXPECT_EQ(view.worldNum(), 3);
    ASSERT_TRUE(view.markStage());
    EXPECT_EQ(view.markStage()->stageNum(), 3);
    EXPECT_EQ(view.markStage()->stageIndex(), 4291);
    EXPECT_FALSE(view.enterStage());
    EXPECT_EQ(view.lastNormalWorldNum(), 0);
    EXPECT_EQ(view.lastEliteWorldNum(), 0);
    EXPECT_EQ(view.lastTribeWorldNum(), 0);
    EXPECT_EQ(view.lastCaptureWorldNum(), 0);
}

TEST_F(WorldUIDataTest, ATypeOpensOnTheWorldOfTheNextStageToPlay) {
    UserMain& user = Account();
    const WorldUIData fresh(WorldOpenType::Scenario, DungeonType::Normal);
    EXPECT_EQ(fresh.worldOpenType(), WorldOpenType::Scenario);
    EXPECT_EQ(fresh.dungeonType(), DungeonType::Normal);
    EXPECT_EQ(fresh.worldNum(), 1);
    EXPECT_FALSE(fresh.markStage());
    EXPECT_FALSE(fresh.enterStage());

    // The last stage of world 1 cleared with the level for world 2: the map opens on world 2.
    user.m_UserLevel = 99;
    user.set_StageClear(DungeonType::Normal, 74);
    ASSERT_EQ(user.get_NowStage(DungeonType::Normal).worldNum(), 2);
    EXPECT_EQ(WorldUIData(WorldOpenType::Scenario, DungeonType::Normal).worldNum(), 2);
    EXPECT_EQ(WorldUIData(WorldOpenType::Scenario, DungeonType::Elite).worldNum(),
              user.get_NowStage(DungeonType::Elite).worldNum());
}

TEST_F(WorldUIDataTest, TheMapsCopyStartsTribeAndCaptureAfresh) {
    WorldUIData source(WorldOpenType::DropPos, 4291);
    source.enterStage(StageData(4290));
    source.lastNormalWorldNum(4);
    source.lastEliteWorldNum(3);
    source.lastTribeWorldNum(2);
    source.lastCaptureWorldNum(5);

    const WorldUIData copy(source);
    EXPECT_EQ(copy.worldOpenType(), WorldOpenType::DropPos);
    EXPECT_EQ(copy.dungeonType(), DungeonType::Elite);
    EXPECT_EQ(copy.worldNum(), 3);
    EXPECT_EQ(copy.markStage(), source.markStage());
    EXPECT_EQ(copy.enterStage(), source.enterStage());
    EXPECT_EQ(copy.lastNormalWorldNum(), 4);
    EXPECT_EQ(copy.lastEliteWorldNum(), 3);
    EXPECT_EQ(copy.lastTribeWorldNum(), 0);
    EXPECT_EQ(copy.lastCaptureWorldNum(), 0);
    // The source keeps its own.
    EXPECT_EQ(source.lastTribeWorldNum(), 2);
    EXPECT_EQ(source.lastCaptureWorldNum(), 5);
}

}  // namespace
