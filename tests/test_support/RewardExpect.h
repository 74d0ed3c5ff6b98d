#pragma once
// Compares built reward records with the (kind, item id, count) triples a row should give.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"

struct ExpectedReward {
    MoneyType type;
    int32_t id;
    int64_t count;
};

inline void ExpectRewards(const std::vector<GetItemData>& actual, const std::vector<ExpectedReward>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].itemIconType(), expected[i].type) << i;
        EXPECT_EQ(actual[i].itemID(), expected[i].id) << i;
        EXPECT_EQ(actual[i].itemCount(), expected[i].count) << i;
        EXPECT_EQ(actual[i].AlchemyTypeNSlot(), -1) << i;  // table rewards are never worn stones
    }
}
