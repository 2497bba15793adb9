#pragma once
// The depth pictures the sun sees, compared in the lit shader for shadows. Two square maps of
// one size: the still one holds what does not move and is redrawn only where it is out of
// date; the frame's one is a copy of it each frame with the moving casters drawn on top.
// Both repeat at their edges, so a window of the world can scroll through them.
namespace Platform {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)makes the maps at `resolution` texels square; nothing to do if they already are.
    // A remade map holds nothing: the caller redraws it.
    bool Ensure(int resolution);
    // Hard shadows compare one texel; soft ones let GL blend four compares per tap.
    void SetSoft(bool soft);
    void Release();

    unsigned StillFramebuffer() const { return still_.fbo; }
    unsigned StillTexture() const { return still_.texture; }
    unsigned FrameFramebuffer() const { return frame_.fbo; }
    unsigned FrameTexture() const { return frame_.texture; }
    // Copies the still map into the frame's one (a plain copy of the depth texels).
    void CopyStillToFrame();
    // The same for a rectangle of texels only.
    void CopyStillToFrame(int x, int y, int width, int height);
    int Resolution() const { return resolution_; }

private:
    struct Target {
        unsigned fbo = 0;
        unsigned texture = 0;
    };
    static bool Make(Target& target, int resolution);
    static void Free(Target& target);
    static void Filter(const Target& target, bool soft);

    Target still_, frame_;
    int resolution_ = 0;
    int soft_ = -1;
};

}  // namespace Platform
