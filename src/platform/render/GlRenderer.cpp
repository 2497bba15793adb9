/*
 * Draws a frame of the scene through OpenGL ES 3, from culling to the UI. Init() builds the
 * programs and buffers, and until it has succeeded RenderFrame() returns at once. RenderFrame()
 * sorts what the camera sees into opaque and transparent lists, has ShadowPass() bring the shadow
 * map up to date, then draws opaque items, sky, transparent items, billboards, world text and
 * overlays in that order. Equal meshes are folded into instanced draws on the way. The passes
 * share GL state, the frame number, the statistics and a shadow map kept from frame to frame, so
 * their order matters.
 */
#include "platform/render/GlRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/shaders/BillboardFragment.glsl.h"
#include "platform/render/shaders/BillboardVertex.glsl.h"
#include "platform/render/shaders/SkyFragment.glsl.h"
#include "platform/render/shaders/SkyVertex.glsl.h"
#include "platform/render/shaders/SurfaceFragment.glsl.h"
#include "platform/render/shaders/SurfaceVertex.glsl.h"
#include "platform/render/shaders/WorldTextFragment.glsl.h"
#include "platform/render/shaders/WorldTextVertex.glsl.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// Material properties the shaders read, looked up once.
struct Ids {
    int emission = Material::PropertyToID("_EmissionColor");
    int rimColor = Material::PropertyToID("_RimColor");
    int gloss = Material::PropertyToID("_Glossiness");
    int shadowTint = Material::PropertyToID("_ShadowTint");
    int dissolve = Material::DissolveAmountId();
    int edgeColor = Material::PropertyToID("_DissolveEdgeColor");
    int edgeWidth = Material::PropertyToID("_DissolveEdgeWidth");
    int dissolveScale = Material::PropertyToID("_DissolveScale");
};
// The ids are looked up on the first call rather than during static initialisation, and later
// calls return the same object.
const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

// The defaults that make a plain material look like the rest of the game.
const ColorRGBA kRimColor{1, 1, 1, 0.28f};
const ColorRGBA kShadowTint{0.62f, 0.52f, 0.95f, 0.35f};
const ColorRGBA kEdgeColor{1.0f, 0.78f, 0.35f, 1};
constexpr float kEdgeWidth = 0.08f;
constexpr float kDissolveScale = 5.0f;

// A point p is on the inner side when dot(n, p) + d is at least 0. The normal is not scaled to
// length one, so the sum is good for its sign and not as a distance.
struct Plane {
    Vec3 n;
    float d;
};

// Reads the six planes straight out of the view-projection matrix. glm indexes by column first, so
// r0 to r3 gather its rows. Clip space keeps -w <= x, which is (r3 + r0) · p >= 0, and x <= w
// gives r3 - r0; y and z follow the same way. The planes come out in world space, as the matrix
// takes world positions.
void FrustumPlanes(const Mat4& m, Plane out[6]) {
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const Vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) out[i] = {Vec3(p[i]), p[i].w};
}

// Tests a box against each plane by its corner farthest along the normal. With a normal of (1, 0,
// 0), d = 0 and a half width of 2, a centre at x = -3 gives -3 + 2 < 0 and is hidden, while one at
// x = -1 stays. A box outside near a corner of the frustum can still pass, which costs a draw but
// loses nothing from the picture.
bool Visible(const Plane planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const float r = glm::dot(b.extents, glm::abs(planes[i].n));
        if (glm::dot(planes[i].n, b.center) + planes[i].d + r < 0) return false;
    }
    return true;
}

// Sets blending and depth writing together. glClear() obeys the depth mask as well, so a pass that
// blends goes back to Opaque or turns the mask on itself before depth is next cleared.
void SetBlend(MaterialRenderMode mode) {
    switch (mode) {
        case MaterialRenderMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case MaterialRenderMode::Transparent:
            glEnable(GL_BLEND);
            // Alpha has factors of its own, so that the target gathers coverage: 0.5 over an alpha
            // of 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case MaterialRenderMode::Additive:
            glEnable(GL_BLEND);
            // Adds light to the colour and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

// These overloads write to the program in use, so glUseProgram() has to come first. A location of
// -1 belongs to a uniform the variant leaves out, and the call is saved.
void Uniform(int loc, const Vec3& v) {
    if (loc >= 0) glUniform3f(loc, v.x, v.y, v.z);
}
void Uniform(int loc, const Vec4& v) {
    if (loc >= 0) glUniform4f(loc, v.x, v.y, v.z, v.w);
}
void Uniform(int loc, float v) {
    if (loc >= 0) glUniform1f(loc, v);
}
void Uniform(int loc, const Mat4& m) {
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m));
}

// Clamps before rounding, so a colour brighter than 1 ends at 255 instead of wrapping round in the
// byte. A channel of 0.5 gives 127.5 and is stored as 128.
void SetBytes(uint8_t (&out)[4], const ColorRGBA& c) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
}

// How far along the view shadows reach: the shadow map covers the view up to here, and a
// shadow fades out to nothing at it.
float ShadowReach(const Camera& camera) {
    // The reach ends at least 0.1 past the near plane, which keeps the slice fitted by
    // ShadowPass() from having no depth: a shadow distance of 0 with a near plane of 0.3 gives
    // 0.4.
    const float nearPlane = std::max(camera.nearClipPlane, 0.01f);
    return std::max(std::min(QualitySettings::Current().shadowDistance, camera.farClipPlane),
                    nearPlane + 0.1f);
}

// The nearest view depth of a box, along the camera's forward axis from the eye.
float NearestViewDepth(const Bounds& b, const Vec3& eye, const Vec3& forward) {
    // Takes the depth of the centre and subtracts how far the box reaches along the axis. A centre
    // 10 ahead with a half size of 2 that way gives 8; a box that reaches behind the eye can give
    // a negative depth.
    return glm::dot(forward, b.center - eye) - glm::dot(glm::abs(forward), b.extents);
}

// Gives the lesser of what the light asks for and what the quality level allows. HardOnly turns
// Soft into Hard but leaves None as None, and a missing or unlit light casts nothing.
LightShadows EffectiveShadows(const Light* light) {
    if (!light || light->intensity <= 0) return LightShadows::None;
    LightShadows mode = light->shadows;
    switch (QualitySettings::Current().shadows) {
        case ShadowQuality::Disable:
            return LightShadows::None;
        case ShadowQuality::HardOnly:
            return mode == LightShadows::Soft ? LightShadows::Hard : mode;
        case ShadowQuality::All:
            break;
    }
    return mode;
}

}  // namespace

GlRenderer::GlRenderer() = default;

// Deletes GL objects, so the context has to be current here. The canvas renderer was built on
// resources_ and goes before it, as do the meshes that were uploaded through it.
GlRenderer::~GlRenderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    for (InstanceBuffer* b : {&sceneInstances_, &shadowInstances_, &stillInstances_})
        if (b->vbo) glDeleteBuffers(1, &b->vbo);
    if (billboardVao_) glDeleteVertexArrays(1, &billboardVao_);
    if (billboardVbo_) glDeleteBuffers(1, &billboardVbo_);
    if (textVao_) glDeleteVertexArrays(1, &textVao_);
    if (textVbo_) glDeleteBuffers(1, &textVbo_);
    canvas_.reset();
    layerQuad_.reset();
    copiesQuad_.reset();
    shadowMap_.Release();
    resources_.reset();
}

// Returns false with the reason in *error. The flag initialised_ is set at the very end, so after
// a failure the frame calls that test it do nothing. The copies variant of the depth program is
// optional, and its failure is just logged.
bool GlRenderer::Init(std::string* error) {
    const char* sv = Shaders::kSurfaceVertex;
    const char* sf = Shaders::kSurfaceFragment;
    std::string err;
    // The chain stops at the first program that does not build, so err holds that program's
    // message.
    const bool ok =
        depth_.Build("shadow depth", sv, sf, "#define DEPTH_ONLY\n", &err) &&
        depthDissolve_.Build("shadow depth (dissolve)", sv, sf, "#define DEPTH_ONLY\n#define DISSOLVE\n",
                             &err) &&
        sky_.Build("sky", Shaders::kSkyVertex, Shaders::kSkyFragment, "", &err) &&
        billboard_.Build("billboard", Shaders::kBillboardVertex, Shaders::kBillboardFragment, "", &err) &&
        text_.Build("world text", Shaders::kWorldTextVertex, Shaders::kWorldTextFragment, "", &err);
    if (!ok) {
        if (error) *error = err;
        return false;
    }
    // Without it every copy casts its shadow with a draw of its own.
    if (std::string why; !depthInstanced_.Build("shadow depth (copies)", sv, sf,
                                                "#define DEPTH_ONLY\n#define INSTANCED\n", &why)) {
        Log::Error("renderer: " + why);
        depthInstancedFailed_ = true;
    }
    // The plain variants every scene uses are built now; the rest when first drawn.
    for (int v : {0, int(kShadows), int(kUnlit)})
        if (!Surface(v)) {
            // Surface() falls back to the plain variant when another one fails, so this is reached
            // when variant 0 itself does not build.
            if (error) *error = "the surface shaders do not compile (see the log)";
            return false;
        }
    resources_ = std::make_unique<GlResources>();
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &billboardVao_);
    glGenBuffers(1, &billboardVbo_);
    // Has to come before the vertex arrays below: it creates the buffer they record, and it leaves
    // no vertex array bound.
    quadIndices_.Ensure(256);
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    // The binding is recorded in the vertex array. When the index buffer grows later it keeps its
    // name, so this does not have to be repeated.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_.Buffer());
    const GLsizei stride = sizeof(BillboardVertex);
    glEnableVertexAttribArray(0);
    // Each attribute pointer remembers the buffer bound to GL_ARRAY_BUFFER at the time of the
    // call, which is why billboardVbo_ is bound above and need not be bound again for drawing.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, color)));

    glGenVertexArrays(1, &textVao_);
    glGenBuffers(1, &textVbo_);
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_.Buffer());
    const GLsizei textStride = sizeof(TextVertex);
    const auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, textStride, at(offsetof(TextVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, textStride, at(offsetof(TextVertex, uv)));
    glEnableVertexAttribArray(2);
    // The colours are bytes normalised by GL: 255 reaches the shader as 1.0. This keeps a text
    // vertex smaller than one with float colours.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, textStride, at(offsetof(TextVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, textStride, at(offsetof(TextVertex, outline)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, textStride, at(offsetof(TextVertex, spread)));
    // Unbound so that a later element buffer binding does not change what textVao_ has recorded.
    glBindVertexArray(0);
    canvas_ = std::make_unique<GlCanvasRenderer>(*resources_, quadIndices_, atlases_);
    // The warm-up draws with it from the second frame on; on the GPU from the start, so the
    // copies a scene's first frame leaves are all there are in steady play.
    layerQuad_ = std::make_unique<Mesh>(MeshBuilder::Quad({2, 2}), "reference layer");
    resources_->Use(*layerQuad_);
    copiesQuad_ = std::make_unique<Mesh>(MeshBuilder::Quad({2, 2}), "warm-up copies");
    resources_->Use(*copiesQuad_);
    // Four corners for each of 256 glyphs. The lists reserved here are emptied and refilled in
    // use, keeping their storage, so frames within these sizes do not allocate for them.
    textVertices_.reserve(256 * 4);
    textBatches_.reserve(16);
    opaque_.reserve(256);
    transparent_.reserve(64);
    shadowItems_.reserve(256);
    sceneInstances_.data.reserve(256);
    shadowInstances_.data.reserve(256);
    stillInstances_.data.reserve(256);
    stillItems_.reserve(256);
    for (auto& piece : pieceItems_) piece.reserve(256);
    for (auto* rects : {&moved_, &nowMoved_, &keptChanged_}) rects->reserve(kMaxMendRects);
    // GL holds an error until it is asked for, so one check at the end covers the set-up calls
    // above.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    initialised_ = true;
    return true;
}

