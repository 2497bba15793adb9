#include "platform/core/Object.h"

namespace Platform {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};
struct ObjectTable {
    std::vector<Slot> slots{1};  // slot 0 stays empty: the null handle
    uint32_t firstFree = 0;
    size_t live = 0;
};
ObjectTable& Table() {
    static ObjectTable table;
    return table;
}
}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    uint32_t index = t.firstFree;
    if (index != 0) {
        t.firstFree = t.slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    s.object = this;
    handle_ = {index, s.generation};
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& s = t.slots[handle_.index];
    s.object = nullptr;
    ++s.generation;
    s.nextFree = t.firstFree;
    t.firstFree = handle_.index;
    --t.live;
}

Object* Object::Resolve(ObjectHandle h) {
    if (h.index == 0) return nullptr;
    const ObjectTable& t = Table();
    if (h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace Platform
