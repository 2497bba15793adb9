// Modes: 0 plain colour, 1 sprite, 2/3 distance-field text from the first/second font. A
// software rasteriser runs every branch a pixel block touches, so each kind of quad a run
// lacks is left out altogether, and a run of one kind has no branch at all.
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
#include "GlyphEdge.glsl"

vec4 Glyph(float d) {
    float aa = GlyphSoftness(d);
    float fill = GlyphCoverage(d, 0.0, aa);
    float spread = vParams.y / 255.0;
    if (spread <= 0.0) return vec4(vColor.rgb, vColor.a * fill);
    return OutlinedGlyph(vColor, vOutline, fill, GlyphCoverage(d, spread, aa));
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