// Builds a variant the first time it is asked for and keeps it. A variant that fails is remembered
// in surfaceFailed_, so it is not compiled and logged again each frame, and its callers get the
// plain variant instead. The result is null just when variant 0 does not build. Callers that must
// know whether they got the real thing compare the pointer with surface_[variant].
const GlProgram* GlRenderer::Surface(int variant) {
    if (surface_[variant]) return surface_[variant].get();
    if (surfaceFailed_[variant]) return variant == 0 ? nullptr : Surface(0);
    std::string defines, name = "surface";
    if (variant & kUnlit) defines += "#define UNLIT\n", name += " unlit";
    if (variant & kShadows) defines += "#define SHADOWS\n", name += " shadows";
    if (variant & kDissolve) defines += "#define DISSOLVE\n", name += " dissolve";
    if (variant & kTextured) defines += "#define TEXTURED\n", name += " textured";
    if (variant & kInstanced) defines += "#define INSTANCED\n", name += " copies";
    auto program = std::make_unique<GlProgram>();
    std::string error;
    if (!program->Build(name, Shaders::kSurfaceVertex, Shaders::kSurfaceFragment, defines, &error)) {
        Log::Error("renderer: " + error);
        surfaceFailed_[variant] = true;
        return variant == 0 ? nullptr : Surface(0);
    }
    surface_[variant] = std::move(program);
    return surface_[variant].get();
}

// Turns a material into the bits that choose its program. No material counts as the lit "toon"
// shader. Other shaders are unlit and do not take the shadow bit even when shadowed is true: a
// textured one gives kUnlit | kTextured. Dissolving and texture bits are added on top, so a
// material that does not dissolve does not pay for it.
int GlRenderer::VariantFor(const Material* material, bool shadowed) {
    int variant = 0;
    if (material && material->shader() != "toon")
        variant |= kUnlit;
    else if (shadowed)
        variant |= kShadows;
    if (material && material->GetFloat(Material::DissolveAmountId(), 0) > 0) variant |= kDissolve;
    if (material && material->mainTexture) variant |= kTextured;
    return variant;
}

// Copies share the vertex array and the material. Setting kShadows on both sides of the comparison
// takes that bit out of it, so a copy within the shadows' reach and one beyond it still match.
bool GlRenderer::SameCopy(const DrawItem& a, const DrawItem& b) {
    return a.mesh.vao == b.mesh.vao && a.material == b.material &&
           (a.variant | kShadows) == (b.variant | kShadows);
}

// Folds opaque items that show the same mesh with the same material into one instanced draw, at
// the place of the first of them. With the list sorted as A B A C, the result is A (two copies),
// B, C. An item whose renderer has been set to null went into an earlier group. The list is
// compacted in place, which works because kept does not run ahead of i.
void GlRenderer::GroupSceneCopies() {
    sceneInstances_.data.clear();
    size_t kept = 0;
    for (size_t i = 0; i < opaque_.size(); ++i) {
        DrawItem item = opaque_[i];
        if (!item.renderer) continue;  // drawn with an earlier copy
        int variant = item.variant;
        bool copies = false;
        for (size_t j = i + 1; j < opaque_.size(); ++j)
            if (opaque_[j].renderer && SameCopy(opaque_[j], item)) {
                copies = true;
                // Copies on both sides of the shadows' reach all look shadows up, in one draw.
                variant |= opaque_[j].variant & kShadows;
            }
        // Items without a partner keep their own program and the model uniform, so single meshes
        // need no instance data.
        const GlProgram* instanced = copies ? Surface(variant | kInstanced) : nullptr;
        // A variant that did not build falls back to one that draws a single copy.
        if (instanced && instanced == surface_[variant | kInstanced].get()) {
            // The item changes just here. If the instanced variant did not build, it keeps its own
            // program and variant, and its copies stay in the list to be drawn one by one.
            item.program = instanced;
            item.variant = variant;
            // The placements of a group are pushed one after another, so a first index and a count
            // are enough to find them in the shared buffer.
            item.instanceFirst = static_cast<uint32_t>(sceneInstances_.data.size());
            for (size_t j = i; j < opaque_.size(); ++j)
                if (opaque_[j].renderer && SameCopy(opaque_[j], item)) {
                    const auto& cache = opaque_[j].renderer->Cache();
                    sceneInstances_.data.push_back({cache.world, cache.normal});
                    if (j > i) opaque_[j].renderer = nullptr;
                }
            item.instanceCount = static_cast<uint32_t>(sceneInstances_.data.size()) - item.instanceFirst;
        }
        opaque_[kept++] = item;
    }
    opaque_.resize(kept);
}

// Does for shadow casters what GroupSceneCopies() does for the scene. Materials may differ here as
// long as the culling agrees, because plain depth does not show them. Dissolving casters stay
// single, since the instanced depth program is built without DISSOLVE. Placements are appended to
// what instances already holds, which lets DrawShadowRegion() gather several pieces in one buffer.
void GlRenderer::GroupShadowCopies(std::vector<ShadowItem>& items, InstanceBuffer& instances) {
    // Leaves the list as it is, with each caster drawn by itself.
    if (depthInstancedFailed_) return;
    const auto same = [](const ShadowItem& a, const ShadowItem& b) {
        return a.mesh.vao == b.mesh.vao && a.cull == b.cull && a.dissolve <= 0 && b.dissolve <= 0;
    };
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        ShadowItem item = items[i];
        if (!item.renderer) continue;
        bool copies = false;
        for (size_t j = i + 1; j < items.size() && !copies; ++j)
            copies = items[j].renderer && same(items[j], item);
        if (copies) {
            item.instanceFirst = static_cast<uint32_t>(instances.data.size());
            for (size_t j = i; j < items.size(); ++j)
                if (items[j].renderer && same(items[j], item)) {
                    const auto& cache = items[j].renderer->Cache();
                    instances.data.push_back({cache.world, cache.normal});
                    // The merged item's rectangle grows to cover each copy taken in.
                    item.lo = glm::min(item.lo, items[j].lo);
                    item.hi = glm::max(item.hi, items[j].hi);
                    if (j > i) items[j].renderer = nullptr;
                }
            item.instanceCount = static_cast<uint32_t>(instances.data.size()) - item.instanceFirst;
        }
        items[kept++] = item;
    }
    items.resize(kept);
}

