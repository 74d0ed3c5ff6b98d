// The account's pending polishing roll: one entry per polishing star, values stored relative to
// 1000, and a roll of nothing but zeros meaning none is pending.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "data/DefineClass.h"
#include "player/heroes/UnitPolHis.h"

namespace {

JsonValue Roll(int monIdx, std::vector<int> values) {
    JsonValue pol = JsonValue::array();
    for (int v : values) pol.push_back(v);
    return JsonValue{{"MonIdx", monIdx}, {"MonPol", pol}};
}

std::vector<int> Zeros() { return std::vector<int>(12, 0); }  // six stars, two options

TEST(UnitPolHisTest, StartsWithZeroedStarsAndNoHero) {
    const UnitPolHis his;
    EXPECT_EQ(his.MonIdx, 0);
    ASSERT_EQ(his.UnitPolHisDic.size(), 6u);
    int32_t star = DefineClass::SUnitPolishingStar;
    for (const auto& [key, values] : his.UnitPolHisDic) {
        EXPECT_EQ(key, star++);
        EXPECT_EQ(values, (std::vector<int32_t>{0, 0}));
    }
}

TEST(UnitPolHisTest, RolledValuesAreStoredRelativeToAThousandStarByStar) {
    std::vector<int> values = Zeros();
    values[0] = 1003;
    values[1] = 998;
    values[11] = 1250;
    UnitPolHis his;
    his.updateHis(Roll(5, values));
    EXPECT_EQ(his.MonIdx, 5);
    EXPECT_EQ(*his.UnitPolHisDic.find(2), (std::vector<int32_t>{3, -2}));
    EXPECT_EQ(*his.UnitPolHisDic.find(3), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(*his.UnitPolHisDic.find(7), (std::vector<int32_t>{0, 250}));

    // The next roll replaces every value.
    std::vector<int> next = Zeros();
    next[2] = 1001;
    his.updateHis(Roll(6, next));
    EXPECT_EQ(his.MonIdx, 6);
    EXPECT_EQ(*his.UnitPolHisDic.find(2), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(*his.UnitPolHisDic.find(3), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(*his.UnitPolHisDic.find(7), (std::vector<int32_t>{0, 0}));
}

TEST(UnitPolHisTest, ARollWithNothingToChangeLeavesNoPendingHero) {
    std::vector<int> unchanged = Zeros();
    unchanged[4] = 1000;  // a change of 0 is no change either
    for (const auto& values : {Zeros(), unchanged}) {
        UnitPolHis his;
        his.updateHis(Roll(1, {1002}));
        ASSERT_EQ(his.MonIdx, 1);
        his.updateHis(Roll(9, values));
        EXPECT_EQ(his.MonIdx, 0);
        for (const auto& [star, stored] : his.UnitPolHisDic) EXPECT_EQ(stored, (std::vector<int32_t>{0, 0})) << star;
    }
}

}  // namespace
