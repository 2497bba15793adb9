#pragma once
// What draws a frame: the GL renderer while a window is open, nothing when headless.
namespace Platform {

class RenderSystem;
class Texture;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void RenderFrame(RenderSystem& system) = 0;
    // Puts a picture on the GPU ahead of its first draw, so that frame does not stall on the
    // decode and upload; a texture already there costs nothing.
    virtual void PrepareTexture(const Texture& /*texture*/) {}
};

}  // namespace Platform