// Copies the gathered placements to the GPU. The capacity counts instances and at least doubles
// when it is too small: 65 instances in a buffer of 64 give 128, while 300 give exactly 300.
// Doubling keeps a slowly growing scene from making new storage each frame.
void GlRenderer::UploadInstances(InstanceBuffer& buffer) {
    if (buffer.data.empty()) return;
    if (!buffer.vbo) glGenBuffers(1, &buffer.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
    if (buffer.data.size() > buffer.capacity) {
        buffer.capacity = std::max(buffer.data.size(), std::max<size_t>(buffer.capacity * 2, 64));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.capacity * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(buffer.data.size() * sizeof(Instance)),
                    buffer.data.data());
}

void GlRenderer::DrawInstances(const GlResources::GpuMesh& mesh, const InstanceBuffer& buffer, uint32_t first,
                               uint32_t count) {
    // The mesh's own vertex array is bound; its placements come from the instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
    // OpenGL ES 3.0 has no instanced draw that starts at a given instance, so the attribute
    // pointers are moved to the group's first placement instead. A group with first = 3 starts 3 *
    // sizeof(Instance) bytes into the buffer.
    const size_t base = static_cast<size_t>(first) * sizeof(Instance);
    const auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kInstanceModel + c);
        // A 4x4 matrix attribute takes four locations in a row, one for each column.
        glVertexAttribPointer(kInstanceModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(base + offsetof(Instance, model) + c * sizeof(Vec4)));
        // A divisor of 1 moves the attribute on once per instance rather than once per vertex.
        glVertexAttribDivisor(kInstanceModel + c, 1);
    }
    // The normal matrix is 3x3, so it takes three locations with columns a Vec3 apart.
    for (GLuint c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(kInstanceNormal + c);
        glVertexAttribPointer(kInstanceNormal + c, 3, GL_FLOAT, GL_FALSE, stride,
                              at(base + offsetof(Instance, normal) + c * sizeof(Vec3)));
        glVertexAttribDivisor(kInstanceNormal + c, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    stats_.triangles += mesh.indexCount / 3 * static_cast<int>(count);
    // Other draws of this mesh place it with the model uniform.
    for (GLuint c = 0; c < 4; ++c) glDisableVertexAttribArray(kInstanceModel + c);
    for (GLuint c = 0; c < 3; ++c) glDisableVertexAttribArray(kInstanceNormal + c);
}

void GlRenderer::RenderBareFrame(Vec2i size) {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    glViewport(0, 0, size.x, size.y);
    // Depth writing has to be on, or the clear would leave the old depth in place.
    glDepthMask(GL_TRUE);
    glClearColor(0.5f, 0.7f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws one plain quad over the whole screen with variant 0 and no material, without culling,
// shadows or overlays. It clears and sets its own state, so it does not depend on what was drawn
// before.
void GlRenderer::RenderReferenceLayer(RenderSystem& system) {
    if (!initialised_) return;
    // Frame numbers are shared with RenderFrame(), which moves on to a new one and so sets the
    // frame uniforms again over the ones written here.
    ++frame_;
    const Vec2i size = system.ScreenSize();
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    glViewport(0, 0, size.x, size.y);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClearColor(0.5f, 0.7f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Clip space from corner to corner: the quad covers the screen whatever the camera.
    if (!layerQuad_) layerQuad_ = std::make_unique<Mesh>(MeshBuilder::Quad({2, 2}), "reference layer");
    const GlResources::GpuMesh* gpu = resources_->Use(*layerQuad_);
    const GlProgram* program = Surface(0);
    if (!gpu || !program) return;
    glUseProgram(program->Id());
    // The camera gives fog, light and view values, but the identity takes the place of its matrix
    // so that the quad stays in clip space. Without a camera just the matrix is set.
    if (const Camera* camera = system.MainCamera())
        SetFrameUniforms(*program, system, *camera, Mat4(1.0f), system.MainLight(), LightShadows::None);
    else
        Uniform(program->Loc().viewProj, Mat4(1.0f));
    SetMaterialUniforms(*program, nullptr);
    // SetMaterialUniforms() has turned culling on, and the quad has to show whichever way it is
    // wound.
    glDisable(GL_CULL_FACE);
    Uniform(program->Loc().model, Mat4(1.0f));
    if (program->Loc().normalMatrix >= 0) {
        const glm::mat3 identity(1.0f);
        glUniformMatrix3fv(program->Loc().normalMatrix, 1, GL_FALSE, glm::value_ptr(identity));
    }
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// Tells whether the warm-up table holds the mix of variant and blend mode that such a draw would
// use. Without shadows in the frame WarmUpSurface() drops the shadow bit, so the table is read the
// same way here: an entry with kShadows | kTextured then covers a draw with kTextured alone.
bool GlRenderer::WarmUpCovers(const Material* material, bool frameShadows, bool lookups, bool copies) {
    int variant = VariantFor(material, frameShadows && lookups);
    if (copies) variant |= kInstanced;
    const MaterialRenderMode mode = material ? material->renderMode : MaterialRenderMode::Opaque;
    return std::any_of(std::begin(kWarmSurfaces), std::end(kWarmSurfaces), [&](const WarmSurface& s) {
        const int warmed = frameShadows ? s.variant : s.variant & ~kShadows;
        return warmed == variant && s.mode == mode;
    });
}

// Does one step per call, so the cost is spread over frames. Step 0 is shadow depth, steps 1 to
// kWarmSurfaceCount take the table's entries 0 and up, and the steps after that are the canvas
// renderer's, counted from 0 again. The counter moves on even when draw is false.
void GlRenderer::WarmUpStep(RenderSystem& system, Vec2i size, bool draw) {
    const int step = warmStep_++;
    if (step == 0) {
        // First, as it makes the shadow map the shadowed surfaces are then drawn with.
        if (draw) WarmUpShadowDepth();
        return;
    }
    if (step <= kWarmSurfaceCount) {
        if (draw) WarmUpSurface(kWarmSurfaces[step - 1], EffectiveShadows(system.MainLight()), size);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    canvas_->WarmUp(static_cast<unsigned>(step - 1 - kWarmSurfaceCount), size, draw);
}

// Draws one entry of the warm-up table into a single pixel. Without a usable shadow map the shadow
// bit is dropped, as the frame itself would draw the surface without it.
void GlRenderer::WarmUpSurface(const WarmSurface& surface, LightShadows mode, Vec2i size) {
    const bool shadowed = (surface.variant & kShadows) && mode != LightShadows::None && !shadowMapFailed_ &&
                          shadowMap_.Resolution() > 0;
    const int variant = shadowed ? surface.variant : surface.variant & ~kShadows;
    const GlProgram* program = Surface(variant);
    // Getting another program than the one asked for means the variant did not build, so there is
    // nothing of its own to warm up.
    if (!program || program != surface_[variant].get()) return;
    const GlResources::GpuMesh* gpu = WarmQuad(surface.variant & kInstanced);
    if (!gpu) return;
    // The GL driver compiles its code for each mix of program and state that is part of its
    // key (blending, depth, the textures and samplers bound): one pixel drawn exactly the way
    // the frame draws this surface, painted over by the frame's clear.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    glViewport(0, 0, size.x, size.y);
    // Limits the full-screen quad to one pixel. It is turned off again at the end, as a scissor
    // left on would also cut the frame's clear.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(program->Id());
    // This overwrites the program's matrix until the frame is drawn. The warm-up does not touch
    // frameStamp, so DrawItems() still finds the old stamp and sets the real one.
    Uniform(program->Loc().viewProj, Mat4(1.0f));
    Uniform(program->Loc().model, Mat4(1.0f));
    glActiveTexture(GL_TEXTURE0);
    // Binds the white texture on the active unit, and sets opaque blending and culling too. That
    // is why unit 0 is chosen before it, and the blend mode and culling follow after it.
    SetMaterialUniforms(*program, nullptr);
    if (shadowed) {
        shadowMap_.SetSoft(mode == LightShadows::Soft);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.FrameTexture());
        glActiveTexture(GL_TEXTURE0);
    }
    SetBlend(surface.mode);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(gpu->vao);
    if (surface.variant & kInstanced) {
        warmInstances_.data.assign(1, Instance{Mat4(1.0f), glm::mat3(1.0f)});
        UploadInstances(warmInstances_);
        // Twice: to the driver, a vertex array whose arrays are pointed anew after it has
        // drawn (as a mesh drawn as copies is, every frame) is another mix than a fresh one.
        for (int i = 0; i < 2; ++i) DrawInstances(*gpu, warmInstances_, 0, 1);
        // A mesh drawn as copies is drawn alone when one copy is left in view, from the same
        // vertex array: that is yet another mix to the driver.
        if (const GlProgram* alone = Surface(variant & ~kInstanced)) {
            glUseProgram(alone->Id());
            // Uniforms belong to a program, so the matrices set on the instanced one do not carry
            // over.
            Uniform(alone->Loc().viewProj, Mat4(1.0f));
            Uniform(alone->Loc().model, Mat4(1.0f));
            glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        }
    } else {
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    SetBlend(MaterialRenderMode::Opaque);
    glEnable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
}

// Copies get a quad of their own because DrawInstances() changes the vertex array it draws from,
// and the single draws are to be warmed up with one that has not been changed that way. Either
// quad is made again if it is missing.
const GlResources::GpuMesh* GlRenderer::WarmQuad(bool copies) {
    std::unique_ptr<Mesh>& quad = copies ? copiesQuad_ : layerQuad_;
    if (!quad)
        quad =
            std::make_unique<Mesh>(MeshBuilder::Quad({2, 2}), copies ? "warm-up copies" : "reference layer");
    return resources_->Use(*quad);
}

// Runs the depth programs once each, the instanced one twice, in the state the shadow pass uses.
// It gives up quietly when the map or a quad cannot be had, and RenderFrame() then deals with a
// map that fails.
void GlRenderer::WarmUpShadowDepth() {
    // The same clamp as in RenderFrame(), so both ask for a map of the same size.
    const int resolution = std::clamp(QualitySettings::Current().shadowResolution, 64, 8192);
    if (shadowMapFailed_ || !shadowMap_.Ensure(resolution)) return;
    const GlResources::GpuMesh* gpu = WarmQuad(false);
    const GlResources::GpuMesh* copies = WarmQuad(true);
    if (!gpu || !copies) return;
    // The state of the shadow pass, one texel of the kept map, which is then drawn anew.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.StillFramebuffer());
    glViewport(0, 0, resolution, resolution);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glDisable(GL_CULL_FACE);
    warmInstances_.data.assign(1, Instance{Mat4(1.0f), glm::mat3(1.0f)});
    UploadInstances(warmInstances_);
    glBindVertexArray(gpu->vao);
    for (const GlProgram* program : {&depth_, &depthDissolve_, &depthInstanced_}) {
        // The instanced depth program has no id when it did not build.
        if (!program->Id()) continue;
        glUseProgram(program->Id());
        const auto& l = program->Loc();
        Uniform(l.viewProj, Mat4(1.0f));
        Uniform(l.model, Mat4(1.0f));
        if (program == &depthDissolve_) Uniform(l.dissolve, Vec4(0.5f, kEdgeWidth, kDissolveScale, 0));
        if (program == &depthInstanced_) {
            glBindVertexArray(copies->vao);
            for (int i = 0; i < 2; ++i) DrawInstances(*copies, warmInstances_, 0, 1);  // as above
            glBindVertexArray(gpu->vao);
        } else {
            glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    // The draws above wrote into the kept map. Marking it invalid makes ShadowPass() redraw the
    // whole of it instead of scrolling what is there.
    still_.valid = false;
}

// Renders a whole frame into the counting target and returns the mean that target reports, or -1
// when it cannot be set up. The flag countingOverdraw_ makes RenderFrame() skip its two short
// cuts, leaving out a covered scene and drawing at a lower scale. The frame number and statistics
// move on as for any other frame.
double GlRenderer::MeasureOverdraw(RenderSystem& system) {
    if (!initialised_) return -1;
    std::string error;
    if (!overdraw_.Begin(system.ScreenSize(), &error)) {
        Log::Error("renderer: the overdraw cannot be counted: " + error);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return -1;
    }
    // The passes end on screenFramebuffer_, so pointing it at the counting target redirects the
    // frame. It has to go back to 0 afterwards, or later frames would not reach the screen.
    screenFramebuffer_ = overdraw_.Framebuffer();
    countingOverdraw_ = true;
    RenderFrame(system);
    countingOverdraw_ = false;
    const double mean = overdraw_.End();
    screenFramebuffer_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return mean;
}

void GlRenderer::Finish() {
    glFinish();
}

std::string GlRenderer::DeviceName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString() gives null when it fails, and a std::string cannot be made from that.
    return name ? name : "unknown";
}

// NOLINTNEXTLINE(readability-function-size): the frame is one straight sequence of passes
void GlRenderer::PrepareTexture(const Texture& texture) {
    if (!initialised_) return;
    glActiveTexture(GL_TEXTURE0);  // the unit every draw binds its own picture on again
    resources_->TextureName(&texture);
}

// Order of the frame: warm-up, shadow set-up, culling, shadow pass, sorting and grouping, scene,
// overlays. The shadow pass and the warm-up draw into other targets and change state, so the
// scene's own state is set after them.
void GlRenderer::RenderFrame(RenderSystem& system) {
    if (!initialised_) return;
    ++frame_;
    stats_ = {};
    resources_->CollectReleased();
    // The warm-up's pixel is painted over by the frame's clear; a camera that keeps the
    // colour underneath only gets the programs built.
    if (frame_ > 1 && !WarmedUp()) {
        const Camera* main = system.MainCamera();
        WarmUpStep(system, system.ScreenSize(), !main || main->clearFlags != CameraClearFlags::DepthOnly);
    }
    if (countingOverdraw_) GlOverdrawCounter::CountFragments();
    const Vec2i size = system.ScreenSize();
    Camera* camera = system.MainCamera();
    const Light* light = system.MainLight();

    LightShadows mode = camera ? EffectiveShadows(light) : LightShadows::None;
    if (mode != LightShadows::None) {
        // A map of 2048 texels leaves 2048 - max(8, 64) = 1984 for the view, and one of 64 leaves
        // 64 - 8 = 56.
        const int resolution = std::clamp(QualitySettings::Current().shadowResolution, 64, 8192);
        // The map has the level's size, a power of two, whose wrap the sampler does with a mask
        // rather than a division in every lookup; the view takes all but a few of its texels,
        // the room to travel before the kept map draws a strip.
        shadowTexels_ = resolution - std::max(8, resolution / 32);
        // The failure is remembered, so later frames go without shadows instead of trying to make
        // the map again each time.
        if (shadowMapFailed_ || !shadowMap_.Ensure(resolution)) {
            shadowMapFailed_ = true;
            mode = LightShadows::None;
        }
    }
    stats_.shadows = mode;
    stats_.shadowResolution = mode == LightShadows::None ? 0 : shadowMap_.Resolution();

    // Called on a line of its own so that it runs in each frame that gets here. Inside the
    // condition below, && would skip it when there is no camera.
    const bool underCover = system.TakeSceneUnderCover();
    // With one panel over the whole screen the scene is not drawn at all, and neither is its
    // shadow map.
    const bool covered = camera && !countingOverdraw_ && !underCover && ScreenCovered(system, size);
    if (covered) {
        stats_.occludedPixels = size.x * size.y;
        stats_.shadows = LightShadows::None;
        stats_.shadowResolution = 0;
    }
    if (!camera || covered) {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
        glViewport(0, 0, size.x, size.y);
        // Nothing to look through, or a panel over all of it: a calm background under the UI.
        glClearColor(0.55f, 0.78f, 0.98f, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawOverlays(system, size);
        return;
    }

    const Mat4 view = camera->ViewMatrix();
    const Mat4 viewProj = camera->ProjectionMatrix() * view;
    stats_.farClip = camera->farClipPlane;

    Plane planes[6];
    // The planes are in world space, as are the cached bounds they are tested against.
    FrustumPlanes(viewProj, planes);
    const Vec3 eye = camera->Node().Position();
    const Vec3 forward = glm::normalize(camera->Node().Forward());
    const float shadowReach = ShadowReach(*camera);
    // How many screen pixels a length of one spans at a distance of one: what tells a far
    // copy (drawn with its mesh's simpler version) from a near one.
    const float pixelsPerUnit = camera->ProjectionMatrix()[1][1] * 0.5f * static_cast<float>(size.y);
    opaque_.clear();
    transparent_.clear();
    for (const MeshRenderer* r : system.Renderers()) {
        if (!r->mesh()) continue;
        const auto& cache = r->Cache();
        if (!Visible(planes, cache.bounds)) continue;
        // The mesh may be a simpler version for far copies, so one renderer can be drawn from
        // different vertex arrays in different frames. Such copies group with others at the same
        // level of detail.
        const GlResources::GpuMesh* gpu = resources_->Use(*r->MeshSeenFrom(eye, pixelsPerUnit));
        if (!gpu) continue;
        const Material* material = r->sharedMaterial();
        if (material && material->GetFloat(Material::DissolveAmountId(), 0) >= 1) continue;  // all gone
        // Only lit surfaces that take shadows pay for looking them up, and only where one can
        // show: past the shadows' reach the lookup's weight is nothing.
        const bool shadowed = mode != LightShadows::None && r->receiveShadows &&
                              NearestViewDepth(cache.bounds, eye, forward) < shadowReach;
        const int variant = VariantFor(material, shadowed);
        const GlProgram* program = Surface(variant);
        if (!program) continue;
        // The distance to the centre serves the transparent items, which are sorted by it. For
        // opaque ones it is replaced below.
        DrawItem item{r, material, *gpu, program, glm::distance(eye, cache.bounds.center), variant};
        if (material && material->renderMode != MaterialRenderMode::Opaque) {
            transparent_.push_back(item);
        } else {
            // Opaque ones by their nearest point, the road and the ground (what reaches farther
            // than it is near) after the rest: what stands on them then hides their pixels
            // before they are shaded, and the road still goes before the ground it covers.
            item.distance = glm::distance(eye, glm::clamp(eye, cache.bounds.Min(), cache.bounds.Max()));
            // Ground with a half diagonal of 50 seen from 5 away gives 100 > 5 and is a backdrop.
            // A crate with a half diagonal of 1 at a distance of 10 gives 2 and is not. With the
            // eye inside the box the distance is 0, so a box of any size counts as one.
            item.backdrop = 2.0f * glm::length(cache.bounds.extents) > item.distance;
            opaque_.push_back(item);
        }
    }
    stats_.visibleRenderers = static_cast<int>(opaque_.size() + transparent_.size());

    // Has to run before the scene is drawn, because it works out the matrix, the fade and the
    // texture that the shadowed surfaces look up.
    if (mode != LightShadows::None) ShadowPass(system, *camera, *light, mode);
    // Near to far: what is hidden is then never shaded, which is most of a software
    // rasteriser's work; state changes cost little next to that.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        // When just one of the two is a backdrop, the answer is true if that is b, which puts
        // backdrops last. Within each half the nearer comes first.
        return a.backdrop != b.backdrop ? b.backdrop : a.distance < b.distance;
    });
    // Far to near, as blending gives the right colour only when what lies behind is already there.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    // Grouping follows the sort, so a group is drawn at the place of its nearest copy. The upload
    // comes next because the draws read the placements from the GPU.
    GroupSceneCopies();
    UploadInstances(sceneInstances_);

    // A quality level may draw the scene at fewer pixels; the UI stays at the screen's own.
    const float scale = std::clamp(QualitySettings::Current().renderScale, 0.25f, 1.0f);
    // At a scale of 0.5 a screen of 1920 by 1080 gives a scene of 960 by 540. The lower limit of 1
    // keeps a very small window from asking for a target with no pixels.
    const Vec2i sceneSize(std::max(1, static_cast<int>(std::lround(static_cast<float>(size.x) * scale))),
                          std::max(1, static_cast<int>(std::lround(static_cast<float>(size.y) * scale))));
    // If the smaller target cannot be made, the scene is drawn at full size straight to the
    // screen. Counting overdraw also needs this, as its fragments have to land in the counting
    // target.
    const bool scaled = sceneSize != size && !countingOverdraw_ && sceneTarget_.Ensure(sceneSize);
    const Vec2i drawSize = scaled ? sceneSize : size;
    stats_.sceneSize = drawSize;
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? sceneTarget_.Framebuffer() : screenFramebuffer_);
    glViewport(0, 0, drawSize.x, drawSize.y);
    // Clockwise triangles face the viewer here, the opposite of GL's default, so culling goes
    // wrong without this line.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // With a sky, the clear colour is the sky's lower colour, which DrawSky() relies on for the
    // rows it leaves out.
    const ColorRGBA clear =
        camera->clearFlags == CameraClearFlags::SolidColor ? camera->backgroundColor : camera->skyBottomColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear((camera->clearFlags == CameraClearFlags::DepthOnly ? 0 : GL_COLOR_BUFFER_BIT) |
            GL_DEPTH_BUFFER_BIT);
    // Comes after the clear, which would wipe the mask, and before the first draw. The rectangles
    // are in screen pixels, so a scene half as wide and high as the screen passes a scale of 0.5.
    MaskOccluded(system, drawSize, Vec2(drawSize) / Vec2(size));

    if (mode != LightShadows::None) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glActiveTexture(GL_TEXTURE0);
    }
    DrawItems(opaque_, system, *camera, viewProj, light, mode);
    // Drawn after the opaque items, so the depth test can spare the sky's pixels behind them, and
    // before the transparent ones, which blend over it.
    if (camera->clearFlags == CameraClearFlags::Sky) DrawSky(*camera, viewProj, light);
    DrawItems(transparent_, system, *camera, viewProj, light, mode);
    glDepthMask(GL_TRUE);
    DrawBillboards(system, view, viewProj);
    DrawWorldText(system, view, viewProj);
    // The scene is brought up to the screen's size before the overlays, which are then drawn on
    // top at full resolution.
    if (scaled) sceneTarget_.Present(screenFramebuffer_, size);
    DrawOverlays(system, size);
}

int GlRenderer::FirstSkyRow(const Camera& camera, const Mat4& viewProj, const Light* light, int columns,
                            int rows) {
    // The same directions the sky's vertices work out: a little under the horizon the
    // gradient is the plain horizon colour, which the clear has drawn already, unless the
    // sun's glow reaches down there.
    const Vec3 sunDir = light ? -light->Direction() : Vec3(0, 1, 0);
    const Vec3 sun = light ? Vec3(light->color) * light->intensity : Vec3(0);
    const float sunPeak = std::max({sun.r, sun.g, sun.b}) * 0.25f;
    const Mat4 inv = glm::inverse(viewProj);
    const Vec3 eye = camera.Node().Position();
    const auto aboveHorizon = [&](int row) {
        // Maps a row edge to clip space from bottom to top: of 24 rows, edge 0 is -1, edge 12 is 0
        // and edge 24 is 1.
        const float y = static_cast<float>(row) / static_cast<float>(rows) * 2.0f - 1.0f;
        for (int c = 0; c <= columns; ++c) {
            const float x = static_cast<float>(c) / static_cast<float>(columns) * 2.0f - 1.0f;
            // Takes a point on the far plane back to the world. The division by w undoes the
            // perspective, and the eye is subtracted to leave a direction.
            Vec4 far = inv * Vec4(x, y, 1.0f, 1.0f);
            const Vec3 dir = glm::normalize(Vec3(far) / far.w - eye);
            // A y of -0.06 in a direction of length one is about 3.4 degrees below the horizon.
            if (dir.y > -0.06f) return true;
            // Leaves out a glow too faint to see. For a white sun of intensity 1 the peak is 0.25,
            // so the power has to exceed 0.008, which happens within about 35 degrees of the sun.
            if (sunPeak * std::pow(std::max(glm::dot(dir, sunDir), 0.0f), 24.0f) > 0.002f) return true;
        }
        return false;
    };
    // Counts rows from the bottom. A row is skipped when none of the points tested on its lower
    // and upper edges needs the sky, so the result is the first row to draw, or rows when there is
    // none.
    int first = 0;
    while (first < rows && !aboveHorizon(first) && !aboveHorizon(first + 1)) ++first;
    return first;
}

// Draws the sky as a grid of 8 by 24 cells with six vertices each. There is no vertex buffer: an
// empty vertex array is bound, and the vertex shader has just the vertex number and the uniforms
// to go by.
void GlRenderer::DrawSky(const Camera& camera, const Mat4& viewProj, const Light* light) {
    constexpr int kColumns = 8, kRows = 24;
    const int first = FirstSkyRow(camera, viewProj, light, kColumns, kRows);
    // The whole view is under the horizon, so the colour left by the clear is already right.
    if (first >= kRows) return;
    glUseProgram(sky_.Id());
    const auto& l = sky_.Loc();
    Uniform(l.invViewProj, glm::inverse(viewProj));
    Uniform(l.cameraPos, camera.Node().Position());
    Uniform(l.top, Vec3(camera.skyTopColor));
    Uniform(l.bottom, Vec3(camera.skyBottomColor));
    Uniform(l.sunDir, light ? -light->Direction() : Vec3(0, 1, 0));
    Uniform(l.sunColor, light ? Vec3(light->color) * light->intensity : Vec3(0));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (l.grid >= 0) glUniform2f(l.grid, kColumns, kRows);
    glBindVertexArray(emptyVao_);
    // Starting at a later vertex keeps the vertex numbers of the full grid, so the remaining rows
    // stay in their places. With first = 10 the draw starts at vertex 480 and takes 48 * 14 = 672.
    glDrawArrays(GL_TRIANGLES, 6 * kColumns * first, 6 * kColumns * (kRows - first));
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

namespace {

// Floor division for texel indices that may be negative.
int64_t FloorDiv(int64_t a, int64_t b) {
    // C++ division cuts towards zero, so one is taken off when there is a remainder and the signs
    // differ. For -1 / 2048 the quotient is 0 with a remainder of -1, which gives -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Gives an index from 0 to n - 1 for negative texels too: Wrap(-1, 2048) is 2047, where the %
// operator would give -1.
int64_t Wrap(int64_t a, int64_t n) {
    return a - FloorDiv(a, n) * n;
}

// A run of world texels [from, to), no longer than the map, lands in the repeating map in one
// piece or two.
struct Span {
    int64_t from, to;
};
// Returns the number of pieces. In a map of 2048, texels 2000 to 2100 become 2000 to 2048 and 2048
// to 2100, and the second piece lands at 0 to 52. A run longer than the map would need more than
// two pieces, so callers have to keep it within size.
int SplitSpan(int64_t a, int64_t b, int64_t size, Span out[2]) {
    const int64_t at = Wrap(a, size);
    if (at + (b - a) <= size) {
        out[0] = {a, b};
        return 1;
    }
    out[0] = {a, a + size - at};
    out[1] = {a + size - at, b};
    return 2;
}

// How far in front of and behind the view's casters the kept map's depth range reaches, so
// it lasts while the camera travels; 24 bits of depth still resolve well under a millimetre.
constexpr float kDepthReach = 1000.0f;

}  // namespace

// NOLINTNEXTLINE(readability-function-size): the shadow pass is one straight sequence of GL state
void GlRenderer::ShadowPass(RenderSystem& system, const Camera& camera, const Light& light,
                            LightShadows mode) {
    // The pass works in the light's space, on a grid of whole texels. It fits a square round the
    // part of the view that shows shadows, divides the casters into still and moving ones, and
    // brings the kept map of the still ones up to date. Moving casters in view are then drawn over
    // a copy of it. Last comes the matrix the surfaces look the map up with.
    const float nearPlane = std::max(camera.nearClipPlane, 0.01f);
    const float farPlane = ShadowReach(camera);
    // Shadows fade out over the last 15% of their distance.
    shadowFade_ = Vec2(-1.0f / (0.15f * farPlane), 1.0f / 0.15f);
    // The camera's own frustum, but cut off where shadows end, so that no texels are spent beyond
    // it. The angle is clamped because a perspective of 0 or 180 degrees has no usable inverse.
    const Mat4 slice = glm::perspective(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDegToRad,
                                        camera.aspect(), nearPlane, farPlane) *
                       camera.ViewMatrix();
    const Mat4 inv = glm::inverse(slice);
    const Vec3 dir = light.Direction();
    // A light shining almost straight up or down is nearly parallel to the usual up axis, and
    // lookAt() cannot build a basis from two parallel vectors.
    const Vec3 up = std::abs(dir.y) > 0.99f ? Axis::Forward : Axis::Up;
    // Looks from the world's origin and not from the camera, so a point keeps its light
    // coordinates while the light's direction holds. Texels drawn in an earlier frame stay right
    // because of this.
    const Mat4 lightView = glm::lookAt(Vec3(0), dir, up);
    Vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the corner: i = 5 is (1, -1, 1).
        const Vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        Vec4 w = inv * ndc;
        w /= w.w;
        const Vec3 ls = Vec3(lightView * w);
        lo = glm::min(lo, ls);
        hi = glm::max(hi, ls);
    }
    // The view needs a square of `res` texels of this size; the maps hold a few more, so the
    // square can travel a while before the kept map needs a new strip.
    const int res = shadowTexels_;
    const int size = shadowMap_.Resolution();
    // Rounding up to a whole unit keeps the texel size steady through small changes of the view. A
    // slice of 37.2 by 20 gives ceil(38.2) = 39.
    const float extent = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) + 1.0f);
    // Casters between the sun and the view (a tall gate behind the camera) still count.
    const float viewNear = lo.z - 60.0f, viewFar = hi.z + 5.0f;

    // Which casters stand still: those go in the kept map, the rest are drawn each frame.
    const Ids& ids = PropertyIds();
    stillCasters_.BeginFrame();
    stillItems_.clear();
    shadowItems_.clear();
    // Goes through all renderers and not just the visible ones, as a caster outside the view can
    // throw its shadow into it.
    for (const MeshRenderer* r : system.Renderers()) {
        if (!r->castShadows) continue;
        const Mesh* mesh = r->mesh().get();
        if (!mesh) continue;
        const Material* material = r->sharedMaterial();
        if (material && material->renderMode != MaterialRenderMode::Opaque) continue;
        const auto& cache = r->Cache();
        const float amount = material ? material->GetFloat(ids.dissolve, 0) : 0;
        // Observed before fully dissolved casters are skipped, so the tracker also hears of a
        // caster in the frame it vanishes.
        const bool still = stillCasters_.Observe(r, cache.world, mesh, mesh->Version(), amount, r->Serial());
        if (amount >= 1) continue;
        // A dissolving caster's edge follows its own surface; others cast their outline.
        const GlResources::GpuMesh* gpu = resources_->Use(amount > 0 ? *mesh : mesh->ShadowCaster());
        if (!gpu) continue;
        // The box is replaced by the sphere round it, whose radius is the same from any direction.
        // Its rectangle in light space is somewhat too large but does not cut the caster off.
        const Vec3 c = Vec3(lightView * Vec4(cache.bounds.center, 1.0f));
        const float radius = glm::length(cache.bounds.extents);
        const ShadowItem item{r,
                              material,
                              *gpu,
                              amount,
                              !(material && material->doubleSided),
                              Vec2(c) - radius,
                              Vec2(c) + radius};
        (still ? stillItems_ : shadowItems_).push_back(item);
    }
    // EndFrame() stands first because || would otherwise skip the call in some frames. The kept
    // map also has to go when its size, the light's direction or the depth range no longer fits.
    bool redrawAll = stillCasters_.EndFrame() || !still_.valid || still_.size != size ||
                     still_.lightDir != dir || viewNear < still_.zNear || viewFar > still_.zFar;
    // A slightly smaller view keeps the texels it has rather than redraw everything.
    // A view gone wrong (a camera with no size) gets some texel size rather than none.
    const float wantedTexel =
        std::isfinite(extent) ? std::max(extent / static_cast<float>(res), 1e-4f) : 1.0f;
    // A view that needs larger texels would not fit in its square, so that redraws at once. A
    // smaller one waits: with kept texels of 0.020, a wish for 0.019 changes nothing and one for
    // 0.017 redraws.
    if (wantedTexel > still_.texel || wantedTexel < 0.9f * still_.texel) redrawAll = true;
    if (redrawAll) {
        still_.texel = wantedTexel;
        still_.lightDir = dir;
        still_.size = size;
        still_.zNear = viewNear - kDepthReach;
        still_.zFar = viewFar + kDepthReach;
    }
    const float texel = still_.texel;
    const float used = texel * static_cast<float>(res);
    // A grid of texels fixed in the world, so that shadow edges do not crawl as the camera
    // travels and a texel drawn once stays right.
    const auto firstTexel = [&](float middle) {
        // With texels of 0.5, a square 20 wide and a middle of 3.2, this gives floor(-6.8 / 0.5) =
        // -14. The clamp and the finite test that follow keep the cast to an integer defined for a
        // broken view.
        const float at = std::floor((middle - used * 0.5f) / texel);
        return static_cast<int64_t>(std::isfinite(at) ? std::clamp(at, -1e12f, 1e12f) : 0.0f);
    };
    const int64_t viewX = firstTexel((lo.x + hi.x) * 0.5f), viewY = firstTexel((lo.y + hi.y) * 0.5f);
    // The spare texels on each side of the view: a map of 2048 with 1984 in use leaves 32.
    const int64_t margin = (size - res) / 2;

    shadowMap_.SetSoft(mode == LightShadows::Soft);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
    // glClear() ignores the viewport but obeys the scissor, so this is what lets one strip be
    // cleared without wiping the rest of the map.
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little farther from the light, more so on slanted faces, against
    // surfaces shadowing themselves.
    glPolygonOffset(1.5f, 3.0f);
    // Closed shapes cast with their back faces: half the fill, and lit faces never shadow
    // themselves. Flat double-sided cards cast with both.
    glCullFace(GL_FRONT);
    glEnable(GL_CULL_FACE);

    const auto drawStill = [&](int64_t x0, int64_t x1, int64_t y0, int64_t y1) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.StillFramebuffer());
        DrawShadowRegion(stillItems_, stillInstances_, lightView, x0, x1, y0, y1, true);
        // Notes what changed, so that the frame's map can take over that part alone. A stale frame
        // map is copied whole, which makes the note needless.
        if (!frameMapStale_) AddMendRect(keptChanged_, {x0, x1, y0, y1});
    };
    if (redrawAll) {
        frameMapStale_ = true;
        keptChanged_.clear();
        // Puts the view in the middle of the kept square, with the same room to travel each way.
        still_.x = viewX - margin;
        still_.y = viewY - margin;
        still_.valid = true;
        drawStill(still_.x, still_.x + size, still_.y, still_.y + size);
    } else {
        // Scroll: what comes into the kept square is drawn, one strip per axis.
        if (viewX < still_.x || viewX + res > still_.x + size) {
            // With a map of 2048, a margin of 32 and still_.x = 0, a view starting at 70 ends at
            // 2054 and no longer fits. The square moves to x = 38, and columns 2048 to 2086 are
            // drawn. They wrap onto 0 to 38, the very columns that dropped out. After a jump
            // longer than the map, max() and min() limit the strip to the new square.
            const int64_t x = viewX - margin;
            if (x > still_.x)
                drawStill(std::max(still_.x + size, x), x + size, still_.y, still_.y + size);
            else
                drawStill(x, std::min(x + size, still_.x), still_.y, still_.y + size);
            // Updated before the rows are looked at, so that the strip for y covers the new
            // columns as well.
            still_.x = x;
        }
        if (viewY < still_.y || viewY + res > still_.y + size) {
            const int64_t y = viewY - margin;
            if (y > still_.y)
                drawStill(still_.x, still_.x + size, std::max(still_.y + size, y), y + size);
            else
                drawStill(still_.x, still_.x + size, y, std::min(y + size, still_.y));
            still_.y = y;
        }
    }

    // The moving casters go on a copy of the kept map, where the view looks the map up.
    const float minX = static_cast<float>(viewX) * texel, minY = static_cast<float>(viewY) * texel;
    const float maxX = minX + used, maxY = minY + used;
    // Both sides are in light-space units, and touching the edge counts as inside.
    const auto inSquare = [&](const ShadowItem& item) {
        return item.hi.x >= minX && item.lo.x <= maxX && item.hi.y >= minY && item.lo.y <= maxY;
    };
    // Without a moving caster in view the kept map is used directly, and nothing has to be copied
    // this frame.
    shadowTexture_ = shadowMap_.StillTexture();
    if (std::any_of(shadowItems_.begin(), shadowItems_.end(), inSquare)) {
        // Where they land this frame, a texel round their bounds, within the view's square.
        const auto column = [&](float at, int64_t from) {
            // Worked out in double and clamped before the cast, so a caster far outside the view
            // does not overflow the integer.
            const double texels = std::floor(static_cast<double>(at) / static_cast<double>(texel));
            return static_cast<int64_t>(
                std::clamp(texels, static_cast<double>(from) - 1.0, static_cast<double>(from + res) + 1.0));
        };
        nowMoved_.clear();
        for (const ShadowItem& item : shadowItems_) {
            if (!inSquare(item)) continue;
            // The ends are exclusive. A caster from texel 5 to texel 7 gives 4 to 9, which covers
            // texels 4 to 8, one more on each side. The result is cut to the view's square because
            // that is all DrawShadowRegion() draws below.
            AddMendRect(nowMoved_, {std::max(viewX, column(item.lo.x, viewX) - 1),
                                    std::min(viewX + res, column(item.hi.x, viewX) + 2),
                                    std::max(viewY, column(item.lo.y, viewY) - 1),
                                    std::min(viewY + res, column(item.hi.y, viewY) + 2)});
        }
        // Wipes the moving casters where moved_ says they were drawn last, so it has to run before
        // the swap that stores this frame's places. If frames pass without moving casters in view,
        // moved_ keeps describing what is still in the frame's map.
        MendFrameMap();
        moved_.swap(nowMoved_);
        glEnable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.FrameFramebuffer());
        // Not cleared: the moving casters are tested against the still ones just copied in, and
        // the nearer depth stays.
        DrawShadowRegion(shadowItems_, shadowInstances_, lightView, viewX, viewX + res, viewY, viewY + res,
                         false);
        shadowTexture_ = shadowMap_.FrameTexture();
    }
    // Puts back what the scene's draws expect, above all culling of back faces instead of front
    // ones.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);

    // The lookup: world to the map's repeating texels, with the same depth bias in world
    // units as a map fitted to the view would have.
    const int64_t baseX = FloorDiv(still_.x, size) * size, baseY = FloorDiv(still_.y, size) * size;
    const Mat4 lookup =
        glm::ortho(static_cast<float>(baseX) * texel, static_cast<float>(baseX + size) * texel,
                   static_cast<float>(baseY) * texel, static_cast<float>(baseY + size) * texel, still_.zNear,
                   still_.zFar) *
        lightView;
    // Moves clip space from -1..1 to the 0..1 of texture coordinates and stored depth.
    const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    // The kept map's depth range is much longer than the view's, so the same bias has to be a
    // smaller part of it: 100 units of view in a range of 2100 divide it by 21.
    const float depthBias = light.shadowBias * (viewFar - viewNear) / (still_.zFar - still_.zNear);
    shadowMatrix_ = glm::translate(Mat4(1.0f), Vec3(0, 0, -depthBias)) * bias * lookup;
}

