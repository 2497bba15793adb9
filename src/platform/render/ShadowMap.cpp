/*
 * Owns two depth textures of equal size, each with its own framebuffer, and copies depth from the
 * still one to the frame's one. Ensure must succeed before the filter or copy calls have maps to
 * work on. Both targets are made, filtered and freed together, so they match in size and format,
 * which the depth copy relies on.
 */
#include "platform/render/ShadowMap.h"

#include "platform/core/Log.h"

#include <GLES3/gl3.h>
#include <string>

namespace Platform {

ShadowMap::~ShadowMap() {
    Release();
}

// Clearing the ids makes a second call do nothing, so Release may run on maps that are half made
// or already gone.
void ShadowMap::Free(Target& target) {
    if (target.fbo) glDeleteFramebuffers(1, &target.fbo);
    if (target.texture) glDeleteTextures(1, &target.texture);
    target = {};
}

void ShadowMap::Release() {
    Free(still_);
    Free(frame_);
    resolution_ = 0;
    // -1 equals neither false nor true, so the next SetSoft sets the filters on the new textures.
    soft_ = -1;
}

// On failure the ids stay in the target; Ensure releases them.
bool ShadowMap::Make(Target& target, int resolution) {
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // The world scrolls through the map: a texel's place is its world position modulo the
    // map's size, so lookups wrap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Sampling now returns the outcome of comparing a reference depth with the stored one, passing
    // where the reference is less or equal.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.texture, 0);
    // With no colour attachment, colour drawing and reading are switched off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("shadow map: the depth framebuffer is incomplete (status " + std::to_string(status) +
                   "); drawing without shadows");
        return false;
    }
    return true;
}

bool ShadowMap::Ensure(int resolution) {
    if (resolution == resolution_ && still_.fbo && frame_.fbo) return true;
    Release();
    if (!Make(still_, resolution) || !Make(frame_, resolution)) {
        Release();
        return false;
    }
    // Recorded only once both maps exist, so a failed attempt is tried again on the next call.
    resolution_ = resolution;
    // GL's default minifying filter wants mipmaps, which these textures lack, so a filter must be
    // set before they are sampled.
    SetSoft(true);
    return true;
}

void ShadowMap::Filter(const Target& target, bool soft) {
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, soft ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, soft ? GL_LINEAR : GL_NEAREST);
}

void ShadowMap::SetSoft(bool soft) {
    if (!still_.texture || soft_ == static_cast<int>(soft)) return;
    Filter(still_, soft);
    Filter(frame_, soft);
    soft_ = soft;
}

void ShadowMap::CopyStillToFrame() {
    CopyStillToFrame(0, 0, resolution_, resolution_);
}

void ShadowMap::CopyStillToFrame(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.fbo);
    // GL allows only GL_NEAREST for depth, and equal rectangles mean no scaling.
    glBlitFramebuffer(x, y, x + width, y + height, x, y, x + width, y + height, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    // Only the read binding is reset; the frame's map stays bound for drawing.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace Platform
