#pragma once
// The forward renderer on GLES 3. Each frame: the sun's shadow map (none, hard or soft, as
// the light and the quality level allow; what stands still is kept in it from frame to frame
// and only what moves is drawn again), opaque meshes front to back, the sky gradient
// where they left room, see-through ones back to front, particle billboards, text standing
// in the scene, then the overlay passes and the canvases (the UI) in order; nothing of the
// scene is drawn where an overlay says it covers the screen. It needs its GL context current from Init()
// to destruction; everything it keeps on the GPU goes with it.
#include "platform/core/Math.h"
#include "platform/render/DrawHooks.h"
#include "platform/render/GlAtlasTextures.h"
#include "platform/render/GlCanvasRenderer.h"
#include "platform/render/GlOverdrawCounter.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlQuadIndices.h"
#include "platform/render/GlResources.h"
#include "platform/render/GlSceneTarget.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/StillCasterTracker.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class MeshRenderer;
class Material;
class Mesh;
class Camera;

class GlRenderer : public RenderBackend {
public:
    GlRenderer();
    ~GlRenderer() override;

    // Compiles the programs and makes the buffers; false (with `error`) if GL refuses.
    bool Init(std::string* error);
    void RenderFrame(RenderSystem& system) override;
    void PrepareTexture(const Texture& texture) override;
    // Whether every way the game's content draws has been drawn once, with the GL state the
    // frame draws it with (the GL driver compiles code for each mix of program, blending,
    // textures and samplers). Until then each frame after the first draws one more before it
    // draws (the first frames of the loading screen), so that no frame of a run waits for a
    // compile and the first frame shown waits only for what it draws itself. Only the mixes
    // the content uses are drawn: each costs the driver's compiled code for the whole run.
    bool WarmedUp() const { return warmStep_ >= kWarmSteps; }
    // Whether the warm-up draws a surface of `material` the way a frame does: in a frame with
    // shadows or without (`frameShadows`), looking them up or not (`lookups`: a surface that
    // takes shadows goes without past the shadows' reach), one copy at a time or many at once
    // (`copies`). Needs no GL.
    static bool WarmUpCovers(const Material* material, bool frameShadows, bool lookups, bool copies);
    // Clears to a flat colour and nothing else: the bare cost of a frame, for comparison.
    void RenderBareFrame(Vec2i size);
    // The cheapest frame that still covers the screen, for the frame budget's reference:
    // the clear and one full-screen quad with the lit surface shader, under the scene's
    // main camera and light (plain defaults without them).
    void RenderReferenceLayer(RenderSystem& system);
    // Draws the frame again into an offscreen target, counting how often each pixel is
    // shaded, and returns the mean count per pixel; -1 (with the reason logged) if GL cannot
    // count. The screen is left as it was. Benchmarks only: it reads the picture back.
    double MeasureOverdraw(RenderSystem& system);
    // Waits until GL has drawn everything asked so far (benchmarks time whole frames).
    void Finish();
    // The GL renderer's name ("llvmpipe ...").
    std::string DeviceName() const;

    struct Stats {
        int drawCalls = 0;
        int shadowedDrawCalls = 0;  // of the scene's, those that look the shadow map up
        int shadowDrawCalls = 0;
        int canvasDrawCalls = 0;
        int triangles = 0;               // of every pass: shadows, scene and canvases
        int64_t shadowTexelsMended = 0;  // copied from the kept shadow map into the frame's
        int visibleRenderers = 0;
        int billboards = 0;
        int worldTextQuads = 0;
        int occludedPixels = 0;  // screen the overlays cover, where the scene was not drawn
        LightShadows shadows = LightShadows::None;
        int shadowResolution = 0;
        float farClip = 0;
        Vec2i sceneSize{0};  // the pixels the scene was drawn at
    };
    const Stats& LastStats() const { return stats_; }
    // Every draw call of the last frame, shadows and canvases included.
    int LastDrawCallsInAll() const {
        return stats_.drawCalls + stats_.shadowDrawCalls + stats_.canvasDrawCalls;
    }
    GlResources& Resources() { return *resources_; }
    // What draws the canvases; there once Init() has succeeded.
    GlCanvasRenderer& Canvases() { return *canvas_; }

private:
    struct DrawItem {
        const MeshRenderer* renderer;
        const Material* material;
        GlResources::GpuMesh mesh;  // a copy: the table it comes from may grow while items are collected
        const GlProgram* program;
        float distance;
        int variant;
        // With a count, copies of the same mesh and material drawn at once: their placements
        // are these entries of the instance buffer.
        uint32_t instanceFirst = 0, instanceCount = 0;
        // Larger than its distance from the eye (the road, the ground): drawn after the rest.
        bool backdrop = false;
    };
    struct ShadowItem {
        const MeshRenderer* renderer;
        const Material* material;
        GlResources::GpuMesh mesh;
        float dissolve;
        bool cull;
        Vec2 lo, hi;  // the caster's reach across the sun's view (all copies' when grouped)
        uint32_t instanceFirst = 0, instanceCount = 0;
    };
    struct Instance {
        Mat4 model;
        glm::mat3 normal;
    };
    struct InstanceBuffer {
        std::vector<Instance> data;
        unsigned vbo = 0;
        size_t capacity = 0;  // instances the GL buffer holds
    };
    // Where the instanced surface shaders read a copy's placement.
    static constexpr unsigned kInstanceModel = 4, kInstanceNormal = 8;
    struct BillboardVertex {
        Vec3 position;
        Vec2 uv;
        ColorRGBA color;
    };
    struct TextVertex {
        Vec3 position;
        Vec2 uv;  // atlas texels
        uint8_t color[4];
        uint8_t outline[4];
        float spread;  // the outline's reach below the glyph's edge, 0..1 of the distance range
    };
    struct TextBatch {
        unsigned texture;
        Vec2 texel;  // one over the atlas size
        uint32_t firstQuad, quadCount;
    };