void GlRenderer::AddMendRect(std::vector<TexelRect>& rects, TexelRect rect) {
    // About what a copy call costs in texels copied.
    constexpr int64_t kCallTexels = 128 * 128;
    // Counted in 64 bits, like the texel coordinates themselves.
    const auto area = [](const TexelRect& r) { return (r.x1 - r.x0) * (r.y1 - r.y0); };
    if (rect.x1 <= rect.x0 || rect.y1 <= rect.y0) return;
    for (size_t i = 0; i < rects.size();) {
        const TexelRect& o = rects[i];
        const TexelRect both{std::min(o.x0, rect.x0), std::max(o.x1, rect.x1), std::min(o.y0, rect.y0),
                             std::max(o.y1, rect.y1)};
        // A full list takes the rest into its last rectangle: more is copied, never less.
        const bool full = rects.size() >= kMaxMendRects && i + 1 == rects.size();
        // Joins two rectangles when copying the one round both costs no more than copying them
        // apart with one more call. Two of 100 by 100 with a gap of 50 give 25000 against 20000 +
        // 16384 and are joined; with a gap of 400 they give 60000 and stay apart.
        if (full || area(both) <= area(o) + area(rect) + kCallTexels) {
            // The grown one may now reach others: take it out and place it anew.
            rect = both;
            // The order of the list does not matter, so the last entry fills the hole. Each join
            // takes one out, so starting over from the beginning comes to an end.
            rects[i] = rects.back();
            rects.pop_back();
            i = 0;
            continue;
        }
        ++i;
    }
    // A full list has been joined into by now, so this does not take it past kMaxMendRects.
    rects.push_back(rect);
}

