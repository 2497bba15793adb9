// The surfaces of the scene. Variants are chosen with defines placed after the version
// line: UNLIT, SHADOWS, DISSOLVE, TEXTURED, DEPTH_ONLY, INSTANCED. A software rasteriser pays
// for every instruction of every pixel, so each surface gets the variant with only what it
// uses.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;

uniform mat4 uViewProj;
#ifdef INSTANCED
// Copies of one mesh with one material drawn at once (the coins): each brings its placement.
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
#define MODEL aModel
#define NORMAL_MATRIX aNormalMatrix
#else
uniform mat4 uModel;
#define MODEL uModel
#define NORMAL_MATRIX uNormalMatrix
#endif

// The light is worked out per vertex: the shapes are low-poly and flat-shaded, so it looks
// the same, and a software rasteriser then spends next to nothing per pixel. Only the
// shadow, the haze and the dissolve are left to the pixels. The glossy highlight, too, is
// per vertex: with one halfway direction for the whole view it is the same all over a flat
// face, and a round shape's triangles are a few pixels across.
#ifdef DISSOLVE
out vec3 vObjectPos;
#endif
#ifndef DEPTH_ONLY
#ifndef INSTANCED
uniform mat3 uNormalMatrix;
#endif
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
uniform vec3 uHalfDir;  // halfway between the light and the view direction
uniform vec2 uGloss;    // strength (0 for a matte surface), and the highlight's sharpness
#endif
out float vViewZ;
#ifdef TEXTURED
out vec2 vUv;
out vec4 vAlbedo;  // vertex colour times the material's
out vec3 vLight;   // what lights the albedo where no shadow falls
out vec3 vAdd;     // rim, emission and highlight, added on top
#else
out vec4 vBase;  // the lit colour where no shadow falls, and the alpha
#endif
#if defined(SHADOWS) && !defined(UNLIT)
uniform mat4 uShadowMatrix;  // world to shadow-map space, depth bias included
uniform float uNormalBias;
out vec3 vShadowPos;
out vec3 vDirect;  // what a full shadow takes away from the colour (from the light, for textures)
#ifdef TEXTURED
out vec3 vShine;  // the highlight, which a shadow takes away too
#endif
#endif
#endif

void main() {
    vec4 world = MODEL * vec4(aPosition, 1.0);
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
    vec3 shine = vec3(0.0);
#else
    vec3 n = normalize(NORMAL_MATRIX * aNormal);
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
    vec3 shine = uLightColor * (0.6 * uGloss.x * smoothstep(0.55, 0.75, pow(max(dot(n, uHalfDir), 0.0), uGloss.y)));
#endif
#if defined(SHADOWS) && !defined(UNLIT)
    // Looking the shadow up a little off the surface keeps lit faces from shadowing themselves.
    vShadowPos = (uShadowMatrix * vec4(world.xyz + n * uNormalBias, 1.0)).xyz;
    // A shadow takes the highlight away with the direct light: folded into what it takes, the
    // highlight costs the pixels of untextured surfaces nothing.
#ifdef TEXTURED
    vDirect = direct;
    vShine = shine;
#else
    vDirect = albedo.rgb * direct + shine;
#endif
#endif
#ifdef TEXTURED
    vUv = aUv;
    vAlbedo = albedo;
    vLight = light;
    vAdd = add + shine;
#else
    vBase = vec4(albedo.rgb * light + add + shine, albedo.a);
#endif
#endif
    gl_Position = uViewProj * world;
}
