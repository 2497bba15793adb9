#pragma once
// The enabled virtual cameras of an engine, for the brains to choose from.
#include "platform/core/Engine.h"

#include <vector>

namespace Platform {

class VirtualCamera;

class VirtualCameraRegistry : public EngineSystem {
public:
    static VirtualCameraRegistry& Get() { return Engine::Current().GetSystem<VirtualCameraRegistry>(); }

    void Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    const std::vector<VirtualCamera*>& Cameras() const { return cameras_; }
    uint64_t NextStamp() { return ++stamp_; }

private:
    std::vector<VirtualCamera*> cameras_;
    uint64_t stamp_ = 0;
};

}  // namespace Platform