void GlRenderer::MendFrameMap() {
    // The scissor box still holds the last region drawn, and GL cuts framebuffer blits to it.
    glDisable(GL_SCISSOR_TEST);
    const int64_t size = shadowMap_.Resolution();
    // Joined rectangles can span more than the map once the view has travelled. SplitSpan() cannot
    // cut those into two pieces, so the whole map is copied instead.
    const auto fits = [&](const TexelRect& r) { return r.x1 - r.x0 <= size && r.y1 - r.y0 <= size; };
    if (!frameMapStale_ && !(std::all_of(moved_.begin(), moved_.end(), fits) &&
                             std::all_of(keptChanged_.begin(), keptChanged_.end(), fits)))
        frameMapStale_ = true;
    if (frameMapStale_) {
        shadowMap_.CopyStillToFrame();
        stats_.shadowTexelsMended += size * size;
        frameMapStale_ = false;
        keptChanged_.clear();
        return;
    }
    // The frame's map is the kept one with the moving casters drawn on it where they were, and
    // with the strips the kept map has drawn since still to come over.
    for (const std::vector<TexelRect>* rects : {&moved_, &keptChanged_})
        for (const TexelRect& r : *rects) {
            Span xs[2], ys[2];
            const int nx = SplitSpan(r.x0, r.x1, size, xs), ny = SplitSpan(r.y0, r.y1, size, ys);
            for (int k = 0; k < nx * ny; ++k) {
                // Walks the grid of pieces: with two spans each way, k = 0 to 3 gives (0, 0), (0,
                // 1), (1, 0) and (1, 1). A rectangle across both seams therefore takes four
                // copies.
                const Span sx = xs[k / ny], sy = ys[k % ny];
                shadowMap_.CopyStillToFrame(
                    static_cast<int>(Wrap(sx.from, size)), static_cast<int>(Wrap(sy.from, size)),
                    static_cast<int>(sx.to - sx.from), static_cast<int>(sy.to - sy.from));
                stats_.shadowTexelsMended += (sx.to - sx.from) * (sy.to - sy.from);
            }
        }
    keptChanged_.clear();
}

