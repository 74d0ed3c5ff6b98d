#include <gtest/gtest.h>

#include <string>

#include "data/tables/OrderedMap.h"

TEST(OrderedMap, KeepsFirstInsertionOrderAcrossReplaceAndAdd) {
    OrderedMap<int, std::string> m;
    EXPECT_TRUE(m.add(30, "a"));
    EXPECT_TRUE(m.add(10, "b"));
    EXPECT_FALSE(m.add(30, "dup"));  // first wins for add
    m.set(20, "c");
    m.set(30, "replaced");           // keeps its first position
    m[40] = "d";
    std::vector<std::pair<int, std::string>> seen(m.begin(), m.end());
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{30, "replaced"}, {10, "b"}, {20, "c"}, {40, "d"}}));
    EXPECT_EQ(m.indexOf(20), 2);
    EXPECT_EQ(m.indexOf(99), -1);
    EXPECT_EQ(m.find(99), nullptr);
    ASSERT_NE(m.find(10), nullptr);
    EXPECT_EQ(*m.find(10), "b");
    m.clear();
    EXPECT_TRUE(m.empty());
    EXPECT_FALSE(m.contains(30));
}
