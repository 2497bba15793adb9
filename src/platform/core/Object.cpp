/*
 * Gives each object a slot in the shared table and recycles freed slots through a list linked by
 * nextFree, where 0 ends the list.
 */
#include "platform/core/Object.h"

namespace Platform {
Object::Object() {
    ObjectTable& t = table_;
    if (t.slots.empty()) t.slots.emplace_back();
    uint32_t index = t.firstFree;
    if (index != 0) {
        t.firstFree = t.slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    ObjectSlot& s = t.slots[index];
    s.object = this;
    handle_ = {index, s.generation};
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = table_;
    ObjectSlot& s = t.slots[handle_.index];
    s.object = nullptr;
    // Handles that still hold the old generation stop resolving, even once the slot is reused.
    ++s.generation;
    s.nextFree = t.firstFree;
    t.firstFree = handle_.index;
    --t.live;
}

size_t Object::LiveCount() {
    return table_.live;
}

}  // namespace Platform
