#include "platform/app/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace Platform {
namespace {
std::atomic<uint64_t> g_allocations{0};
std::atomic<AllocationCounter::Observer> g_observer{nullptr};

// Unused where the sanitizer keeps its own allocator (no counting there).
[[maybe_unused]] void CountAllocation() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (AllocationCounter::Observer observer = g_observer.load(std::memory_order_relaxed)) observer();
}
}  // namespace

void AllocationCounter::SetObserver(Observer observer) {
    g_observer.store(observer, std::memory_order_relaxed);
}

#if defined(__SANITIZE_ADDRESS__)
bool AllocationCounter::Counting() {
    return false;
}
#else
bool AllocationCounter::Counting() {
    return true;
}
#endif

uint64_t AllocationCounter::Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace Platform

#if !defined(__SANITIZE_ADDRESS__)
// These stand in for the library's own. Whoever calls Allocations() links this file, and
// with it the counting; the cost is one relaxed increment per allocation. The compiler sees
// the malloc inside and wrongly thinks a sized delete frees something else.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    Platform::CountAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Platform::CountAllocation();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
