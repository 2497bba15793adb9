#pragma once
// The drawing half of the UI: an overlay pass that draws every canvas over the 3D scene
// with OpenGL ES 3. Each canvas becomes one vertex upload; a batch (quads sharing a
// texture, up to two fonts, a material and a clip) is drawn a run at a time, a run being the
// quads in a row that are shapes or text of one font; masks clip with the scissor. Text is
// drawn from the fonts' distance-field atlases, its outline included. Each run is drawn with
// a program built for just the kinds of quad in it (and a shine only where its material has
// one), made the first time such a run turns up.
//
// GL objects are made on the first draw, in the context current then, and made again in a
// new context after that one closed. Sprite textures come from the renderer's GPU copies
// (GlResources); the fonts' atlases are kept here. ReleaseGraphics() frees our objects
// early, with their context current.
#include "platform/render/DrawHooks.h"
#include "platform/render/GlProgram.h"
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
    // Deletes nothing: the context the programs were made in may have closed already
    // (ReleaseGraphics frees them while it is current).
    ~UiRenderer() override { ForgetPrograms(); }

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
    // One program variant and where its uniforms are (-1 where it has none).
    struct Program {
        GlProgram gl;
        bool failed = false;  // did not build; its runs are left out
        int screen = -1, tint = -1;
        int shineLocation = -1, shineWidth = -1, shinePower = -1, shineColor = -1;
    };
    // Variant bits: one per kind of quad (1 << UiVertexMode), and the shine.
    static constexpr unsigned kShineBit = 16;
    static constexpr unsigned kVariants = 32;

    void EnsurePipeline();
    Program* ProgramFor(unsigned variant);
    void ForgetPrograms();
    uint32_t TextureFor(const Texture* texture);
    uint32_t FontTexture(const Font* font);
    void EnsureIndices(size_t quads);
    void DrawMesh(const UiMesh& mesh, int width, int height);
    void DrawRun(const std::vector<UiVertex>& vertices, const UiBatch& batch, uint32_t first, uint32_t end,
                 int width, int height);
    void ApplyMaterial(const Program& program, const Material* material);

    UiSystem& system_;
    UiMesh mesh_;
    bool missingResourcesReported_ = false;
    uint32_t generation_ = 0;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    size_t vboBytes_ = 0, iboQuads_ = 0;
    Program programs_[kVariants];
    // What the runs drawn so far in this mesh have left set.
    struct DrawState {
        const Program* program = nullptr;
        const Material* material = nullptr;
        bool materialApplied = false;
        bool scissor = false;
        bool blending = true;
    };
    DrawState state_;
    std::unordered_map<uint64_t, GpuTexture> fonts_;
    int lastDrawCalls_ = 0;
    size_t lastQuads_ = 0;
};

}  // namespace Platform
