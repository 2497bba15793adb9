#pragma once
// Where a mesh or texture keeps track of its copy on the GPU. The model side never touches
// GL: it only hands the slot back when it goes, and the renderer frees the GL objects on
// its next frame (the owner may be destroyed anywhere, even with no context current).
#include <cstdint>
#include <vector>

namespace Platform {

struct GpuSlot {
    uint32_t slot = 0;             // 0: not on the GPU
    uint32_t generation = 0;       // the context the slot belongs to
    uint64_t uploadedVersion = 0;  // the owner's data version the GPU copy holds

    // Queues the GPU copy for release; harmless when there is none.
    void Release();

    // Bumped whenever a context goes away, so that every older slot counts as empty.
    static uint32_t CurrentGeneration();
    static void NextGeneration();
    // Slots released since the renderer last looked, for the current generation only.
    static std::vector<uint32_t>& Released();
};

}  // namespace Platform
