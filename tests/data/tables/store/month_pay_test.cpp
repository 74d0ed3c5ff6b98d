/*
 * Checks that loading the mission table copies the reward of exactly two missions into the static
 * GameData fields.
 */
#include <gtest/gtest.h>

#include "player/records/GameData.h"
#include "TableRows.h"

using namespace tablerows;

// Only the two monthly-pass missions set the guide rewards; any other mission leaves them alone.
TEST(MonthPayRewards, ComeFromTheirMissionsOnly) {
    TableDataManager::releaseTableData();
    GameData::MonthPayRewardNum = 100;
    GameData::MonthPayAnySoulNum = 0;
    // 57984 and 58498 lie directly beside the two missions that count, so a wrong match would show
    // as 999 or 555.
    ASSERT_TRUE(Load(13, Rows({Row({{0, 57984}, {6, 999}}), Row({{0, 57985}, {6, 40}}), Row({{0, 58497}, {6, 7}}),
                               Row({{0, 58498}, {6, 555}})})));
    EXPECT_EQ(GameData::MonthPayRewardNum, 40);
    EXPECT_EQ(GameData::MonthPayAnySoulNum, 7);

    TableDataManager::releaseTableData();
    GameData::MonthPayRewardNum = 100;
    ASSERT_TRUE(Load(13, Rows({Row({{0, 100}, {6, 3}})})));
    EXPECT_EQ(GameData::MonthPayRewardNum, 100);
    TableDataManager::releaseTableData();
}
