#pragma once
// The enabled virtual cameras of an engine, for the brains to choose from, and whether their
// pictures are worked out at all: where nothing draws (headless play), nothing but drawing
// reads where a camera is, so the brains still choose the live camera and time their blends
// but neither track the virtual cameras nor move the real one.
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

    // On by default; an engine that never draws turns it off once, before play.
    void SetTracking(bool tracking) { tracking_ = tracking; }
    bool Tracking() const { return tracking_; }

private:
    bool tracking_ = true;
    std::vector<VirtualCamera*> cameras_;
    uint64_t stamp_ = 0;
};

}  // namespace Platform
