#pragma once
// The renderer's GLSL ES 3.00 programs. Variants are chosen with defines placed after the
// version line: UNLIT, SHADOWS, DISSOLVE, TEXTURED, GLOSSY, DEPTH_ONLY. A
// software rasteriser pays for every instruction of every pixel, so each surface gets the
// variant with only what it uses.
namespace Platform {

struct GlShaderSources {
    static const char* const kSurfaceVertex;
    static const char* const kSurfaceFragment;
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    static const char* const kBillboardVertex;
    static const char* const kBillboardFragment;
    static const char* const kTextVertex;
    static const char* const kTextFragment;
};

}  // namespace Platform
