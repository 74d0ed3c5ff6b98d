/*
 * A ranged draw takes a queued scripted value if there is one, and otherwise steps the 64-bit
 * state and reduces the resulting word to the range. Integer, float and sphere draws share their
 * stream's state, script and draw count, so the order of calls decides the results. Reseeding
 * restarts state and count but keeps the stream and the script; Reset drops the script too.
 */
#include "engine/Random.h"

namespace eng {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr float kUnitDivisor = 16777215.f;  // 2^24 - 1
}  // namespace

Random& Random::instance() {
    static Random shared(kSharedStream);
    return shared;
}

Random& Random::presentation() {
    static Random stream(kPresentationStream);
    return stream;
}

Random::Random(uint64_t initState, uint64_t initSeq) : m_seq(initSeq) {
    m_state = 0;
    // The low bit is forced on because the generator reaches its full period only with an odd
    // increment.
    m_inc = (initSeq << 1u) | 1u;
    NextUInt();
    m_state += initState;
    NextUInt();
    m_draws = 0;
}

Random::Random(uint64_t initSeq) : m_seq(initSeq) { InitState(0); }

void Random::InitState(int32_t seed) {
    std::deque<double> script = std::move(m_script);  // a reseed keeps what a test scripted
    *this = Random(uint64_t(uint32_t(seed)), m_seq);
    // The assignment above brought in the temporary's seed of 0, so this has to follow it.
    m_seed = seed;
    m_script = std::move(script);
}

void Random::Reset() {
    m_script.clear();
    InitState(0);
}

uint32_t Random::NextUInt() {
    const uint64_t old = m_state;
    m_state = old * kMultiplier + m_inc;
    const uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = uint32_t(old >> 59u);
    // With rot 0 the mask turns a shift by 32, which is undefined, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

bool Random::TakeScripted(double& out) {
    if (m_script.empty()) return false;
    out = m_script.front();
    m_script.pop_front();
    return true;
}

int32_t Random::Range(int32_t a, int32_t b) {
    ++m_draws;
    double scripted;
    if (TakeScripted(scripted)) return int32_t(scripted);
    if (b <= a) return a;
    const uint32_t n = uint32_t(int64_t(b) - int64_t(a));
    // Values at or above `limit` would make the low residues more likely; draw again.
    const uint32_t limit = uint32_t(0u - (0x1'0000'0000ULL % n));
    uint32_t r = NextUInt();
    // For n = 3 the limit is 2^32 - 1, so only the word 0xFFFFFFFF is redrawn; a limit of 0 means
    // n divides 2^32 and every word will do.
    if (limit != 0)
        while (r >= limit) r = NextUInt();
    return int32_t(int64_t(a) + int64_t(r % n));
}

float Random::Range(float a, float b) {
    ++m_draws;
    double scripted;
    if (TakeScripted(scripted)) return float(scripted);
    return MapFloat(NextUInt(), a, b);
}

float Random::MapFloat(uint32_t word, float a, float b) {
    const uint32_t bits = word >> 8u;
    if (bits == 0) return a;
    if (bits == 0xFFFFFFu) return b;
    const float u = float(bits) / kUnitDivisor;
    return a + (b - a) * u;
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const float x = Range(-1.f, 1.f);
        const float y = Range(-1.f, 1.f);
        const float z = Range(-1.f, 1.f);
        if (x * x + y * y + z * z <= 1.f) return {x, y, z};
    }
}

void Random::ScriptNext(std::initializer_list<double> values) {
    for (double v : values) m_script.push_back(v);
}

}  // namespace eng
