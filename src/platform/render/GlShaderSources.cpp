/*
 * Holds the GLSL text for surfaces, the sky, billboards, text placed in the scene and the UI, as
 * vertex and fragment pairs. What a vertex shader puts out must match what its fragment shader
 * takes in, so both halves of a program have to be built with the same defines. The strings carry
 * no version line and begin with a line break, while GLSL ES wants the version first, so it has to
 * be put ahead of them. The UI program writes colour already multiplied by alpha, whereas
 * billboards and text write it straight, so the two kinds need different blend factors.
 */
#include "platform/render/GlShaderSources.h"

namespace Platform {

// Splits the light into shade, which stays in shadow, and direct, which a shadow removes; light is
// their sum, and vDirect lets the fragment shader subtract the second part. The wrap lets light
// reach past the edge: a face side-on to the sun (dot 0) gets 0.35 / 1.35 = 0.26, the smoothstep
// turns that into 0, and the mix leaves 0.4 * 0.26 = 0.10. Facing the sun gives 1, and a dot of
// -0.35 or less gives 0. With TEXTURED the albedo is unknown until the texture is read, so light,
// direct and add travel separately instead of being folded into vBase.
const char* const GlShaderSources::kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;

uniform mat4 uModel;
uniform mat4 uViewProj;

// The light is worked out per vertex: the shapes are low-poly and flat-shaded, so it looks
// the same, and a software rasteriser then spends next to nothing per pixel. Only the
// shadow, the haze, the dissolve and a glossy highlight are left to the pixels.
#ifdef DISSOLVE
out vec3 vObjectPos;
#endif
#ifndef DEPTH_ONLY
uniform mat3 uNormalMatrix;
uniform vec4 uViewZ;  // the camera's forward axis and its distance term: view depth = dot(xyz, p) + w
uniform vec4 uColor;
uniform vec4 uEmission;
uniform vec3 uCameraPos;
uniform float uTwoSided;  // 1: light the side that faces the camera (flat cards)
#ifndef UNLIT
uniform vec4 uRimColor;
uniform vec3 uViewDir;  // towards the camera; one direction for the whole view is close enough for the rim
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uShadowTint;
#endif
out float vViewZ;
#ifdef TEXTURED
out vec2 vUv;
out vec4 vAlbedo;  // vertex colour times the material's
out vec3 vLight;   // what lights the albedo where no shadow falls
out vec3 vAdd;     // rim and emission, added on top
#else
out vec4 vBase;  // the lit colour where no shadow falls, and the alpha
#endif
#if defined(SHADOWS) && !defined(UNLIT)
uniform mat4 uShadowMatrix;  // world to shadow-map space, depth bias included
uniform float uNormalBias;
out vec3 vShadowPos;
out vec3 vDirect;  // what a full shadow takes away from the colour (from the light, for textures)
#endif
#ifdef GLOSSY
out vec3 vNormal;
#endif
#endif

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
#ifdef DISSOLVE
    vObjectPos = aPosition;
#endif
#ifndef DEPTH_ONLY
    vViewZ = dot(uViewZ.xyz, world.xyz) + uViewZ.w;
    vec4 albedo = uColor * aColor;
#ifdef UNLIT
    vec3 light = vec3(1.0);
    vec3 direct = vec3(0.0);
    vec3 add = uEmission.rgb;
#else
    vec3 n = normalize(uNormalMatrix * aNormal);
    if (uTwoSided > 0.5 && dot(n, uCameraPos - world.xyz) < 0.0) n = -n;
    // Wrapped and banded: soft on round shapes, a clear light and shade side on flat ones.
    float wrapped = clamp((dot(n, uLightDir) + 0.35) / 1.35, 0.0, 1.0);
    float diffuse = mix(wrapped, smoothstep(0.38, 0.62, wrapped), 0.6);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 shade = ambient * mix(vec3(1.0), uShadowTint.rgb, uShadowTint.a);
    float edge = 1.0 - clamp(dot(n, uViewDir), 0.0, 1.0);
    vec3 add = uRimColor.rgb * (edge * edge * edge * uRimColor.a) + uEmission.rgb;
    vec3 direct = (uLightColor - shade) * diffuse;
    vec3 light = shade + direct;
#ifdef GLOSSY
    vNormal = n;
#endif
#endif
#if defined(SHADOWS) && !defined(UNLIT)
    // Looking the shadow up a little off the surface keeps lit faces from shadowing themselves.
    vShadowPos = (uShadowMatrix * vec4(world.xyz + n * uNormalBias, 1.0)).xyz;
#ifdef TEXTURED
    vDirect = direct;
#else
    vDirect = albedo.rgb * direct;
#endif
#endif
#ifdef TEXTURED
    vUv = aUv;
    vAlbedo = albedo;
    vLight = light;
    vAdd = add;
#else
    vBase = vec4(albedo.rgb * light + add, albedo.a);
#endif
#endif
    gl_Position = uViewProj * world;
}
)";

