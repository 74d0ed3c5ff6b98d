// The relay tower's floor requests against the local server's tower peer, as the level-40 player
// climbs the fixture tower: a fight's end marks the monster room and keeps the states sent, a
// chest pays the account's totals plus the fixed gain, a holy place answers its blessing and
// moves the player on; every change shows in the next enter.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include "ElbaFixture.h"
#include "TestServer.h"

namespace {

using Rows = std::vector<std::vector<int32_t>>;

class ElbaFloors : public ElbaE2E {
protected:
    // Sends a request and waits for it; the reply's "Data" when it reached the callback.
    template <class Send>
    std::optional<JsonValue> Ask(NetRequest request, Send send) {
        std::optional<JsonValue> got;
        send([&got](const JsonValue& data) { got = data; });
        EXPECT_TRUE(Answered(request));
        Step(2);
        return got;
    }
    std::optional<JsonValue> Enter() {
        auto got = Ask(NetRequest::ElbaEnter, [](auto del) { NetManager::instance().Send_ElbaEnter(false, del); });
        if (got) Elba().Receive_Elba(*got);
        return got;
    }
    std::optional<JsonValue> End(int32_t stage, bool won, const Rows& heroes, const Rows& enemies) {
        return Ask(NetRequest::ElbaEnd,
                   [&](auto del) { NetManager::instance().Send_ElbaEnd(stage, won, heroes, enemies, del); });
    }
    std::optional<JsonValue> Reward(int32_t stage) {
        return Ask(NetRequest::ElbaReward, [stage](auto del) { NetManager::instance().Send_ElbaReward(stage, del); });
    }
    std::optional<JsonValue> Blessing(int32_t stage) {
        return Ask(NetRequest::ElbaSntmBuf, [stage](auto del) { NetManager::instance().Send_ElbaSntmBuf(stage, del); });
    }
    static int64_t ComFlg(const JsonValue& data, size_t stage) { return data["ElbaLst"][stage]["ComFlg"].get<int64_t>(); }
};

const Rows kHeroes = {{0, 0, 0, 0, 0, 0, 0, 4000, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 2}, {3000, 0, 0, 0, 0, 0, 0, 8000, 5}};

TEST_F(ElbaFloors, AFightsEndKeepsALossesEnemiesAndAWinMovesOnToTheChest) {
    LogInLv40();
    ASSERT_TRUE(Enter());
    // Lost: the enemies keep the states the fight left them; the heroes' rows are the ones sent.
    const Rows hurt = {{0, 0, 0, 0, 0, 0, 0, 2500}, {6000, 0, 0, 0, 0, 0, 0, 0}};
    auto lost = End(1, false, kHeroes, hurt);
    ASSERT_TRUE(lost);
    EXPECT_EQ(ComFlg(*lost, 0), 0);
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Elba().currentFloor(), 1);
    ASSERT_EQ(Elba().monElbaUnitDataList().size(), 2u);
    EXPECT_FLOAT_EQ(Elba().monElbaUnitDataList()[0].hpPer(), 0.25f);
    EXPECT_FLOAT_EQ(Elba().monElbaUnitDataList()[1].hpPer(), 0.f);
    EXPECT_FLOAT_EQ(Elba().userElbaUnitDataDic().at(1).hpPer(), 0.4f);
    EXPECT_FLOAT_EQ(Elba().userElbaUnitDataDic().at(5).hpPer(), 0.8f);

    // Won: the monster room is cleared, the chest is next, the rows read are the next team's, full.
    auto won = End(1, true, kHeroes, hurt);
    ASSERT_TRUE(won);
    EXPECT_EQ(ComFlg(*won, 0), 1);
    EXPECT_EQ(ComFlg(*won, 1), 0);
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Elba().currentFloor(), 2);
    ASSERT_EQ(Elba().monElbaUnitDataList().size(), 3u);
    for (const auto& enemy : Elba().monElbaUnitDataList()) EXPECT_FLOAT_EQ(enemy.hpPer(), 1.f);
}

TEST_F(ElbaFloors, ChestsPayTheAccountsTotalsPlusTheGainAndTheBlessingMovesToTheNextStage) {
    LogInLv40();
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(End(1, true, kHeroes, {}));
    // The account holds 5,000,000,000 gold, 9 red coins, 12 of material 101 and 6 of material 17.
    auto first = Reward(1);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["Gold"], 5000000500LL);
    EXPECT_EQ((*first)["RedCo"], 14);
    EXPECT_EQ((*first)["PmtMtrLst"], JsonValue::array({JsonValue::array({101, 14})}));
    EXPECT_EQ((*first)["UpMtrLst"], JsonValue::array({JsonValue::array({17, 6})}));
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Elba().currentFloor(), 3);
    EXPECT_EQ(Elba().currentElbaIndex(), 1);

    // Stage 1's holy place (buff 2): its file's states, the stage done, stage 2 current.
    auto blessing = Blessing(1);
    ASSERT_TRUE(blessing);
    EXPECT_EQ((*blessing)["ElbaIdx"], 2);
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Elba().currentElbaIndex(), 2);
    EXPECT_EQ(Elba().currentFloor(), 4);
    EXPECT_FLOAT_EQ(Elba().userElbaUnitDataDic().at(1).hpPer(), 0.9345f);

    // Stage 2 has no holy place: its chest ends the stage, and the totals go on from the last claim.
    ASSERT_TRUE(End(2, true, kHeroes, {}));
    auto second = Reward(2);
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)["Gold"], 5000001000LL);
    EXPECT_EQ((*second)["PmtMtrLst"], JsonValue::array({JsonValue::array({101, 16})}));
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Elba().currentElbaIndex(), 3);
    EXPECT_EQ(Elba().currentFloor(), 6);
    EXPECT_EQ(Elba().monElbaUnitDataList().size(), 5u);
}

TEST_F(ElbaFloors, FloorRequestsForAStageTheTowerHasNotAreRefused) {
    LogInLv40();
    ASSERT_TRUE(Enter());
    // Refused replies never reach their callbacks: a blessing of a stage without a holy place,
    // and stages out of the tower.
    EXPECT_FALSE(Blessing(2));
    EXPECT_FALSE(Reward(9));
    EXPECT_FALSE(End(0, true, kHeroes, {}));
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Elba().currentFloor(), 1);
    EXPECT_EQ(Elba().currentElbaIndex(), 1);
}

}  // namespace
