// Adds one bit of the stencil's count to the red channel (uWeight is that bit over 255).
precision mediump float;
uniform float uWeight;
out vec4 fragColor;
void main() {
    fragColor = vec4(uWeight, 0.0, 0.0, 1.0);
}
