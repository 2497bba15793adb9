#pragma once
// Counts how many times each pixel of a frame is shaded, for the frame budget's overdraw
// figure (a benchmark tool; the game never uses it). Between Begin() and End() the frame
// is drawn into the counter's own offscreen target with the stencil test on, which adds
// one to a pixel's stencil for every fragment that passes the depth test there, the same
// fragments the frame shades; End() reads the counts back and returns their mean over the
// screen. Counts stop at 255. It needs the GL context current from Begin() to destruction.
#include "platform/core/Math.h"
#include "platform/render/GlProgram.h"

#include <string>
#include <vector>

namespace Platform {

class GlOverdrawCounter {
public:
    GlOverdrawCounter() = default;
    ~GlOverdrawCounter();
    GlOverdrawCounter(const GlOverdrawCounter&) = delete;
    GlOverdrawCounter& operator=(const GlOverdrawCounter&) = delete;

    // Makes (or resizes) the target, clears it and binds it; false with `error` if GL has no
    // such target.
    bool Begin(Vec2i size, std::string* error);
    // The target the frame is to draw into while counting.
    unsigned Framebuffer() const { return fbo_; }
    // Turns the counting stencil state on; whatever draws the frame calls it after its own
    // state setup, since a pass may reset the stencil.
    static void CountFragments();
    // The mean count per pixel of what was drawn since Begin(); leaves the target bound.
    double End();

private:
    unsigned fbo_ = 0, color_ = 0, depthStencil_ = 0, vao_ = 0;
    Vec2i size_{0};
    GlProgram program_;
    std::vector<uint8_t> pixels_;
};

}  // namespace Platform
