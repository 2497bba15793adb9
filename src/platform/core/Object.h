#pragma once
// Every node and component is an Object: it has a slot in the object table, so that
// handles to it (Ref<T>) can tell when it is gone without ever dangling.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

struct ObjectHandle {
    uint32_t index = 0;  // 0 is the null handle
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectHandle Handle() const { return handle_; }
    // Resolves a handle; null once the object is destroyed.
    static Object* Resolve(ObjectHandle handle);
    // How many objects are alive (nodes and components); for leak checks in tests.
    static size_t LiveCount();

private:
    ObjectHandle handle_;
};

}  // namespace Platform
