#pragma once
// The forward renderer on GLES 3. Each frame: the sun's shadow map (none, hard or soft, as
// the light and the quality level allow), the sky gradient, opaque meshes front to back by
// state, see-through ones back to front, particle billboards, then the overlay passes (the
// UI) in order. It needs its GL context current from Init() to destruction; everything it
// keeps on the GPU goes with it.
#include "platform/core/Math.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlResources.h"
#include "platform/render/Light.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/ShadowMap.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class MeshRenderer;
class Material;
class Camera;

class GlRenderer : public RenderBackend {
public:
    GlRenderer();
    ~GlRenderer() override;

    // Compiles the programs and makes the buffers; false (with `error`) if GL refuses.
    bool Init(std::string* error);
    // Builds the program variants a level soon needs (dissolving and glossy surfaces), so the
    // first colour change does not wait for a compile. For the loading screen.
    void Prewarm();
    void RenderFrame(RenderSystem& system) override;
    // Clears to a flat colour and nothing else: the bare cost of a frame, for comparison.
    void RenderBareFrame(Vec2i size);
    // Waits until GL has drawn everything asked so far (benchmarks time whole frames).
    void Finish();
    // The GL renderer's name ("llvmpipe ...").
    std::string DeviceName() const;

    struct Stats {
        int drawCalls = 0;
        int shadowDrawCalls = 0;
        int visibleRenderers = 0;
        int billboards = 0;
        LightShadows shadows = LightShadows::None;
        int shadowResolution = 0;
        float farClip = 0;
    };
    const Stats& LastStats() const { return stats_; }
    GlResources& Resources() { return *resources_; }

private:
    struct DrawItem {
        const MeshRenderer* renderer;
        const Material* material;
        GlResources::GpuMesh mesh;  // a copy: the table it comes from may grow while items are collected
        const GlProgram* program;
        float distance;
    };
    struct BillboardVertex {
        Vec3 position;
        Vec2 uv;
        ColorRGBA color;
    };

    void DrawSky(const Camera& camera, const Mat4& viewProj, const Light* light);
    void ShadowPass(RenderSystem& system, const Camera& camera, const Light& light, LightShadows mode);
    void DrawItems(std::vector<DrawItem>& items, RenderSystem& system, const Camera& camera,
                   const Mat4& viewProj, const Light* light, LightShadows mode);
    void SetFrameUniforms(const GlProgram& program, RenderSystem& system, const Camera& camera,
                          const Mat4& viewProj, const Light* light, LightShadows mode);
    void SetMaterialUniforms(const GlProgram& program, const Material* material);
    void DrawBillboards(const Mat4& view, const Mat4& viewProj);
    void DrawOverlays(Vec2i size);
    // Surface program variants, by these bits; built on first use.
    enum Variant {
        kHard = 1,
        kSoft = 2,
        kUnlit = 4,
        kDissolve = 8,
        kTextured = 16,
        kGlossy = 32,
        kVariants = 64
    };
    const GlProgram* Surface(int variant);
    const GlProgram* ProgramFor(const Material* material, LightShadows mode);

    std::unique_ptr<GlResources> resources_;
    std::unique_ptr<GlProgram> surface_[kVariants];
    bool surfaceFailed_[kVariants] = {};
    GlProgram depth_;
    GlProgram depthDissolve_;
    GlProgram sky_;
    GlProgram billboard_;
    ShadowMap shadowMap_;
    bool shadowMapFailed_ = false;
    unsigned emptyVao_ = 0;
    unsigned billboardVao_ = 0, billboardVbo_ = 0, billboardIbo_ = 0;
    size_t billboardCapacity_ = 0;  // quads the buffers hold

    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<BillboardVertex> billboardVertices_;
    Mat4 shadowMatrix_{1.0f};
    float shadowDistance_ = 0;
    uint64_t frame_ = 0;
    Stats stats_;
    bool initialised_ = false;
};

}  // namespace Platform
