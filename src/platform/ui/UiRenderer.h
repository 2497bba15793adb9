#pragma once
// The drawing half of the UI: an overlay pass that draws every canvas over the 3D scene
// with OpenGL ES 3. Each canvas becomes one vertex upload and a draw call per batch
// (quads sharing a texture, up to two fonts, a material and a clip); masks clip with the
// scissor. Text is drawn from the fonts' distance-field atlases, its outline included.
//
// GL objects are made on the first draw, in the context current then, and made again in a
// new context after that one closed. Sprite textures come from the renderer's GPU copies
// (GlResources); the fonts' atlases are kept here. ReleaseGraphics() frees our objects
// early, with their context current.
#include "platform/render/DrawHooks.h"
#include "platform/ui/UiMesh.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Platform {

class Texture;
class Font;
class Material;
class UiSystem;

class UiRenderer : public OverlayPass {
public:
    explicit UiRenderer(UiSystem& system) : system_(system) {}
    ~UiRenderer() override = default;

    // Above the game's own overlays, below developer tools.
    int OverlayOrder() const override { return 100; }
    void DrawOverlay(int widthPixels, int heightPixels) override;

    // Frees the GL objects; the context they were made in must be current.
    void ReleaseGraphics();
    // Draw calls and quads of the last frame (all canvases).
    int LastDrawCalls() const { return lastDrawCalls_; }
    size_t LastQuads() const { return lastQuads_; }

private:
    struct GpuTexture {
        uint32_t name = 0;
        uint64_t version = 0;
    };
    bool EnsurePipeline();
    uint32_t TextureFor(const Texture* texture);
    uint32_t FontTexture(const Font* font);
    void EnsureIndices(size_t quads);
    void DrawMesh(const UiMesh& mesh, int width, int height);
    void ApplyMaterial(const Material* material);

    UiSystem& system_;
    UiMesh mesh_;
    bool failed_ = false;
    bool missingResourcesReported_ = false;
    uint32_t generation_ = 0;
    uint32_t program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    size_t vboBytes_ = 0, iboQuads_ = 0;
    int uScreen_ = -1, uTexture_ = -1, uFont0_ = -1, uFont1_ = -1, uTint_ = -1;
    int uShineLocation_ = -1, uShineWidth_ = -1, uShinePower_ = -1, uShineColor_ = -1;
    std::unordered_map<uint64_t, GpuTexture> fonts_;
    int lastDrawCalls_ = 0;
    size_t lastQuads_ = 0;
};

}  // namespace Platform
