// A particle: its texture, or a soft round dot without one.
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
