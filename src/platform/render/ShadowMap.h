#pragma once
// The depth picture the sun sees, compared in the lit shader for shadows.
namespace Platform {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)makes the map at `resolution` texels square; nothing to do if it already is.
    bool Ensure(int resolution);
    // Hard shadows compare one texel; soft ones let GL blend four compares per tap.
    void SetSoft(bool soft);
    void Release();

    unsigned Framebuffer() const { return fbo_; }
    unsigned Texture() const { return texture_; }
    int Resolution() const { return resolution_; }

private:
    unsigned fbo_ = 0;
    unsigned texture_ = 0;
    int resolution_ = 0;
    int soft_ = -1;
};

}  // namespace Platform
