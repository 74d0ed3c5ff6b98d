#pragma once
// The main thread's own CPU clock in milliseconds, and the median of a run of timings, for the
// benchmarks that time screens; the time this process's threads spent waiting for a processor, for
// the benchmarks that time a chain of threads on the wall clock.
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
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

// The kernel id of this process's thread named `name`; 0 when none is.
inline pid_t ThreadNamed(const char* name) {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name) return static_cast<pid_t>(std::stol(task.path().filename().string()));
    }
    return 0;
}

// A thread's CPU time (user and kernel), by its kernel id: a benchmark holds no handle of the
// library's threads, so the clock id is made as the kernel defines a thread's clock (the way
// pthread_getcpuclockid makes it). -1 when it cannot be read.
inline double ThreadCpuSeconds(pid_t tid) {
    const clockid_t clock = static_cast<clockid_t>(~static_cast<unsigned>(tid) << 3) | 6;
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return -1;
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Seconds the thread `tid` has spent runnable but not running, waiting for a processor (the
// kernel's run-queue delay, the second field of its schedstat); -1 when it cannot be read.
inline double ThreadWaitSeconds(pid_t tid) {
    std::ifstream stats("/proc/self/task/" + std::to_string(tid) + "/schedstat");
    unsigned long long running = 0, waiting = 0;
    if (!(stats >> running >> waiting)) return -1;
    return double(waiting) * 1e-9;
}

}  // namespace benchclock
