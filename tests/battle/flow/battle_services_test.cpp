/*
 * Checks that the battle trace is repeatable and that a fresh GameContext wipes battle state. The
 * managers and services are reached through shared instances, so the fixture calls Fresh before
 * and after each test to stop state leaking between them. One test replays a fixed event script
 * and compares hashes and lines; the other dirties several services, calls Fresh and expects
 * starting values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/flow/BattleManager.h"
#include "battle/flow/hud/InGameItemManager.h"
#include "battle/units/BattleTrace.h"
#include "data/context/GameContext.h"
#include "engine/Navigation.h"
#include "engine/Random.h"

namespace {
// Every battle test starts from a fresh game and leaves one behind.
struct BattleServices : ::testing::Test {
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
};
}  // namespace

TEST_F(BattleServices, BattleTraceTestOffByDefaultSameEventsSameHash) {
    BattleTrace& trace = BattleTrace::instance();
    const uint64_t empty = trace.hash();
    BattleTrace::Hit(1, 2, 30, false);
    EXPECT_EQ(trace.lines(), 0);
    EXPECT_EQ(trace.hash(), empty);

    auto run = [&](int damage) {
        std::vector<std::string> lines;
        // Start comes before the state change so that "state 7" is captured. The sink writes to a
        // local vector, so Stop must run before this lambda returns.
        trace.Start([&](std::string_view l) { lines.emplace_back(l); });
        BattleManager::instance().set_BattleState(BattleState::Battle);
        BattleTrace::Spawn(1, 1001, 1);
        BattleTrace::Cast(1, 2001, -123);
        BattleTrace::Hit(1, 33, damage, true);
        BattleTrace::Death(33);
        BattleTrace::Event("wave", {2, 3});
        trace.Stop();
        return std::make_pair(trace.hash(), lines);
    };
    // Equal hashes for a and b require Start to discard the previous run's hash; c differs only in
    // its hit line, 31 instead of 30.
    const auto a = run(30), b = run(30), c = run(31);
    EXPECT_EQ(a.first, b.first);
    EXPECT_NE(a.first, c.first);
    EXPECT_EQ(a.second, (std::vector<std::string>{"state 7", "clock 0", "spawn 1 1001 1", "cast 1 2001 -123", "hit 1 33 30 crit",
                                                  "death 33", "wave 2 3"}));
}

TEST_F(BattleServices, FreshMakesTheBattleManagersAndServicesNew) {
    BattleManager::instance().battleState = BattleState::Battle;
    InGameItemManager::instance().get_Item(GetItemData(MoneyType::Gold, 0, 10, -1));
    BattleTrace::instance().Start();
    eng::Random::instance().InitState(77);
    // The queued 5 is never drawn, so only Fresh can bring scriptedLeft to 0.
    eng::Random::instance().ScriptNext({5});
    eng::NavMesh::instance().Build({eng::NavPolygon{{{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, 0}});
    GameContext::current().Fresh();
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::Init);
    EXPECT_EQ(InGameItemManager::instance().goldNum(), 0);
    EXPECT_FALSE(BattleTrace::on());
    EXPECT_EQ(eng::Random::instance().seed(), 0);
    EXPECT_EQ(eng::Random::instance().scriptedLeft(), 0u);
    EXPECT_TRUE(eng::NavMesh::instance().empty());
    const auto made = GameContext::current().madeMembers();
    EXPECT_NE(std::find(made.begin(), made.end(), "InGameItemManager"), made.end());
}
