// Text standing in the scene: glyph quads built on the CPU facing the camera.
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
