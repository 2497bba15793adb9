#pragma once
// Every node and component is an Object: it has a slot in the object table, so that
// handles to it (Ref<T>) can tell when it is gone without ever dangling.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

class Object;

struct ObjectHandle {
    uint32_t index = 0;  // 0 is the null handle
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

// The object table behind the handles; only Object uses it.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};
struct ObjectTable {
    std::vector<ObjectSlot> slots;  // slot 0, made with the first object, stays empty: the null handle
    uint32_t firstFree = 0;
    size_t live = 0;
};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectHandle Handle() const { return handle_; }
    // Resolves a handle; null once the object is destroyed. Inline: every Ref read comes here.
    static Object* Resolve(ObjectHandle handle) {
        if (handle.index == 0 || handle.index >= table_.slots.size()) return nullptr;
        const ObjectSlot& s = table_.slots[handle.index];
        return s.generation == handle.generation ? s.object : nullptr;
    }
    // How many objects are alive (nodes and components); for leak checks in tests.
    static size_t LiveCount();

private:
    // Constant-initialised, so it is there before any object is made and after the last goes.
    static constinit inline ObjectTable table_{};

    ObjectHandle handle_;
};

}  // namespace Platform
