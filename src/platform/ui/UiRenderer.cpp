#include "platform/ui/UiRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlResources.h"
#include "platform/render/GpuSlot.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/shaders/CanvasFragment.glsl.h"
#include "platform/render/shaders/CanvasVertex.glsl.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiSystem.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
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

}  // namespace

void UiRenderer::ForgetPrograms() {
    for (Program& p : programs_) {
        p.gl.Forget();
        p.failed = false;
    }
}

void UiRenderer::EnsurePipeline() {
    // A context that closed took our objects with it; start over in the new one.
    if (generation_ != GpuSlot::CurrentGeneration()) {
        fonts_.clear();
        white_ = vbo_ = ibo_ = vao_ = 0;
        ForgetPrograms();
        vboBytes_ = iboQuads_ = 0;
        generation_ = GpuSlot::CurrentGeneration();
    }
    if (vao_) return;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, local)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, outline)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(UiVertex, params)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiRenderer::Program* UiRenderer::ProgramFor(unsigned variant) {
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

void UiRenderer::ReleaseGraphics() {
    for (auto& [key, t] : fonts_) glDeleteTextures(1, &t.name);
    fonts_.clear();
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (Program& p : programs_) p.gl.Release();
    ForgetPrograms();
    white_ = vbo_ = ibo_ = vao_ = 0;
    vboBytes_ = iboQuads_ = 0;
}

uint32_t UiRenderer::TextureFor(const Texture* texture) {
    if (!texture) return white_;
    if (GlResources* gl = GlResources::Current()) return gl->TextureName(texture);
    if (!missingResourcesReported_) Log::Error("UI: no GL resources for this context; sprites draw white");
    missingResourcesReported_ = true;
    return white_;
}

uint32_t UiRenderer::FontTexture(const Font* font) {
    if (!font || font->AtlasWidth() <= 0) return white_;
    GpuTexture& t = fonts_[font->Serial()];
    if (t.name && t.version == font->AtlasVersion()) return t.name;
    if (!t.name) glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->AtlasWidth(), font->AtlasHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font->AtlasPixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = font->AtlasVersion();
    return t.name;
}

void UiRenderer::EnsureIndices(size_t quads) {
    if (quads <= iboQuads_) return;
    size_t capacity = std::max<size_t>(1024, iboQuads_);
    while (capacity < quads) capacity *= 2;
    std::vector<uint32_t> indices(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        const auto v = static_cast<uint32_t>(q * 4);
        uint32_t* i = &indices[q * 6];
        i[0] = v;
        i[1] = v + 1;
        i[2] = v + 2;
        i[3] = v;
        i[4] = v + 2;
        i[5] = v + 3;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    iboQuads_ = capacity;
}

void UiRenderer::ApplyMaterial(const Program& p, const Material* m) {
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

namespace {

// Which run a quad belongs to: its kind (plain colour, sprite, text of one font or the
// other). A software rasteriser shades every pixel with every branch its program has, so a
// big panel drawn by the text program would pay for the text's work too, and a plain one
// drawn by the sprite program for a texture it does not need.
unsigned RunKind(const UiVertex* quad) {
    return quad->params[0];
}

// A quad with no alpha in its colour (nor its outline) adds nothing under premultiplied
// blending.
bool Invisible(const UiVertex* quad) {
    for (int i = 0; i < 4; ++i)
        if (quad[i].color[3] != 0 || quad[i].outline[3] != 0) return false;
    return true;
}

}  // namespace

void UiRenderer::DrawMesh(const UiMesh& mesh, int width, int height) {
    const auto& vertices = mesh.Vertices();
    if (vertices.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices.size() * sizeof(UiVertex);
    if (bytes > vboBytes_) {
        vboBytes_ = std::max(bytes, vboBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    EnsureIndices(mesh.QuadCount());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    state_ = DrawState{};
    const auto quad = [&](uint32_t q) { return &vertices[static_cast<size_t>(q) * 4]; };
    for (const UiBatch& b : mesh.Batches()) {
        const ColorRGBA tint = b.material ? b.material->color() : ColorRGBA(1);
        if (tint.a <= 0.0f) continue;
        const uint32_t end = b.firstQuad + b.quadCount;
        for (uint32_t first = b.firstQuad; first < end;) {
            const unsigned kind = RunKind(quad(first));
            uint32_t runEnd = first + 1;
            while (runEnd < end && RunKind(quad(runEnd)) == kind) ++runEnd;
            // Invisible quads at either end of a run are not drawn at all.
            uint32_t from = first, to = runEnd;
            while (from < to && Invisible(quad(from))) ++from;
            while (to > from && Invisible(quad(to - 1))) --to;
            if (from < to) DrawRun(vertices, b, from, to, width, height);
            first = runEnd;
        }
    }
    if (state_.scissor) glDisable(GL_SCISSOR_TEST);
    if (!state_.blending) glEnable(GL_BLEND);
    glBindVertexArray(0);
}

void UiRenderer::DrawRun(const std::vector<UiVertex>& vertices, const UiBatch& b, uint32_t first,
                         uint32_t end, int width, int height) {
    const ColorRGBA tint = b.material ? b.material->color() : ColorRGBA(1);
    unsigned variant = 0;
    bool opaque = true;
    for (size_t v = static_cast<size_t>(first) * 4; v < static_cast<size_t>(end) * 4; ++v) {
        const unsigned mode = vertices[v].params[0];
        variant |= 1u << (mode < 4 ? mode : 0);
        opaque = opaque && vertices[v].color[3] == 255;
    }
    if (b.material && b.material->GetFloat(Shine().width, 0) > 0) variant |= kShineBit;
    const Program* program = ProgramFor(variant);
    if (!program) return;
    if (program != state_.program) {
        glUseProgram(program->gl.Id());
        glUniform2f(program->screen, static_cast<float>(width), static_cast<float>(height));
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
    if (variant & (1u << static_cast<unsigned>(UiVertexMode::Texture))) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
    }
    if (variant & (1u << static_cast<unsigned>(UiVertexMode::Text0))) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, FontTexture(b.fonts[0]));
    }
    if (variant & (1u << static_cast<unsigned>(UiVertexMode::Text1))) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, FontTexture(b.fonts[1]));
    }
    if (b.clipped) {
        if (!state_.scissor) glEnable(GL_SCISSOR_TEST);
        state_.scissor = true;
        const int x0 = static_cast<int>(std::floor(b.clip.xMin()));
        const int y0 = static_cast<int>(std::floor(b.clip.yMin()));
        const int x1 = static_cast<int>(std::ceil(b.clip.xMax()));
        const int y1 = static_cast<int>(std::ceil(b.clip.yMax()));
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else if (state_.scissor) {
        glDisable(GL_SCISSOR_TEST);
        state_.scissor = false;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(first) * 6 * sizeof(uint32_t)));
    ++lastDrawCalls_;
}

void UiRenderer::DrawOverlay(int widthPixels, int heightPixels) {
    lastDrawCalls_ = 0;
    lastQuads_ = 0;
    if (widthPixels <= 0 || heightPixels <= 0) return;
    const Vec2 size(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    // Touches arrive in drawable pixels too, so the canvases follow the drawable size.
    if (system_.ScreenSize() != size) system_.SetScreenSize(size);
    EnsurePipeline();

    // The renderer hands over 2D state; only the blending differs (our colours come
    // premultiplied, so text outlines and faded panels blend right).
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, widthPixels, heightPixels);

    for (Canvas* canvas : system_.Canvases()) {
        system_.BuildMesh(*canvas, mesh_);
        lastQuads_ += mesh_.QuadCount();
        DrawMesh(mesh_, widthPixels, heightPixels);
    }

    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace Platform
