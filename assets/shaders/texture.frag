#version 100
// Texture colour; alpha from the texture and the vertex. A sprite that sets no colour sends black, so the vertex RGB is not used.
precision mediump float;

uniform sampler2D u_texture0;

varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    vec4 t0 = texture2D(u_texture0, v_texCoord);
    gl_FragColor = vec4(t0.rgb, t0.a * v_color.a);
}
