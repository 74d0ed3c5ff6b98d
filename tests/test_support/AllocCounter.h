#pragma once
// The heap counter of the benchmarks and of the tests that count allocations: a program that links
// the object library alloc_counter has its global operator new and delete counted — allocations
// made while counting is on (on the thread that turned it on, or on every thread), and the live
// bytes and their high-water mark.
#include <cstddef>

namespace benchalloc {

// Allocations since the last reset, made while counting was on.
unsigned long long Allocations();
void ResetAllocations();
// Counts the allocations of the calling thread only (true) or of every thread (false).
void StartCounting(bool thisThreadOnly = true);
void StopCounting();

// Heap bytes live now, and the most live since the last ResetPeak.
size_t LiveBytes();
size_t PeakBytes();
void ResetPeak();
// Stops keeping the live and peak figures for the rest of the process (they read wrong from then
// on): a timed run then pays for its allocations what the program pays, a count and no more,
// and its threads do not all write the same two shared figures.
void StopTrackingBytes();

// Counts the allocations of one scope.
class Scope {
public:
    explicit Scope(bool thisThreadOnly = true) {
        ResetAllocations();
        StartCounting(thisThreadOnly);
    }
    ~Scope() { StopCounting(); }
    unsigned long long count() const { return Allocations(); }
};

}  // namespace benchalloc
