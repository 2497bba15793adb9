#pragma once
// The renderer's GLSL ES 3.00 programs. Variants are chosen with defines placed after the
// version line: UNLIT, SHADOWS, DISSOLVE, TEXTURED, GLOSSY, DEPTH_ONLY. A
// software rasteriser pays for every instruction of every pixel, so each surface gets the
// variant with only what it uses.
//
// The canvas programs (kUi*) take their own defines: UI_SOLID, UI_SPRITE, UI_TEXT0 and UI_TEXT1
// for the kinds of quad a batch holds, UI_MIXED when it holds more than one (then the vertex's
// mode picks), and UI_SHINE for a material with a shine band.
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
    static const char* const kUiVertex;
    static const char* const kUiFragment;
};

}  // namespace Platform
