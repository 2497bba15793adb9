#pragma once
// Where routines keep their frames (a coroutine's locals and arguments). A routine started
// in a frame of play must not allocate, so frames of up to kLargestPooled bytes are taken
// from free lists of their size class and given back there when the routine ends; larger
// ones come from the heap. Each thread has its own lists, emptied when the thread ends.
// The memory of a size class is never shrunk: it stays as large as the most routines of
// that size that were alive at once.
#include <cstddef>

namespace Platform::RoutineFrames {

inline constexpr std::size_t kLargestPooled = 4096;

void* Allocate(std::size_t size);
// `size` is the one given to Allocate.
void Release(void* frame, std::size_t size);

}  // namespace Platform::RoutineFrames
