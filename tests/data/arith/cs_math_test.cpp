/*
 * Pins down how the cs helpers wrap, cast, clamp and round at the edges of their ranges, where
 * signed overflow or an out-of-range float cast would be undefined in plain C++. The tests share
 * only constants, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "data/CsMath.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

TEST(CsMath, IntsWrapAtThirtyTwoBits) {
    EXPECT_EQ(cs::WrapAdd(kMax, 1), kMin);
    EXPECT_EQ(cs::WrapAdd(kMin, -1), kMax);
    EXPECT_EQ(cs::WrapAdd(-5, 3), -2);
    EXPECT_EQ(cs::WrapSub(kMin, 1), kMax);
    EXPECT_EQ(cs::WrapSub(3, 5), -2);
    EXPECT_EQ(cs::WrapMul(65536, 65536), 0);
    // 2147483647 × 2 is 4294967294, 2 short of 2^32, so its low 32 bits read as -2.
    EXPECT_EQ(cs::WrapMul(kMax, 2), -2);
    EXPECT_EQ(cs::WrapMul(-7, 6), -42);
    // Signed overflow is not allowed in a constant expression, so this compiles only if WrapAdd
    // wraps by some other means.
    static_assert(cs::WrapAdd(kMax, 1) == kMin, "usable in constant expressions");
}

TEST(CsMath, FloatToIntCastsAnswerEveryFloat) {
    struct Case {
        float value;
        int32_t truncated;  // the phone's cast: lowest int where there is no int
        int32_t saturated;  // held at the ends, NaN 0
    };
    const Case cases[] = {
        {2.9f, 2, 2},
        {-2.9f, -2, -2},
        {-0.5f, 0, 0},
        {2147483520.f, 2147483520, 2147483520},  // the largest float below 2^31
        {2147483648.f, kMin, kMax},
        {-2147483648.f, kMin, kMin},
        {-2147483904.f, kMin, kMin},
        {kInf, kMin, kMax},
        {-kInf, kMin, kMin},
        {kNaN, kMin, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cs::TruncToInt32(c.value), c.truncated) << c.value;
        EXPECT_EQ(cs::SaturateToInt32(c.value), c.saturated) << c.value;
    }
}

TEST(CsMath, LongCountsClampToTheIntRange) {
    EXPECT_EQ(cs::ClampToInt32(int64_t{kMax} + 1), kMax);
    EXPECT_EQ(cs::ClampToInt32(int64_t{kMin} - 1), kMin);
    EXPECT_EQ(cs::ClampToInt32(int64_t{-12}), -12);
}

TEST(CsMath, RoundingSendsHalvesToTheEvenNeighbour) {
    // 4503599627370497 is 2^52 + 1, where a double has no fraction bits left; adding 0.5 and
    // flooring would turn it into 4503599627370498. EXPECT_EQ treats -0.0 and 0.0 as equal, so the
    // sign of a zero is not checked.
    const double cases[][2] = {{0.5, 0.0},   {1.5, 2.0},   {2.5, 2.0},       {-0.5, -0.0},
                               {-1.5, -2.0}, {-2.5, -2.0}, {2.4999999, 2.0}, {2.5000001, 3.0},
                               {4503599627370497.0, 4503599627370497.0}};
    for (const auto& c : cases) EXPECT_EQ(cs::RoundHalfEven(c[0]), c[1]) << c[0];
}

}  // namespace