// Dissolve runs first, even with DEPTH_ONLY, so that the depth pass gets the same holes as the
// colour pass. With edge width 0.1 and amount 0.5 the threshold is 0.5 * 1.1 - 0.1 = 0.45: noise
// below 0.45 is discarded, and the glow fades out from there to 0.55. The noise weights add up to
// 1 to keep the sum in 0..1, and the width must be above 0, as smoothstep needs two different
// edges. A shadow takes away only direct light and the highlight, so ambient, rim and emission
// remain. Haze comes last and covers the glow as well.
const char* const GlShaderSources::kSurfaceFragment = R"(
precision highp float;

#ifdef DISSOLVE
in vec3 vObjectPos;
#endif

// x amount (0 whole, 1 gone), y edge width, z noise cells per unit
uniform vec4 uDissolve;
uniform vec4 uDissolveEdgeColor;

#ifndef DEPTH_ONLY
in float vViewZ;
#ifdef TEXTURED
in vec2 vUv;
in vec4 vAlbedo;
in vec3 vLight;
in vec3 vAdd;
uniform sampler2D uMainTex;
#else
in vec4 vBase;
#endif
uniform vec3 uFogColor;
uniform vec2 uFog;  // haze = clamp(view depth * x + y, 0, 1), eased; (0, 0) for none
#ifdef GLOSSY
in vec3 vNormal;
uniform vec3 uHalfDir;  // halfway between the light and the view direction
uniform vec2 uGloss;    // strength, and the highlight's sharpness
uniform vec3 uLightColor;
#endif
out vec4 fragColor;
#endif

#if defined(SHADOWS) && !defined(UNLIT) && !defined(DEPTH_ONLY)
in vec3 vShadowPos;
in vec3 vDirect;
uniform highp sampler2DShadow uShadowMap;
// x strength (0 for a surface that takes no shadows); y, z: the fade towards the shadow
// distance, clamp(view depth * y + z, 0, 1)
uniform vec3 uShadowFade;

// One compare: hard shadows read the nearest texel, soft ones let the sampler blend the four
// around the point. Outside the map the border texels are always clear, so no test is needed.
float ShadowFactor() {

    float lit = texture(uShadowMap, vShadowPos);
    float k = uShadowFade.x * clamp(vViewZ * uShadowFade.y + uShadowFade.z, 0.0, 1.0);
    return 1.0 - k + k * lit;
}
#else
float ShadowFactor() { return 1.0; }
#endif

#ifdef DISSOLVE
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float ValueNoise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

// How much edge glow the dissolve leaves here; discards what has dissolved. Only the
// DISSOLVE variant has it: a shader that may discard loses the early depth test.
float Dissolve() {
    float amount = uDissolve.x;
    if (amount >= 1.0) discard;
    float n = 0.65 * ValueNoise(vObjectPos * uDissolve.z) + 0.35 * ValueNoise(vObjectPos * uDissolve.z * 2.7 + 13.1);
    // The threshold runs from below the lowest noise to above the highest, so 0 shows all
    // and 1 hides all, and the glowing edge sweeps the whole surface in between.
    float w = uDissolve.y;
    float threshold = amount * (1.0 + w) - w;
    if (n < threshold) discard;
    return 1.0 - smoothstep(threshold, threshold + w, n);
}
#else
float Dissolve() { return 0.0; }
#endif

