#pragma once
// Random numbers of the engine stand-in.
//
// Generator: PCG32 (XSH-RR output of a 64-bit linear congruential state; multiplier
// 6364136223846793005, the stream constant picks the increment), so one seed gives one sequence on
// every machine and compiler. Range reduction is ours, written out below, so nothing depends on a
// library's distribution classes:
//   Range(int a, int b)     a + (r mod n) for n = b - a, with r redrawn while it falls in the
//                           incomplete last block (r >= 2^32 - 2^32 mod n): unbiased, b excluded;
//                           b <= a gives a.
//   Range(float a, float b) a + (b - a) * u with u = (r >> 8) / (2^24 - 1), so u is 0 and 1 exactly
//                           at the two ends and both a and b can come out.
//   insideUnitSphere        three Range(-1, 1) draws per try until x² + y² + z² <= 1.
//
// Two streams: `instance()` is the battle's shared generator (hit rolls, target choices, cast
// seeds' reseeding); `presentation()` has the same operations for draws that only place numbers,
// effects and loot, so turning effects off or on changes no battle decision.
#include <cstdint>
#include <deque>

#include "engine/Math.h"

namespace eng {

class Random {
public:
    static Random& instance();
    static Random& presentation();

    // PCG32 with an explicit initial state and stream (the reference generator's seeding).
    Random(uint64_t initState, uint64_t initSeq);
    explicit Random(uint64_t initSeq = kSharedStream);

    static constexpr uint64_t kSharedStream = 0xda3e39cb94b95bdbULL;
    static constexpr uint64_t kPresentationStream = 0x5851f42d4c957f2dULL;

    // Restarts the sequence of the seed (the same seed gives the same draws again).
    void InitState(int32_t seed);
    int32_t seed() const { return m_seed; }

    uint32_t NextUInt();
    // [a, b): a hit roll Range(1, 101) gives 1 to 100.
    int32_t Range(int32_t a, int32_t b);
    // [a, b], both ends included.
    float Range(float a, float b);
    float value() { return Range(0.f, 1.f); }
    // The float reduction of one generator word: word 0 (and every word below 256) gives a,
    // words from 0xFFFFFF00 up give b.
    static float MapFloat(uint32_t word, float a, float b);
    Vector3 insideUnitSphere();

    // Tests: the next draws return these values in order, before the generator is asked again
    // (an integer draw takes a scripted value truncated, a sphere point takes three values).
    void ScriptNext(std::initializer_list<double> values);
    void ClearScript() { m_script.clear(); }
    std::size_t scriptedLeft() const { return m_script.size(); }
    // Draws taken from this stream since its last seeding (scripted ones included).
    int64_t drawCount() const { return m_draws; }

    // Seed 0 and no script.
    void Reset();

private:
    bool TakeScripted(double& out);
    uint64_t m_state = 0;
    uint64_t m_inc = 0;
    uint64_t m_seq;
    int32_t m_seed = 0;
    int64_t m_draws = 0;
    std::deque<double> m_script;
};

}  // namespace eng
