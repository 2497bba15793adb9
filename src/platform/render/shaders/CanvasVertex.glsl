// The canvas (UI) quads. Defines: UI_SOLID, UI_SPRITE, UI_TEXT0 and UI_TEXT1 for the kinds
// of quad a run holds, UI_MIXED when it holds more than one (then the vertex's mode picks),
// and UI_SHINE for a material with a shine band.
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
