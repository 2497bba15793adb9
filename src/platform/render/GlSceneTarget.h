#pragma once
// An offscreen colour and depth target for drawing the 3D scene at fewer pixels than the
// screen (a quality level's render scale), then stretching it onto the screen before the UI
// is drawn there at full size. It needs the GL context current from Ensure() to destruction.
#include "platform/core/Math.h"

namespace Platform {

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // (Re)makes the target at `size`; false if GL cannot, and then for good (the scene is
    // drawn at full size instead).
    bool Ensure(Vec2i size);
    unsigned Framebuffer() const { return fbo_; }
    // Stretches the picture onto `framebuffer`, which is `size` pixels, smoothly.
    void Present(unsigned framebuffer, Vec2i size) const;

private:
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    Vec2i size_{0};
    bool failed_ = false;
};

}  // namespace Platform
