#pragma once
// What draws a frame: the GL renderer while a window is open, nothing when headless.
namespace Platform {

class RenderSystem;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void RenderFrame(RenderSystem& system) = 0;
};

}  // namespace Platform