    void DrawSky(const Camera& camera, const Mat4& viewProj, const Light* light);
    // The sky grid's lowest row that is not plain horizon colour (the clear colour) everywhere.
    static int FirstSkyRow(const Camera& camera, const Mat4& viewProj, const Light* light, int columns,
                           int rows);
    void ShadowPass(RenderSystem& system, const Camera& camera, const Light& light, LightShadows mode);
    void DrawItems(std::vector<DrawItem>& items, RenderSystem& system, const Camera& camera,
                   const Mat4& viewProj, const Light* light, LightShadows mode);
    void SetFrameUniforms(const GlProgram& program, RenderSystem& system, const Camera& camera,
                          const Mat4& viewProj, const Light* light, LightShadows mode);
    void SetMaterialUniforms(const GlProgram& program, const Material* material);
    void DrawBillboards(const RenderSystem& system, const Mat4& view, const Mat4& viewProj);
    void DrawWorldText(const RenderSystem& system, const Mat4& view, const Mat4& viewProj);
    void DrawOverlays(const RenderSystem& system, Vec2i size);
    // Keeps the scene out of what the overlays' occluders cover.
    // `scale` takes screen pixels to the scene's.
    void MaskOccluded(const RenderSystem& system, Vec2i size, Vec2 scale);
    // True when one occluder covers the whole screen (a loading screen): the scene and its
    // shadows would only be painted over.
    static bool ScreenCovered(const RenderSystem& system, Vec2i size);
    // Surface program variants, by these bits; built on first use. Hard and soft shadows share
    // one: they differ only in how the shadow map is filtered. Glossy and matte ones share one
    // too: the highlight is worked out per vertex, and is nothing where the gloss is 0.
    enum Variant { kShadows = 1, kUnlit = 2, kDissolve = 4, kTextured = 8, kInstanced = 16, kVariants = 32 };
    const GlProgram* Surface(int variant);
    static int VariantFor(const Material* material, bool shadowed);
    // Opaque copies of one mesh with one material (coins) cost one draw, placed where the
    // nearest of them is in the near-to-far order; with the shadow lookup if any of them has it.
    static bool SameCopy(const DrawItem& a, const DrawItem& b);
    void GroupSceneCopies();
    void GroupShadowCopies(std::vector<ShadowItem>& items, InstanceBuffer& instances);
    // Draws `items` where they fall in the world texels [x0, x1) x [y0, y1) of the bound
    // shadow map, clearing that part first if asked.
    void DrawShadowRegion(const std::vector<ShadowItem>& items, InstanceBuffer& instances,
                          const Mat4& lightView, int64_t x0, int64_t x1, int64_t y0, int64_t y1, bool clear);
    void UploadInstances(InstanceBuffer& buffer);
    void DrawInstances(const GlResources::GpuMesh& mesh, const InstanceBuffer& buffer, uint32_t first,
                       uint32_t count);

