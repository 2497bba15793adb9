/*
 * Recycles coroutine frame memory through per-thread linked free lists, one for each 64-byte size
 * class. A released block stores its own list link, so the lists need no extra memory. Allocate
 * and Release must be given the same size, since it alone picks the list.
 */
#include "platform/core/RoutineFrames.h"

#include <array>
#include <new>

namespace Platform::RoutineFrames {
namespace {

constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = kLargestPooled / kClassBytes;

struct FreeFrame {
    FreeFrame* next;
};

std::size_t ClassOf(std::size_t size) {
    // Rounds up, counting from zero: 64 bytes give class 0, 65 give 1, 4096 give 63. Zero would
    // wrap around, so callers filter it out first.
    return (size + kClassBytes - 1) / kClassBytes - 1;
}

// Set once this thread's lists are gone: a routine destroyed later (by an object that
// outlives them) goes straight back to the heap.
thread_local bool t_listsGone = false;

struct FreeLists {
    std::array<FreeFrame*, kClasses> heads{};
    FreeLists() = default;
    FreeLists(const FreeLists&) = delete;
    FreeLists& operator=(const FreeLists&) = delete;
    ~FreeLists() {
        t_listsGone = true;
        for (FreeFrame*& head : heads)
            while (head) {
                FreeFrame* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (size == 0 || size > kLargestPooled || t_listsGone) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    FreeFrame*& head = Lists().heads[c];
    if (FreeFrame* frame = head) {
        head = frame->next;
        return frame;
    }
    // Takes the full class size, so the block can later serve another frame of its class: 100
    // bytes take 128.
    return ::operator new((c + 1) * kClassBytes);
}

void Release(void* frame, std::size_t size) {
    if (!frame) return;
    if (size == 0 || size > kLargestPooled || t_listsGone) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = Lists().heads[ClassOf(size)];
    head = new (frame) FreeFrame{head};
}

}  // namespace Platform::RoutineFrames
