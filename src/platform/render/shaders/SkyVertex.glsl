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
