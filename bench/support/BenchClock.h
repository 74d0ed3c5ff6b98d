#pragma once
// The main thread's own CPU clock in milliseconds, and the median of a set of timings.
#include <time.h>

#include <algorithm>
#include <vector>

namespace benchclock {

inline double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace benchclock
