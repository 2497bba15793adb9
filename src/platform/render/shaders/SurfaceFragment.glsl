// The surfaces of the scene; the variants are listed in SurfaceVertex.glsl.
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
out vec4 fragColor;
#endif

#if defined(SHADOWS) && !defined(UNLIT) && !defined(DEPTH_ONLY)
in vec3 vShadowPos;
in vec3 vDirect;
#ifdef TEXTURED
in vec3 vShine;
#endif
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
    vec3 color = albedo.rgb * (vLight - vDirect * (1.0 - shadow)) + vAdd - vShine * (1.0 - shadow);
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
#ifdef DISSOLVE
    color += uDissolveEdgeColor.rgb * uDissolveEdgeColor.a * dissolveEdge;
#endif
    // Haze by view depth: exact across big flat triangles, and cheaper than a distance.
    float fog = clamp(vViewZ * uFog.x + uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog * fog * (3.0 - 2.0 * fog)), alpha);
#endif
}
