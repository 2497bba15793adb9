#pragma once
// Counts the program's heap allocations, so a benchmark can say how many a frame makes in
// steady play (none is the goal: an allocation in a frame is a stall waiting to happen on a
// phone). The count is of every operator new in every thread since the program started;
// callers take the difference over what they measure. Sanitizer builds keep the sanitizer's
// own operator new, and there Counting() is false and the count stays 0.
#include <cstdint>

namespace Platform {

class AllocationCounter {
public:
    static bool Counting();
    static uint64_t Allocations();
    // Called on every counted allocation, in the allocating thread, until set back to null
    // (a benchmark that prints where steady frames allocate). It must not allocate itself.
    using Observer = void (*)();
    static void SetObserver(Observer observer);
};

}  // namespace Platform
