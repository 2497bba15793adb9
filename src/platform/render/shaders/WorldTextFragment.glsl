// Text standing in the scene: the same distance-field glyphs as the canvas text.
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
flat in float vSpread;
uniform sampler2D uMainTex;
uniform vec2 uTexel;  // one over the atlas size
out vec4 fragColor;

#include "GlyphEdge.glsl"

void main() {
    float d = texture(uMainTex, vUv * uTexel).r;
    float aa = GlyphSoftness(d);
    float fill = GlyphCoverage(d, 0.0, aa);
    float line = GlyphCoverage(d, vSpread, aa);
    fragColor = OutlinedGlyph(vColor, vOutline, fill, line);
}
