#pragma once
// The short mode every benchmark has: with RPG_BENCH_SHORT set (not "0"), as the test run starts
// them, a benchmark does its smallest work once, so it costs little but still proves that it runs
// and that its invariants hold (hashes, routes, clears, allocation limits). Limits on time ratios
// are printed and not judged there: a loaded machine moves them.

#include <cstdlib>
#include <vector>

namespace benchmode {

inline bool Short() {
    static const bool on = [] {
        const char* v = std::getenv("RPG_BENCH_SHORT");
        return v && *v && !(v[0] == '0' && v[1] == '\0');
    }();
    return on;
}

// A time limit's verdict as the benchmark's exit code takes it: always met in the short mode.
inline bool TimeLimitMet(bool met) { return met || Short(); }

// The full count, or the short mode's.
inline int Count(int full, int shortCount = 1) { return Short() ? shortCount : full; }

// The command line of a Google Benchmark program, in the short mode with one round of every
// benchmark that does not fix its own count added.
inline char** WithShortRound(int& argc, char** argv) {
    if (!Short()) return argv;
    static char minTime[] = "--benchmark_min_time=1e-9";
    static std::vector<char*> args;
    args.assign(argv, argv + argc);
    args.push_back(minTime);
    args.push_back(nullptr);
    argc = int(args.size()) - 1;
    return args.data();
}

}  // namespace benchmode