void GlRenderer::DrawShadowRegion(const std::vector<ShadowItem>& items, InstanceBuffer& instances,
                                  const Mat4& lightView, int64_t x0, int64_t x1, int64_t y0, int64_t y1,
                                  bool clear) {
    // An empty region would otherwise reach the matrix as a box without width. A region wider than
    // the map is not allowed, as SplitSpan() makes two pieces at most.
    if (x1 <= x0 || y1 <= y0) return;
    const int64_t size = shadowMap_.Resolution();
    const float texel = still_.texel;
    Span xs[2], ys[2];
    const int nx = SplitSpan(x0, x1, size, xs), ny = SplitSpan(y0, y1, size, ys);
    // Each piece draws only the casters over it, copies grouped per piece, so that a row of
    // coins across a seam is not drawn whole on both sides; the placements of every piece go
    // up in one upload, before any draw reads them.
    instances.data.clear();
    for (int k = 0; k < nx * ny; ++k) {
        const Span sx = xs[k / ny], sy = ys[k % ny];
        const Vec2 lo(static_cast<float>(sx.from) * texel, static_cast<float>(sy.from) * texel);
        const Vec2 hi(static_cast<float>(sx.to) * texel, static_cast<float>(sy.to) * texel);
        std::vector<ShadowItem>& piece = pieceItems_[k];
        piece.clear();
        for (const ShadowItem& item : items)
            if (item.hi.x >= lo.x && item.lo.x <= hi.x && item.hi.y >= lo.y && item.lo.y <= hi.y)
                piece.push_back(item);
        GroupShadowCopies(piece, instances);
    }
    UploadInstances(instances);
    const Ids& ids = PropertyIds();
    for (int k = 0; k < nx * ny; ++k) {
        const Span sx = xs[k / ny], sy = ys[k % ny];
        const auto tx = static_cast<GLint>(Wrap(sx.from, size)), ty = static_cast<GLint>(Wrap(sy.from, size));
        const auto w = static_cast<GLsizei>(sx.to - sx.from), h = static_cast<GLsizei>(sy.to - sy.from);
        // The viewport and the matrix below cover exactly the same world texels, so a caster lands
        // on the same grid whichever piece or strip draws it.
        glViewport(tx, ty, w, h);
        glScissor(tx, ty, w, h);
        if (clear) glClear(GL_DEPTH_BUFFER_BIT);
        const Vec2 lo(static_cast<float>(sx.from) * texel, static_cast<float>(sy.from) * texel);
        const Vec2 hi(static_cast<float>(sx.to) * texel, static_cast<float>(sy.to) * texel);
        // Each piece uses the kept map's depth range rather than one of its own. Depths from
        // different strips and frames, and those of moving casters, can be compared just because
        // of that.
        const Mat4 viewProj = glm::ortho(lo.x, hi.x, lo.y, hi.y, still_.zNear, still_.zFar) * lightView;
        const GlProgram* program = nullptr;
        bool culling = true;
        // The piece before may have ended with a double-sided caster and left culling off, so GL
        // is brought in line with the local flag again.
        glEnable(GL_CULL_FACE);
        for (const ShadowItem& item : pieceItems_[k]) {
            // Grouped items do not dissolve, as GroupShadowCopies() leaves dissolving ones alone,
            // so the first two cases do not overlap.
            const GlProgram* wanted = item.instanceCount > 0 ? &depthInstanced_
                                      : item.dissolve > 0    ? &depthDissolve_
                                                             : &depth_;
            if (wanted != program) {
                program = wanted;
                glUseProgram(program->Id());
                // Set at each change of program and again for each piece, since the matrix belongs
                // to the piece.
                Uniform(program->Loc().viewProj, viewProj);
            }
            if (item.cull != culling) {
                culling = item.cull;
                if (culling)
                    glEnable(GL_CULL_FACE);
                else
                    glDisable(GL_CULL_FACE);
            }
            const auto& l = program->Loc();
            // An amount above 0 can come just from a material, so item.material is not null here.
            if (item.dissolve > 0)
                Uniform(l.dissolve, Vec4(item.dissolve, item.material->GetFloat(ids.edgeWidth, kEdgeWidth),
                                         item.material->GetFloat(ids.dissolveScale, kDissolveScale), 0));
            glBindVertexArray(item.mesh.vao);
            if (item.instanceCount > 0) {
                DrawInstances(item.mesh, instances, item.instanceFirst, item.instanceCount);
            } else {
                Uniform(l.model, item.renderer->Cache().world);
                glDrawElements(GL_TRIANGLES, item.mesh.indexCount, GL_UNSIGNED_INT, nullptr);
                stats_.triangles += item.mesh.indexCount / 3;
            }
            ++stats_.shadowDrawCalls;
        }
    }
}

