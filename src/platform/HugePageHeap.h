#pragma once
// The C library's heap on the system's transparent huge pages.
//
// A battle of hundreds of units touches a few kilobytes of each unit's objects every frame, on
// thousands of 4 KiB pages: more than the processor's address-translation cache holds, so a large
// battle waits on page-table walks that a small one never makes. On 2 MiB pages the same scene is a
// handful of pages. Where the system gives huge pages only to memory that asks for them (the
// "madvise" setting), the heap asks: it grows in large steps (so asking once covers many scenes) and
// each step is advised before it is touched.
#include <cstddef>

namespace platform {

class HugePageHeap {
public:
    // Once, first thing in a program, before its large allocations. Sets the heap to grow in 64 MiB
    // steps, to keep what it has (memory returned at the top would come back unadvised) and to serve
    // blocks under 32 MiB itself (those settings fix the heap's mapping threshold, which would
    // otherwise rise to 32 MiB as large blocks come and go), then grows it once and advises the
    // growth. False where the program's heap is not the C library's (a sanitizer's allocator: nothing
    // is changed) or the system refuses the advice (the heap stays on small pages).
    static bool Start();
    // After the heap may have grown (the engine asks once a frame): advises the part that grew since
    // the last time. A load and a compare while nothing grew; nothing at all before Start.
    static void Keep();
    // Bytes of the heap advised so far (whole 2 MiB pages).
    static std::size_t AdvisedBytes();
};

}  // namespace platform