    std::unique_ptr<GlResources> resources_;
    GlQuadIndices quadIndices_;
    GlAtlasTextures atlases_;
    std::unique_ptr<GlCanvasRenderer> canvas_;
    // A way the content draws a surface: a variant of lit surfaces (kShadows set; without
    // shadows in the frame it is the variant without) or of unlit ones, and its blending.
    struct WarmSurface {
        int variant;
        MaterialRenderMode mode;
    };
    // The content's: lit and unlit opaque surfaces, one or many copies of them, lit ones past
    // the shadows' reach (no lookup), unlit see-through ones, and the lit surface that
    // dissolves (the shoe's colour fade).
    static constexpr WarmSurface kWarmSurfaces[] = {
        {kShadows, MaterialRenderMode::Opaque},
        {kShadows | kInstanced, MaterialRenderMode::Opaque},
        {0, MaterialRenderMode::Opaque},
        {kInstanced, MaterialRenderMode::Opaque},
        {kShadows | kDissolve, MaterialRenderMode::Opaque},
        {kUnlit, MaterialRenderMode::Opaque},
        {kUnlit | kInstanced, MaterialRenderMode::Opaque},
        {kUnlit, MaterialRenderMode::Transparent},
    };
    static constexpr int kWarmSurfaceCount = static_cast<int>(std::size(kWarmSurfaces));
    // One warm-up step a frame: the shadow map's depth programs, the surfaces, then the
    // canvas's programs. `draw`: also draw, into one pixel that the frame then clears.
    void WarmUpStep(RenderSystem& system, Vec2i size, bool draw);
    // One surface drawn with the state a frame draws it with: its blending, the white texture,
    // and the shadow map in the light's filtering where it looks shadows up.
    void WarmUpSurface(const WarmSurface& surface, LightShadows mode, Vec2i size);
    // The shadow map's depth programs, drawn once each way the shadow pass draws them.
    void WarmUpShadowDepth();
    // The quad the warm-up draws with, on the GPU. Copies get a quad of their own: to the GL
    // driver, a vertex array that has held per-copy placements is another mix than one that
    // never has, as the meshes drawn one at a time never have.
    const GlResources::GpuMesh* WarmQuad(bool copies);
    static constexpr int kCanvasWarmSteps = static_cast<int>(GlCanvasRenderer::kWarmSteps);
    static constexpr int kWarmSteps = 1 + kWarmSurfaceCount + kCanvasWarmSteps;
    int warmStep_ = 0;
    std::unique_ptr<GlProgram> surface_[kVariants];
    bool surfaceFailed_[kVariants] = {};
    GlProgram depth_;
    GlProgram depthDissolve_;
    GlProgram depthInstanced_;
    bool depthInstancedFailed_ = false;
    GlProgram sky_;
    GlProgram billboard_;
    GlProgram text_;
    ShadowMap shadowMap_;
    // Where the kept shadow map stands: the sun and texel size it was drawn for, its first
    // column and row in the world's grid of texels, and its depth range.
    struct StillSquare {
        bool valid = false;
        int size = 0;
        Vec3 lightDir{0};
        float texel = 0;
        int64_t x = 0, y = 0;
        float zNear = 0, zFar = 0;
    };
    StillSquare still_;
    // A rectangle of the world's texels, [x0, x1) by [y0, y1).
    struct TexelRect {
        int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    };
    // Copies the kept map into the frame's one where the two differ (where the moving casters
    // were drawn and where the kept map has changed since), before this frame's are drawn.
    void MendFrameMap();
    // Adds `rect` to `rects`, merged with one already there when copying the two as one costs
    // little more: each copy is a draw of the driver's, so a few larger ones beat many small.
    static void AddMendRect(std::vector<TexelRect>& rects, TexelRect rect);
    static constexpr size_t kMaxMendRects = 32;
    std::vector<TexelRect> moved_;        // what the moving casters covered in the frame's map
    std::vector<TexelRect> nowMoved_;     // this frame's, while they are collected
    std::vector<TexelRect> keptChanged_;  // what the kept map has redrawn since the last mend
    bool frameMapStale_ = true;           // the frame's map is to be copied whole
    StillCasterTracker stillCasters_;
    int shadowTexels_ = 0;        // the view's square, in texels (the quality's resolution)
    unsigned shadowTexture_ = 0;  // the map the frame's lookups read
    GlOverdrawCounter overdraw_;
    GlSceneTarget sceneTarget_;
    std::unique_ptr<Mesh> layerQuad_;   // the reference layer's full-screen quad, in clip space
    std::unique_ptr<Mesh> copiesQuad_;  // the same, for the warm-up's draws of copies
    unsigned screenFramebuffer_ = 0;    // where the frame goes: the window, or the counting target
    bool countingOverdraw_ = false;
    bool shadowMapFailed_ = false;
    unsigned emptyVao_ = 0;
    unsigned billboardVao_ = 0, billboardVbo_ = 0;
    size_t billboardCapacity_ = 0;  // quads the vertex buffer holds
    unsigned textVao_ = 0, textVbo_ = 0;
    size_t textCapacity_ = 0;

    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<ShadowItem> shadowItems_;    // the moving casters
    std::vector<ShadowItem> stillItems_;     // the still ones, in the kept map
    std::vector<ShadowItem> pieceItems_[4];  // those over each piece of a region being drawn
    InstanceBuffer sceneInstances_, shadowInstances_, stillInstances_, warmInstances_;
    std::vector<BillboardVertex> billboardVertices_;
    std::vector<TextVertex> textVertices_;
    std::vector<TextBatch> textBatches_;
    Mat4 shadowMatrix_{1.0f};
    Vec2 shadowFade_{0};  // view depth to how much of the shadow shows: clamp(z * x + y, 0, 1)
    uint64_t frame_ = 0;
    Stats stats_;
    bool initialised_ = false;
};

}  // namespace Platform