// Sets what stays the same for the whole frame on the program in use: camera, fog, light, ambient
// light and shadow lookup. For shadows it reads shadowMatrix_ and shadowFade_, so ShadowPass() has
// to have run in this frame.
void GlRenderer::SetFrameUniforms(const GlProgram& program, RenderSystem& system, const Camera& camera,
                                  const Mat4& viewProj, const Light* light, LightShadows mode) {
    const auto& l = program.Loc();
    const RenderSettings& s = system.Settings();
    Uniform(l.viewProj, viewProj);
    Uniform(l.cameraPos, camera.Node().Position());
    const Vec3 forward = glm::normalize(camera.Node().Forward());
    // A plane whose product with a world position gives the depth along the view: looking along z
    // from z = 5, a point at z = 12 gives 12 - 5 = 7.
    Uniform(l.viewZ, Vec4(forward, -glm::dot(forward, camera.Node().Position())));
    Uniform(l.viewDir, -forward);
    const ColorRGBA fogColor =
        camera.clearFlags == CameraClearFlags::SolidColor ? camera.backgroundColor : camera.skyBottomColor;
    Uniform(l.fogColor, Vec3(fogColor));
    const float farPlane = std::max(camera.farClipPlane, camera.nearClipPlane + 0.01f);
    if (l.fog >= 0) {
        const float start = farPlane * std::clamp(s.fogStartFraction, 0.0f, 0.99f);
        // The pair is a slope and an offset that make 0 at the fog's start and 1 at the far plane.
        // A far plane of 100 and a fraction of 0.6 give 1/40 and -1.5, so a depth of 80 comes to
        // 0.5. The fraction stops at 0.99, which keeps the divisor above 0.
        if (s.fog)
            glUniform2f(l.fog, 1.0f / (farPlane - start), -start / (farPlane - start));
        else
            glUniform2f(l.fog, 0, 0);
    }
    const Vec3 toLight = light ? -light->Direction() : Vec3(0, 1, 0);
    Uniform(l.lightDir, toLight);
    // Worked out once for the view's axis and not per pixel.
    Uniform(l.halfDir, glm::normalize(toLight - forward));
    Uniform(l.lightColor, light ? Vec3(light->color) * light->intensity : Vec3(0));
    Uniform(l.ambientSky, Vec3(s.ambientSkyColor) * s.ambientIntensity * 1.45f);
    Uniform(l.ambientGround, Vec3(s.ambientGroundColor) * s.ambientIntensity * 1.45f);
    // Left unset otherwise, since RenderFrame() then chooses no shadowed variants that would read
    // them.
    if (mode != LightShadows::None && light) {
        Uniform(l.shadowMatrix, shadowMatrix_);
        Uniform(l.normalBias, light->shadowNormalBias);
        // The fade is a slope and an offset over depth: for a reach of 100 they are -1/15 and
        // 1/0.15, which make 1 at a depth of 85 and 0 at 100.
        if (l.shadowFade >= 0)
            glUniform3f(l.shadowFade, std::clamp(light->shadowStrength, 0.0f, 1.0f), shadowFade_.x,
                        shadowFade_.y);
    }
}

