// Every construction form of one fixture hero gives the same stats, computed when the form says.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <vector>

#include "player/account/UserMain.h"
#include "data/context/GameContext.h"
#include "player/heroes/UnitData.h"
#include "test_support/FixtureWorld.h"

namespace {

class FixtureFormsTest : public ::testing::Test {
protected:
    // The context is emptied before the fixture rows go in. A failed load is a fatal failure here,
    // so gtest skips the test body.
    void SetUp() override {
        GameContext::current().Fresh();
        const FixtureWorld::Result r = FixtureWorld::LoadFresh();
        ASSERT_TRUE(r.ok) << r.error;
    }
    void TearDown() override { FixtureWorld::Reset(); }

    // Hero 1 at level 30, evolution 2, transcendence 1, grade 0 (no equipment slot unlocked).
    static JsonValue Dictionary() {
        return JsonValue{{"MonIdx", 1}, {"MonLv", 30},   {"EvIdx", 2},    {"PmtRare", 0},
                         {"TrdCnt", 1}, {"EquiGrds", 0}, {"EquiRefs", 0}, {"PmtMtrGrds", 0},
                         {"ApySknNum", 0}};
    }
};

// Gathers the compared stats in one value, so a single EXPECT_EQ covers a whole hero.
struct MainStats {
    std::array<int32_t, 4> attributes;
    std::array<int32_t, 7> ints;    // max HP, AD, AP, defences, penetrations
    std::array<float, 3> floats;    // physical avoid, magic avoid, crit

    // The order here must match the literals in kExpected, because the arrays carry no names.
    static MainStats Of(const UnitData& u) {
        return {{u.CON(), u.STR(), u.DEX(), u.INT()},
                {u.maxHp(), u.AD(), u.AP(), u.AdDefence(), u.ApDefence(), u.reduceAdDefence(), u.reduceApDefence()},
                {u.adAvoid(), u.apAvoid(), u.cri()}};
    }
    // Floats are compared exactly, without a tolerance; the expected avoid and crit values are
    // whole numbers.
    bool operator==(const MainStats&) const = default;
};

// gtest finds this overload through argument-dependent lookup and uses it when a comparison fails.
// The text ends at AP.
void PrintTo(const MainStats& s, std::ostream* os) {
    *os << "CON " << s.attributes[0] << " STR " << s.attributes[1] << " DEX " << s.attributes[2] << " INT "
        << s.attributes[3] << " HP " << s.ints[0] << " AD " << s.ints[1] << " AP " << s.ints[2];
}

// Worked from the rows: 21/16/11/13 + 50 (evolution 2) + 66/54/42/36 (level 30) = 137/120/103/99,
// + 2 % transcendence truncated = 139/122/105/100.
const MainStats kExpected = {{139, 122, 105, 100}, {2879, 101, 98, 62, 51, 43, 41}, {43.f, 41.f, 53.f}};
const MainStats kNothing = {{0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0.f, 0.f, 0.f}};

TEST_F(FixtureFormsTest, EveryFormGivesTheSameStats) {
    struct Case {
        const char* name;
        std::function<UnitData()> build;
        bool computedAtOnce;
    };
    // The numbers forms take unit, evolution, level, transcendence and grade in that order; the
    // copy form puts its percent before the grade. A copy at 150 % is held to the full stats, so
    // it matches the others.
    const Case cases[] = {
        {"server dictionary", [] { return UnitData(Dictionary()); }, true},
        {"other player", [] { return UnitData(Dictionary(), 7); }, true},
        {"numbers", [] { return UnitData(1, 2, 30, 1, 0, nullptr, 0, 0, 0, nullptr); }, true},
        {"guild numbers", [] { return UnitData(1, 2, 30, 1, 0, nullptr, 0, 0, 0, nullptr, 0, 0, {}); }, true},
        {"copy at 150 %", [] { return UnitData(1, 2, 30, 1, 150.f, 0, nullptr); }, true},
        {"bytes",
         [] {
             std::vector<uint8_t> bytes(UnitData::get_ByteInfoLength(), 0);
             int32_t index = 0;
             EXPECT_TRUE(UnitData(Dictionary()).GetByteInfo(bytes, index, false));
             // Back to 0 so that reading starts at the byte where writing started.
             index = 0;
             return UnitData(bytes, index);
         },
         false},
    };
    for (const Case& c : cases) {
        UnitData u = c.build();
        EXPECT_EQ(MainStats::Of(u), c.computedAtOnce ? kExpected : kNothing) << c.name;
        // Recomputing must start from the rows, not from the current stats: applying the 2 % again
        // to STR 122 would give 124.
        u.reset_UnitData();
        EXPECT_EQ(MainStats::Of(u), kExpected) << c.name << ", recomputed";
        EXPECT_EQ(u.defaultStr(), 122) << c.name;
    }
}

TEST_F(FixtureFormsTest, CopyAtSixtyPercent) {
    const UnitData copy(1, 2, 30, 1, 60.f, 0, nullptr);
    // Written as the same float product instead of 0.6f, so rounding in the last bit cannot
    // differ.
    const float f = 60.f * 0.01f;
    EXPECT_EQ(copy.maxHp(), 1727);  // 2879 × 0.6
    EXPECT_EQ(copy.AD(), 60);
    // Scaling works on the truncated stat: AP 98.8 is first cut to 98, and 98 × 0.6 = 58.8 gives
    // 58. Scaling 98.8 directly would give 59.
    EXPECT_EQ(copy.AP(), 58);
    EXPECT_EQ(copy.AdDefence(), 37);
    EXPECT_EQ(copy.ApDefence(), 30);
    EXPECT_FLOAT_EQ(copy.adAvoid(), 43.f * f);
    EXPECT_FLOAT_EQ(copy.apAvoid(), 41.f * f);
    // Crit and the penetrations keep their full values in a copy.
    EXPECT_EQ(copy.cri(), 53.f);
    EXPECT_EQ(copy.reduceAdDefence(), 43);
    EXPECT_EQ(copy.CopyUnitAttper, 60);
}

TEST_F(FixtureFormsTest, DisplayFormsComputeNothingUntilAsked) {
    // Argument orders differ between these forms: unit, level, transcendence, power, grade,
    // evolution; then unit, experience, level; then unit, grade, evolution and a flag; then unit
    // and pieces.
    UnitData power(1, 30, 1, 4321, 0, 2);
    UnitData exp(1, 900, 30);
    UnitData grade(1, 0, 2, false);
    UnitData pieces(1, 12);
    for (UnitData* u : {&power, &exp, &grade, &pieces}) EXPECT_EQ(MainStats::Of(*u), kNothing);
    EXPECT_EQ(power.power(), 4321);

    // Asked, the power form computes from what it holds (no skill levels; level 30).
    power.initSkillLv();
    // The argument false recomputes the stats but leaves the power given to the constructor in
    // place.
    power.reset_UnitData(false);
    EXPECT_EQ(MainStats::Of(power), kExpected);
    EXPECT_EQ(power.power(), 4321);  // kept: no battle power was asked for
}

}  // namespace