void main() {
    float dissolveEdge = Dissolve();
#ifndef DEPTH_ONLY
    float shadow = ShadowFactor();
#ifdef TEXTURED
    vec4 albedo = texture(uMainTex, vUv) * vAlbedo;
#if defined(SHADOWS) && !defined(UNLIT)
    vec3 color = albedo.rgb * (vLight - vDirect * (1.0 - shadow)) + vAdd;
#else
    vec3 color = albedo.rgb * vLight + vAdd;
#endif
    float alpha = albedo.a;
#else
#if defined(SHADOWS) && !defined(UNLIT)
    vec3 color = vBase.rgb - vDirect * (1.0 - shadow);
#else
    vec3 color = vBase.rgb;
#endif
    float alpha = vBase.a;
#endif
#ifdef GLOSSY
    vec3 n = normalize(vNormal);
    float spec = smoothstep(0.55, 0.75, pow(max(dot(n, uHalfDir), 0.0), uGloss.y)) * uGloss.x * shadow;
    color += uLightColor * spec * 0.6;
#endif
#ifdef DISSOLVE
    color += uDissolveEdgeColor.rgb * uDissolveEdgeColor.a * dissolveEdge;
#endif
    // Haze by view depth: exact across big flat triangles, and cheaper than a distance.
    float fog = clamp(vViewZ * uFog.x + uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog * fog * (3.0 - 2.0 * fog)), alpha);
#endif
}
)";

// Needs no vertex buffer: the vertex number alone gives the cell and one of its six corners, so a
// draw takes 6 * columns * rows vertices. With a 4 by 2 grid, vertex 31 is corner 1 of cell 5,
// which is column 1, row 1; adding the corner (1, 0) gives (2, 1), and that maps to (0, 0), the
// middle of the screen. The view ray runs from the camera to that point unprojected at the far
// plane. Depth comes out as exactly 1, so against a depth buffer cleared to 1 the test must accept
// equal values, or no sky appears.
const char* const GlShaderSources::kSkyVertex = R"(
// A grid over the screen: the gradient is worked out per vertex, so each pixel
// only blends (a full screen of per-pixel work is dear on a software rasteriser).
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec2 uGrid;  // columns, rows
out vec3 vColor;
const vec2 kCorner[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    int columns = int(uGrid.x);
    vec2 at = vec2(float(cell % columns), float(cell / columns)) + kCorner[gl_VertexID % 6];
    vec2 p = at / uGrid * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    vec3 color = mix(uBottom, uTop, smoothstep(-0.05, 0.6, dir.y));
    vColor = color + uSunColor * pow(max(dot(dir, uSunDir), 0.0), 24.0) * 0.25;
    // On the far plane: drawn after the opaque things, it only fills what they left.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Only passes on the colour blended between the grid's corners, so mediump is enough. Alpha is 1
// because the sky is opaque. A finer gradient or sun glow comes from more grid cells, not from
// here.
const char* const GlShaderSources::kSkyFragment = R"(
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// There is no model matrix, so the corners must arrive already placed in the space that uViewProj
// takes, and turned towards the camera if they are to face it. That lets quads with different
// places, sizes and turns share one buffer and one draw, with their own colours in aColor.
const char* const GlShaderSources::kBillboardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Without a texture the quad's UVs draw the dot, so they must run from 0 to 1 across it. The
// distance d is 0 in the middle and 1 where the circle touches the sides: the dot is solid up to
// 0.3, half clear at 0.65 and gone at 1, which leaves the quad's corners (d about 1.41) empty.
// Both branches multiply by the vertex colour and by uColor, so tint and fade work the same with
// or without a texture. Alpha is not multiplied into the colour here.
const char* const GlShaderSources::kBillboardFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform float uTextured;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    if (uTextured > 0.5) {
        fragColor = texture(uMainTex, vUv) * vColor * uColor;
    } else {
        // A soft round dot.
        float d = length(vUv * 2.0 - 1.0);
        fragColor = vec4(vColor.rgb * uColor.rgb, vColor.a * uColor.a * (1.0 - smoothstep(0.3, 1.0, d)));
    }
}
)";

// The UVs go through in atlas texels and the fragment shader scales them by uTexel. The spread is
// flat, so a triangle takes it from a single vertex, and the corners of a glyph should all carry
// the same value. It is in the units of the sampled field, 0 to 1, unlike the UI's spread, which
// is divided by 255 in its shader.
const char* const GlShaderSources::kTextVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in float aSpread;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
flat out float vSpread;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vSpread = aSpread;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The same distance-field glyphs as the canvas text: the fill from the edge value, the
// outline from the same field a little further out.
const char* const GlShaderSources::kTextFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
flat in float vSpread;
uniform sampler2D uMainTex;
uniform vec2 uTexel;  // one over the atlas size
out vec4 fragColor;
void main() {
    const float edge = 128.0 / 255.0;
    float d = texture(uMainTex, vUv * uTexel).r;
    float aa = max(fwidth(d) * 0.7, 0.004);
    float fill = smoothstep(edge - aa, edge + aa, d);
    float line = smoothstep(edge - vSpread - aa, edge - vSpread + aa, d);
    fragColor = vec4(mix(vOutline.rgb, vColor.rgb, fill), mix(vOutline.a * line, vColor.a, fill));
}
)";