// Besides the uniforms this sets the texture on the active unit, the blend mode, depth writing and
// culling. Callers need unit 0 active and the program in use. No material gives plain white,
// opaque and single-sided, with the default tints.
void GlRenderer::SetMaterialUniforms(const GlProgram& program, const Material* m) {
    const auto& l = program.Loc();
    const Ids& ids = PropertyIds();
    if (!m) {
        Uniform(l.color, ColorRGBA(1));
        Uniform(l.emission, ColorRGBA(0));
        Uniform(l.rimColor, kRimColor);
        if (l.gloss >= 0) glUniform2f(l.gloss, 0, 12);
        Uniform(l.twoSided, 0.0f);
        Uniform(l.shadowTint, kShadowTint);
        Uniform(l.dissolve, Vec4(0, kEdgeWidth, kDissolveScale, 0));
        Uniform(l.dissolveEdgeColor, kEdgeColor);
        glBindTexture(GL_TEXTURE_2D, resources_->WhiteTexture());
        SetBlend(MaterialRenderMode::Opaque);
        glEnable(GL_CULL_FACE);
        return;
    }
    Uniform(l.color, m->color());
    Uniform(l.emission, m->GetColor(ids.emission, ColorRGBA(0)));
    Uniform(l.rimColor, m->GetColor(ids.rimColor, kRimColor));
    if (l.gloss >= 0) {
        const float gloss = std::clamp(m->GetFloat(ids.gloss, 0.0f), 0.0f, 1.0f);
        // The second value grows with the gloss: 12 at 0, 51 at 0.5 and 90 at 1. The branch
        // without a material uses the pair for 0.
        glUniform2f(l.gloss, gloss, 12.0f + 78.0f * gloss);
    }
    Uniform(l.twoSided, m->doubleSided ? 1.0f : 0.0f);
    Uniform(l.shadowTint, m->GetColor(ids.shadowTint, kShadowTint));
    Uniform(l.dissolve,
            Vec4(m->GetFloat(ids.dissolve, 0), std::max(m->GetFloat(ids.edgeWidth, kEdgeWidth), 0.0f),
                 m->GetFloat(ids.dissolveScale, kDissolveScale), 0));
    Uniform(l.dissolveEdgeColor, m->GetColor(ids.edgeColor, kEdgeColor));
    glBindTexture(GL_TEXTURE_2D, resources_->TextureName(m->mainTexture));
    SetBlend(m->renderMode);
    if (m->doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

// Draws a list in the order given and changes program and material just where neighbours differ.
// It serves both the opaque and the transparent list, and ends in opaque state so that depth
// writing is on again.
void GlRenderer::DrawItems(std::vector<DrawItem>& items, RenderSystem& system, const Camera& camera,
                           const Mat4& viewProj, const Light* light, LightShadows mode) {
    const GlProgram* program = nullptr;
    const Material* material = nullptr;
    // A flag of its own is needed because null is a valid material and cannot stand for "nothing
    // set yet".
    bool materialSet = false;
    glActiveTexture(GL_TEXTURE0);
    for (const DrawItem& item : items) {
        if (item.program != program) {
            program = item.program;
            glUseProgram(program->Id());
            // GL keeps uniforms with the program, so once per frame is enough, even when the list
            // returns to a program or the transparent list uses it again.
            if (program->frameStamp != frame_) {
                SetFrameUniforms(*program, system, camera, viewProj, light, mode);
                const_cast<GlProgram*>(program)->frameStamp = frame_;
            }
            // The new program has its own uniforms, so the material has to be set again even if it
            // is the same one.
            materialSet = false;
        }
        if (!materialSet || item.material != material) {
            SetMaterialUniforms(*program, item.material);
            material = item.material;
            materialSet = true;
        }
        glBindVertexArray(item.mesh.vao);
        ++stats_.drawCalls;
        if (item.variant & kShadows) ++stats_.shadowedDrawCalls;
        if (item.instanceCount > 0) {
            DrawInstances(item.mesh, sceneInstances_, item.instanceFirst, item.instanceCount);
            continue;
        }
        const auto& cache = item.renderer->Cache();
        const auto& l = program->Loc();
        Uniform(l.model, cache.world);
        if (l.normalMatrix >= 0)
            glUniformMatrix3fv(l.normalMatrix, 1, GL_FALSE, glm::value_ptr(cache.normal));
        glDrawElements(GL_TRIANGLES, item.mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        stats_.triangles += item.mesh.indexCount / 3;
    }
    SetBlend(MaterialRenderMode::Opaque);
}

// Gathers the billboards of all sources into one vertex buffer, then draws each source's range
// with its own material. Depth is tested but not written, so they hide behind solid things without
// cutting into one another.
void GlRenderer::DrawBillboards(const RenderSystem& system, const Mat4& view, const Mat4& viewProj) {
    const auto& sources = system.BillboardSources();
    size_t total = 0;
    for (const BillboardSource* s : sources) total += s->Billboards().size();
    if (total == 0) return;
    if (total > billboardCapacity_) {
        // Counted in quads. Growing at least doubles it, and the index buffer is extended to match
        // before any vertex array is bound.
        billboardCapacity_ = std::max({total, billboardCapacity_ * 2, size_t{256}});
        quadIndices_.Ensure(billboardCapacity_);
        glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(billboardCapacity_ * 4 * sizeof(BillboardVertex)), nullptr,
                     GL_STREAM_DRAW);
        billboardVertices_.reserve(billboardCapacity_ * 4);
    }
    billboardVertices_.resize(total * 4);
    // The rows of the view matrix's rotation are the camera's axes in world space, so quads built
    // from them face the screen.
    const Vec3 right(view[0][0], view[1][0], view[2][0]);
    const Vec3 up(view[0][1], view[1][1], view[2][1]);
    size_t v = 0;
    for (const BillboardSource* s : sources)
        for (const Billboard& b : s->Billboards()) {
            const float a = b.rotation * kDegToRad;
            // Half the size along each turned axis, so size is the full width. At 90 degrees c is
            // 0, and the quad's right side points along the camera's up.
            const float c = std::cos(a) * b.size * 0.5f, sn = std::sin(a) * b.size * 0.5f;
            const Vec3 rx = right * c + up * sn;
            const Vec3 uy = up * c - right * sn;
            // The corners go round from lower left over upper left to lower right, which the
            // shared indices 0 1 2, 0 2 3 turn into two triangles.
            billboardVertices_[v++] = {b.position - rx - uy, {0, 0}, b.color};
            billboardVertices_[v++] = {b.position - rx + uy, {0, 1}, b.color};
            billboardVertices_[v++] = {b.position + rx + uy, {1, 1}, b.color};
            billboardVertices_[v++] = {b.position + rx - uy, {1, 0}, b.color};
        }
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(billboardVertices_.size() * sizeof(BillboardVertex)),
                    billboardVertices_.data());
    glUseProgram(billboard_.Id());
    const auto& l = billboard_.Loc();
    Uniform(l.viewProj, viewProj);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    size_t first = 0;
    for (const BillboardSource* s : sources) {
        const size_t count = s->Billboards().size();
        if (count == 0) continue;
        const Material* m = s->BillboardMaterial();
        // Any mode but Additive blends as transparent, an opaque material included.
        SetBlend(m && m->renderMode == MaterialRenderMode::Additive ? MaterialRenderMode::Additive
                                                                    : MaterialRenderMode::Transparent);
        glDepthMask(GL_FALSE);
        const bool textured = m && m->mainTexture;
        Uniform(l.textured, textured ? 1.0f : 0.0f);
        Uniform(l.color, m ? m->color() : ColorRGBA(1));
        glBindTexture(GL_TEXTURE_2D,
                      textured ? resources_->TextureName(m->mainTexture) : resources_->WhiteTexture());
        // The last argument is an offset in bytes into the index buffer: a source after 10 quads
        // starts at 10 * 6 * 4 = 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
        ++stats_.drawCalls;
        first += count;
    }
    stats_.billboards = static_cast<int>(total);
    SetBlend(MaterialRenderMode::Opaque);
    glBindVertexArray(0);
}

// One occluder has to cover the screen by itself; two that cover a half each do not count. On a
// screen 1920 wide, a panel from 0.3 to 1919.6 passes.
bool GlRenderer::ScreenCovered(const RenderSystem& system, Vec2i size) {
    for (ScreenOccluder* o : system.Occluders()) {
        Vec2 lo, hi;
        // Half a pixel either way: a panel laid out to the screen's edges may land a rounding
        // error inside them.
        if (o->OccludedRect(lo, hi) && lo.x <= 0.5f && lo.y <= 0.5f &&
            hi.x >= static_cast<float>(size.x) - 0.5f && hi.y >= static_cast<float>(size.y) - 0.5f)
            return true;
    }
    return false;
}

void GlRenderer::MaskOccluded(const RenderSystem& system, Vec2i size, Vec2 scale) {
    // Depth at the near plane there: every fragment of the scene fails the depth test before
    // it is shaded, the sky included.
    bool any = false;
    for (ScreenOccluder* o : system.Occluders()) {
        Vec2 lo, hi;
        if (!o->OccludedRect(lo, hi)) continue;
        lo *= scale;
        hi *= scale;
        // Rounds inwards, so that just pixels wholly under the panel are masked: 10.2 to 20.7
        // becomes 11 to 20. The clamp keeps the rectangle inside the target, and one left without
        // area is skipped.
        const int x0 = std::clamp(static_cast<int>(std::ceil(lo.x)), 0, size.x);
        const int y0 = std::clamp(static_cast<int>(std::ceil(lo.y)), 0, size.y);
        const int x1 = std::clamp(static_cast<int>(std::floor(hi.x)), 0, size.x);
        const int y1 = std::clamp(static_cast<int>(std::floor(hi.y)), 0, size.y);
        if (x1 <= x0 || y1 <= y0) continue;
        if (!any) {
            glEnable(GL_SCISSOR_TEST);
            glClearDepthf(0.0f);
            any = true;
        }
        glScissor(x0, y0, x1 - x0, y1 - y0);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Overlapping panels are counted once each, so this can come to more than the pixels
        // hidden.
        stats_.occludedPixels += (x1 - x0) * (y1 - y0);
    }
    if (any) {
        // Later clears count on a depth of 1; left at 0, the next one would hide the whole scene.
        glClearDepthf(1.0f);
        glDisable(GL_SCISSOR_TEST);
    }
}

// Lays the glyphs of all text sources out as quads facing the camera, in one vertex buffer, with
// one batch per source. Sources with no text or no atlas pixels are passed over.
void GlRenderer::DrawWorldText(const RenderSystem& system, const Mat4& view, const Mat4& viewProj) {
    const auto& sources = system.WorldTexts();
    if (sources.empty()) return;
    textVertices_.clear();
    textBatches_.clear();
    const Vec3 right(view[0][0], view[1][0], view[2][0]);
    const Vec3 up(view[0][1], view[1][1], view[2][1]);
    WorldTextRun run;
    for (WorldTextSource* source : sources) {
        // Reset for each source, so that nothing of the one before shows in a field the next does
        // not fill.
        run = WorldTextRun{};
        if (!source->GetWorldText(run) || run.glyphs.empty() || !run.atlas.pixels || run.atlas.width <= 0 ||
            run.atlas.height <= 0)
            continue;
        TextVertex v{};
        SetBytes(v.color, run.color);
        // Without an outline the edge blends into the text's own colour.
        SetBytes(v.outline, run.outlineSpread > 0 ? run.outlineColor : run.color);
        // Brings 0 to 127 down to at most 127 / 255, a little under a half.
        v.spread = std::clamp(run.outlineSpread, 0.0f, 127.0f) / 255.0f;
        // Four vertices make a quad, so this is the number of quads laid out before this source.
        const auto first = static_cast<uint32_t>(textVertices_.size() / 4);
        for (const WorldGlyph& g : run.glyphs) {
            const auto corner = [&](float x, float y, float u, float t) {
                // x and y are scaled offsets from the anchor along the camera's axes, so a whole
                // run stays flat to the screen and not just each glyph.
                v.position = run.anchor + right * (x * run.scale) + up * (y * run.scale);
                v.uv = {u, t};
                textVertices_.push_back(v);
            };
            corner(g.lo.x, g.lo.y, g.uvLo.x, g.uvLo.y);
            corner(g.lo.x, g.hi.y, g.uvLo.x, g.uvHi.y);
            corner(g.hi.x, g.hi.y, g.uvHi.x, g.uvHi.y);
            corner(g.hi.x, g.lo.y, g.uvHi.x, g.uvLo.y);
        }
        textBatches_.push_back(
            {atlases_.TextureFor(run.atlas),
             Vec2(1.0f / static_cast<float>(run.atlas.width), 1.0f / static_cast<float>(run.atlas.height)),
             first, static_cast<uint32_t>(run.glyphs.size())});
    }
    if (textBatches_.empty()) return;
    const size_t quads = textVertices_.size() / 4;
    // Before the vertex array is bound, as Ensure() unbinds it when it has to grow the buffer.
    quadIndices_.Ensure(quads);
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    if (quads > textCapacity_) {
        textCapacity_ = std::max({quads, textCapacity_ * 2, size_t{256}});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textCapacity_ * 4 * sizeof(TextVertex)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(textVertices_.size() * sizeof(TextVertex)),
                    textVertices_.data());
    glUseProgram(text_.Id());
    Uniform(text_.Loc().viewProj, viewProj);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    SetBlend(MaterialRenderMode::Transparent);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    for (const TextBatch& b : textBatches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        if (text_.Loc().texel >= 0) glUniform2f(text_.Loc().texel, b.texel.x, b.texel.y);
        // The offset is in bytes: the batch's first quad times six indices of four bytes each.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(b.firstQuad) * 6 * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    stats_.worldTextQuads = static_cast<int>(quads);
    SetBlend(MaterialRenderMode::Opaque);
    glBindVertexArray(0);
}

// Merges the two ordered lists while drawing. Passes of order 0 and 10 with canvases of order 0
// and 5 give pass 0, canvas 0, canvas 5, pass 10. The comparison is strict, so on a tie the pass
// goes first and the canvas is drawn over it.
void GlRenderer::DrawOverlays(const RenderSystem& system, Vec2i size) {
    const auto& passes = system.Overlays();
    const auto& canvases = system.CanvasSources();
    // Both lists are in order; a canvas goes after the passes of its own order. Each starts
    // from the same 2D state, whatever the one before it left.
    size_t pass = 0, canvas = 0;
    while (pass < passes.size() || canvas < canvases.size()) {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
        glViewport(0, 0, size.x, size.y);
        glBindVertexArray(0);
        glUseProgram(0);
        // Overlays cover one another by the order they are drawn in, so depth is neither tested
        // nor written.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        const bool canvasNext =
            canvas < canvases.size() &&
            (pass == passes.size() || canvases[canvas]->OverlayOrder() < passes[pass]->OverlayOrder());
        if (countingOverdraw_) GlOverdrawCounter::CountFragments();
        if (canvasNext) {
            canvas_->Draw(*canvases[canvas++], size);
            stats_.canvasDrawCalls += canvas_->LastDrawCalls();
            stats_.triangles += canvas_->LastTriangles();
        } else
            passes[pass++]->DrawOverlay(size.x, size.y);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    // Turned on again because a clear of the depth buffer does nothing while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace Platform
