#include "platform/render/GlShaderSources.h"

namespace Platform {

const char* const GlShaderSources::kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;

// Every varying costs each pixel its interpolation, so a variant passes only what it reads.
#ifdef DISSOLVE
out vec3 vObjectPos;
#endif
#ifndef DEPTH_ONLY
uniform vec4 uViewZ;  // the camera's forward axis and its distance term: view depth = dot(xyz, p) + w
out float vViewZ;
out vec3 vNormal;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
#endif
#if defined(SHADOWS_HARD) || defined(SHADOWS_SOFT)
uniform mat4 uShadowMatrix;
uniform float uNormalBias;
out vec4 vShadowPos;
#endif

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
#ifdef DISSOLVE
    vObjectPos = aPosition;
#endif
#ifndef DEPTH_ONLY
    vViewZ = dot(uViewZ.xyz, world.xyz) + uViewZ.w;
    vNormal = normalize(uNormalMatrix * aNormal);
    vColor = aColor;
#ifdef TEXTURED
    vUv = aUv;
#endif
#endif
#if defined(SHADOWS_HARD) || defined(SHADOWS_SOFT)
    // Looking the shadow up a little off the surface keeps lit faces from shadowing themselves.
    vShadowPos = uShadowMatrix * vec4(world.xyz + vNormal * uNormalBias, 1.0);
#endif
    gl_Position = uViewProj * world;
}
)";

const char* const GlShaderSources::kSurfaceFragment = R"(
precision highp float;

#ifdef DISSOLVE
in vec3 vObjectPos;
#endif
#ifndef DEPTH_ONLY
in float vViewZ;
in vec3 vNormal;
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
#endif
#endif

// x amount (0 whole, 1 gone), y edge width, z noise cells per unit
uniform vec4 uDissolve;
uniform vec4 uDissolveEdgeColor;

#ifndef DEPTH_ONLY
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform vec3 uViewDir;  // towards the camera; one direction for the whole view is close enough for the rim
uniform vec3 uFogColor;
uniform vec2 uFogRange;
#ifndef UNLIT
uniform vec4 uRimColor;
uniform float uGloss;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uShadowTint;
#endif
out vec4 fragColor;
#endif

#if defined(SHADOWS_HARD) || defined(SHADOWS_SOFT)
in vec4 vShadowPos;
uniform highp sampler2DShadow uShadowMap;
// x texel size, y strength, z depth bias, w distance where shadows have faded out
uniform vec4 uShadowParams;
uniform float uReceiveShadows;

float ShadowFactor() {
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (uReceiveShadows < 0.5 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float z = p.z - uShadowParams.z;
#ifdef SHADOWS_SOFT
    // Two filtered compares half a texel either side, each blending a 2x2 block: a soft
    // edge about two texels wide for the price of eight texel reads.
    float r = uShadowParams.x * 0.5;
    float lit = 0.5 * (texture(uShadowMap, vec3(p.xy + vec2(-r, -r), z)) + texture(uShadowMap, vec3(p.xy + vec2(r, r), z)));
#else
    float lit = texture(uShadowMap, vec3(p.xy, z));
#endif
    float fade = smoothstep(uShadowParams.w * 0.85, uShadowParams.w, vViewZ);
    return mix(1.0, mix(1.0, lit, uShadowParams.y), 1.0 - fade);
}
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
#endif

// How much edge glow the dissolve leaves here; discards what has dissolved. Only the
// DISSOLVE variant has it: a shader that may discard loses the early depth test.
#ifdef DISSOLVE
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
#ifdef TEXTURED
    vec4 albedo = texture(uMainTex, vUv) * uColor * vColor;
#else
    vec4 albedo = uColor * vColor;
#endif
#ifdef UNLIT
    vec3 color = albedo.rgb;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = uViewDir;
    float ndl = dot(n, uLightDir);
    // Wrapped and banded: soft on round shapes, a clear light and shade side on flat ones.
    float wrapped = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
    float diffuse = mix(wrapped, smoothstep(0.38, 0.62, wrapped), 0.6);
#if defined(SHADOWS_HARD) || defined(SHADOWS_SOFT)
    float shadow = ShadowFactor();
#else
    float shadow = 1.0;
#endif
    diffuse *= shadow;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 shade = ambient * mix(vec3(1.0), uShadowTint.rgb, uShadowTint.a);
    vec3 light = mix(shade, uLightColor, diffuse);
    float edge = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    float rim = edge * edge * edge * uRimColor.a;
    vec3 color = albedo.rgb * light + uRimColor.rgb * rim;
#ifdef GLOSSY
    vec3 h = normalize(uLightDir + v);
    float spec = smoothstep(0.55, 0.75, pow(max(dot(n, h), 0.0), mix(12.0, 90.0, uGloss))) * uGloss * shadow;
    color += uLightColor * spec * 0.6;
#endif
#endif
    color += uEmission.rgb + uDissolveEdgeColor.rgb * uDissolveEdgeColor.a * dissolveEdge;
    // Haze by view depth: exact across big flat triangles, and cheaper than a distance.
    float fog = clamp((vViewZ - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fog = fog * fog * (3.0 - 2.0 * fog) * step(uFogRange.x, uFogRange.y - 0.001);
    fragColor = vec4(mix(color, uFogColor, fog), albedo.a);
#endif
}
)";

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

const char* const GlShaderSources::kSkyFragment = R"(
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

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

}  // namespace Platform
