/*
 * Keeps the enabled cameras as unowned pointers: adding one twice lists it once, removing an
 * absent one does nothing.
 */
#include "platform/anim/VirtualCameraRegistry.h"

#include <algorithm>

namespace Platform {

void VirtualCameraRegistry::Add(VirtualCamera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void VirtualCameraRegistry::Remove(VirtualCamera* camera) {
    std::erase(cameras_, camera);
}

}  // namespace Platform
