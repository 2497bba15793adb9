#include "platform/ui/UiRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/GlResources.h"
#include "platform/render/GpuSlot.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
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

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aOutline;
layout(location = 5) in vec4 aParams;
uniform vec2 uScreen;
out highp vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec4 vOutline;
flat out vec4 vParams;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Modes: 0 plain colour, 1 sprite, 2/3 distance-field text from the first/second font.
// Text coordinates are atlas texels, so an atlas that grows keeps every laid-out label.
const char* kFragmentShader = R"(#version 300 es
precision highp float;
in highp vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec4 vOutline;
flat in vec4 vParams;
uniform sampler2D uTexture;
uniform sampler2D uFont0;
uniform sampler2D uFont1;
uniform vec4 uTint;
uniform float uShineLocation;
uniform float uShineWidth;
uniform float uShinePower;
uniform vec4 uShineColor;
out vec4 fragColor;

vec4 Glyph(float d) {
    const float edge = 128.0 / 255.0;
    float aa = max(fwidth(d) * 0.7, 0.004);
    float fill = smoothstep(edge - aa, edge + aa, d);
    float spread = vParams.y / 255.0;
    if (spread <= 0.0) return vec4(vColor.rgb, vColor.a * fill);
    float line = smoothstep(edge - spread - aa, edge - spread + aa, d);
    return vec4(mix(vOutline.rgb, vColor.rgb, fill), mix(vOutline.a * line, vColor.a, fill));
}

void main() {
    int mode = int(vParams.x + 0.5);
    vec4 c;
    if (mode == 1) {
        c = texture(uTexture, vUv) * vColor;
    } else if (mode == 2) {
        c = Glyph(texture(uFont0, vUv / vec2(textureSize(uFont0, 0))).r);
    } else if (mode == 3) {
        c = Glyph(texture(uFont1, vUv / vec2(textureSize(uFont1, 0))).r);
    } else {
        c = vColor;
    }
    c *= uTint;
    if (uShineWidth > 0.0) {
        // A slanted band swept from the left edge (0) to past the right one (1).
        float x = vLocal.x + (vLocal.y - 0.5) * 0.35;
        float centre = mix(-uShineWidth, 1.0 + uShineWidth, uShineLocation);
        float band = 1.0 - smoothstep(0.0, uShineWidth, abs(x - centre));
        c.rgb = min(c.rgb + uShineColor.rgb * uShineColor.a * band * uShinePower, vec3(1.0));
    }
    fragColor = vec4(c.rgb * c.a, c.a);
}
)";

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("UI shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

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

bool UiRenderer::EnsurePipeline() {
    // A context that closed took our objects with it; start over in the new one.
    if (generation_ != GpuSlot::CurrentGeneration()) {
        fonts_.clear();
        white_ = vbo_ = ibo_ = vao_ = program_ = 0;
        vboBytes_ = iboQuads_ = 0;
        failed_ = false;
        generation_ = GpuSlot::CurrentGeneration();
    }
    if (program_) return true;
    if (failed_) return false;
    failed_ = true;  // until everything below has worked
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("UI shader does not link: ") + log);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    uScreen_ = glGetUniformLocation(program, "uScreen");
    uTexture_ = glGetUniformLocation(program, "uTexture");
    uFont0_ = glGetUniformLocation(program, "uFont0");
    uFont1_ = glGetUniformLocation(program, "uFont1");
    uTint_ = glGetUniformLocation(program, "uTint");
    uShineLocation_ = glGetUniformLocation(program, "uShineLocation");
    uShineWidth_ = glGetUniformLocation(program, "uShineWidth");
    uShinePower_ = glGetUniformLocation(program, "uShinePower");
    uShineColor_ = glGetUniformLocation(program, "uShineColor");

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
    failed_ = false;
    return true;
}

void UiRenderer::ReleaseGraphics() {
    for (auto& [key, t] : fonts_) glDeleteTextures(1, &t.name);
    fonts_.clear();
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    white_ = vbo_ = ibo_ = vao_ = program_ = 0;
    vboBytes_ = iboQuads_ = 0;
    failed_ = false;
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

void UiRenderer::ApplyMaterial(const Material* m) {
    const ShineIds& ids = Shine();
    const ColorRGBA tint = m ? m->color() : ColorRGBA(1);
    glUniform4f(uTint_, tint.r, tint.g, tint.b, tint.a);
    const float width = m ? m->GetFloat(ids.width, 0) : 0.0f;
    glUniform1f(uShineWidth_, width);
    if (width > 0) {
        glUniform1f(uShineLocation_, m->GetFloat(ids.location, 0));
        glUniform1f(uShinePower_, m->GetFloat(ids.power, 0.5f));
        const ColorRGBA c = m->GetColor(ids.color, ColorRGBA(1));
        glUniform4f(uShineColor_, c.r, c.g, c.b, c.a);
    }
}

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

    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    const Material* material = reinterpret_cast<const Material*>(1);  // none applied yet
    bool scissor = false;
    for (const UiBatch& b : mesh.Batches()) {
        if (b.quadCount == 0) continue;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, FontTexture(b.fonts[0]));
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, FontTexture(b.fonts[1]));
        if (b.material != material) {
            material = b.material;
            ApplyMaterial(material);
        }
        if (b.clipped) {
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            const int x0 = static_cast<int>(std::floor(b.clip.xMin()));
            const int y0 = static_cast<int>(std::floor(b.clip.yMin()));
            const int x1 = static_cast<int>(std::ceil(b.clip.xMax()));
            const int y1 = static_cast<int>(std::ceil(b.clip.yMax()));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(b.firstQuad) * 6 * sizeof(uint32_t)));
        ++lastDrawCalls_;
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void UiRenderer::DrawOverlay(int widthPixels, int heightPixels) {
    lastDrawCalls_ = 0;
    lastQuads_ = 0;
    if (widthPixels <= 0 || heightPixels <= 0) return;
    const Vec2 size(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    // Touches arrive in drawable pixels too, so the canvases follow the drawable size.
    if (system_.ScreenSize() != size) system_.SetScreenSize(size);
    if (!EnsurePipeline()) return;

    // The renderer hands over 2D state; only the blending differs (our colours come
    // premultiplied, so text outlines and faded panels blend right).
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, widthPixels, heightPixels);
    glUseProgram(program_);
    glUniform1i(uTexture_, 0);
    glUniform1i(uFont0_, 1);
    glUniform1i(uFont1_, 2);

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
