/*
 * Replaces the global operator new and delete with versions built on malloc and free that keep two
 * figures in shared atomics: a count of allocations, raised only while counting is on, and the
 * live and peak bytes, kept until tracking is stopped. The new forms pass their block through
 * Counted, the delete forms through Uncounted, and the benchalloc functions read and switch the
 * state those two use.
 */
#include "AllocCounter.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<unsigned long long> g_allocations{0};
std::atomic<bool> g_counting{false};
std::atomic<bool> g_allThreads{false};
thread_local bool t_counting = false;
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};
std::atomic<bool> g_trackBytes{true};

// Kept out of line, so the compiler never pairs an inlined malloc with a free of its own.
[[gnu::noinline]] void* Counted(void* p) {
    if (!p) return p;
    if (g_counting.load(std::memory_order_relaxed) && (t_counting || g_allThreads.load(std::memory_order_relaxed)))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (!g_trackBytes.load(std::memory_order_relaxed)) return p;
    // The usable size is added, not the requested one, because Uncounted can ask the allocator for
    // it again. fetch_add returns the old total, hence the second addition.
    const size_t live = g_live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    size_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once another thread has stored a higher
    // one: with live 300 and peak 200, a rival 350 stops it.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
}

[[gnu::noinline]] void Uncounted(void* p) {
    if (!p) return;
    // The size has to be read before free, while the block still exists.
    if (g_trackBytes.load(std::memory_order_relaxed)) g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

void* Allocate(size_t n) {
    void* p = Counted(std::malloc(n ? n : 1));
    if (!p) throw std::bad_alloc();
    return p;
}

void* AllocateAligned(size_t n, std::align_val_t align) {
    const size_t a = std::max(static_cast<size_t>(align), sizeof(void*));
    // Rounds the size up to a multiple of the alignment: 100 bytes at 64 become 128.
    void* p = Counted(std::aligned_alloc(a, (std::max<size_t>(n, 1) + a - 1) / a * a));
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace benchalloc {

unsigned long long Allocations() { return g_allocations.load(); }
void ResetAllocations() { g_allocations.store(0); }
void StartCounting(bool thisThreadOnly) {
    t_counting = true;
    g_allThreads.store(!thisThreadOnly);
    g_counting.store(true);
}
// Clears only the calling thread's flag, so call it on the thread that started counting.
void StopCounting() {
    g_counting.store(false);
    t_counting = false;
}
size_t LiveBytes() { return g_live.load(); }
size_t PeakBytes() { return g_peak.load(); }
void ResetPeak() { g_peak.store(g_live.load()); }
void StopTrackingBytes() { g_trackBytes.store(false); }

}  // namespace benchalloc

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Counted(std::malloc(n ? n : 1)); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Counted(std::malloc(n ? n : 1)); }
void* operator new(size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t) noexcept { Uncounted(p); }
// Blocks from aligned_alloc are released by plain free, so the aligned forms need no path of their
// own.
void operator delete(void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Uncounted(p); }
