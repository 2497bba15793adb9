// The edge of a distance-field glyph, shared by every program that draws text. The atlas
// holds 128 on a glyph's edge, more inside; an outline is the same field read `spread`
// further out.
const float kGlyphEdge = 128.0 / 255.0;

// Half the width of the soft band across an edge: about a pixel at any size, never sharper
// than the atlas can tell.
float GlyphSoftness(float d) {
    return max(fwidth(d) * 0.7, 0.004);
}

// How much of this pixel lies inside the edge moved `spread` outwards (0 for the glyph's own).
float GlyphCoverage(float d, float spread, float softness) {
    return smoothstep(kGlyphEdge - spread - softness, kGlyphEdge - spread + softness, d);
}

// The fill over its outline.
vec4 OutlinedGlyph(vec4 color, vec4 outline, float fill, float line) {
    return vec4(mix(outline.rgb, color.rgb, fill), mix(outline.a * line, color.a, fill));
}
