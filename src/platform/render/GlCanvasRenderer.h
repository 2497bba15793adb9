#pragma once
// Draws canvases (the UI) over the 3D scene with OpenGL ES 3. Each canvas becomes one vertex
// upload; a batch (quads sharing a texture, up to two fonts, a material and a clip) is drawn
// a run at a time, a run being the quads in a row that are shapes or text of one font (or,
// where they are small, of several kinds, drawn with a program for all of them); clips
// use the scissor. Text is drawn from the fonts' distance-field atlases, its outline
// included. A run of one kind is drawn with a program built for just that kind, a run of
// several (small quads), and every run of the first Draw, with one program for every kind;
// either has a shine only where its material has one. Each program is made the first time
// such a run turns up, unless the warm-up made it before.
//
// It belongs to the scene renderer and shares its context, its GPU copies of textures, its
// quad indices and its font atlases; its own GL objects go with it.
#include "platform/render/CanvasBatches.h"
#include "platform/render/GlProgram.h"

#include <cstdint>

namespace Platform {

class GlResources;
class GlQuadIndices;
class GlAtlasTextures;

class GlCanvasRenderer {
public:
    GlCanvasRenderer(GlResources& resources, GlQuadIndices& quads, GlAtlasTextures& atlases);
    ~GlCanvasRenderer();
    GlCanvasRenderer(const GlCanvasRenderer&) = delete;
    GlCanvasRenderer& operator=(const GlCanvasRenderer&) = delete;

    // Draws every canvas of the source into the framebuffer bound now, which is `size` pixels.
    void Draw(CanvasSource& source, Vec2i size);
    // Builds one of the programs ahead of its first use, `step` from 0 to kWarmSteps - 1 (a
    // no-op for the rest). Each costs the GL driver's memory for the whole run. With `draw`,
    // also draws one see-through pixel at the lower left of the framebuffer bound now (`size`
    // pixels; the frame's clear paints over it) in each state its runs are drawn in, so the
    // GL driver has its code for them before the first screen that shows them.
    void WarmUp(unsigned step, Vec2i size, bool draw);
    static constexpr unsigned kWarmSteps = 8;
    // Draw calls of the last Draw.
    int LastDrawCalls() const { return lastDrawCalls_; }
    int LastTriangles() const { return lastTriangles_; }
    // Programs built so far, by the warm-up or at a run's first draw.
    int ProgramsBuilt() const { return programsBuilt_; }

private:
    // One program variant and where its uniforms are (-1 where it has none).
    struct Program {
        GlProgram gl;
        bool failed = false;  // did not build; its runs are left out
        int screen = -1, tint = -1;
        int shineLocation = -1, shineWidth = -1, shinePower = -1, shineColor = -1;
    };
    // Variant bits: one per kind of quad (1 << CanvasVertexMode), and the shine. Only one
    // kind, or all of them (kEveryKind), are ever drawn with: a program for each mix of kinds
    // would cost the driver's memory twenty times over for runs that cover little.
    static constexpr unsigned kShineBit = 16;
    static constexpr unsigned kEveryKind = kShineBit - 1;
    static constexpr unsigned kVariants = 32;

    Program* ProgramFor(unsigned variant);
    unsigned FontTexture(const GlyphAtlas& atlas);
    // Binds what each unit the program samples holds: the run's picture and fonts, or where
    // the run (`kinds`: a bit per kind of quad in it) reads none, a stand-in.
    void BindTextures(unsigned variant, unsigned kinds, const CanvasBatch* batch);
    void UploadVertices(std::span<const CanvasVertex> vertices);
    void DrawCanvas(const CanvasQuads& canvas, Vec2i size);
    void DrawRun(std::span<const CanvasVertex> vertices, const CanvasBatch& batch, uint32_t first,
                 uint32_t end, Vec2i size);
    void ApplyMaterial(const Program& program, const Material* material);

    GlResources& resources_;
    GlQuadIndices& quads_;
    GlAtlasTextures& atlases_;
    unsigned vao_ = 0, vbo_ = 0;
    // Tiny textures with the format and sampling of the content's pictures and font atlases.
    // To the GL driver each kind of texture on each unit a program samples is part of the
    // key its compiled code is kept under, so a unit a run does not read holds one of these
    // rather than whatever was left there (every run of a program then shares its code),
    // and the warm-up draws with them.
    unsigned spriteStandIn_ = 0, fontStandIn_ = 0;
    size_t vboBytes_ = 0;
    Program programs_[kVariants];
    // What the runs drawn so far in this canvas have left set.
    struct DrawState {
        const Program* program = nullptr;
        const Material* material = nullptr;
        bool materialApplied = false;
        bool scissor = false;
        bool blending = true;
    };
    DrawState state_;
    bool drawnOnce_ = false;  // a Draw has drawn a canvas: runs of one kind get their own program
    int lastDrawCalls_ = 0;
    int lastTriangles_ = 0;
    int programsBuilt_ = 0;
};

}  // namespace Platform
