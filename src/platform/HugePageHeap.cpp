#include "platform/HugePageHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Log.h"

namespace platform {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
constexpr int kGrowStep = 64 << 20;
constexpr int kKeepAtTop = 128 << 20;
constexpr int kServeBelow = 32 << 20;

// The main thread's: Start and Keep run there (the program's start, the engine's frame).
bool g_started = false;
// Everything below this (from the first advice on) has been advised, a huge-page boundary.
std::uintptr_t g_advisedTo = 0;
std::size_t g_advisedBytes = 0;

std::uintptr_t HeapEnd() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }
std::uintptr_t Down(std::uintptr_t a) { return a & ~(kHugePage - 1); }

// The whole huge pages from g_advisedTo up to the heap's end. A page that straddled the end at the
// last advice is inside now and is advised with the rest. A range the system refuses stays on small
// pages: it is not asked for again.
bool AdviseUpTo(std::uintptr_t end) {
    const std::uintptr_t from = g_advisedTo, to = Down(end);
    g_advisedTo = to;  // below from when the heap gave memory back: its regrowth is advised again
    if (to <= from) return true;
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) != 0) return false;
    g_advisedBytes += to - from;
    return true;
}

}  // namespace

bool HugePageHeap::Start() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator keeps its own mappings; the C library's heap is not where blocks go.
    return false;
#else
    if (g_started) return true;
    const std::uintptr_t before = HeapEnd();
    if (before == std::uintptr_t(-1)) return false;
    if (mallopt(M_MMAP_THRESHOLD, kServeBelow) != 1 || mallopt(M_TRIM_THRESHOLD, kKeepAtTop) != 1 ||
        mallopt(M_TOP_PAD, kGrowStep) != 1)
        return false;
    // Blocks until the heap grows (by a whole step now), then back: the step stays, untouched.
    std::vector<void*> held;
    held.reserve(64);
    while (HeapEnd() == before && held.size() < held.capacity())
        if (void* p = std::malloc(64 << 10))
            held.push_back(p);
        else
            break;
    for (void* p : held) std::free(p);
    g_advisedTo = Down(before + kHugePage - 1);
    if (!AdviseUpTo(HeapEnd())) {
        Log::Warning("heap: huge pages refused by the system; the heap stays on small pages");
        return false;
    }
    g_started = true;
    return true;
#endif
}

void HugePageHeap::Keep() {
    if (!g_started) return;
    const std::uintptr_t end = HeapEnd();
    if (Down(end) == g_advisedTo) return;
    AdviseUpTo(end);
}

std::size_t HugePageHeap::AdvisedBytes() { return g_advisedBytes; }

}  // namespace platform
