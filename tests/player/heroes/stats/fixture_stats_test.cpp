// Heroes of the fixture world, their stats worked out by hand from its rows.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>

#include "player/account/UserMain.h"
#include "data/context/GameContext.h"
#include "player/heroes/UnitData.h"
#include "test_support/FixtureWorld.h"

namespace {

class FixtureStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        const FixtureWorld::Result r = FixtureWorld::LoadFresh();
        ASSERT_TRUE(r.ok) << r.error;
    }
    void TearDown() override { FixtureWorld::Reset(); }
};

// Hero 1 (CON 21, STR 16, DEX 11, INT 13; grow type 1 with 11/9/7/6 per level step) without
// equipment, recomputed with no optional layer.
TEST_F(FixtureStatsTest, AttributesAndDerivedStatsOfHeroOne) {
    struct Case {
        const char* name;
        int32_t level, evolution, upgrade, transcend, rebirth;
        std::array<int32_t, 4> attributes;
        std::array<int32_t, 5> main;  // max HP, AD, AP, physical and magic defence
        std::array<float, 3> floats;  // physical avoid, magic avoid, crit
    };
    const Case cases[] = {
        // Evolution 2 (+50), level 30 (+66/+54/+42/+36), grade 3 (running totals 24/18/12/12),
        // transcendence 1 (2 %: +3/+2/+2/+2).
        {"grown", 30, 2, 3, 1, 0, {164, 140, 117, 113}, {3378, 115, 112, 72, 57}, {49.f, 46.f, 60.f}},
        // Evolution 5 once reborn (+200), level 1 (+2/+1/+1/+1); max HP 4014 + (321 + 429).
        {"reborn", 1, 5, 1, 0, 1, {223, 217, 212, 214}, {4764, 194, 193, 109, 106},
         {85.f, 85.f, 106.f}},
    };
    for (const Case& c : cases) {
        UnitData u(1, c.evolution, c.level, c.transcend, c.upgrade, nullptr, 0, 0, 0, nullptr);
        u.m_RebirthCnt = c.rebirth;
        u.reset_UnitData(false);
        EXPECT_EQ((std::array<int32_t, 4>{u.CON(), u.STR(), u.DEX(), u.INT()}), c.attributes) << c.name;
        EXPECT_EQ((std::array<int32_t, 4>{u.defaultCon(), u.defaultStr(), u.defaultDex(), u.defaultInt()}),
                  c.attributes)
            << c.name;
        EXPECT_EQ((std::array<int32_t, 5>{u.maxHp(), u.AD(), u.AP(), u.AdDefence(), u.ApDefence()}), c.main)
            << c.name;
        EXPECT_EQ(u.reduceAdDefence(), static_cast<int32_t>(c.floats[0])) << c.name;
        EXPECT_EQ(u.reduceApDefence(), static_cast<int32_t>(c.floats[1])) << c.name;
        EXPECT_EQ((std::array<float, 3>{u.adAvoid(), u.apAvoid(), u.cri()}), c.floats) << c.name;
        EXPECT_FLOAT_EQ(u.mainSkillDelay(), 8.f) << c.name;  // skill 11
        EXPECT_FLOAT_EQ(u.attackSpeed(), 1000.f) << c.name;
        EXPECT_FLOAT_EQ(u.attackDelay(), 1.f) << c.name;
        EXPECT_FLOAT_EQ(u.moveSpeed(), 105.f) << c.name;
        EXPECT_FLOAT_EQ(u.attackRange(), 4.f) << c.name;
    }
}

TEST_F(FixtureStatsTest, TribePenaltyThenStagePowerUp) {
    UnitData u(1, 2, 30, 1, 3, nullptr, 0, 0, 0, nullptr);  // HumanFemale
    u.reset_UnitData(false, false, false, TribeType::Devil, nullptr, nullptr, true);
    EXPECT_EQ(u.maxHp(), 1689);  // 3378 halved
    EXPECT_EQ(u.AD(), 65);       // 115 → 57 → 65
    EXPECT_EQ(u.AP(), 64);       // 112 → 56 → 64
    EXPECT_FLOAT_EQ(u.reduceCoolTime(), -100.f);
    EXPECT_FLOAT_EQ(u.mainSkillDelay(), 16.f);  // (100 + 100) × 8 / 100
    u.reset_UnitData(false, false, false, TribeType::HumanFemale, nullptr, nullptr, false);
    EXPECT_EQ(u.maxHp(), 3378);
    EXPECT_EQ(u.AD(), 115);
}

}  // namespace
