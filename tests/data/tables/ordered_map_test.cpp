#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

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

namespace {
// Every key lands on the same home slot, so each lookup walks the whole probe run.
struct SameHash {
    size_t operator()(int) const { return 42; }
};
}  // namespace

TEST(OrderedMap, ManyKeysSurviveGrowthInOrder) {
    OrderedMap<int, int> m;
    constexpr int kKeys = 100000;
    // Keys far apart and out of order, so the index grows many times under mixed slot choices.
    for (int i = 0; i < kKeys; ++i) ASSERT_TRUE(m.add((i * 7919) % 1000003, i));
    ASSERT_EQ(m.size(), static_cast<size_t>(kKeys));
    for (int i = 0; i < kKeys; ++i) {
        const int key = (i * 7919) % 1000003;
        ASSERT_EQ(m.indexOf(key), i);
        ASSERT_EQ(*m.find(key), i);
        ASSERT_EQ(m.at(static_cast<size_t>(i)).first, key);
        ASSERT_FALSE(m.add(key, -1));
    }
    EXPECT_FALSE(m.contains(1000004));
    EXPECT_EQ(m.find(-5), nullptr);
    m.set((3 * 7919) % 1000003, 77);  // a replaced value keeps its place after all the growth
    EXPECT_EQ(m.at(3).second, 77);
}

TEST(OrderedMap, CollidingKeysStayDistinct) {
    OrderedMap<int, std::string, SameHash> m;
    for (int i = 0; i < 200; ++i) m[i] = std::to_string(i);
    m.set(150, "x");
    EXPECT_FALSE(m.add(0, "dup"));
    ASSERT_EQ(m.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(m.indexOf(i), i);
        EXPECT_EQ(*m.find(i), i == 150 ? "x" : std::to_string(i));
    }
    EXPECT_FALSE(m.contains(200));
}

TEST(OrderedMap, ClearAndReserveKeepTheMapUsable) {
    OrderedMap<std::string, int> m;
    EXPECT_FALSE(m.contains("a"));  // nothing allocated yet
    EXPECT_EQ(m.indexOf("a"), -1);
    m.reserve(1000);
    for (int i = 0; i < 1000; ++i) m.add(std::to_string(i).insert(0, 1, 'k'), i);
    m.reserve(10);  // smaller than held: nothing lost
    EXPECT_EQ(m.indexOf("k999"), 999);
    m.clear();
    EXPECT_FALSE(m.contains("k1"));
    EXPECT_EQ(m.begin(), m.end());
    m["k5"] = 5;  // refilled after clear: positions count from 0 again
    m.add("k1", 1);
    EXPECT_EQ(m.indexOf("k5"), 0);
    EXPECT_EQ(m.indexOf("k1"), 1);
    EXPECT_FALSE(m.contains("k999"));
    const OrderedMap<std::string, int> copy = m;  // a copy has its own working index
    m.set("k1", 10);
    EXPECT_EQ(*copy.find("k1"), 1);
    EXPECT_EQ(*m.find("k1"), 10);
}

// Random adds, sets, lookups and clears against a plain reference of the same semantics.
TEST(OrderedMap, RandomOperationsMatchAReference) {
    OrderedMap<int, int> m;
    std::vector<std::pair<int, int>> items;
    std::map<int, size_t> positions;
    std::mt19937 random(7);
    for (int step = 0; step < 200000; ++step) {
        const int key = static_cast<int>(random() % 5000) - 2500;
        const int value = static_cast<int>(random());
        const auto known = positions.find(key);
        switch (random() % 100) {
            case 0:
                m.clear();
                items.clear();
                positions.clear();
                break;
            case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10:
                m.set(key, value);
                if (known == positions.end()) {
                    positions[key] = items.size();
                    items.emplace_back(key, value);
                } else {
                    items[known->second].second = value;
                }
                break;
            default:
                if (random() % 2) {
                    ASSERT_EQ(m.add(key, value), known == positions.end());
                    if (known == positions.end()) {
                        positions[key] = items.size();
                        items.emplace_back(key, value);
                    }
                } else {
                    ASSERT_EQ(m.indexOf(key), known == positions.end() ? -1 : static_cast<long>(known->second));
                }
        }
    }
    ASSERT_EQ(m.size(), items.size());
    EXPECT_TRUE(std::equal(m.begin(), m.end(), items.begin(), items.end()));
}
