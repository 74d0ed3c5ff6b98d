// Writes testdata/engine/random_golden.json, the golden sequence of the shared generator:
//   g++ -std=c++20 -ffp-contract=off -Isrc tools/random_golden.cpp src/engine/Random.cpp -o /tmp/rg && /tmp/rg > testdata/engine/random_golden.json
// Rewrite it only when the generator is meant to change: every battle replay changes with it.
#include <cstdio>
#include "engine/Random.h"
int main() {
    eng::Random r;
    const int seed = 20260301;
    r.InitState(seed);
    std::printf("{\n  \"seed\": %d,\n  \"int_1_101\": [", seed);
    for (int i = 0; i < 24; ++i) std::printf("%s%d", i ? ", " : "", r.Range(1, 101));
    std::printf("],\n  \"int_0_7\": [");
    for (int i = 0; i < 16; ++i) std::printf("%s%d", i ? ", " : "", r.Range(0, 7));
    std::printf("],\n  \"float_m5_5\": [");
    for (int i = 0; i < 12; ++i) std::printf("%s%.9g", i ? ", " : "", r.Range(-5.f, 5.f));
    std::printf("],\n  \"sphere\": [");
    for (int i = 0; i < 6; ++i) { auto p = r.insideUnitSphere(); std::printf("%s[%.9g, %.9g, %.9g]", i ? ", " : "", p.x, p.y, p.z); }
    std::printf("]\n}\n");
}
