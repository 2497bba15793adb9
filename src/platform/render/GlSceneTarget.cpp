/*
 * Keeps one framebuffer with colour and depth renderbuffers, remade by Ensure when the size
 * changes and stretched onto another framebuffer by Present.
 */
#include "platform/render/GlSceneTarget.h"

#include "platform/core/Log.h"

#include <GLES3/gl3.h>

namespace Platform {

GlSceneTarget::~GlSceneTarget() {
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

bool GlSceneTarget::Ensure(Vec2i size) {
    if (failed_ || size.x <= 0 || size.y <= 0) return false;
    // An unchanged size returns without binding anything, so a caller cannot count on Ensure
    // leaving this framebuffer bound.
    if (size == size_) return true;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("renderer: the scene cannot be drawn at a lower resolution; drawing it at full size");
        failed_ = true;
        return false;
    }
    // Stored only once the framebuffer is complete, since Present takes its source rectangle from
    // it.
    size_ = size;
    return true;
}

void GlSceneTarget::Present(unsigned framebuffer, Vec2i size) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // The scissor test clips blits too, so a rectangle left on would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    // GL_LINEAR is allowed for colour only; adding the depth bit here would be a GL error.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace Platform