// Positions are in the units of uScreen with the origin at the bottom left: on an 800 by 600
// screen, (400, 150) becomes (0, -0.5). Sprite UVs are passed on as they come, while text at texel
// 256 of an atlas 1024 wide becomes 0.25. The mode is a float attribute, and adding 0.5 before the
// cut to int keeps a 2 that arrives as 1.999 from turning into 1. Without UI_MIXED the divisions
// run unconditionally, so a batch with both fonts must define it, or the UVs would be divided
// twice over by different rules.
const char* const GlShaderSources::kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aOutline;
layout(location = 5) in vec4 aParams;
uniform vec2 uScreen;
#ifdef UI_TEXT0
uniform sampler2D uFont0;
#endif
#ifdef UI_TEXT1
uniform sampler2D uFont1;
#endif
out highp vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec4 vOutline;
flat out vec4 vParams;
void main() {
    // Text coordinates come in atlas texels, so an atlas that grows keeps every laid-out
    // label; they become 0..1 here, once a corner rather than once a pixel.
    vUv = aUv;
#ifdef UI_MIXED
    int mode = int(aParams.x + 0.5);
#endif
#ifdef UI_TEXT0
#ifdef UI_MIXED
    if (mode == 2)
#endif
        vUv = aUv / vec2(textureSize(uFont0, 0));
#endif
#ifdef UI_TEXT1
#ifdef UI_MIXED
    if (mode == 3)
#endif
        vUv = aUv / vec2(textureSize(uFont1, 0));
#endif
    vLocal = aLocal;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Modes: 0 plain colour, 1 sprite, 2/3 distance-field text from the first/second font. A
// software rasteriser runs every branch a pixel block touches, so each kind of quad a batch
// lacks is left out altogether, and a batch of one kind has no branch at all.
const char* const GlShaderSources::kUiFragment = R"(
precision highp float;
in highp vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec4 vOutline;
flat in vec4 vParams;
#ifdef UI_SPRITE
uniform sampler2D uTexture;
#endif
#ifdef UI_TEXT0
uniform sampler2D uFont0;
#endif
#ifdef UI_TEXT1
uniform sampler2D uFont1;
#endif
uniform vec4 uTint;
#ifdef UI_SHINE
uniform float uShineLocation;
uniform float uShineWidth;
uniform float uShinePower;
uniform vec4 uShineColor;
#endif
out vec4 fragColor;

#if defined(UI_TEXT0) || defined(UI_TEXT1)
vec4 Glyph(float d) {
    const float edge = 128.0 / 255.0;
    float aa = max(fwidth(d) * 0.7, 0.004);
    float fill = smoothstep(edge - aa, edge + aa, d);
    float spread = vParams.y / 255.0;
    if (spread <= 0.0) return vec4(vColor.rgb, vColor.a * fill);
    float line = smoothstep(edge - spread - aa, edge - spread + aa, d);
    return vec4(mix(vOutline.rgb, vColor.rgb, fill), mix(vOutline.a * line, vColor.a, fill));
}
#endif

vec4 Colour() {
#ifdef UI_MIXED
    int mode = int(vParams.x + 0.5);
#endif
#ifdef UI_SPRITE
#ifdef UI_MIXED
    if (mode == 1)
#endif
        return texture(uTexture, vUv) * vColor;
#endif
#ifdef UI_TEXT0
#ifdef UI_MIXED
    if (mode == 2)
#endif
        return Glyph(texture(uFont0, vUv).r);
#endif
#ifdef UI_TEXT1
#ifdef UI_MIXED
    if (mode == 3)
#endif
        return Glyph(texture(uFont1, vUv).r);
#endif
    return vColor;
}

void main() {
    vec4 c = Colour() * uTint;
#ifdef UI_SHINE
    // A slanted band swept from the left edge (0) to past the right one (1).
    float x = vLocal.x + (vLocal.y - 0.5) * 0.35;
    float centre = mix(-uShineWidth, 1.0 + uShineWidth, uShineLocation);
    float band = 1.0 - smoothstep(0.0, uShineWidth, abs(x - centre));
    c.rgb = min(c.rgb + uShineColor.rgb * uShineColor.a * band * uShinePower, vec3(1.0));
#endif
    fragColor = vec4(c.rgb * c.a, c.a);
}
)";

}  // namespace Platform
