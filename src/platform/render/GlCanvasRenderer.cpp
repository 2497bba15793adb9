#include "platform/render/GlCanvasRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/GlAtlasTextures.h"
#include "platform/render/GlQuadIndices.h"
#include "platform/render/GlResources.h"
#include "platform/render/Material.h"
#include "platform/render/shaders/CanvasFragment.glsl.h"
#include "platform/render/shaders/CanvasVertex.glsl.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

namespace Platform {
namespace {

struct ShineIds {
    int location = Material::PropertyToID("_ShineLocation");
    int width = Material::PropertyToID("_ShineWidth");
    int power = Material::PropertyToID("_ShinePower");
    int color = Material::PropertyToID("_ShineColor");
};
const ShineIds& Shine() {
    static const ShineIds ids;
    return ids;
}

// Which run a quad belongs to: its kind (plain colour, sprite, text of one font or the
// other). A software rasteriser shades every pixel with every branch its program has, so a
// big panel drawn by the text program would pay for the text's work too, and a plain one
// drawn by the sprite program for a texture it does not need.
unsigned RunKind(const CanvasVertex* quad) {
    return quad->params[0];
}

// The pixels a quad covers (its corners go round the rectangle in order).
float QuadArea(const CanvasVertex* quad) {
    const Vec2 a = quad[0].position, b = quad[1].position, c = quad[2].position, d = quad[3].position;
    return 0.5f * std::abs((a.x * b.y - b.x * a.y) + (b.x * c.y - c.x * b.y) + (c.x * d.y - d.x * c.y) +
                           (d.x * a.y - a.x * d.y));
}

// Quads of several kinds in a row that together cover less than this share of the screen are
// drawn in one run: icons and their labels, a row of digits and coins.
constexpr float kSmallRunShare = 0.02f;

// A quad with no alpha in its colour (nor its outline) adds nothing under premultiplied
// blending.
bool Invisible(const CanvasVertex* quad) {
    for (int i = 0; i < 4; ++i)
        if (quad[i].color[3] != 0 || quad[i].outline[3] != 0) return false;
    return true;
}

}  // namespace

GlCanvasRenderer::GlCanvasRenderer(GlResources& resources, GlQuadIndices& quads, GlAtlasTextures& atlases)
    : resources_(resources), quads_(quads), atlases_(atlases) {
    quads_.Ensure(0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quads_.Buffer());
    const auto stride = static_cast<GLsizei>(sizeof(CanvasVertex));
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(CanvasVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(CanvasVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(CanvasVertex, local)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(CanvasVertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(CanvasVertex, outline)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(CanvasVertex, params)));
    glBindVertexArray(0);

    // A picture as the content's are made (every smaller copy, smooth, clamped) and a font
    // atlas's single channel, empty: text whose atlas is missing draws nothing.
    const uint8_t sprite[4 * 4 + 4] = {};
    glGenTextures(1, &spriteStandIn_);
    glBindTexture(GL_TEXTURE_2D, spriteStandIn_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexStorage2D(GL_TEXTURE_2D, 2, GL_RGBA8, 2, 2);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, sprite);
    glTexSubImage2D(GL_TEXTURE_2D, 1, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, sprite);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenTextures(1, &fontStandIn_);
    glBindTexture(GL_TEXTURE_2D, fontStandIn_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, sprite);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

GlCanvasRenderer::~GlCanvasRenderer() {
    const unsigned textures[2] = {spriteStandIn_, fontStandIn_};
    glDeleteTextures(2, textures);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

GlCanvasRenderer::Program* GlCanvasRenderer::ProgramFor(unsigned variant) {
    Program& p = programs_[variant];
    if (p.gl.Id()) return &p;
    if (p.failed) return nullptr;
    std::string defines;
    int kinds = 0;
    const char* const kKinds[4] = {"UI_SOLID", "UI_SPRITE", "UI_TEXT0", "UI_TEXT1"};
    for (unsigned mode = 0; mode < 4; ++mode)
        if (variant & (1u << mode)) {
            defines += std::string("#define ") + kKinds[mode] + "\n";
            ++kinds;
        }
    if (kinds > 1) defines += "#define UI_MIXED\n";
    if (variant & kShineBit) defines += "#define UI_SHINE\n";
    std::string error;
    if (!p.gl.Build("UI", Shaders::kCanvasVertex, Shaders::kCanvasFragment, defines, &error)) {
        Log::Error("UI shader: " + error);
        p.failed = true;
        return nullptr;
    }
    ++programsBuilt_;
    p.screen = p.gl.Uniform("uScreen");
    p.tint = p.gl.Uniform("uTint");
    p.shineLocation = p.gl.Uniform("uShineLocation");
    p.shineWidth = p.gl.Uniform("uShineWidth");
    p.shinePower = p.gl.Uniform("uShinePower");
    p.shineColor = p.gl.Uniform("uShineColor");
    // The texture units never change: the sprite on 0, the fonts on 1 and 2.
    glUseProgram(p.gl.Id());
    glUniform1i(p.gl.Uniform("uTexture"), 0);
    glUniform1i(p.gl.Uniform("uFont0"), 1);
    glUniform1i(p.gl.Uniform("uFont1"), 2);
    return &p;
}

void GlCanvasRenderer::WarmUp(unsigned step, Vec2i size, bool draw) {
    // Each single kind and every kind at once; with the shine, which belongs to an image
    // (its plain middle, its picture, or both in a small run), only those without text. A
    // program is kept for the whole run, so one that content cannot ask for is not made.
    constexpr unsigned kVariantsWarmed[] = {
        1, 2, 4, 8, kEveryKind, 1 | kShineBit, 2 | kShineBit, kEveryKind | kShineBit};
    static_assert(kWarmSteps == std::size(kVariantsWarmed));
    if (step >= kWarmSteps) return;
    const unsigned variant = kVariantsWarmed[step];
    const Program* program = ProgramFor(variant);
    if (!program || !draw || size.x <= 0 || size.y <= 0) return;

    CanvasVertex quad[4];
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        quad[i].position = corners[i];
        quad[i].color[3] = 0;  // adds nothing under premultiplied blending
        quad[i].params[0] = static_cast<uint8_t>(std::countr_zero(variant & kEveryKind));
    }
    quads_.Ensure(1);
    glBindVertexArray(vao_);
    UploadVertices(quad);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, size.x, size.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glUseProgram(program->gl.Id());
    glUniform2f(program->screen, static_cast<float>(size.x), static_cast<float>(size.y));
    ApplyMaterial(*program, nullptr);
    BindTextures(variant, 0, nullptr);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    // Plain colour is also drawn without blending where it covers what is under it.
    if (variant == 1u) {
        glDisable(GL_BLEND);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        glEnable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

unsigned GlCanvasRenderer::FontTexture(const GlyphAtlas& atlas) {
    const unsigned name = atlases_.TextureFor(atlas);
    return name ? name : fontStandIn_;
}

void GlCanvasRenderer::BindTextures(unsigned variant, unsigned kinds, const CanvasBatch* batch) {
    constexpr auto kSprite = 1u << static_cast<unsigned>(CanvasVertexMode::Texture);
    constexpr auto kText0 = 1u << static_cast<unsigned>(CanvasVertexMode::Text0);
    constexpr auto kText1 = 1u << static_cast<unsigned>(CanvasVertexMode::Text1);
    if (variant & kSprite) {
        glActiveTexture(GL_TEXTURE0);
        // A sprite without a picture is its colour: the white texture.
        glBindTexture(GL_TEXTURE_2D,
                      batch && (kinds & kSprite) ? resources_.TextureName(batch->texture) : spriteStandIn_);
    }
    if (variant & kText0) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, batch && (kinds & kText0) ? FontTexture(batch->fonts[0]) : fontStandIn_);
    }
    if (variant & kText1) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, batch && (kinds & kText1) ? FontTexture(batch->fonts[1]) : fontStandIn_);
    }
}

void GlCanvasRenderer::UploadVertices(std::span<const CanvasVertex> vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices.size_bytes();
    if (bytes > vboBytes_) {
        vboBytes_ = std::max(bytes, vboBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

void GlCanvasRenderer::ApplyMaterial(const Program& p, const Material* m) {
    const ShineIds& ids = Shine();
    const ColorRGBA tint = m ? m->color() : ColorRGBA(1);
    glUniform4f(p.tint, tint.r, tint.g, tint.b, tint.a);
    if (p.shineWidth < 0 || !m) return;
    glUniform1f(p.shineWidth, m->GetFloat(ids.width, 0));
    glUniform1f(p.shineLocation, m->GetFloat(ids.location, 0));
    glUniform1f(p.shinePower, m->GetFloat(ids.power, 0.5f));
    const ColorRGBA c = m->GetColor(ids.color, ColorRGBA(1));
    glUniform4f(p.shineColor, c.r, c.g, c.b, c.a);
}

void GlCanvasRenderer::DrawCanvas(const CanvasQuads& canvas, Vec2i size) {
    const auto vertices = canvas.vertices;
    if (vertices.empty()) return;
    quads_.Ensure(vertices.size() / 4);
    glBindVertexArray(vao_);
    UploadVertices(vertices);
    state_ = DrawState{};
    const auto quad = [&](uint32_t q) { return &vertices[static_cast<size_t>(q) * 4]; };
    const float smallRun = kSmallRunShare * static_cast<float>(size.x) * static_cast<float>(size.y);
    for (const CanvasBatch& b : canvas.batches) {
        const ColorRGBA tint = b.material ? b.material->color() : ColorRGBA(1);
        if (tint.a <= 0.0f) continue;
        const uint32_t end = b.firstQuad + b.quadCount;
        for (uint32_t first = b.firstQuad; first < end;) {
            const unsigned kind = RunKind(quad(first));
            uint32_t runEnd = first + 1;
            float area = QuadArea(quad(first));
            bool mixed = false;
            while (runEnd < end) {
                const float next = QuadArea(quad(runEnd));
                // A change of kind ends the run unless the run so far and the next quad
                // cover little: then a draw costs more than the mixed program's extra work.
                if ((mixed || RunKind(quad(runEnd)) != kind) && area + next > smallRun) break;
                mixed = mixed || RunKind(quad(runEnd)) != kind;
                area += next;
                ++runEnd;
            }
            // Invisible quads at either end of a run are not drawn at all.
            uint32_t from = first, to = runEnd;
            while (from < to && Invisible(quad(from))) ++from;
            while (to > from && Invisible(quad(to - 1))) --to;
            if (from < to) DrawRun(vertices, b, from, to, size);
            first = runEnd;
        }
    }
    if (state_.scissor) glDisable(GL_SCISSOR_TEST);
    if (!state_.blending) glEnable(GL_BLEND);
    glBindVertexArray(0);
}

void GlCanvasRenderer::DrawRun(std::span<const CanvasVertex> vertices, const CanvasBatch& b, uint32_t first,
                               uint32_t end, Vec2i size) {
    const ColorRGBA tint = b.material ? b.material->color() : ColorRGBA(1);
    unsigned kinds = 0;
    bool opaque = true;
    for (size_t v = static_cast<size_t>(first) * 4; v < static_cast<size_t>(end) * 4; ++v) {
        const unsigned mode = vertices[v].params[0];
        kinds |= 1u << (mode < 4 ? mode : 0);
        opaque = opaque && vertices[v].color[3] == 255;
    }
    // Several kinds: the small quads of such a run cost no more with every kind's branches,
    // which a pixel block runs only where it has quads of that kind.
    // So is every run of the first frame: before anything is on screen, each program costs
    // the GL driver several milliseconds of compiling at its first draw; the programs of
    // one kind come in the next frames.
    unsigned variant = (kinds & (kinds - 1)) != 0 || !drawnOnce_ ? kEveryKind : kinds;
    if (b.material && b.material->GetFloat(Shine().width, 0) > 0) variant |= kShineBit;
    const Program* program = ProgramFor(variant);
    if (!program) return;
    if (program != state_.program) {
        glUseProgram(program->gl.Id());
        glUniform2f(program->screen, static_cast<float>(size.x), static_cast<float>(size.y));
        state_.program = program;
        state_.materialApplied = false;
    }
    if (!state_.materialApplied || b.material != state_.material) {
        state_.material = b.material;
        state_.materialApplied = true;
        ApplyMaterial(*program, b.material);
    }
    // Plain colour at full alpha covers what is under it exactly: no need to blend,
    // and the rasteriser need not read the pixels back.
    opaque = opaque && variant == 1u && tint.a >= 1.0f;
    if (opaque == state_.blending) {
        state_.blending = !opaque;
        if (state_.blending)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
    }
    BindTextures(variant, kinds, &b);
    if (b.clipped) {
        if (!state_.scissor) glEnable(GL_SCISSOR_TEST);
        state_.scissor = true;
        const int x0 = static_cast<int>(std::floor(b.clipMin.x));
        const int y0 = static_cast<int>(std::floor(b.clipMin.y));
        const int x1 = static_cast<int>(std::ceil(b.clipMax.x));
        const int y1 = static_cast<int>(std::ceil(b.clipMax.y));
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else if (state_.scissor) {
        glDisable(GL_SCISSOR_TEST);
        state_.scissor = false;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(first) * 6 * sizeof(uint32_t)));
    ++lastDrawCalls_;
    lastTriangles_ += static_cast<int>(end - first) * 2;
}

void GlCanvasRenderer::Draw(CanvasSource& source, Vec2i size) {
    lastDrawCalls_ = 0;
    lastTriangles_ = 0;
    if (size.x <= 0 || size.y <= 0) return;
    const size_t canvases = source.PrepareCanvases(size);

    // Our colours come premultiplied, so text outlines and faded panels blend right.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, size.x, size.y);

    for (size_t i = 0; i < canvases; ++i) DrawCanvas(source.BuildCanvas(i), size);
    drawnOnce_ = drawnOnce_ || canvases > 0;

    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace Platform
