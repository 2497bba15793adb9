/*
 * Counts shaded fragments in the stencil of an offscreen target and turns the counts into a mean.
 * Begin prepares the program and target, clears the stencil and starts the counting; the draws
 * that follow raise it; End adds the stencil up bit by bit in the colour buffer, reads that back
 * and averages it. Both work on the same framebuffer and size_, so End needs a Begin that returned
 * true.
 */
#include "platform/render/GlOverdrawCounter.h"

#include "platform/render/shaders/CountFragment.glsl.h"
#include "platform/render/shaders/CountVertex.glsl.h"

#include <GLES3/gl3.h>

namespace Platform {

GlOverdrawCounter::~GlOverdrawCounter() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

bool GlOverdrawCounter::Begin(Vec2i size, std::string* error) {
    if (size.x <= 0 || size.y <= 0) {
        if (error) *error = "nothing to count on an empty screen";
        return false;
    }
    // Built once and kept; after a failed build the id is still 0, so the next Begin tries again.
    if (!program_.Id() &&
        !program_.Build("overdraw count", Shaders::kCountVertex, Shaders::kCountFragment, "", error))
        return false;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depthStencil_);
        glGenVertexArrays(1, &vao_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (size != size_) {
        size_ = size;
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencil_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "the counting target cannot be made";
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Forgets the size so that the next Begin allocates the storage again, even for the same
        // size.
        size_ = {0, 0};
        return false;
    }
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the stencil mask, so a narrower mask left by earlier drawing would let old
    // counts survive.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    CountFragments();
    return true;
}

void GlOverdrawCounter::CountFragments() {
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    // A fragment that fails the depth test is not shaded, so it does not count.
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
}

double GlOverdrawCounter::End() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_.x, size_.y);
    // The clear below obeys the scissor and the colour mask, and the frame may have left either
    // set.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL ES cannot read the stencil back, so each of its bits in turn adds its weight to the
    // red channel, which then holds the count.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    // The passes only read the stencil; a write here would change the counts that later bits still
    // have to test.
    glStencilMask(0);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glUseProgram(program_.Id());
    const int weight = program_.Uniform("uWeight");
    glBindVertexArray(vao_);
    for (int bit = 0; bit < 8; ++bit) {
        // Passes only where this bit of the count is set. A count of 5 passes for bits 0 and 2,
        // adding 1/255 and 4/255, so red reads back as 5.
        glStencilFunc(GL_EQUAL, 1 << bit, 1u << bit);
        glUniform1f(weight, static_cast<float>(1 << bit) / 255.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glDisable(GL_BLEND);
    pixels_.resize(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    uint64_t sum = 0;
    // Sums the red byte of each RGBA pixel: counts of 5 and 2 on a screen of two pixels give a
    // mean of 3.5.
    for (size_t i = 0; i < pixels_.size(); i += 4) sum += pixels_[i];
    return static_cast<double>(sum) / (static_cast<double>(size_.x) * static_cast<double>(size_.y));
}

}  // namespace Platform
