#pragma once
// A component of type T looked up on a node once and kept until a component is attached to
// that node or removed from it, for code that asks the same node every frame. Get() always
// answers what GetComponent<T>() would answer now; null when the node has none.
#include "platform/core/SceneNode.h"

#include <cstdint>

namespace Platform {

template <class T>
class CachedComponent {
public:
    T* Get(const SceneNode& node) {
        if (&node != node_ || node.ComponentsVersion() != version_) {
            node_ = &node;
            version_ = node.ComponentsVersion();
            found_ = node.GetComponent<T>();
        }
        return found_;
    }

private:
    const SceneNode* node_ = nullptr;
    uint32_t version_ = 0;
    T* found_ = nullptr;
};

}  // namespace Platform
