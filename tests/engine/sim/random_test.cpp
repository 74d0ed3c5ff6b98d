/*
 * Pins the random generator to known numbers: reference outputs, a recorded sequence from a JSON
 * file, the limits of its ranges and exact repeats after reseeding. Further tests show that
 * presentation draws do not disturb the shared stream and that scripted values come out ahead of
 * generated ones. Seeds are fixed, so a failure repeats from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/Random.h"

using eng::Random;

namespace {

// A missing file leaves the text empty, and parse throws on empty input, so the test fails instead
// of passing with nothing to compare.
nlohmann::json Golden() {
    std::ifstream in(std::string(RPG_TESTDATA_DIR) + "/engine/random_golden.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
}

}  // namespace

// The published first outputs of the reference generator (initial state 42, stream 54): the
// generator is the documented one, not a look-alike.
TEST(Random, CoreIsTheReferenceGenerator) {
    Random r(42u, 54u);
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t e : expected) EXPECT_EQ(r.NextUInt(), e);
}

TEST(Random, FixedSeedGivesTheGoldenSequence) {
    const nlohmann::json g = Golden();
    Random r;
    r.InitState(g["seed"].get<int32_t>());
    // One generator runs through the groups in turn, so their order and the number of draws each
    // takes are part of the golden data. Floats must match exactly.
    for (const auto& v : g["int_1_101"]) EXPECT_EQ(r.Range(1, 101), v.get<int>());
    for (const auto& v : g["int_0_7"]) EXPECT_EQ(r.Range(0, 7), v.get<int>());
    for (const auto& v : g["float_m5_5"]) EXPECT_EQ(r.Range(-5.f, 5.f), v.get<float>());
    for (const auto& v : g["sphere"]) {
        const eng::Vector3 p = r.insideUnitSphere();
        EXPECT_EQ(p.x, v[0].get<float>());
        EXPECT_EQ(p.y, v[1].get<float>());
        EXPECT_EQ(p.z, v[2].get<float>());
    }
}

TEST(Random, RangesAndReseeding) {
    Random r;
    r.InitState(7);
    bool sawLow = false, sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.Range(1, 101);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 100);  // the upper end is never drawn
        sawLow |= v == 1;
        sawTop |= v == 100;
        const float f = r.Range(2.f, 3.f);
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 3.f);
        const eng::Vector3 p = r.insideUnitSphere();
        ASSERT_LE(p.sqrMagnitude(), 1.f);
    }
    EXPECT_TRUE(sawLow && sawTop);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 3), 5);

    // Both float ends come out: the generator's extreme words map to them exactly, and the
    // words between stay inside.
    EXPECT_EQ(Random::MapFloat(0u, -2.5f, 7.f), -2.5f);
    EXPECT_EQ(Random::MapFloat(0xFFFFFFFFu, -2.5f, 7.f), 7.f);
    // This word has its top 24 bits all set and must already give the upper end. 0xFFFFFEFF is one
    // step lower in those bits and 0x100 one step above zero, so both must stay inside.
    EXPECT_EQ(Random::MapFloat(0xFFFFFF00u, 0.1f, 0.3f), 0.3f);
    EXPECT_LT(Random::MapFloat(0xFFFFFEFFu, 0.f, 1.f), 1.f);
    EXPECT_GT(Random::MapFloat(0x100u, 0.f, 1.f), 0.f);

    r.InitState(99);
    const int a = r.Range(0, 1000000), b = r.Range(0, 1000000);
    r.InitState(99);
    EXPECT_EQ(r.Range(0, 1000000), a);
    EXPECT_EQ(r.Range(0, 1000000), b);
    EXPECT_EQ(r.seed(), 99);
}

TEST(Random, PresentationDrawsLeaveTheSharedStreamAlone) {
    Random& shared = Random::instance();
    Random& shown = Random::presentation();
    shared.Reset();
    shared.InitState(1234);
    const int first = shared.Range(0, 1 << 30);
    shared.InitState(1234);
    for (int i = 0; i < 50; ++i) shown.insideUnitSphere();
    EXPECT_EQ(shared.Range(0, 1 << 30), first);
    // The count starts again at InitState, so the earlier draw that gave first is not included.
    EXPECT_EQ(shared.drawCount(), 1);
    shared.Reset();
    shown.Reset();
}

TEST(Random, ScriptedDrawsComeBackAsScripted) {
    Random r;
    r.InitState(5);
    const int natural = r.Range(1, 101);
    r.InitState(5);
    // The draws below use up the five values in order: one for the int, one for the float and
    // three for the vector.
    r.ScriptNext({100, 0.25, 0.5, -0.5, 0.0});
    r.InitState(5);  // a battle reseeding keeps the script
    EXPECT_EQ(r.Range(1, 101), 100);
    EXPECT_FLOAT_EQ(r.Range(0.f, 1.f), 0.25f);
    const eng::Vector3 p = r.insideUnitSphere();
    EXPECT_EQ(p, eng::Vector3(0.5f, -0.5f, 0.f));
    EXPECT_EQ(r.scriptedLeft(), 0u);
    EXPECT_EQ(r.Range(1, 101), natural);  // then the generator, untouched by the script
}
