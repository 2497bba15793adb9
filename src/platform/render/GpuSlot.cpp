/*
 * Passes freed GPU slots from their owners to the renderer through one shared list, emptied
 * whenever the generation changes.
 */
#include "platform/render/GpuSlot.h"

namespace Platform {
namespace {
uint32_t g_generation = 1;
}

uint32_t GpuSlot::CurrentGeneration() {
    return g_generation;
}

void GpuSlot::NextGeneration() {
    ++g_generation;
    // Queued slots belong to the old generation.
    Released().clear();
}

std::vector<uint32_t>& GpuSlot::Released() {
    static std::vector<uint32_t> list;
    return list;
}

void GpuSlot::Release() {
    if (slot != 0 && generation == g_generation) Released().push_back(slot);
    slot = 0;
    uploadedVersion = 0;
}

}  // namespace Platform
